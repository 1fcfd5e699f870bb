#include "scenes/SideFill.hpp"

#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace scenes {

eng::GameObject* BuildSideFill(eng::World& w, const std::string& name, const std::string& art, int layer, float depth,
                               eng::Transform* parent, glm::vec4 tint) {
  // Far below the column, where no other camera looks.
  const glm::vec3 at{0.f, -50000.f - 100.f * float(layer), 0.f};
  eng::GameObject* holder = w.CreateObject(name, parent);
  eng::GameObject* camObj = w.CreateObject("Camera", &holder->transform());
  camObj->transform().SetPosition(at + glm::vec3(0.f, 0.f, -16.f));
  auto* cam = camObj->AddComponent<eng::Camera>();
  cam->fillsWindow = true;
  cam->depth = depth;
  cam->orthographicSize = 10.f;
  cam->cullingMask = 1u << layer;
  cam->backgroundColor = {0.05f, 0.03f, 0.08f, 1.f};
  eng::GameObject* pic = w.CreateObject("Picture", &holder->transform());
  pic->layer = layer;
  pic->transform().SetPosition(at);
  // Twenty units tall, wide enough for a window four times as wide as it is tall.
  auto* sr = pic->AddComponent<eng::SpriteRenderer>(eng::SpriteRef{art, {}}, glm::vec2(90.f, 20.f));
  sr->SetColor(tint);
  return holder;
}

}  // namespace scenes
