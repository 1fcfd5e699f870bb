#pragma once
// Position, rotation and scale of a scene object, relative to its parent.
// Rotation is kept both as a quaternion and as the Euler angles (degrees)
// last set, so angles read back as they were written (a facing of 180 stays
// 180, not -180).
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "platform/scene/Ref.hpp"

namespace eng {

class GameObject;
class Transform;

// Told when a transform's world placement changes (directly or through a parent).
class TransformListener {
 public:
  virtual ~TransformListener() = default;
  virtual void OnTransformChanged(Transform& t) = 0;
};

class Transform : public Object {
 public:
  explicit Transform(GameObject& owner);
  ~Transform() override;

  GameObject& gameObject() const { return *owner_; }

  // Local placement.
  const glm::vec3& localPosition() const { return localPos_; }
  void SetLocalPosition(const glm::vec3& p);
  const glm::quat& localRotation() const { return localRot_; }
  void SetLocalRotation(const glm::quat& q);
  const glm::vec3& localEulerAngles() const { return localEuler_; }
  void SetLocalEulerAngles(const glm::vec3& degrees);
  const glm::vec3& localScale() const { return localScale_; }
  void SetLocalScale(const glm::vec3& s);

  // World placement.
  glm::vec3 position() const;
  void SetPosition(const glm::vec3& p);
  glm::quat rotation() const;
  void SetRotation(const glm::quat& q);
  glm::vec3 eulerAngles() const;
  void SetEulerAngles(const glm::vec3& degrees);
  glm::vec3 lossyScale() const;

  const glm::mat4& localToWorld() const;
  glm::mat4 worldToLocal() const { return glm::inverse(localToWorld()); }
  glm::vec3 TransformPoint(const glm::vec3& p) const;
  glm::vec3 InverseTransformPoint(const glm::vec3& p) const;
  glm::vec3 TransformDirection(const glm::vec3& d) const;

  // Hierarchy.
  Transform* parent() const { return parent_; }
  // Keeps the world placement when worldPositionStays, else the local one.
  void SetParent(Transform* newParent, bool worldPositionStays = true);
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int i) const { return children_.at(size_t(i)); }
  const std::vector<Transform*>& children() const { return children_; }
  Transform* Find(const std::string& name) const;  // a direct child by name
  int GetSiblingIndex() const;
  void SetSiblingIndex(int i);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const Transform* t) const;

  // Counts every change of the world placement; cheap change detection.
  uint32_t version() const { return version_; }
  void AddListener(TransformListener* l);
  void RemoveListener(TransformListener* l);

  // A transform under a canvas is a RectTransform.
  virtual bool isRect() const { return false; }

 protected:
  void Changed();  // local placement changed: invalidate this subtree

 private:
  void InvalidateTree();
  GameObject* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
  glm::vec3 localPos_{0.f};
  glm::quat localRot_{1.f, 0.f, 0.f, 0.f};
  glm::vec3 localEuler_{0.f};
  glm::vec3 localScale_{1.f};
  mutable glm::mat4 world_{1.f};
  mutable bool worldDirty_ = true;
  uint32_t version_ = 0;
  std::vector<TransformListener*> listeners_;
};

// Euler angles in degrees, applied z, then x, then y (so y is the outermost turn).
glm::quat QuatFromEuler(const glm::vec3& degrees);
glm::vec3 EulerFromQuat(const glm::quat& q);

}  // namespace eng
