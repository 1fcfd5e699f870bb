/*
 * Records what each voice and the music would play, without making sound. Play works out the end
 * time from the clip's length, so no per-frame update is needed and PlayingAt just compares times.
 * Logged runs after each event is appended.
 */
#include "platform/audio/HeadlessAudio.hpp"

#include <algorithm>

namespace eng {

// Trims only past twice keepLast_, so the erase is not paid on every event. With keepLast_ 100,
// event 201 drops the oldest 101, and a logMark of 150 becomes 49 to stay on the same event.
void HeadlessAudio::Logged() {
  if (keepLast_ == 0 || log_.size() <= 2 * keepLast_) return;
  const size_t drop = log_.size() - keepLast_;
  log_.erase(log_.begin(), log_.begin() + long(drop));
  logMark = logMark > drop ? logMark - drop : 0;
}

void HeadlessAudio::Open(int voice, const std::string& owner) {
  VoiceRecord r;
  r.owner = owner;
  voices_[voice] = r;
}

void HeadlessAudio::Release(int voice) { voices_.erase(voice); }

void HeadlessAudio::Play(int voice, const AudioClip& clip, float volume, bool loop, double now) {
  VoiceRecord& r = voices_[voice];
  r.clip = clip.name;
  r.since = now;
  r.until = loop ? kForever : now + clip.length();
  r.loop = loop;
  r.volume = volume;
  log_.push_back(Event{now, voice, clip.name});
  Logged();
}

void HeadlessAudio::Stop(int voice, double now) {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.clip.empty()) return;
  // A sound that has already run out is left as it is and logs no stop. The clip name stays, so
  // Last still finds the record.
  if (it->second.until > now) {
    it->second.until = std::max(now, it->second.since);
    log_.push_back(Event{now, voice, ""});
    Logged();
  }
}

void HeadlessAudio::SetVolume(int voice, float volume) {
  auto it = voices_.find(voice);
  if (it != voices_.end()) it->second.volume = volume;
}

void HeadlessAudio::PlayMusic(const AudioClip& music, float volume, double now) {
  music_ = music.name;
  musicSince_ = now;
  musicVolume_ = volume;
  log_.push_back(Event{now, -1, music.name});
  Logged();
}

void HeadlessAudio::StopMusic(double now) {
  if (music_.empty()) return;
  music_.clear();
  log_.push_back(Event{now, -1, ""});
  Logged();
}

void HeadlessAudio::SetMusicVolume(float volume) { musicVolume_ = volume; }

const HeadlessAudio::VoiceRecord* HeadlessAudio::PlayingAt(int voice, double t) const {
  auto it = voices_.find(voice);
  if (it == voices_.end() || it->second.clip.empty()) return nullptr;
  const VoiceRecord& r = it->second;
  // The end is exclusive: a 2 second clip started at 10 plays at 10 but no longer at 12.
  return (t >= r.since && t < r.until) ? &r : nullptr;
}

const HeadlessAudio::VoiceRecord* HeadlessAudio::Last(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() || it->second.clip.empty() ? nullptr : &it->second;
}

// The map is ordered, so of several voices with the same owner the lowest number wins.
int HeadlessAudio::FindVoice(const std::string& owner) const {
  for (auto& [v, r] : voices_)
    if (r.owner == owner) return v;
  return -1;
}

}  // namespace eng
