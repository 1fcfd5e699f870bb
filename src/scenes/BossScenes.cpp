#include "scenes/BossScenes.hpp"

#include <string>

#include "boss/BossCatalogue.hpp"
#include "boss/BossRig.hpp"
#include "platform/render/Animator.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/World.hpp"

namespace scenes {

namespace {
// Holds one boss in one state for the pose sheet: the state's trigger is set
// until the state plays, which then stops at the given time into it.
class BossPoseHolder : public eng::Component {
 public:
  eng::Ref<eng::Animator> animator;
  std::string state;  // a trigger's state; empty for the idle loop
  float at = 0.f;     // seconds into the state
  void Update() override {
    if (!animator || state.empty()) return;
    if (animator->currentState() != state) {
      animator->speed = 1.f;
      animator->SetTrigger(state);
    } else if (animator->stateTime() >= at) {
      animator->speed = 0.f;
    }
  }
};

eng::Camera* SheetCamera(eng::World& w, glm::vec2 centre, float size) {
  eng::GameObject* o = w.CreateObject("Main Camera");
  o->tag = "MainCamera";
  o->transform().SetPosition({centre.x, centre.y, -16.f});
  auto* cam = o->AddComponent<eng::Camera>();
  cam->orthographicSize = size;
  cam->backgroundColor = {0.12f, 0.1f, 0.16f, 1.f};
  return cam;
}

// One boss model as the boss components make it: the animator with the
// boss's state machine and the rig, in one skin.
eng::GameObject* Boss(eng::World& w, int kind, int skin, glm::vec2 at, const std::string& name) {
  eng::GameObject* m = w.CreateObject(name);
  m->transform().SetPosition({at.x, at.y, 0.f});
  auto* a = m->AddComponent<eng::Animator>();
  a->SetController(BossRig::BossController());
  auto* rig = m->AddComponent<BossRig>();
  rig->kind = kind;
  // Every skin slot holds this one's palette, so each model keeps its own
  // whatever skin the fight would choose.
  const std::string palette = BossCatalogue::SkinPalette(skin);
  rig->skinPalettes = {palette, palette, palette};
  return m;
}

constexpr float kCellW = 4.9f, kCellH = 4.4f;

void BuildBossGallery(eng::World& w) {
  // Five rows of three kinds, each kind in red, yellow and blue.
  const int columns = 9, rows = 5;
  SheetCamera(w, {0.f, 0.f}, 12.f);
  for (int kind = 0; kind < BossCatalogue::kKinds; ++kind)
    for (int skin = 0; skin < BossCatalogue::kSkins; ++skin) {
      const int col = (kind % 3) * 3 + skin, row = kind / 3;
      // A little gap between the kinds.
      const float gap = 0.35f * float(kind % 3 - 1);
      const glm::vec2 at{(float(col) - float(columns - 1) / 2.f) * kCellW + gap,
                         (float(rows - 1) / 2.f - float(row)) * kCellH - 2.f};
      const char* folder = BossCatalogue::ModelFolder(kind);
      Boss(w, kind, skin, at, std::string(folder) + " " + BossCatalogue::SkinPalette(skin));
    }
}

void BuildBossPoses(eng::World& w) {
  struct PoseCell {
    const char* state;
    float at;
    bool stunned;
  };
  const PoseCell poses[] = {{"", 0.f, false},          {"StoneDown", 0.3f, false}, {"StoneDown", 0.45f, false},
                            {"BallFire", 0.35f, false}, {"LittleAtk", 0.12f, false}, {"Take Damage", 0.1f, false},
                            {"Die", 0.5f, false},       {"", 0.f, true}};
  const int columns = int(std::size(poses)), rows = BossCatalogue::kKinds;
  SheetCamera(w, {0.f, 0.f}, float(rows) * kCellH / 2.f + 0.5f);
  for (int kind = 0; kind < rows; ++kind)
    for (int i = 0; i < columns; ++i) {
      const PoseCell& c = poses[i];
      const glm::vec2 at{(float(i) - float(columns - 1) / 2.f) * kCellW,
                         (float(rows - 1) / 2.f - float(kind)) * kCellH - 2.f};
      eng::GameObject* m = Boss(w, kind, kind % 3, at, std::string(BossCatalogue::ModelFolder(kind)) + " " +
                                                          (c.state[0] ? c.state : "idle"));
      m->GetComponent<BossRig>()->alwaysStunned = c.stunned;
      auto* hold = m->AddComponent<BossPoseHolder>();
      hold->animator = m->GetComponent<eng::Animator>();
      hold->state = c.state;
      hold->at = c.at;
    }
}
}  // namespace

void RegisterBossScenes() {
  eng::World::RegisterScene("BossGallery", BuildBossGallery);
  eng::World::RegisterScene("BossPoses", BuildBossPoses);
}

}  // namespace scenes
