/*
 * Builds tweens that read and write a transform's world position through their own getter and
 * setter. SpecFor fills in what both kinds share, then Axis or Position adds the number of
 * components, the accessors and the end value, and the world's tween system creates the tween.
 */
#include "player/WorldMoveTween.hpp"

namespace {
eng::TweenSpec SpecFor(eng::Transform& t, float seconds) {
  eng::TweenSpec s;
  // Killing tweens by the transform's address, as TouchScreen does, finds them through this
  // target.
  s.target = &t;
  s.owner = &t.gameObject();
  s.life = t.lifeToken();
  s.duration = seconds;
  s.what = "world move";
  return s;
}
}  // namespace

eng::Tween WorldMoveTween::Axis(eng::Transform& t, int axis, float to, float seconds) {
  eng::TweenSpec s = SpecFor(t, seconds);
  s.dims = 1;
  eng::Transform* tp = &t;  // the tween stops touching it once its life token is dead
  s.customGet = [tp, axis] { return glm::vec4(tp->position()[axis], 0.f, 0.f, 0.f); };
  s.customSet = [tp, axis](const glm::vec4& v) {
    // The position is read afresh at each step, so the other two axes keep whatever else has moved
    // them meanwhile.
    glm::vec3 p = tp->position();
    p[axis] = v.x;
    tp->SetPosition(p);
  };
  s.end = glm::vec4(to, 0.f, 0.f, 0.f);
  return t.gameObject().world().system<eng::Tweens>().Create(std::move(s));
}

eng::Tween WorldMoveTween::Position(eng::Transform& t, glm::vec3 to, float seconds) {
  eng::TweenSpec s = SpecFor(t, seconds);
  s.dims = 3;
  eng::Transform* tp = &t;
  s.customGet = [tp] { return glm::vec4(tp->position(), 0.f); };
  s.customSet = [tp](const glm::vec4& v) { tp->SetPosition(glm::vec3(v)); };
  s.end = glm::vec4(to, 0.f);
  return t.gameObject().world().system<eng::Tweens>().Create(std::move(s));
}
