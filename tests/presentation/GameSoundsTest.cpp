// The game's sounds and music in the engine's clip library, and on the real
// mixer (SDL's silent "dummy" device).
#include "presentation/GameSounds.hpp"

#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/backend/sdl/SdlAudio.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

namespace {

struct GameSoundsOnTheMixer : ::testing::Test {
  void SetUp() override {
    AddGameSounds();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_SOUNDFONTS");
    Debug::SetEcho(false);
    Debug::Take();
  }
  void TearDown() override {
    sdl::CloseAudio();
    unsetenv("SDL_SOUNDFONTS");
    Debug::SetEcho(true);
  }
};

}  // namespace

TEST(ClipLibrary, HoldsTheGameSoundsAndTheMusic) {
  AddGameSounds();
  const char* needed[] = {"ui_click",   "ui_open",      "ui_close",   "ui_bubble",     "drill",    "stone_hit",
                          "stone_break", "stun",        "cube_clear", "combo",         "skill_collect",
                          "skill_cast", "impact",       "revive",     "die",           "boss_attack", "fireball",
                          "lock",       "shield",       "coin",       "coin_box",      "wheel_tick", "wheel_prize",
                          "win",        "lose"};
  for (const char* n : needed) {
    const AudioClip* c = Audio::Clip(n);
    ASSERT_NE(c, nullptr) << n;
    EXPECT_FALSE(c->isMusic()) << n;
    EXPECT_GT(c->length(), 0.0) << n;
  }
  for (const char* n : {"music_map", "music_battle", "music_shop"}) {
    const AudioClip* c = Audio::Clip(n);
    ASSERT_NE(c, nullptr) << n;
    EXPECT_TRUE(c->isMusic()) << n;
    EXPECT_GT(c->length(), 5.0) << n;
  }
  // The same name gives the same clip each time.
  EXPECT_EQ(Audio::Clip("coin"), Audio::Clip("coin"));
}

TEST_F(GameSoundsOnTheMixer, PlaysEveryEffectAndTheMixerAcceptsEveryTune) {
  World world(1);
  ASSERT_TRUE(sdl::OpenAudio(world));
  EXPECT_STREQ(world.system<Audio>().backend().name(), "sdl-mixer");
  auto st = sdl::GetAudioStatus();
  EXPECT_TRUE(st.open);
  EXPECT_EQ(st.driver, "dummy");
  if (!st.musicReady) GTEST_SKIP() << "no sound font here: " << ::testing::PrintToString(Debug::Take());

  auto* src = world.CreateObject("sfx")->AddComponent<AudioSource>();
  const int before = st.chunksMade;
  int effects = 0;
  for (const auto& name : Audio::ClipNames()) {
    const AudioClip* c = Audio::Clip(name);
    if (c->isMusic()) {
      world.system<Audio>().PlayMusic(c);
      EXPECT_TRUE(sdl::GetAudioStatus().musicPlaying) << name;
    } else if (name.rfind("test_", 0) != 0) {
      src->PlayOneShot(c);
      effects++;
    }
  }
  st = sdl::GetAudioStatus();
  EXPECT_EQ(st.chunksMade - before, effects);
  EXPECT_EQ(st.musicFailed, 0);
  EXPECT_GE(st.musicLoaded, 3);
  world.system<Audio>().StopMusic();
  EXPECT_FALSE(sdl::GetAudioStatus().musicPlaying);
  EXPECT_TRUE(Debug::Take().empty());
}
