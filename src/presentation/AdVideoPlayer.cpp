/*
 * Drives the short from the clock of `showing`: LateUpdate turns the elapsed time into a share of
 * the length, and the act, the countdown and the bar follow from it. Acts and countdown text
 * change only when they differ from what is already up. Start takes over the music and sets
 * musicTaken_, which tells OnDestroy whether there is anything to give back.
 */
#include "presentation/AdVideoPlayer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/Audio.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/ProgressLink.hpp"

void AdVideoPlayer::Start() {
  // With the music switch off the short is silent and the game's music is left as it is.
  if (ProgressLink::MusicOn()) {
    eng::Audio& audio = world().system<eng::Audio>();
    previousMusic_ = audio.currentMusic();
    musicTaken_ = true;
    if (eng::Audio::HasClip(ClipName(music))) audio.PlayMusic(ClipName(music));
  }
  if (caption) caption->SetText(playingCaption);
  LateUpdate();
}

void AdVideoPlayer::ShowAct(int index) {
  for (int i = 0; i < int(acts.size()); ++i)
    if (acts[i].root) acts[i].root->SetActive(i == index);
  current_ = index;
  if (index >= 0 && acts[index].enter) acts[index].enter();
}

void AdVideoPlayer::LateUpdate() {
  if (!showing) return;
  const float share = showing->elapsed() / showing->length;
  int act = -1;
  // The last act whose start has passed wins, so the acts must be in order: starts of 0, 0.3 and
  // 0.7 give act 1 at share 0.5.
  for (int i = 0; i < int(acts.size()); ++i)
    if (share >= acts[i].from) act = i;
  if (act != current_) ShowAct(act);

  // Rounds up, so 4.2 s left reads 5. The small subtraction keeps 3.00001 from reading 4, and 1
  // stays up until the showing has finished.
  const int seconds = showing->finished() ? 0 : std::max(1, int(std::ceil(showing->remaining() - 1e-4f)));
  if (countdown && seconds != shownSeconds_) {
    shownSeconds_ = seconds;
    countdown->SetText(seconds > 0 ? std::to_string(seconds) + countdownUnit : countdownDone);
  }
  if (progress) progress->SetFillAmount(share);
  if (showing->finished() && !earnedShown_) {
    earnedShown_ = true;
    if (caption) caption->SetText(earnedCaption);
    if (closeButton)
      eng::DOScale(*closeButton, 1.18f, 0.45f).SetEase(eng::Ease::InOutSine).SetLoops(-1, eng::LoopType::Yoyo).SetUpdate(true);
  }
}

void AdVideoPlayer::OnDestroy() {
  if (!musicTaken_) return;
  eng::Audio* audio = world().findSystem<eng::Audio>();
  if (!audio) return;
  if (previousMusic_)
    audio->PlayMusic(previousMusic_);
  else
    audio->StopMusic();
}
