// The game's sounds and music in the engine's clip library, and on the real
// mixer (SDL's silent "dummy" device).
#include "presentation/GameSounds.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/backend/sdl/SdlAudio.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"
#include "presentation/SoundNames.hpp"
#include "scenes/SceneAudio.hpp"

using namespace eng;

namespace {

// Gives each test the game's clips, a silent SDL device and an empty message log. The device
// itself is opened by the test, not here, because it needs a world.
struct GameSoundsOnTheMixer : ::testing::Test {
  void SetUp() override {
    AddGameSounds();
    // SDL reads its driver from the environment when audio is opened, so this must come before
    // sdl::OpenAudio.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_SOUNDFONTS");
    Debug::SetEcho(false);
    // Drops messages left by earlier code, so a test that expects an empty log judges only its
    // own.
    Debug::Take();
  }
  void TearDown() override {
    sdl::CloseAudio();
    unsetenv("SDL_SOUNDFONTS");
    Debug::SetEcho(true);
  }
};

}  // namespace

// Game code names its sounds only through the lists of SoundNames.hpp, so
// playing each of them plays every name the game can ask for.
TEST(ClipLibrary, HoldsEverySoundAndTuneTheGameCanAskFor) {
  AddGameSounds();
  Debug::SetEcho(false);
  Debug::Take();
  for (int i = 0; i < int(Sfx::count); ++i) {
    const char* name = ClipName(Sfx(i));
    const AudioClip* c = SoundClip(Sfx(i));
    // An assert, since the checks below read through the pointer.
    ASSERT_NE(c, nullptr) << "no sound effect named '" << name << "'";
    EXPECT_FALSE(c->isMusic()) << name;
    EXPECT_GT(c->length(), 0.0) << name;
  }
  for (int i = 0; i < int(Bgm::count); ++i) {
    const char* name = ClipName(Bgm(i));
    const AudioClip* c = Audio::Clip(name);
    ASSERT_NE(c, nullptr) << "no tune named '" << name << "'";
    EXPECT_TRUE(c->isMusic()) << name;
    EXPECT_GT(c->length(), 14.0) << name << ": a loop long enough not to grate";
  }
  EXPECT_TRUE(Debug::Take().empty());
  Debug::SetEcho(true);
}

TEST(ClipLibrary, ASceneTableSoundIsMadeWhenFirstPlayedAtTheLengthItPromised) {
  AddGameSounds();
  for (const auto& table : {scenes::FightSounds(), scenes::UiSounds()})
    for (const AudioClip* c : table) {
      ASSERT_NE(c, nullptr);
      // Read before the lookup by name, so the checks below can tell whether making the samples
      // changed the length.
      const double known = c->length();
      EXPECT_EQ(Audio::Clip(c->name), c) << c->name;
      EXPECT_EQ(c->length(), known) << c->name;
      // A clip of 0.5 seconds at a rate of 44100 must hold 22050 samples.
      EXPECT_EQ(c->samples.size(), size_t(std::lround(known * c->sampleRate))) << c->name;
    }
  EXPECT_EQ(scenes::FightTune(5), Bgm::boss);
  EXPECT_EQ(scenes::FightTune(6), Bgm::fight);
  // The same name gives the same clip each time.
  EXPECT_EQ(SoundClip(Sfx::coin), SoundClip(Sfx::coin));
}

TEST_F(GameSoundsOnTheMixer, PlaysEveryEffectAndTheMixerAcceptsEveryTune) {
  World world(1);
  ASSERT_TRUE(sdl::OpenAudio(world));
  EXPECT_STREQ(world.system<Audio>().backend().name(), "sdl-mixer");
  auto st = sdl::GetAudioStatus();
  EXPECT_TRUE(st.open);
  EXPECT_EQ(st.driver, "dummy");
  // Without a usable sound font the tunes cannot load, so the test is skipped rather than failed.
  if (!st.musicReady) GTEST_SKIP() << "no sound font here: " << ::testing::PrintToString(Debug::Take());

  auto* src = world.CreateObject("sfx")->AddComponent<AudioSource>();
  // Chunks made while opening are subtracted later.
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
  // One new chunk for each effect played: a failed or shared chunk would make the difference
  // smaller.
  EXPECT_EQ(st.chunksMade - before, effects);
  EXPECT_EQ(st.musicFailed, 0);
  EXPECT_GE(st.musicLoaded, 3);
  world.system<Audio>().StopMusic();
  EXPECT_FALSE(sdl::GetAudioStatus().musicPlaying);
  EXPECT_TRUE(Debug::Take().empty());
}
