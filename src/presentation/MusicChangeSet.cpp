/*
 * Ties two toggles to the stored music and sound switches. Awake first matches each toggle's look
 * to its stored value, then adds the listeners. A click flips the stored value, whatever the
 * toggle itself reports, and passes the result on.
 */
#include "presentation/MusicChangeSet.hpp"

#include "presentation/AudioButtonManage.hpp"
#include "presentation/MusicBgmSet.hpp"
#include "presentation/ProgressLink.hpp"
#include "presentation/audioManagr.hpp"

void MusicChangeSet::Awake() {
  IntSet_Music();
  eng::Ref<MusicChangeSet> self(this);
  if (musicSwap)
    musicSwap->onValueChanged.push_back([self](bool) {
      // The toggle may outlive this component, so the listener checks its reference first.
      if (self) self->MusicChange();
    });
  if (soundSwap)
    soundSwap->onValueChanged.push_back([self](bool) {
      if (self) self->SoundChange();
    });
}

void MusicChangeSet::IntSet_Music() {
  // Set without notifying, because a notification would count as a click and flip the stored
  // value.
  if (!ProgressLink::MusicOn() && musicSwap) musicSwap->SetOnWithoutNotify(!musicSwap->isOn());
  if (!ProgressLink::SoundOn() && soundSwap) soundSwap->SetOnWithoutNotify(!soundSwap->isOn());
}

void MusicChangeSet::MusicChange() {
  const bool on = !ProgressLink::MusicOn();
  ProgressLink::StoreMusic(on);
  if (bgmMy) bgmMy->BgmSet(on);
  AudioButtonManage::Play(AudioButtonManage::kClickSoft);
}

void MusicChangeSet::SoundChange() {
  const bool on = !ProgressLink::SoundOn();
  ProgressLink::StoreSound(on);
  // Obeyed at once by the game scene's player too.
  if (audioManagr* game = audioManagr::anudioInstance.get()) game->audioStateSave = on;
  // Heard when the sound comes back on.
  AudioButtonManage::Play(AudioButtonManage::kClickSoft);
}
