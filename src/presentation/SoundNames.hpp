#pragma once
// Every sound effect and tune the game can ask the clip library for. Game
// code names a sound only through these two lists, never by a string of its
// own, so each name it can ask for is here and a test can play them all.
//
// The effects are the enum's names; a tune's clip is "music_" and its name.
#include "platform/audio/AudioClip.hpp"

// Each effect with its class in the mix (the table of classes is below).
// drill_2 to drill_4 are the drill a little lower or higher and a few ms
// later, played in turn so that a fight's many drills do not tire.
#define DIGDUEL_SOUND_EFFECTS(X)                                                                              \
  X(ui_click, ui) X(ui_tab, ui) X(ui_open, ui) X(ui_close, ui) X(ui_bubble, ui) X(page, ui) X(talk, ui)      \
  X(drill, hit) X(drill_2, hit) X(drill_3, hit) X(drill_4, hit) X(stone_break, hit) X(skill_collect, reward) X(revive, reward) X(impact, warning)             \
  X(cube_clear, chain) X(combo, chain) X(boss_attack, warning) X(fireball, warning) X(spikes, warning)        \
  X(lock, hit) X(shield, warning) X(stone_rows, warning) X(recolour, warning) X(coin, reward)             \
  X(coin_box, reward) X(wheel_tick, ui) X(wheel_prize, reward) X(buy, reward) X(win, fanfare) X(lose, fanfare)

// The tune of each scene: the map, a fight, a boss level's fight, the win,
// the shop and the loss.
#define DIGDUEL_TUNES(X) X(map) X(fight) X(boss) X(win) X(shop) X(lose)

enum class Sfx {
#define DIGDUEL_EFFECT_ENTRY(n, c) n,
  DIGDUEL_SOUND_EFFECTS(DIGDUEL_EFFECT_ENTRY)
#undef DIGDUEL_EFFECT_ENTRY
  count
};

enum class Bgm {
#define DIGDUEL_ENUM_ENTRY(n) n,
  DIGDUEL_TUNES(DIGDUEL_ENUM_ENTRY)
  count
#undef DIGDUEL_ENUM_ENTRY
};

// The mix: every sound belongs to a class, and each class has its loudness,
// in LUFS (K-weighted, as broadcast meters read it). An effect's loudness is
// its loudest 400 ms; a tune's is taken over the whole tune as the player
// hears it. UI clicks sit quietly under the music; the drill and stone hits
// clearly above it; chain clears and combos above the drill; the boss's
// warnings above everything else in a fight.
#define DIGDUEL_SOUND_CLASSES(X)                                   \
  X(music, -26.f, "the tunes")                                     \
  X(ui, -28.f, "buttons, windows, pages and dialogue")             \
  X(hit, -22.f, "the drill and stones breaking")                   \
  X(reward, -20.f, "coins, skills and prizes")                     \
  X(chain, -19.f, "chain clears and combos")                       \
  X(fanfare, -19.f, "the end of a level")                          \
  X(warning, -18.f, "the boss's attacks and hits")

enum class SoundClass {
#define DIGDUEL_CLASS_ENTRY(n, lufs, what) n,
  DIGDUEL_SOUND_CLASSES(DIGDUEL_CLASS_ENTRY)
#undef DIGDUEL_CLASS_ENTRY
  count
};

struct SoundClassInfo {
  const char* name;
  float loudness;  // LUFS
  const char* what;
};
const SoundClassInfo& ClassInfo(SoundClass c);
SoundClass ClassOf(Sfx s);
// An effect's recipe by its clip name (the class the mix gives it); music
// for a name that is no effect.
SoundClass ClassOfClip(const char* name);

namespace eng {
class World;
}
// The music steps a few dB aside while a sound that must carry plays (the
// boss's warnings, the end of a level), for as long as it plays.
void DuckMusicUnder(eng::World& world, const eng::AudioClip* clip);

// The clip's name in the library.
const char* ClipName(Sfx s);
const char* ClipName(Bgm b);

// The clip from the library (made now if it was deferred); null, with a
// warning naming it, when the library has no such clip.
const eng::AudioClip* SoundClip(Sfx s);
// For a table of sounds that may never be played: made when first played.
const eng::AudioClip* DeferredClip(Sfx s);
