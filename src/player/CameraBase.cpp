/*
 * An orthographic size is half the visible height, so these fits work by holding a ratio of world
 * units to pixels.
 */
#include "player/CameraBase.hpp"

#include "platform/input/Screen.hpp"

float CameraBase::FitSize(float sceneSize, float screenWidth, float screenHeight) {
  // The bracket is half the visible width on the reference screen. A size of 9.6 gives 5.4, which
  // becomes 10.8 on a 1080 x 2160 screen.
  return ((sceneSize * 1080.f) / 1920.f) * screenHeight / screenWidth;
}

void CameraBase::SetPCameraScreen() {
  eng::Camera* cam = eng::Camera::main(world());
  if (!cam) return;
  cam->orthographicSize = FitSize(cam->orthographicSize, float(eng::Screen::width()), float(eng::Screen::height()));
}

void CameraBase::ShowSameWorld(eng::Camera& follower, const eng::Camera& leader) {
  const glm::vec4 l = leader.pixelRect(), f = follower.pixelRect();
  if (l.w <= 0.f || leader.orthographicSize <= 0.f) return;
  const float perUnit = l.w / (2.f * leader.orthographicSize);  // pixels per world unit
  const glm::vec2 lc{l.x + l.z * 0.5f, l.y + l.w * 0.5f}, fc{f.x + f.z * 0.5f, f.y + f.w * 0.5f};
  const glm::vec3 p = leader.transform().position();
  const glm::vec2 d = (fc - lc) / perUnit;
  follower.orthographicSize = f.w / (2.f * perUnit);
  follower.transform().SetPosition({p.x + d.x, p.y + d.y, p.z});
}
