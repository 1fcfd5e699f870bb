#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/SampleClips.hpp"
#include "platform/backend/sdl/SdlAudio.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

namespace {

// The loudest sample the device got during a little real time.
float PeakOver(double seconds) {
  // Without the reset, a loud sound from an earlier measurement would still count, and the silence
  // checks after the effect would fail.
  sdl::ResetOutputPeak();
  std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
  return sdl::GetAudioStatus().outputPeak;
}

bool HasWarning(const std::vector<std::string>& log, const std::string& part) {
  for (auto& m : log)
    if (m.find(part) != std::string::npos) return true;
  return false;
}

// Every case runs on SDL's silent "dummy" device and leaves it closed.
struct SdlAudioFixture : ::testing::Test {
  void SetUp() override {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    unsetenv("SDL_SOUNDFONTS");
    Debug::SetEcho(false);
    // Empties the log, so a case that counts warnings sees just its own.
    Debug::Take();
    testing_audio::AddSampleClips();
  }
  void TearDown() override {
    // The World is a local of the test body, so it is already destroyed here; the last case closes
    // in the opposite order.
    sdl::CloseAudio();
    unsetenv("SDL_SOUNDFONTS");
    Debug::SetEcho(true);
  }
};

}  // namespace

TEST_F(SdlAudioFixture, EffectsAndMusicReallyReachTheDevice) {
  World world(1);
  ASSERT_TRUE(sdl::OpenAudio(world));
  if (!sdl::GetAudioStatus().musicReady) GTEST_SKIP() << "no sound font here";
  auto* src = world.CreateObject("sfx")->AddComponent<AudioSource>();
  EXPECT_LT(PeakOver(0.1), 0.001f) << "silence before anything plays";
  src->clip = Audio::Clip("thud");
  // Looping keeps the clip sounding for the whole measurement, however short it is.
  src->loop = true;
  src->Play();
  const float effect = PeakOver(0.3);
  EXPECT_GT(effect, 0.1f);
  EXPECT_LE(effect, 1.f);
  src->mute = true;
  // Mute is set as a plain field, so a step runs before the level is measured.
  world.Step();
  EXPECT_LT(PeakOver(0.2), 0.001f) << "muted";
  src->Stop();
  world.system<Audio>().PlayMusic("tune_b");
  EXPECT_GT(PeakOver(1.0), 0.02f) << "the tune is heard through the sound font";
  world.system<Audio>().StopMusic();
}

TEST_F(SdlAudioFixture, ADeviceThatWillNotOpenLeavesTheGameSilentWithAWarning) {
  // Replaces the fixture's driver for this case; the next SetUp puts "dummy" back.
  setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
  World world(1);
  EXPECT_FALSE(sdl::OpenAudio(world));
  EXPECT_TRUE(HasWarning(Debug::Take(), "runs silent"));
  EXPECT_FALSE(sdl::GetAudioStatus().open);
  // Still the silent back end, still keeping state.
  ASSERT_NE(world.system<Audio>().headless(), nullptr);
  auto* src = world.CreateObject("sfx")->AddComponent<AudioSource>();
  src->PlayOneShot(Audio::Clip("ping"));
  EXPECT_TRUE(src->isPlaying());
}

TEST_F(SdlAudioFixture, AMissingSoundFontSilencesOnlyTheMusicNamingThePackage) {
  setenv("SDL_SOUNDFONTS", "/nonexistent/font.sf2", 1);
  World world(1);
  ASSERT_TRUE(sdl::OpenAudio(world));
  // Taking the log empties it, so the check at the end covers just what came after opening.
  const auto log = Debug::Take();
  EXPECT_EQ(log.size(), 1u);
  EXPECT_TRUE(HasWarning(log, "timgm6mb-soundfont"));
  EXPECT_TRUE(HasWarning(log, "/nonexistent/font.sf2"));
  EXPECT_FALSE(sdl::GetAudioStatus().musicReady);
  world.system<Audio>().PlayMusic("tune_a");
  EXPECT_FALSE(sdl::GetAudioStatus().musicPlaying);
  EXPECT_EQ(world.system<Audio>().currentMusic(), Audio::Clip("tune_a")) << "the world's state goes on";
  auto* src = world.CreateObject("sfx")->AddComponent<AudioSource>();
  src->PlayOneShot(Audio::Clip("whirr"));  // effects still play
  EXPECT_TRUE(Debug::Take().empty());
}

TEST_F(SdlAudioFixture, ClosingTwiceAndAWorldOutlivingTheDeviceAreSafe) {
  World world(1);
  ASSERT_TRUE(sdl::OpenAudio(world));
  auto* src = world.CreateObject("sfx")->AddComponent<AudioSource>();
  src->clip = Audio::Clip("hum");
  src->loop = true;
  src->Play();
  // Closes while the looping source is still playing.
  sdl::CloseAudio();
  sdl::CloseAudio();
  src->Stop();  // the back end is inert now, not dangling
  src->PlayOneShot(Audio::Clip("ping"));
  world.system<Audio>().PlayMusic("tune_b");
  world.StepFrames(2);
  EXPECT_FALSE(sdl::GetAudioStatus().open);
}

// Each piece holds a whole sound font: a piece loads when it is asked for and
// the others go once it plays, so the music holds one, whatever the number of
// tunes the game has; a piece asked for again loads again and plays.
TEST_F(SdlAudioFixture, TheMusicHoldsOneSoundFontAtATime) {
  World world(1);
  ASSERT_TRUE(sdl::OpenAudio(world));
  if (!sdl::GetAudioStatus().musicReady) GTEST_SKIP() << "no sound font here";
  EXPECT_EQ(sdl::GetAudioStatus().musicHeld, 0) << "nothing asked for yet";
  Audio& audio = world.system<Audio>();
  for (const char* tune : {"tune_a", "tune_b", "tune_c", "tune_a"}) {
    SCOPED_TRACE(tune);
    audio.PlayMusic(tune);
    const auto s = sdl::GetAudioStatus();  // once the piece asked for has loaded
    EXPECT_TRUE(s.musicPlaying);
    EXPECT_EQ(s.musicHeld, 1);
  }
  EXPECT_GT(PeakOver(1.0), 0.02f) << "the piece loaded again is heard";
  audio.StopMusic();
}
