#include "scenes/AdPreviewScenes.hpp"

#include "battle/UIDragon.hpp"
#include "platform/scene/World.hpp"
#include "platform/time/Routine.hpp"
#include "player/PlayerMove.hpp"

namespace scenes {

namespace {

// Loads the game scene as it is built for play and, a second after the
// character has landed, starts the run and lets the spikes (as it were) reach
// the character; then goes.
class ReviveDirector : public eng::Component {
 public:
  void Start() override { StartCoroutine(Run()); }

 private:
  eng::Routine Run() {
    world().LoadScene("Game");
    co_await eng::WaitSeconds(1.2f);
    if (auto* fight = UIDragon::uiDragonInstance.get()) fight->TouchGameStar();
    if (auto* p = PlayerMove::playMoveInstance.get()) p->CharactorDie();
    world().Destroy(&gameObject());
  }
};

void BuildRevivePreview(eng::World& w) {
  eng::GameObject* o = w.CreateObject("ReviveDirector");
  w.DontDestroyOnLoad(o);
  o->AddComponent<ReviveDirector>();
}

}  // namespace

void RegisterAdPreviewScenes() { eng::World::RegisterScene("AdRevive", BuildRevivePreview); }

}  // namespace scenes
