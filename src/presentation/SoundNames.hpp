#pragma once
// Every sound effect and tune the game can ask the clip library for. Game
// code names a sound only through these two lists, never by a string of its
// own, so each name it can ask for is here and a test can play them all.
//
// The effects are the enum's names; a tune's clip is "music_" and its name.
#include "platform/audio/AudioClip.hpp"

#define DIGDUEL_SOUND_EFFECTS(X)                                                                                    \
  X(ui_click) X(ui_tab) X(ui_open) X(ui_close) X(ui_bubble) X(page) X(talk) X(drill) X(stone_break) X(skill_collect) \
  X(revive) X(impact) X(cube_clear) X(combo) X(boss_attack) X(fireball) X(spikes) X(lock) X(shield) X(stone_rows)   \
  X(recolour) X(coin) X(coin_box) X(wheel_tick) X(wheel_prize) X(buy) X(win) X(lose)

// The tune of each scene: the map, a fight, a boss level's fight, the win,
// the shop and the loss.
#define DIGDUEL_TUNES(X) X(map) X(fight) X(boss) X(win) X(shop) X(lose)

enum class Sfx {
#define DIGDUEL_ENUM_ENTRY(n) n,
  DIGDUEL_SOUND_EFFECTS(DIGDUEL_ENUM_ENTRY)
  count
};

enum class Bgm {
  DIGDUEL_TUNES(DIGDUEL_ENUM_ENTRY)
  count
#undef DIGDUEL_ENUM_ENTRY
};

// The clip's name in the library.
const char* ClipName(Sfx s);
const char* ClipName(Bgm b);

// The clip from the library (made now if it was deferred); null, with a
// warning naming it, when the library has no such clip.
const eng::AudioClip* SoundClip(Sfx s);
// For a table of sounds that may never be played: made when first played.
const eng::AudioClip* DeferredClip(Sfx s);
