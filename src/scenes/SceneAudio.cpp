/*
 * Sets up a scene's sound objects: BuildSceneAudio makes the UI player, adds the fight player and
 * the looping music on request, and hands back what it made. The clip lists are filled by
 * position, so their order is part of the contract with the players' enums.
 */
#include "scenes/SceneAudio.hpp"

#include "boss/BossCatalogue.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "presentation/AudioButtonManage.hpp"
#include "presentation/GameSounds.hpp"
#include "presentation/MusicBgmSet.hpp"
#include "presentation/audioManagr.hpp"

namespace scenes {

namespace {
std::vector<const eng::AudioClip*> Clips(std::initializer_list<const char*> names) {
  // Runs again for each list: a build with the fight player calls it three times, one without it
  // twice, so it must bear repeats.
  AddGameSounds();
  std::vector<const eng::AudioClip*> out;
  for (const char* n : names) out.push_back(eng::Audio::Deferred(n));
  return out;
}
}  // namespace

// A clip's index is its slot: "drill" is 0 and "impact" 4, so a name inserted midway shifts all
// later ones.
std::vector<const eng::AudioClip*> FightSounds() {
  // By audioManagr::Slot.
  return Clips({"drill", "stone_break", "skill_collect", "revive", "impact", "cube_clear", "combo", "boss_attack",
                "fireball", "spikes", "lock", "shield", "stone_rows", "recolour"});
}

std::vector<const eng::AudioClip*> UiSounds() {
  // By AudioButtonManage::Sound.
  return Clips({"ui_click", "ui_tab", "ui_close", "win", "ui_bubble", "ui_open", "coin", "coin_box", "wheel_tick",
                "wheel_prize", "lose", "buy", "talk", "page"});
}

std::string SceneTune(const std::string& scene) { return "music_" + scene; }

std::string FightTune(int level) { return SceneTune(BossCatalogue::IsBossLevel(level) ? "boss" : "fight"); }

SceneAudio BuildSceneAudio(eng::World& w, const std::string& tune, bool gamePlayer) {
  AddGameSounds();
  SceneAudio out;
  if (gamePlayer) {
    eng::GameObject* g = w.CreateObject("audioManagr");
    g->AddComponent<eng::AudioSource>();
    out.game = g->AddComponent<audioManagr>();
    out.game->hitcliptArr = FightSounds();
  }
  eng::GameObject* u = w.CreateObject("AudioButtonManage");
  u->AddComponent<eng::AudioSource>();
  out.ui = u->AddComponent<AudioButtonManage>();
  out.ui->cliptTypeArr = UiSounds();
  // An empty tune makes no Music object and leaves out.music unset, so callers must allow for
  // that.
  if (!tune.empty()) {
    eng::GameObject* m = w.CreateObject("Music");
    auto* src = m->AddComponent<eng::AudioSource>();
    src->SetClip(tune);
    src->loop = true;
    out.music = m->AddComponent<MusicBgmSet>();
  }
  return out;
}

}  // namespace scenes
