/*
 * Keeps local position, rotation and scale as the source values and derives the world matrix from
 * them when it is read. Local setters store their value and call Changed, which marks the whole
 * subtree dirty and tells the listeners; localToWorld later rebuilds what is dirty, parents first.
 * World-space setters convert through the parent into local values. Rotation is held both as a
 * quaternion and as Euler degrees, so code that writes one must write the other.
 */
#include "platform/scene/Transform.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>

#include "platform/scene/GameObject.hpp"
#include "platform/math/Maths.hpp"

namespace eng {

glm::quat QuatFromEuler(const glm::vec3& d) {
  glm::vec3 r = glm::radians(d);
  glm::quat qx = eng::math::AngleAxis(r.x, glm::vec3(1, 0, 0));
  glm::quat qy = eng::math::AngleAxis(r.y, glm::vec3(0, 1, 0));
  glm::quat qz = eng::math::AngleAxis(r.z, glm::vec3(0, 0, 1));
  // The rightmost factor acts first: a vector is turned about z, then x, then y. EulerFromQuat
  // relies on this order.
  return qy * qx * qz;
}

glm::vec3 EulerFromQuat(const glm::quat& q) {
  // Inverse of y * x * z order.
  glm::mat3 m = glm::mat3_cast(q);
  float sx = -m[2][1];
  sx = std::clamp(sx, -1.f, 1.f);
  float x = eng::math::Asin(sx);
  float y, z;
  // Near x = ±90 degrees y and z turn about the same axis, so only their combination can be
  // recovered. It all goes into y: (90, 50, 20) reads back as about (90, 30, 0).
  if (std::abs(sx) < 0.9999f) {
    y = eng::math::Atan2(m[2][0], m[2][2]);
    z = eng::math::Atan2(m[0][1], m[1][1]);
  } else {
    y = eng::math::Atan2(-m[0][2], m[0][0]);
    z = 0.f;
  }
  glm::vec3 e = glm::degrees(glm::vec3(x, y, z));
  // Brings angles into 0 to 360, so -30 becomes 330. The second test also catches a tiny negative
  // angle that rounds to exactly 360 after the addition.
  for (int i = 0; i < 3; ++i) {
    if (e[i] < 0.f) e[i] += 360.f;
    if (e[i] >= 360.f) e[i] -= 360.f;
  }
  return e;
}

// Sharing the owner's token makes a Ref to the transform read null once the object dies.
Transform::Transform(GameObject& owner) : owner_(&owner) { life_ = owner.lifeToken(); }

Transform::~Transform() {
  // The token belongs to the object; the object's destructor clears it.
  life_ = LifePtr::Make();
}

void Transform::Changed() {
  InvalidateTree();
}

// Listeners run before the children are marked, and both loops walk the live lists, so a callback
// must not change this transform's listeners or children.
void Transform::InvalidateTree() {
  worldDirty_ = true;
  ++version_;
  for (auto* l : listeners_) l->OnTransformChanged(*this);
  for (auto* c : children_) c->InvalidateTree();
}

void Transform::SetLocalPosition(const glm::vec3& p) {
  localPos_ = p;
  Changed();
}
void Transform::SetLocalRotation(const glm::quat& q) {
  localRot_ = glm::normalize(q);
  localEuler_ = EulerFromQuat(localRot_);
  Changed();
}
void Transform::SetLocalEulerAngles(const glm::vec3& d) {
  // Kept as given, so 450 stays 450 here, while SetLocalRotation stores angles worked out from the
  // quaternion.
  localEuler_ = d;
  localRot_ = QuatFromEuler(d);
  Changed();
}
void Transform::SetLocalScale(const glm::vec3& s) {
  localScale_ = s;
  Changed();
}

const glm::mat4& Transform::localToWorld() const {
  if (worldDirty_) {
    glm::mat4 local = glm::translate(glm::mat4(1.f), localPos_) * glm::mat4_cast(localRot_) *
                      glm::scale(glm::mat4(1.f), localScale_);
    world_ = parent_ ? parent_->localToWorld() * local : local;
    worldDirty_ = false;
  }
  return world_;
}

glm::vec3 Transform::position() const {
  if (!parent_) return localPos_;
  return glm::vec3(localToWorld()[3]);
}

void Transform::SetPosition(const glm::vec3& p) {
  if (!parent_)
    localPos_ = p;
  else
    localPos_ = glm::vec3(parent_->worldToLocal() * glm::vec4(p, 1.f));
  Changed();
}

glm::quat Transform::rotation() const { return parent_ ? parent_->rotation() * localRot_ : localRot_; }

void Transform::SetRotation(const glm::quat& q) {
  // World rotation is parent times local, so the parent's inverse goes on the left.
  SetLocalRotation(parent_ ? glm::inverse(parent_->rotation()) * q : q);
}

glm::vec3 Transform::eulerAngles() const { return parent_ ? EulerFromQuat(rotation()) : localEuler_; }

void Transform::SetEulerAngles(const glm::vec3& d) {
  if (!parent_)
    SetLocalEulerAngles(d);
  else
    SetRotation(QuatFromEuler(d));
}

// Multiplies scales axis by axis and ignores rotation between levels.
glm::vec3 Transform::lossyScale() const { return parent_ ? parent_->lossyScale() * localScale_ : localScale_; }

glm::vec3 Transform::TransformPoint(const glm::vec3& p) const {
  return glm::vec3(localToWorld() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::InverseTransformPoint(const glm::vec3& p) const {
  return glm::vec3(worldToLocal() * glm::vec4(p, 1.f));
}
glm::vec3 Transform::TransformDirection(const glm::vec3& d) const { return rotation() * d; }

void Transform::SetParent(Transform* np, bool stays) {
  if (np == parent_) return;
  if (np && np->IsChildOf(this)) return;  // would make a loop
  // World values must be read before parent_ changes, since they are computed through the old
  // chain.
  glm::vec3 wp = position();
  glm::quat wr = rotation();
  glm::vec3 ws = lossyScale();
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::remove(v.begin(), v.end(), this), v.end());
  }
  parent_ = np;
  if (np) np->children_.push_back(this);
  if (stays) {
    if (np) {
      localPos_ = glm::vec3(np->worldToLocal() * glm::vec4(wp, 1.f));
      localRot_ = glm::normalize(glm::inverse(np->rotation()) * wr);
      localEuler_ = EulerFromQuat(localRot_);
      glm::vec3 ps = np->lossyScale();
      // World scale 6 under a parent scale of 2 gives local 3; a zero parent axis gives 0 instead
      // of a division by zero.
      localScale_ = glm::vec3(ps.x ? ws.x / ps.x : 0.f, ps.y ? ws.y / ps.y : 0.f, ps.z ? ws.z / ps.z : 0.f);
    } else {
      localPos_ = wp;
      localRot_ = wr;
      localEuler_ = EulerFromQuat(wr);
      localScale_ = ws;
    }
  }
  Changed();
  owner_->ParentChanged();
}

Transform* Transform::Find(const std::string& name) const {
  for (auto* c : children_)
    if (c->gameObject().name == name) return c;
  return nullptr;
}

int Transform::GetSiblingIndex() const {
  if (!parent_) return 0;
  auto& v = parent_->children_;
  return int(std::find(v.begin(), v.end(), this) - v.begin());
}

void Transform::SetSiblingIndex(int i) {
  if (!parent_) return;
  auto& v = parent_->children_;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
  // The index counts the siblings left after removal: in A, B, C, moving A to 1 gives B, A, C.
  i = std::clamp(i, 0, int(v.size()));
  v.insert(v.begin() + i, this);
}
void Transform::SetAsLastSibling() { SetSiblingIndex(1 << 30); }
void Transform::SetAsFirstSibling() { SetSiblingIndex(0); }

// A transform counts as its own child here, which also stops SetParent from making it its own
// parent.
bool Transform::IsChildOf(const Transform* t) const {
  for (const Transform* p = this; p; p = p->parent_)
    if (p == t) return true;
  return false;
}

// Adding twice has no effect. The pointer is not owned, so a listener must be removed before it is
// destroyed.
void Transform::AddListener(TransformListener* l) {
  if (std::find(listeners_.begin(), listeners_.end(), l) == listeners_.end()) listeners_.push_back(l);
}
void Transform::RemoveListener(TransformListener* l) {
  listeners_.erase(std::remove(listeners_.begin(), listeners_.end(), l), listeners_.end());
}

}  // namespace eng
