#pragma once
// Tween shortcuts: one call makes a playing tween of one value of a target.
//
//   eng::DOMove(transform(), {0, 3, 0}, 0.5f).SetEase(eng::Ease::OutBack).OnComplete([this] { ... });
//   eng::DOFade(*image, 0.f, 0.3f).SetLoops(-1, eng::LoopType::Yoyo);
//   auto seq = eng::NewSequence();
//   seq.Append(eng::DOScale(t, 1.2f, 0.2f)).AppendInterval(1.f).AppendCallback([] { ... });
//
// Transform tweens belong to the transform (killed when its object is
// deactivated). Colour, fade, fill and rectangle tweens work on anything with
// the accessors named below; their target is that object.
#include <functional>
#include <glm/glm.hpp>
#include <type_traits>

#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tweens.hpp"

namespace eng {

// ---------------------------------------------------------------- transforms

Tween DOMove(Transform& t, const glm::vec3& to, float duration);  // world position
Tween DOMoveX(Transform& t, float to, float duration);
Tween DOMoveY(Transform& t, float to, float duration);
Tween DOMoveZ(Transform& t, float to, float duration);
Tween DOLocalMove(Transform& t, const glm::vec3& to, float duration);
Tween DOLocalMoveX(Transform& t, float to, float duration);
Tween DOLocalMoveY(Transform& t, float to, float duration);
Tween DOLocalMoveZ(Transform& t, float to, float duration);
Tween DOScale(Transform& t, const glm::vec3& to, float duration);  // local scale
Tween DOScale(Transform& t, float to, float duration);
// Rotation to Euler angles in degrees, turning through every degree between
// (0 to 720 turns twice; relative adds to the angles it starts from).
Tween DORotate(Transform& t, const glm::vec3& eulerDegrees, float duration);
Tween DOLocalRotate(Transform& t, const glm::vec3& eulerDegrees, float duration);

// Punch: out by the vector and back, swinging vibrato times a second, each
// swing past the start by elasticity (0 to 1) of the one before, and ending
// exactly at the start. Position is local position; rotation is degrees.
Tween DOPunchPosition(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween DOPunchScale(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);
Tween DOPunchRotation(Transform& t, const glm::vec3& punch, float duration, int vibrato = 10, float elasticity = 1.f);

// Shake: random swings up to the strength per axis, vibrato a second, each
// heading away from the last turned by up to randomness degrees; fading out
// (or not) and ending exactly at the start. Draws on the world's random source.
Tween DOShakePosition(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);
Tween DOShakePosition(Transform& t, float duration, float strength = 1.f, int vibrato = 10, float randomness = 90.f,
                      bool fadeOut = true);
Tween DOShakeScale(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                   float randomness = 90.f, bool fadeOut = true);
Tween DOShakeScale(Transform& t, float duration, float strength = 1.f, int vibrato = 10, float randomness = 90.f,
                   bool fadeOut = true);
Tween DOShakeRotation(Transform& t, float duration, const glm::vec3& strength, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);
Tween DOShakeRotation(Transform& t, float duration, float strength = 90.f, int vibrato = 10,
                      float randomness = 90.f, bool fadeOut = true);

// Jump: the easing moves the object to the end point; on top of that, y rises
// by a parabola of the given height in each of the jumps (even time slices).
Tween DOJump(Transform& t, const glm::vec3& to, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform& t, const glm::vec3& to, float jumpPower, int numJumps, float duration);

// ---------------------------------------------------------------- plain numbers

// Calls fn with the value at every update; no target.
Tween DOVirtualFloat(float from, float to, float duration, std::function<void(float)> fn);

namespace tween_detail {
template <class V>
glm::vec4 Pack(const V& v) {
  if constexpr (std::is_arithmetic_v<V>)
    return glm::vec4(float(v), 0.f, 0.f, 0.f);
  else if constexpr (std::is_same_v<V, glm::vec2>)
    return glm::vec4(v, 0.f, 0.f);
  else if constexpr (std::is_same_v<V, glm::vec3>)
    return glm::vec4(v, 0.f);
  else
    return glm::vec4(v);
}
template <class V>
V Unpack(const glm::vec4& v) {
  if constexpr (std::is_arithmetic_v<V>)
    return V(v.x);
  else if constexpr (std::is_same_v<V, glm::vec2>)
    return glm::vec2(v);
  else if constexpr (std::is_same_v<V, glm::vec3>)
    return glm::vec3(v);
  else
    return v;
}
template <class V>
constexpr uint8_t Dims() {
  if constexpr (std::is_arithmetic_v<V>)
    return 1;
  else
    return uint8_t(V::length());
}

// Fills the target, owner and life of a spec from a target object and answers
// the tween system of its world.
template <class T>
Tweens& Prepare(TweenSpec& s, T& target) {
  if constexpr (std::is_base_of_v<Object, T>) {
    s.target = static_cast<Object*>(&target);
    s.life = target.lifeToken();
  }
  if constexpr (requires { target.gameObject(); }) {
    s.owner = &target.gameObject();
    if (!s.life) s.life = s.owner->lifeToken();
    return s.owner->world().template system<Tweens>();
  } else {
    return World::Current().system<Tweens>();
  }
}

template <class T, class V, glm::vec4 (*Get)(T&), void (*Set)(T&, const glm::vec4&)>
Tween Make(T& target, const V& to, float duration, const char* what) {
  TweenSpec s;
  Tweens& sys = Prepare(s, target);
  s.ptr = &target;
  s.dims = Dims<V>();
  s.read = [](void* p, int) { return Get(*static_cast<T*>(p)); };
  s.write = [](void* p, int, const glm::vec4& v) { Set(*static_cast<T*>(p), v); };
  s.end = Pack(to);
  s.duration = duration;
  s.what = what;
  return sys.Create(std::move(s));
}

template <class T> glm::vec4 GetColor(T& x) { return x.color(); }
template <class T> void SetColor(T& x, const glm::vec4& v) { x.SetColor(v); }
template <class T> glm::vec4 GetAlpha(T& x) { return glm::vec4(x.color().a, 0.f, 0.f, 0.f); }
template <class T> void SetAlpha(T& x, const glm::vec4& v) {
  glm::vec4 c = x.color();
  c.a = v.x;
  x.SetColor(c);
}
template <class T> glm::vec4 GetFill(T& x) { return glm::vec4(x.fillAmount(), 0.f, 0.f, 0.f); }
template <class T> void SetFill(T& x, const glm::vec4& v) { x.SetFillAmount(v.x); }
template <class T> glm::vec4 GetAnchored(T& x) { return glm::vec4(x.anchoredPosition(), 0.f, 0.f); }
template <class T> void SetAnchored(T& x, const glm::vec4& v) { x.SetAnchoredPosition(glm::vec2(v)); }
template <class T> glm::vec4 GetAnchoredX(T& x) { return glm::vec4(x.anchoredPosition().x, 0.f, 0.f, 0.f); }
template <class T> void SetAnchoredX(T& x, const glm::vec4& v) {
  glm::vec2 p = x.anchoredPosition();
  p.x = v.x;
  x.SetAnchoredPosition(p);
}
template <class T> glm::vec4 GetAnchoredY(T& x) { return glm::vec4(x.anchoredPosition().y, 0.f, 0.f, 0.f); }
template <class T> void SetAnchoredY(T& x, const glm::vec4& v) {
  glm::vec2 p = x.anchoredPosition();
  p.y = v.x;
  x.SetAnchoredPosition(p);
}
template <class T> glm::vec4 GetOffsetMin(T& x) { return glm::vec4(x.offsetMin(), 0.f, 0.f); }
template <class T> void SetOffsetMin(T& x, const glm::vec4& v) { x.SetOffsetMin(glm::vec2(v)); }
template <class T> glm::vec4 GetOffsetMax(T& x) { return glm::vec4(x.offsetMax(), 0.f, 0.f); }
template <class T> void SetOffsetMax(T& x, const glm::vec4& v) { x.SetOffsetMax(glm::vec2(v)); }
}  // namespace tween_detail

// A getter / setter pair of a float, vec2, vec3 or vec4 (the end value's type).
// The start is read when the tween starts; no target unless SetTarget.
template <class Get, class Set, class V>
Tween DOTo(Get getter, Set setter, const V& to, float duration) {
  using Value = std::conditional_t<std::is_arithmetic_v<V>, float, V>;
  static_assert(std::is_same_v<Value, float> || std::is_same_v<Value, glm::vec2> ||
                    std::is_same_v<Value, glm::vec3> || std::is_same_v<Value, glm::vec4>,
                "DOTo tweens a float, vec2, vec3 or vec4");
  TweenSpec s;
  s.dims = tween_detail::Dims<Value>();
  s.customGet = [g = std::move(getter)]() { return tween_detail::Pack(Value(g())); };
  s.customSet = [f = std::move(setter)](const glm::vec4& v) { f(tween_detail::Unpack<Value>(v)); };
  s.end = tween_detail::Pack(Value(to));
  s.duration = duration;
  s.what = "DOTo";
  return World::Current().system<Tweens>().Create(std::move(s));
}

// ---------------------------------------------------------------- colours and UI (duck typed)

// Anything with glm::vec4 color() const and SetColor(const glm::vec4&).
template <class T>
Tween DOColor(T& target, const glm::vec4& to, float duration) {
  using namespace tween_detail;
  return Make<T, glm::vec4, &GetColor<T>, &SetColor<T>>(target, to, duration, "DOColor");
}
// The colour's opacity only.
template <class T>
Tween DOFade(T& target, float alpha, float duration) {
  using namespace tween_detail;
  return Make<T, float, &GetAlpha<T>, &SetAlpha<T>>(target, alpha, duration, "DOFade");
}
// Anything with float fillAmount() const and SetFillAmount(float).
template <class T>
Tween DOFillAmount(T& target, float to, float duration) {
  using namespace tween_detail;
  return Make<T, float, &GetFill<T>, &SetFill<T>>(target, to, duration, "DOFillAmount");
}
// Anything with glm::vec2 anchoredPosition() const and SetAnchoredPosition(const glm::vec2&).
template <class T>
Tween DOAnchorPos(T& target, const glm::vec2& to, float duration) {
  using namespace tween_detail;
  return Make<T, glm::vec2, &GetAnchored<T>, &SetAnchored<T>>(target, to, duration, "DOAnchorPos");
}
template <class T>
Tween DOAnchorPosX(T& target, float to, float duration) {
  using namespace tween_detail;
  return Make<T, float, &GetAnchoredX<T>, &SetAnchoredX<T>>(target, to, duration, "DOAnchorPosX");
}
template <class T>
Tween DOAnchorPosY(T& target, float to, float duration) {
  using namespace tween_detail;
  return Make<T, float, &GetAnchoredY<T>, &SetAnchoredY<T>>(target, to, duration, "DOAnchorPosY");
}
// Rectangle offsets: offsetMin() / SetOffsetMin, offsetMax() / SetOffsetMax.
template <class T>
Tween DOOffsetMin(T& target, const glm::vec2& to, float duration) {
  using namespace tween_detail;
  return Make<T, glm::vec2, &GetOffsetMin<T>, &SetOffsetMin<T>>(target, to, duration, "DOOffsetMin");
}
template <class T>
Tween DOOffsetMax(T& target, const glm::vec2& to, float duration) {
  using namespace tween_detail;
  return Make<T, glm::vec2, &GetOffsetMax<T>, &SetOffsetMax<T>>(target, to, duration, "DOOffsetMax");
}

// ---------------------------------------------------------------- sequences and targets

// A new, empty sequence in the running world; it starts playing this frame.
Sequence NewSequence();
// By target in the running world (see Tweens::Kill); answer how many.
int DOKill(const Object& target, bool complete = false);
int DOComplete(const Object& target);
int DORewind(const Object& target);

}  // namespace eng
