#include "presentation/SoundNames.hpp"

#include <iterator>

#include "platform/audio/Audio.hpp"

namespace {
#define DIGDUEL_EFFECT_NAME(n) #n,
constexpr const char* kEffects[] = {DIGDUEL_SOUND_EFFECTS(DIGDUEL_EFFECT_NAME)};
#undef DIGDUEL_EFFECT_NAME
#define DIGDUEL_TUNE_NAME(n) "music_" #n,
constexpr const char* kTunes[] = {DIGDUEL_TUNES(DIGDUEL_TUNE_NAME)};
#undef DIGDUEL_TUNE_NAME
static_assert(std::size(kEffects) == size_t(Sfx::count));
static_assert(std::size(kTunes) == size_t(Bgm::count));
}  // namespace

const char* ClipName(Sfx s) { return size_t(s) < std::size(kEffects) ? kEffects[size_t(s)] : ""; }
const char* ClipName(Bgm b) { return size_t(b) < std::size(kTunes) ? kTunes[size_t(b)] : ""; }

const eng::AudioClip* SoundClip(Sfx s) { return eng::Audio::Clip(ClipName(s)); }
const eng::AudioClip* DeferredClip(Sfx s) { return eng::Audio::Deferred(ClipName(s)); }
