/*
 * Expands the header's lists into constant tables indexed by the enums, so an entry added there
 * gets its name and class here in the same order. Clip requests go from enum to name to the audio
 * library; ducking goes the other way, from a clip's name back to its class.
 */
#include "presentation/SoundNames.hpp"

#include <cstring>
#include <iterator>

#include "platform/audio/Audio.hpp"
#include "platform/scene/World.hpp"

namespace {
#define DIGDUEL_EFFECT_NAME(n, c) #n,
constexpr const char* kEffects[] = {DIGDUEL_SOUND_EFFECTS(DIGDUEL_EFFECT_NAME)};
#undef DIGDUEL_EFFECT_NAME
#define DIGDUEL_TUNE_NAME(n) "music_" #n,
constexpr const char* kTunes[] = {DIGDUEL_TUNES(DIGDUEL_TUNE_NAME)};
#undef DIGDUEL_TUNE_NAME
#define DIGDUEL_EFFECT_CLASS(n, c) SoundClass::c,
constexpr SoundClass kEffectClasses[] = {DIGDUEL_SOUND_EFFECTS(DIGDUEL_EFFECT_CLASS)};
#undef DIGDUEL_EFFECT_CLASS
#define DIGDUEL_CLASS_INFO(n, lufs, what) SoundClassInfo{#n, lufs, what},
constexpr SoundClassInfo kClasses[] = {DIGDUEL_SOUND_CLASSES(DIGDUEL_CLASS_INFO)};
#undef DIGDUEL_CLASS_INFO
// `count` comes last in each enum, so its value is the number of entries before it.
static_assert(std::size(kEffects) == size_t(Sfx::count));
static_assert(std::size(kClasses) == size_t(SoundClass::count));
static_assert(std::size(kTunes) == size_t(Bgm::count));
}  // namespace

// `count` or any other value past the table gives an empty name instead of a read out of bounds.
const char* ClipName(Sfx s) { return size_t(s) < std::size(kEffects) ? kEffects[size_t(s)] : ""; }
const char* ClipName(Bgm b) { return size_t(b) < std::size(kTunes) ? kTunes[size_t(b)] : ""; }

const eng::AudioClip* SoundClip(Sfx s) { return eng::Audio::Clip(ClipName(s)); }
const eng::AudioClip* DeferredClip(Sfx s) { return eng::Audio::Deferred(ClipName(s)); }

const SoundClassInfo& ClassInfo(SoundClass c) { return kClasses[size_t(c) < std::size(kClasses) ? size_t(c) : 0]; }
SoundClass ClassOf(Sfx s) { return size_t(s) < std::size(kEffectClasses) ? kEffectClasses[size_t(s)] : SoundClass::music; }
SoundClass ClassOfClip(const char* name) {
  for (size_t i = 0; i < std::size(kEffects); ++i)
    if (std::strcmp(kEffects[i], name) == 0) return kEffectClasses[i];
  return SoundClass::music;
}

void DuckMusicUnder(eng::World& world, const eng::AudioClip* clip) {
  constexpr float kDuckDb = 5.f;
  if (!clip) return;
  const SoundClass k = ClassOfClip(clip->name.c_str());
  if (k != SoundClass::warning && k != SoundClass::fanfare) return;
  // A clip with no samples or rate has no length to work out, so 0.8 seconds is taken; 22050
  // samples at 44100 give 0.5.
  const double seconds = clip->sampleRate > 0 && !clip->samples.empty()
                             ? double(clip->samples.size()) / clip->sampleRate
                             : 0.8;
  world.system<eng::Audio>().Duck(kDuckDb, seconds);
}
