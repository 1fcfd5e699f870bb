#include "platform/audio/Audio.hpp"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <limits>
#include <map>
#include <mutex>

#include "platform/audio/HeadlessAudio.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/system/Workers.hpp"

namespace eng {

namespace {
constexpr double kForever = std::numeric_limits<double>::infinity();

// An effect being made ahead, off the caller's thread: the worker makes it
// into its own clip, which the library moves into the clip object handed out
// only when it is asked for, on the thread that asked.
struct Ahead {
  enum class Stage { Queued, Making, Made };
  std::mutex lock;
  std::condition_variable done;
  Stage stage = Stage::Queued;
  Recipe recipe;
  AudioClip made;
  // Makes it unless someone else has begun; true when this call made it.
  bool MakeIfQueued() {
    {
      std::lock_guard<std::mutex> held(lock);
      if (stage != Stage::Queued) return false;
      stage = Stage::Making;
    }
    AudioClip c = Synth().MakeClip(recipe);
    {
      std::lock_guard<std::mutex> held(lock);
      made = std::move(c);
      stage = Stage::Made;
    }
    done.notify_all();
    return true;
  }
  AudioClip Take() {
    if (!MakeIfQueued()) {
      std::unique_lock<std::mutex> held(lock);
      done.wait(held, [this] { return stage == Stage::Made; });
    }
    return std::move(made);
  }
};

struct Library {
  std::map<std::string, std::unique_ptr<AudioClip>> clips;
  // Effects not rendered yet: each is made the first time it is asked for.
  std::map<std::string, Recipe> recipes;
  // Effects handed out by Deferred and not made yet, by name: their clip
  // objects exist (empty) so that the pointers stay valid once they are made.
  std::map<std::string, Recipe> deferred;
  // Of those, the ones being made ahead.
  std::map<std::string, std::shared_ptr<Ahead>> ahead;
  // Replaced clips stay alive: sources and back ends may still hold them.
  std::vector<std::unique_ptr<AudioClip>> retired;
  // Off: effects are made only when asked for by Clip (nobody hears them).
  bool samplesWanted = true;
};

Library& Lib() {
  static Library lib;
  return lib;
}

// Makes a deferred effect's samples in its own clip object.
const AudioClip* Make(AudioClip& clip) {
  Library& lib = Lib();
  auto d = lib.deferred.find(clip.name);
  if (d == lib.deferred.end()) return &clip;
  Recipe r = std::move(d->second);
  lib.deferred.erase(d);
  auto a = lib.ahead.find(clip.name);
  if (a == lib.ahead.end()) {
    clip = Synth().MakeClip(r);
    return &clip;
  }
  std::shared_ptr<Ahead> job = std::move(a->second);
  lib.ahead.erase(a);
  clip = job->Take();
  return &clip;
}

// Starts making a deferred effect on a worker (at once where there are no
// threads), so that it is ready before it is first played.
void MakeAhead(const std::string& name, const Recipe& r) {
  auto job = std::make_shared<Ahead>();
  job->recipe = r;
  Lib().ahead[name] = job;
  Workers::Run([job] { job->MakeIfQueued(); });
}

// Moves the clip of that name out of the library, kept alive for whoever
// holds it (a deferred one is made first, so that it still sounds).
void Retire(const std::string& name) {
  Library& lib = Lib();
  auto it = lib.clips.find(name);
  if (it == lib.clips.end()) return;
  Make(*it->second);
  lib.retired.push_back(std::move(it->second));
  lib.clips.erase(it);
}

const AudioClip* Put(AudioClip c) {
  Library& lib = Lib();
  lib.recipes.erase(c.name);
  Retire(c.name);
  auto& slot = lib.clips[c.name];
  slot = std::make_unique<AudioClip>(std::move(c));
  return slot.get();
}

// Makes the clip's samples now if it is a deferred effect of the library.
void MakeIfDeferred(const AudioClip& c) {
  Library& lib = Lib();
  if (!lib.samplesWanted || !lib.deferred.count(c.name)) return;
  auto it = lib.clips.find(c.name);
  if (it != lib.clips.end() && it->second.get() == &c) Make(*it->second);
}
}  // namespace

const AudioClip* Audio::Clip(const std::string& name) {
  Library& lib = Lib();
  auto it = lib.clips.find(name);
  if (it != lib.clips.end()) return Make(*it->second);
  auto r = lib.recipes.find(name);
  if (r != lib.recipes.end()) return Put(Synth().MakeClip(r->second));
  Debug::LogWarning("audio: no clip named '" + name + "'");
  return nullptr;
}

const AudioClip* Audio::Deferred(const std::string& name) {
  Library& lib = Lib();
  if (auto it = lib.clips.find(name); it != lib.clips.end()) return it->second.get();
  auto r = lib.recipes.find(name);
  if (r == lib.recipes.end()) return Clip(name);  // warns
  auto& slot = lib.clips[name];
  slot = std::make_unique<AudioClip>();
  slot->name = name;
  const Synth synth;
  slot->sampleRate = synth.sampleRate();
  slot->plannedSamples = synth.SampleCount(r->second);
  lib.deferred[name] = std::move(r->second);
  lib.recipes.erase(r);
  if (lib.samplesWanted) MakeAhead(name, lib.deferred[name]);
  return slot.get();
}

bool Audio::HasClip(const std::string& name) {
  Library& lib = Lib();
  return lib.clips.count(name) > 0 || lib.recipes.count(name) > 0;
}

std::vector<std::string> Audio::ClipNames() {
  Library& lib = Lib();
  std::vector<std::string> out;
  for (auto& [n, c] : lib.clips) out.push_back(n);
  for (auto& [n, r] : lib.recipes) out.push_back(n);
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<const AudioClip*> Audio::MusicClips() {
  std::vector<const AudioClip*> out;
  for (auto& [n, c] : Lib().clips)
    if (c->isMusic()) out.push_back(c.get());
  return out;
}

const AudioClip* Audio::AddClip(AudioClip clip) { return Put(std::move(clip)); }

bool Audio::SetSamplesWanted(bool wanted) {
  Library& lib = Lib();
  const bool was = lib.samplesWanted;
  lib.samplesWanted = wanted;
  return was;
}

void Audio::AddRecipe(Recipe recipe) {
  Library& lib = Lib();
  Retire(recipe.name);
  std::string name = recipe.name;
  lib.recipes[name] = std::move(recipe);
}

Audio::Audio() : backend_(std::make_unique<HeadlessAudio>()) {}

Audio::~Audio() {
  // The back end may outlive nothing of ours: silence it before it goes.
  if (backend_) {
    for (size_t i = 0; i < voices_.size(); ++i)
      if (voices_[i].open) {
        if (voices_[i].clip) backend_->Stop(int(i), Now());
        backend_->Release(int(i));
      }
    if (music_) backend_->StopMusic(Now());
  }
}

double Audio::Now() const { return world ? world->clock.unscaledTime : 0.0; }

HeadlessAudio* Audio::headless() { return dynamic_cast<HeadlessAudio*>(backend_.get()); }

void Audio::SetBackend(std::unique_ptr<AudioBackend> b) {
  if (!b) b = std::make_unique<HeadlessAudio>();
  Flush();
  // The old back end falls silent; the new one picks up what should still be
  // heard (looping sounds and the music; a short effect in flight is dropped).
  for (size_t i = 0; i < voices_.size(); ++i)
    if (voices_[i].open) {
      if (voices_[i].clip) backend_->Stop(int(i), Now());
      backend_->Release(int(i));
    }
  if (music_) backend_->StopMusic(Now());
  backend_ = std::move(b);
  const double now = Now();
  for (size_t i = 0; i < voices_.size(); ++i) {
    Voice& v = voices_[i];
    if (!v.open) continue;
    backend_->Open(int(i), v.owner);
    if (v.clip && v.loop) backend_->Play(int(i), *v.clip, Effective(v), true, now);
  }
  if (music_) backend_->PlayMusic(*music_, MusicLevel(), now);
}

// --- music ------------------------------------------------------------------

void Audio::PlayMusic(const std::string& name) {
  const AudioClip* c = Clip(name);
  if (c) PlayMusic(c);
}

void Audio::PlayMusic(const AudioClip* m, float gain) {
  if (!m) return;
  if (!m->isMusic()) {
    Debug::LogWarning("audio: '" + m->name + "' is a sound effect, not a music piece");
    return;
  }
  if (gain != musicGain_) {
    musicGain_ = std::clamp(gain, 0.f, 1.f);
    musicVolumeDirty_ = true;
  }
  if (music_ != m) {
    music_ = m;
    musicSince_ = Now();
    musicDirty_ = true;
  }
  FlushIfIdle();
}

void Audio::StopMusic() {
  if (!music_) return;
  music_ = nullptr;
  musicDirty_ = true;
  FlushIfIdle();
}

void Audio::SetMusicVolume(float v) {
  musicVolume_ = std::clamp(v, 0.f, 1.f);
  musicVolumeDirty_ = true;
  FlushIfIdle();
}

void Audio::Duck(float db, double seconds) {
  if (!(db > 0) || !(seconds > 0)) return;
  const float gain = std::pow(10.f, -std::min(db, 40.f) / 20.f);
  // Two ducks at once: the deeper one, until the later one ends.
  duckGain_ = duckUntil_ > 0 ? std::min(duckGain_, gain) : gain;
  duckUntil_ = std::max(duckUntil_, Now() + seconds);
  musicVolumeDirty_ = true;
  FlushIfIdle();
}

void Audio::SetEffectsVolume(float v) {
  effectsVolume_ = std::clamp(v, 0.f, 1.f);
  effectsDirty_ = true;
  FlushIfIdle();
}

// --- voices -----------------------------------------------------------------

Audio::Voice* Audio::Get(int voice) {
  return voice >= 0 && voice < int(voices_.size()) && voices_[voice].open ? &voices_[voice] : nullptr;
}
const Audio::Voice* Audio::Get(int voice) const {
  return voice >= 0 && voice < int(voices_.size()) && voices_[voice].open ? &voices_[voice] : nullptr;
}

int Audio::OpenVoice(const std::string& owner) {
  int id;
  if (!freeVoices_.empty()) {
    id = freeVoices_.back();
    freeVoices_.pop_back();
    voices_[id] = Voice{};
  } else {
    id = int(voices_.size());
    voices_.emplace_back();
  }
  voices_[id].open = true;
  voices_[id].owner = owner;
  backend_->Open(id, owner);
  return id;
}

void Audio::CloseVoice(int voice) {
  Voice* v = Get(voice);
  if (!v) return;
  // Whatever was queued for it goes now; then the voice is gone.
  if (v->clip || v->dirtyPlay) backend_->Stop(voice, Now());
  backend_->Release(voice);
  *v = Voice{};
  queue_.erase(std::remove(queue_.begin(), queue_.end(), voice), queue_.end());
  freeVoices_.push_back(voice);
}

void Audio::Touch(int voice) {
  Voice& v = voices_[voice];
  if (!v.queued) {
    v.queued = true;
    queue_.push_back(voice);
  }
  FlushIfIdle();
}

void Audio::PlayOn(int voice, const AudioClip& clip, float volume, bool loop) {
  Voice* v = Get(voice);
  if (!v) return;
  if (clip.isMusic()) {
    Debug::LogWarning("audio: '" + clip.name + "' is a music piece; play it as music");
    return;
  }
  // A deferred effect is made when it is first played.
  MakeIfDeferred(clip);
  v->clip = &clip;
  v->since = Now();
  v->until = loop ? kForever : v->since + clip.length();
  v->loop = loop;
  v->volume = std::clamp(volume, 0.f, 1.f);
  v->dirtyPlay = true;
  v->dirtyStop = false;
  Touch(voice);
}

void Audio::StopOn(int voice) {
  Voice* v = Get(voice);
  if (!v || (!v->clip && !v->dirtyPlay)) return;
  v->clip = nullptr;
  v->dirtyPlay = false;
  v->dirtyStop = true;
  Touch(voice);
}

void Audio::SetVoiceVolume(int voice, float volume) {
  Voice* v = Get(voice);
  if (!v) return;
  volume = std::clamp(volume, 0.f, 1.f);
  if (volume == v->volume) return;
  v->volume = volume;
  v->dirtyVolume = true;
  Touch(voice);
}

bool Audio::VoicePlaying(int voice) const {
  const Voice* v = Get(voice);
  return v && v->clip && Now() < v->until;
}

const AudioClip* Audio::VoiceClip(int voice) const { return VoicePlaying(voice) ? Get(voice)->clip : nullptr; }

double Audio::VoiceSince(int voice) const {
  const Voice* v = Get(voice);
  return v ? v->since : 0.0;
}

double Audio::VoiceUntil(int voice) const {
  const Voice* v = Get(voice);
  return v ? v->until : 0.0;
}

size_t Audio::openVoices() const {
  return size_t(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.open; }));
}

std::vector<Audio::Playing> Audio::NowPlaying() const {
  std::vector<Playing> out;
  for (size_t i = 0; i < voices_.size(); ++i)
    if (VoicePlaying(int(i))) out.push_back(Playing{voices_[i].owner, voices_[i].clip, voices_[i].since, voices_[i].until});
  return out;
}

// --- sending ----------------------------------------------------------------

void Audio::FlushIfIdle() {
  if (!world || !world->inFrame()) Flush();
}

void Audio::Flush() {
  const double now = Now();
  for (int id : queue_) {
    Voice& v = voices_[id];
    if (!v.open) continue;
    if (v.dirtyPlay) {
      // Sent at the end of the frame, but heard from when it was asked for.
      if (v.clip && now < v.until) backend_->Play(id, *v.clip, Effective(v), v.loop, v.since);
    } else if (v.dirtyStop) {
      backend_->Stop(id, now);
    } else if (v.dirtyVolume && v.clip) {
      backend_->SetVolume(id, Effective(v));
    }
    v.dirtyPlay = v.dirtyStop = v.dirtyVolume = v.queued = false;
  }
  queue_.clear();
  if (effectsDirty_) {
    for (size_t i = 0; i < voices_.size(); ++i)
      if (voices_[i].open && voices_[i].clip) backend_->SetVolume(int(i), Effective(voices_[i]));
    effectsDirty_ = false;
  }
  if (musicDirty_) {
    if (music_)
      backend_->PlayMusic(*music_, MusicLevel(), musicSince_);
    else
      backend_->StopMusic(now);
    musicDirty_ = musicVolumeDirty_ = false;
  }
  if (musicVolumeDirty_) {
    backend_->SetMusicVolume(MusicLevel());
    musicVolumeDirty_ = false;
  }
}

void Audio::EndFrame() {
  if (duckUntil_ > 0 && Now() >= duckUntil_) {
    duckUntil_ = 0;
    duckGain_ = 1;
    musicVolumeDirty_ = true;
  }
  Flush();
}

}  // namespace eng
