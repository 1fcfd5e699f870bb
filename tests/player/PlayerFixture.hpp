#pragma once
// A live character on a board built from a text picture: the board fixture's
// PlayerMove plus the route finder, the touch input, the animation control
// with an animated model, a main camera and a background that catches taps.
#include "board/BoardFixture.hpp"
#include "core/GameLayer.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/render/Camera.hpp"
#include "player/AnimalRig.hpp"
#include "player/CharactorControl.hpp"
#include "player/MoveControl.hpp"
#include "player/PlayerMove.hpp"
#include "player/RayRode.hpp"

namespace playertest {

constexpr int kBackgroundLayer = 12;

class PlayerFixture : public boardtest::BoardFixture {
 public:
  explicit PlayerFixture(bool runSwitch = true) : BoardFixture(Options(runSwitch)) {
    RayRode::over_X = RayRode::over_Y = RayRode::over_Jump = true;
    PlayerMove::isHitCube_Move = false;
    eng::GameObject& p = player->gameObject();
    rode = p.AddComponent<RayRode>();
    move = p.AddComponent<MoveControl>();
    player->rayrodeMy = rode;
    move->rayRodeMy = rode;
    move->judgeMask = GameLayer::Mask(kBackgroundLayer);

    eng::GameObject* ctrlObj = world.CreateObject("Charactor", &p.transform());
    eng::GameObject* model = world.CreateObject("rabbit", &ctrlObj->transform());
    model->transform().SetLocalPosition({0.f, 0.f, 0.26f});
    animator = model->AddComponent<eng::Animator>();
    animator->SetController(AnimalRig::CharacterController());
    rig = model->AddComponent<AnimalRig>();
    control = ctrlObj->AddComponent<CharactorControl>();
    control->animatorMyArr = {animator};
    control->player = &p;
    control->move_control = move;
    player->charaControlMy = control;

    eng::GameObject* camObj = world.CreateObject("Main Camera");
    camObj->tag = "MainCamera";
    camera = camObj->AddComponent<eng::Camera>();
    camera->orthographicSize = 8.f;
    camObj->transform().SetPosition({0.f, 5.f, -16.f});

    // The background that catches taps on empty cells, behind the cubes.
    eng::GameObject* back = world.CreateObject("Background");
    back->layer = kBackgroundLayer;
    back->transform().SetPosition({0.f, 0.f, 5.f});
    back->AddComponent<eng::BoxCollider>(glm::vec3(40.f, 400.f, 1.f));

    replay = world.CreateObject("ReplayWindow");
    replay->SetActive(false);
    mask = world.CreateObject("StartMask");
    mask->SetActive(false);
    ui->ui_ReplayWindow = replay;
    ui->mask_Star = mask;
    notice = world.CreateObject("RemindReLife");
    notice->SetActive(false);
    player->remindReLife = notice;
  }

  RayRode* rode = nullptr;
  MoveControl* move = nullptr;
  CharactorControl* control = nullptr;
  eng::Animator* animator = nullptr;
  AnimalRig* rig = nullptr;
  eng::Camera* camera = nullptr;
  eng::GameObject* replay = nullptr;
  eng::GameObject* mask = nullptr;
  eng::GameObject* notice = nullptr;  // shown when a revival is granted without an advert

  eng::Input& input() { return world.system<eng::Input>(); }
  // A tap on the world point, on the next frame.
  void TapWorld(glm::vec2 p) {
    glm::vec3 s = camera->WorldToScreenPoint({p.x, p.y, 0.f});
    input().InjectPress({s.x, s.y}, world.clock.frameCount + 1);
  }
  // A tap on the centre of the cell whose position is (x, y), then one frame.
  void TapCell(int x, int y) {
    TapWorld({float(x), float(y) + 0.5f});
    Step();
  }

 private:
  static boardtest::FixtureOptions Options(bool runSwitch) {
    boardtest::FixtureOptions o;
    o.livePlayer = true;
    o.runSwitch = runSwitch;
    return o;
  }
};

inline std::string RouteText(const std::vector<RayRode::DirStruct>& r) {
  static const char* names[] = {"L", "R", "U", "D", "LD", "RD"};
  std::string s;
  for (auto& st : r) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%s(%g,%g) ", st.dirNext >= 0 && st.dirNext <= 5 ? names[st.dirNext] : "?",
                  double(st.targetPos.x), double(st.targetPos.y));
    s += buf;
  }
  return s;
}

}  // namespace playertest
