/*
 * Builds tween specs for a Transform's position, rotation and scale and hands them to the Tweens
 * system. A transform call picks a read and write pair and a builder; the builder has On fill in
 * target, lifetime and accessors, adds its own numbers and passes the spec to Create. Values
 * travel as a glm::vec4, so one pair of function types serves both whole vectors and single axes.
 * Transform tweens go to the world that holds the transform, while virtual floats, new sequences
 * and the calls by target go to World::Current().
 */
#include "platform/tween/Shortcuts.hpp"

#include <algorithm>

namespace eng {

using namespace tween_detail;

namespace {

// The cast is unchecked: p has to be the Transform pointer that On stores in the spec's ptr.
Transform& T(void* p) { return *static_cast<Transform*>(p); }

glm::vec4 ReadPos(void* p, int) { return glm::vec4(T(p).position(), 0.f); }
void WritePos(void* p, int, const glm::vec4& v) { T(p).SetPosition(glm::vec3(v)); }
glm::vec4 ReadPosAxis(void* p, int a) { return glm::vec4(T(p).position()[a], 0.f, 0.f, 0.f); }
// Reads the position afresh at each write and replaces one component, so the other two keep
// whatever else has moved them. That lets DOMoveX and DOMoveY run on one transform at the same
// time.
void WritePosAxis(void* p, int a, const glm::vec4& v) {
  glm::vec3 q = T(p).position();
  q[a] = v.x;
  T(p).SetPosition(q);
}
glm::vec4 ReadLocal(void* p, int) { return glm::vec4(T(p).localPosition(), 0.f); }
void WriteLocal(void* p, int, const glm::vec4& v) { T(p).SetLocalPosition(glm::vec3(v)); }
glm::vec4 ReadLocalAxis(void* p, int a) { return glm::vec4(T(p).localPosition()[a], 0.f, 0.f, 0.f); }
void WriteLocalAxis(void* p, int a, const glm::vec4& v) {
  glm::vec3 q = T(p).localPosition();
  q[a] = v.x;
  T(p).SetLocalPosition(q);
}
glm::vec4 ReadScale(void* p, int) { return glm::vec4(T(p).localScale(), 0.f); }
void WriteScale(void* p, int, const glm::vec4& v) { T(p).SetLocalScale(glm::vec3(v)); }
// Angles are handled as three plain numbers, not as a quaternion, which would lose full turns such
// as 0 to 720.
glm::vec4 ReadEuler(void* p, int) { return glm::vec4(T(p).eulerAngles(), 0.f); }
void WriteEuler(void* p, int, const glm::vec4& v) { T(p).SetEulerAngles(glm::vec3(v)); }
glm::vec4 ReadLocalEuler(void* p, int) { return glm::vec4(T(p).localEulerAngles(), 0.f); }
void WriteLocalEuler(void* p, int, const glm::vec4& v) { T(p).SetLocalEulerAngles(glm::vec3(v)); }

// Fills what the builders below share. The start value is not set here; the read function is there
// to supply it.
TweenSpec On(Transform& t, Kind kind, ReadFn read, WriteFn write, uint8_t dims, int axis, float duration,
             const char* what) {
  TweenSpec s;
  s.kind = kind;
  s.target = &t;
  s.owner = &t.gameObject();
  // The life token goes with the raw pointers, which by themselves cannot tell whether the
  // transform still exists.
  s.life = t.lifeToken();
  // Stored as void*, so it must be exactly a Transform*; T casts it back to that type.
  s.ptr = &t;
  s.read = read;
  s.write = write;
  s.dims = dims;
  s.axis = axis;
  s.duration = duration;
  s.what = what;
  return s;
}

// Takes the world from the transform's own object, so the tween lands there even if another world
// is current.
Tweens& Sys(Transform& t) { return t.gameObject().world().system<Tweens>(); }

// Whole-vector tween: three numbers count, and the axis of 0 is ignored by the accessors passed
// here.
Tween Value3(Transform& t, ReadFn r, WriteFn w, const glm::vec3& to, float d, const char* what) {
  TweenSpec s = On(t, Kind::Value, r, w, 3, 0, d, what);
  s.end = glm::vec4(to, 0.f);
  return Sys(t).Create(std::move(s));
}

// Single-axis tween: the number sits in x whichever axis it drives, and axis picks the component.
// DOMoveZ to 5 gives an end of (5, 0, 0, 0) with axis 2, and the write puts v.x into q[2].
Tween Axis(Transform& t, ReadFn r, WriteFn w, int axis, float to, float d, const char* what) {
  TweenSpec s = On(t, Kind::Value, r, w, 1, axis, d, what);
  s.end = glm::vec4(to, 0.f, 0.f, 0.f);
  return Sys(t).Create(std::move(s));
}

// Sets no end value: the motion is described by the punch vector, kept in amount.
Tween Punch(Transform& t, ReadFn r, WriteFn w, const glm::vec3& punch, float d, int vibrato, float elasticity,
            const char* what) {
  TweenSpec s = On(t, Kind::Punch, r, w, 3, 0, d, what);
  s.amount = punch;
  // A negative vibrato becomes 0, and elasticity is held to 0 to 1, so -3 and 1.5 turn into 0 and
  // 1.
  s.vibrato = float(std::max(vibrato, 0));
  s.elasticity = std::clamp(elasticity, 0.f, 1.f);
  return Sys(t).Create(std::move(s));
}

Tween Shake(Transform& t, ReadFn r, WriteFn w, float d, const glm::vec3& strength, int vibrato, float randomness,
            bool fadeOut, const char* what) {
  TweenSpec s = On(t, Kind::Shake, r, w, 3, 0, d, what);
  s.amount = strength;
  s.vibrato = float(std::max(vibrato, 0));
  // Half a turn is the widest useful angle between two directions, so 270 is cut to 180.
  s.randomness = std::clamp(randomness, 0.f, 180.f);
  s.fadeOut = fadeOut;
  return Sys(t).Create(std::move(s));
}

// The landing point goes in end and the height in jumpPower, so the arc stays separate from the
// travel.
Tween Jump(Transform& t, ReadFn r, WriteFn w, const glm::vec3& to, float power, int jumps, float d,
           const char* what) {
  TweenSpec s = On(t, Kind::Jump, r, w, 3, 0, d, what);
  s.end = glm::vec4(to, 0.f);
  s.jumpPower = power;
  s.jumps = jumps;
  return Sys(t).Create(std::move(s));
}

}  // namespace

Tween DOMove(Transform& t, const glm::vec3& to, float d) { return Value3(t, ReadPos, WritePos, to, d, "DOMove"); }
Tween DOMoveX(Transform& t, float to, float d) { return Axis(t, ReadPosAxis, WritePosAxis, 0, to, d, "DOMoveX"); }
Tween DOMoveY(Transform& t, float to, float d) { return Axis(t, ReadPosAxis, WritePosAxis, 1, to, d, "DOMoveY"); }
Tween DOMoveZ(Transform& t, float to, float d) { return Axis(t, ReadPosAxis, WritePosAxis, 2, to, d, "DOMoveZ"); }
Tween DOLocalMove(Transform& t, const glm::vec3& to, float d) {
  return Value3(t, ReadLocal, WriteLocal, to, d, "DOLocalMove");
}
Tween DOLocalMoveX(Transform& t, float to, float d) {
  return Axis(t, ReadLocalAxis, WriteLocalAxis, 0, to, d, "DOLocalMoveX");
}
Tween DOLocalMoveY(Transform& t, float to, float d) {
  return Axis(t, ReadLocalAxis, WriteLocalAxis, 1, to, d, "DOLocalMoveY");
}
Tween DOLocalMoveZ(Transform& t, float to, float d) {
  return Axis(t, ReadLocalAxis, WriteLocalAxis, 2, to, d, "DOLocalMoveZ");
}
Tween DOScale(Transform& t, const glm::vec3& to, float d) { return Value3(t, ReadScale, WriteScale, to, d, "DOScale"); }
// Uniform scale: 1.2 becomes (1.2, 1.2, 1.2) and takes the same path as the vector overload.
Tween DOScale(Transform& t, float to, float d) { return Value3(t, ReadScale, WriteScale, glm::vec3(to), d, "DOScale"); }
Tween DORotate(Transform& t, const glm::vec3& e, float d) { return Value3(t, ReadEuler, WriteEuler, e, d, "DORotate"); }
Tween DOLocalRotate(Transform& t, const glm::vec3& e, float d) {
  return Value3(t, ReadLocalEuler, WriteLocalEuler, e, d, "DOLocalRotate");
}

// Works in local space, so the parent can go on moving while the punch plays.
Tween DOPunchPosition(Transform& t, const glm::vec3& p, float d, int vibrato, float elasticity) {
  return Punch(t, ReadLocal, WriteLocal, p, d, vibrato, elasticity, "DOPunchPosition");
}
Tween DOPunchScale(Transform& t, const glm::vec3& p, float d, int vibrato, float elasticity) {
  return Punch(t, ReadScale, WriteScale, p, d, vibrato, elasticity, "DOPunchScale");
}
Tween DOPunchRotation(Transform& t, const glm::vec3& p, float d, int vibrato, float elasticity) {
  return Punch(t, ReadLocalEuler, WriteLocalEuler, p, d, vibrato, elasticity, "DOPunchRotation");
}

Tween DOShakePosition(Transform& t, float d, const glm::vec3& s, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, ReadLocal, WriteLocal, d, s, vibrato, randomness, fadeOut, "DOShakePosition");
}
// Gives the same strength to the three axes, 0.5 becoming (0.5, 0.5, 0.5), and leaves the rest to
// the vector overload.
Tween DOShakePosition(Transform& t, float d, float s, int vibrato, float randomness, bool fadeOut) {
  return DOShakePosition(t, d, glm::vec3(s), vibrato, randomness, fadeOut);
}
Tween DOShakeScale(Transform& t, float d, const glm::vec3& s, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, ReadScale, WriteScale, d, s, vibrato, randomness, fadeOut, "DOShakeScale");
}
Tween DOShakeScale(Transform& t, float d, float s, int vibrato, float randomness, bool fadeOut) {
  return DOShakeScale(t, d, glm::vec3(s), vibrato, randomness, fadeOut);
}
Tween DOShakeRotation(Transform& t, float d, const glm::vec3& s, int vibrato, float randomness, bool fadeOut) {
  return Shake(t, ReadLocalEuler, WriteLocalEuler, d, s, vibrato, randomness, fadeOut, "DOShakeRotation");
}
Tween DOShakeRotation(Transform& t, float d, float s, int vibrato, float randomness, bool fadeOut) {
  return DOShakeRotation(t, d, glm::vec3(s), vibrato, randomness, fadeOut);
}

// The target point is in world space here and in the parent's space in DOLocalJump; only the
// accessor pair differs.
Tween DOJump(Transform& t, const glm::vec3& to, float power, int jumps, float d) {
  return Jump(t, ReadPos, WritePos, to, power, jumps, d, "DOJump");
}
Tween DOLocalJump(Transform& t, const glm::vec3& to, float power, int jumps, float d) {
  return Jump(t, ReadLocal, WriteLocal, to, power, jumps, d, "DOLocalJump");
}

Tween DOVirtualFloat(float from, float to, float duration, std::function<void(float)> fn) {
  TweenSpec s;
  s.dims = 1;
  // There is no getter to read a start from, so from is stored as the start and marked as fixed.
  s.fixedStart = true;
  s.start = glm::vec4(from, 0.f, 0.f, 0.f);
  s.end = glm::vec4(to, 0.f, 0.f, 0.f);
  s.duration = duration;
  s.what = "DOVirtualFloat";
  // An empty fn leaves customSet unset, since wrapping it would throw std::bad_function_call when
  // called. Otherwise the lambda owns fn and passes it only x, the one number in use.
  if (fn) s.customSet = [f = std::move(fn)](const glm::vec4& v) { f(v.x); };
  return World::Current().system<Tweens>().Create(std::move(s));
}

Sequence NewSequence() { return World::Current().system<Tweens>().NewSequence(); }
// Targets are given by address. The transform shortcuts register the Transform itself as target,
// so that is the object to pass for them.
int DOKill(const Object& target, bool complete) { return World::Current().system<Tweens>().Kill(&target, complete); }
int DOComplete(const Object& target) { return World::Current().system<Tweens>().Complete(&target); }
int DORewind(const Object& target) { return World::Current().system<Tweens>().Rewind(&target); }

}  // namespace eng
