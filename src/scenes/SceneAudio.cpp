/*
 * Builds the objects that play a scene's sounds and hands back plain pointers to their components.
 * Clip lists are made from Sfx names, and a clip's place in its list is the slot it is played by.
 * The looping music takes its one clip by name instead.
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
// Adds the game's sounds before the first name is looked up, so callers need no set-up. Order and
// duplicates are kept, because an entry's index matters.
std::vector<const eng::AudioClip*> Clips(std::initializer_list<Sfx> names) {
  AddGameSounds();
  std::vector<const eng::AudioClip*> out;
  for (Sfx n : names) out.push_back(DeferredClip(n));
  return out;
}
}  // namespace

// A clip put in the middle moves the later ones off their slots: Sfx::impact must stay at index 4.
std::vector<const eng::AudioClip*> FightSounds() {
  // By audioManagr::Slot.
  return Clips({Sfx::drill, Sfx::stone_break, Sfx::skill_collect, Sfx::revive, Sfx::impact, Sfx::cube_clear,
                Sfx::combo, Sfx::boss_attack, Sfx::fireball, Sfx::spikes, Sfx::lock, Sfx::shield, Sfx::stone_rows,
                Sfx::recolour});
}

std::vector<const eng::AudioClip*> UiSounds() {
  // By AudioButtonManage::Sound.
  return Clips({Sfx::ui_click, Sfx::ui_tab, Sfx::ui_close, Sfx::win, Sfx::ui_bubble, Sfx::ui_open, Sfx::coin,
                Sfx::coin_box, Sfx::wheel_tick, Sfx::wheel_prize, Sfx::lose, Sfx::buy, Sfx::talk, Sfx::page});
}

Bgm FightTune(int level) { return BossCatalogue::IsBossLevel(level) ? Bgm::boss : Bgm::fight; }

// Without gamePlayer, out.game stays null, so callers must check it before use.
SceneAudio BuildSceneAudio(eng::World& w, Bgm tune, bool gamePlayer) {
  // Clips calls this again for each list, so it has to bear repeated calls.
  AddGameSounds();
  SceneAudio out;
  if (gamePlayer) {
    eng::GameObject* g = w.CreateObject("audioManagr");
    g->AddComponent<eng::AudioSource>();
    out.game = g->AddComponent<audioManagr>();
    out.game->hitcliptArr = FightSounds();
    out.game->drillVariants = Clips({Sfx::drill, Sfx::drill_2, Sfx::drill_3, Sfx::drill_4});
  }
  eng::GameObject* u = w.CreateObject("AudioButtonManage");
  u->AddComponent<eng::AudioSource>();
  out.ui = u->AddComponent<AudioButtonManage>();
  out.ui->cliptTypeArr = UiSounds();
  eng::GameObject* m = w.CreateObject("Music");
  auto* src = m->AddComponent<eng::AudioSource>();
  src->SetClip(ClipName(tune));
  src->loop = true;
  out.music = m->AddComponent<MusicBgmSet>();
  return out;
}

}  // namespace scenes
