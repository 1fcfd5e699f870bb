/*
 * Checks how sounds start, replace one another, loop and end on an AudioSource, and how music
 * differs from effects. The fixture builds one World with a player object that carries a source
 * and a Script, and the tests move time forward by stepping that world. What a source reports is
 * compared with the silent back end's record of sounds, the two being matched by voice number.
 * Most times are read from the unscaled clock just before a sound is started, which allows exact
 * comparison. The last test drives the back end directly, with no world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "SampleClips.hpp"
#include "platform/audio/Audio.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/HeadlessAudio.hpp"
#include "platform/audio/Synth.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

namespace {

// Runs a piece of code in its Update, once, in the frame after it is set.
struct Script : Component {
  std::function<void()> once;
  void Update() override {
    if (once) {
      // Moved out and cleared before the call, so the piece of code may set a new one for the next
      // frame without destroying itself while it runs. The explicit null is needed because a
      // moved-from std::function is left in an unspecified state.
      auto f = std::move(once);
      once = nullptr;
      f();
    }
  }
};

// Members are initialised in the order written: world must stay first, and player must come before
// source and script, which are added to it. The constructor's body runs after all of them, so the
// clips are added once the world exists.
struct AudioFixture : ::testing::Test {
  AudioFixture() { testing_audio::AddSampleClips(); }
  World world{1};
  Audio& audio = world.system<Audio>();
  GameObject* player = world.CreateObject("player");
  AudioSource* source = player->AddComponent<AudioSource>();
  Script* script = player->AddComponent<Script>();

  // Asks the audio system each time instead of keeping a reference, so it still gives the current
  // back end after SetBackend has put in another.
  HeadlessAudio& heard() { return *audio.headless(); }
  // The tests compare clips by address, so they rely on the library giving the same object for the
  // same name each time.
  const AudioClip* clip(const char* n) { return Audio::Clip(n); }
  double now() const { return world.clock.unscaledTime; }
  // Runs f inside a single world step. Two calls made in f therefore fall in the same frame, which
  // calls made between steps do not show.
  void InFrame(std::function<void()> f) {
    script->once = std::move(f);
    world.Step();
  }
};

}  // namespace

TEST_F(AudioFixture, PlayLastsExactlyTheClipsLength) {
  source->clip = clip("thud");
  world.Step();
  const double start = now();
  source->Play();
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->playingClip(), clip("thud"));
  EXPECT_DOUBLE_EQ(source->playingSince(), start);
  EXPECT_DOUBLE_EQ(source->playingUntil(), start + clip("thud")->length());

  const auto* rec = heard().PlayingAt(source->voice(), start);
  // An ASSERT, not an EXPECT, because the lines after it read through the pointer.
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->owner, "player");
  EXPECT_EQ(rec->clip, "thud");
  EXPECT_DOUBLE_EQ(rec->until, start + clip("thud")->length());

  // Stops 0.02 s short of the end, where the sound must still be on; three more frames, 0.05 s at
  // 60 a second, then carry the clock past it.
  world.StepSeconds(clip("thud")->length() - 0.02);
  EXPECT_TRUE(source->isPlaying());
  world.StepFrames(3);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(source->playingClip(), nullptr);
  EXPECT_EQ(heard().PlayingAt(source->voice(), now()), nullptr);
}

// A scene's table of sounds holds deferred effects: each is made when first
// played, in the object the table holds, and then sounds and lasts as if it
// had been made at once; a recipe replaced meanwhile leaves it its own sound.
TEST_F(AudioFixture, ADeferredEffectIsMadeWhenFirstPlayed) {
  Tone t;
  t.freq = 330;
  t.length = 0.2f;
  Recipe first{"test_deferred", "a test sound", {t}, 0.5f};
  Audio::AddRecipe(first);
  const AudioClip* held = Audio::Deferred("test_deferred");
  ASSERT_NE(held, nullptr);
  EXPECT_TRUE(held->samples.empty()) << "nothing made before it is played";
  EXPECT_EQ(Audio::Deferred("test_deferred"), held);
  // Read while the clip has no samples yet, to be compared with its length once they are made.
  const double planned = held->length();

  world.Step();
  const double start = now();
  source->PlayOneShot(held);
  // Compares with a separate rendering of the same recipe, sample by sample, so it holds only
  // while Synth gives the same output for the same recipe.
  EXPECT_EQ(held->samples, Synth().Render(first));
  EXPECT_GT(held->length(), 0.15);
  EXPECT_DOUBLE_EQ(planned, held->length()) << "its length was known before it was made";
  EXPECT_DOUBLE_EQ(source->playingUntil(), start + held->length());
  const auto* rec = heard().PlayingAt(source->voice(), start);
  ASSERT_NE(rec, nullptr);
  EXPECT_EQ(rec->clip, "test_deferred");
  EXPECT_EQ(Audio::Clip("test_deferred"), held) << "made once, in place";

  // Replaced before it was ever played: the one held keeps the old sound.
  Recipe second = first;
  second.name = "test_deferred_2";
  Audio::AddRecipe(second);
  const AudioClip* old = Audio::Deferred("test_deferred_2");
  // The tone goes to 660 for the replacement and then back to 330, so that second again describes
  // the sound that old was promised. Nothing here plays old, yet its samples are compared
  // directly, so they must have been made from the old recipe by then.
  second.tones[0].freq = 660;
  Audio::AddRecipe(second);
  second.tones[0].freq = 330;
  EXPECT_EQ(old->samples, Synth().Render(second));
  EXPECT_NE(Audio::Clip("test_deferred_2"), old);
  EXPECT_EQ(Audio::Deferred("nothing_by_that_name"), nullptr);
}

TEST_F(AudioFixture, ANewSoundReplacesTheOneOnTheSource) {
  source->clip = clip("groan");
  source->Play();
  world.StepFrames(2);
  source->PlayOneShot(clip("ping"));
  EXPECT_EQ(source->playingClip(), clip("ping"));
  EXPECT_EQ(source->clip, clip("groan")) << "a one-shot leaves the clip alone";
  EXPECT_EQ(heard().PlayingAt(source->voice(), now())->clip, "ping");
  // The replaced sound ended when the new one began.
  world.StepSeconds(clip("ping")->length() + 0.05);
  // The groan lasts 0.75 s and only about 0.43 s have passed since it began, so this would fail if
  // the groan had merely been covered by the ping and not ended.
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, TwoSoundsInOneFrameOnlyTheSecondIsHeard) {
  heard().ClearLog();
  InFrame([&] {
    source->PlayOneShot(clip("whirr"));
    source->PlayOneShot(clip("thud"));
  });
  // One entry, not two: the whirr must not be logged even as a sound cut short at once.
  ASSERT_EQ(heard().log().size(), 1u);
  EXPECT_EQ(heard().log()[0].clip, "thud");
  EXPECT_EQ(heard().log()[0].voice, source->voice());

  // Play then stop in one frame: nothing is heard at all.
  heard().ClearLog();
  InFrame([&] {
    source->PlayOneShot(clip("whirr"));
    source->Stop();
  });
  for (auto& e : heard().log()) EXPECT_NE(e.clip, "whirr");
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, SoundsOnDifferentSourcesDoNotReplaceEachOther) {
  auto* ui = world.CreateObject("ui")->AddComponent<AudioSource>();
  InFrame([&] {
    source->PlayOneShot(clip("whirr"));
    ui->PlayOneShot(clip("click"));
  });
  EXPECT_NE(source->voice(), ui->voice());
  EXPECT_EQ(source->playingClip(), clip("whirr"));
  EXPECT_EQ(ui->playingClip(), clip("click"));
  EXPECT_EQ(heard().FindVoice("ui"), ui->voice());
  const auto playing = audio.NowPlaying();
  // The indexes below need exactly two entries, with the player's source, created first, ahead of
  // the one on ui.
  ASSERT_EQ(playing.size(), 2u);
  EXPECT_EQ(playing[0].source, "player");
  EXPECT_EQ(playing[0].clip, clip("whirr"));
  EXPECT_EQ(playing[1].source, "ui");
  world.StepSeconds(clip("whirr")->length() + 0.02);  // the click was shorter still
  EXPECT_TRUE(audio.NowPlaying().empty());
}

TEST_F(AudioFixture, ALoopingSourceStaysPlayingUntilStopped) {
  source->clip = clip("tick");
  source->loop = true;
  source->Play();
  // A loop has no end time, so infinity stands for it; the 50 lengths stepped next would otherwise
  // be well past the end.
  EXPECT_TRUE(std::isinf(source->playingUntil()));
  world.StepSeconds(clip("tick")->length() * 50);
  EXPECT_TRUE(source->isPlaying());
  EXPECT_TRUE(heard().PlayingAt(source->voice(), now())->loop);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(heard().PlayingAt(source->voice(), now()), nullptr);
}

TEST_F(AudioFixture, SoundsRunOnUnscaledTimeWhenTheGameIsPaused) {
  world.clock.timeScale = 0.f;
  source->PlayOneShot(clip("click"));
  world.StepSeconds(clip("click")->length() + 0.05);  // game seconds do not pass
  // Counts frames because they go by even at time scale 0. For a click of 0.06 s this is int(3.6)
  // + 3 = 6 frames, 0.1 s at 60 a second; the extra 3 also make up for the rounding down.
  world.StepFrames(int(clip("click")->length() * 60) + 3);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, MuteAndVolumeReachTheBackEndWhilePlaying) {
  source->clip = clip("whoosh");
  source->volume = 0.5f;
  source->Play();
  EXPECT_FLOAT_EQ(heard().Last(source->voice())->volume, 0.5f);
  source->mute = true;
  // Mute and volume are plain fields, so a change to them is looked for in the back end only after
  // a step. SetEffectsVolume below is seen without one.
  world.Step();
  EXPECT_TRUE(source->isPlaying()) << "muted sounds keep their time";
  EXPECT_FLOAT_EQ(heard().Last(source->voice())->volume, 0.f);
  source->mute = false;
  source->volume = 0.8f;
  world.Step();
  EXPECT_FLOAT_EQ(heard().Last(source->voice())->volume, 0.8f);
  audio.SetEffectsVolume(0.5f);
  // The source's volume times the effects volume: 0.8 x 0.5 = 0.4.
  EXPECT_FLOAT_EQ(heard().Last(source->voice())->volume, 0.4f);
}

TEST_F(AudioFixture, AnInactiveSourceIsSilentAndDeactivationStopsIt) {
  source->clip = clip("rise");
  source->Play();
  player->SetActive(false);
  EXPECT_FALSE(source->isPlaying());
  EXPECT_EQ(heard().PlayingAt(source->voice(), now()), nullptr);
  // Play on an inactive object does nothing, and having been refused does not hinder the Play
  // after reactivation.
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  player->SetActive(true);
  source->Play();
  EXPECT_TRUE(source->isPlaying());
}

TEST_F(AudioFixture, PlayOnAwakeStartsAtEachActivation) {
  auto* obj = world.CreateObject("jingle");
  // Deactivated before the source is added, so that the clip and playOnAwake are both set by the
  // time the object first becomes active with it.
  obj->SetActive(false);
  auto* s = obj->AddComponent<AudioSource>();
  s->clip = clip("fanfare");
  s->playOnAwake = true;
  EXPECT_FALSE(s->isPlaying());
  obj->SetActive(true);
  EXPECT_TRUE(s->isPlaying());
}

TEST_F(AudioFixture, ADestroyedSourceFreesItsVoiceAndFallsSilent) {
  source->PlayOneShot(clip("arpeggio"));
  // The voice number and the count are copied now because source must not be read once its object
  // is destroyed.
  const int v = source->voice();
  const size_t open = audio.openVoices();
  world.Destroy(player);
  world.Step();
  EXPECT_EQ(audio.openVoices(), open - 1);
  EXPECT_EQ(heard().Last(v), nullptr);
  EXPECT_FALSE(audio.VoicePlaying(v));
}

TEST_F(AudioFixture, PlayWithoutAClipWarnsOnceNamingTheObject) {
  Debug::SetEcho(false);
  // Throws away messages left from before, so that the count below covers only the two Play calls.
  Debug::Take();
  source->Play();
  source->Play();
  const auto log = Debug::Take();
  // Echo is restored before the ASSERT, since a failing ASSERT leaves the test at once and would
  // keep it off for the tests that follow.
  Debug::SetEcho(true);
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("'player'"), std::string::npos);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioFixture, MusicSwitchesAndOnlyOnePieceLoops) {
  audio.PlayMusic("tune_a");
  EXPECT_EQ(heard().music(), "tune_a");
  const double since = audio.musicSince();
  world.StepSeconds(3);
  audio.PlayMusic("tune_a");  // the same piece keeps going
  // An unchanged start time after 3 s shows that asking for the same piece did not restart it.
  EXPECT_DOUBLE_EQ(audio.musicSince(), since);
  audio.PlayMusic("tune_b");
  EXPECT_EQ(heard().music(), "tune_b");
  EXPECT_EQ(audio.currentMusic(), clip("tune_b"));
  world.StepSeconds(clip("tune_b")->length() * 2);  // loops past its length
  EXPECT_EQ(heard().music(), "tune_b");
  audio.SetMusicVolume(0.3f);
  EXPECT_FLOAT_EQ(heard().musicVolume(), 0.3f);
  audio.StopMusic();
  EXPECT_EQ(heard().music(), "");
  EXPECT_EQ(audio.currentMusic(), nullptr);
}

TEST_F(AudioFixture, AMusicSourcePlaysTheWorldsMusic) {
  // Nothing on the source marks it as music: the clip decides, and a tune goes to the world's
  // single music track instead of sounding as an effect.
  auto* bgm = world.CreateObject("bgm")->AddComponent<AudioSource>();
  auto* other = world.CreateObject("bgm2")->AddComponent<AudioSource>();
  bgm->clip = clip("tune_a");
  other->clip = clip("tune_c");
  bgm->Play();
  EXPECT_TRUE(bgm->isPlaying());
  EXPECT_EQ(heard().music(), "tune_a");
  other->Play();
  EXPECT_EQ(heard().music(), "tune_c");
  EXPECT_FALSE(bgm->isPlaying()) << "one piece at a time";
  bgm->Stop();  // not its music any more: leaves the other tune alone
  EXPECT_EQ(heard().music(), "tune_c");
  other->Stop();
  EXPECT_EQ(heard().music(), "");
}

TEST_F(AudioFixture, SceneMusicEndsWithItsScene) {
  World::RegisterScene("audio_test_a", [](World& w) {
    auto* s = w.CreateObject("bgm")->AddComponent<AudioSource>();
    s->clip = Audio::Clip("tune_b");
    s->playOnAwake = true;
  });
  World::RegisterScene("audio_test_b", [](World&) {});
  ASSERT_TRUE(world.LoadSceneNow("audio_test_a"));
  EXPECT_EQ(heard().music(), "tune_b");
  // The second scene is empty and starts no music of its own, so the silence can only come from
  // the first scene's end.
  ASSERT_TRUE(world.LoadSceneNow("audio_test_b"));
  EXPECT_EQ(heard().music(), "");
}

TEST_F(AudioFixture, AnEffectIsNotMusicAndMusicIsNotAnEffect) {
  Debug::SetEcho(false);
  Debug::Take();
  audio.PlayMusic(clip("ping"));
  EXPECT_EQ(audio.currentMusic(), nullptr);
  const int v = audio.OpenVoice("raw");
  audio.PlayOn(v, *clip("tune_a"), 1.f, true);
  EXPECT_FALSE(audio.VoicePlaying(v));
  // One message for each refusal: an effect given to PlayMusic, and a tune given to PlayOn.
  EXPECT_EQ(Debug::Take().size(), 2u);
  Debug::SetEcho(true);
}

TEST_F(AudioFixture, ANewBackEndPicksUpLoopsAndMusic) {
  source->clip = clip("hum");
  source->loop = true;
  source->Play();
  auto* once = world.CreateObject("once")->AddComponent<AudioSource>();
  once->PlayOneShot(clip("ping"));
  audio.PlayMusic("tune_a");
  audio.SetBackend(std::make_unique<HeadlessAudio>());
  HeadlessAudio& fresh = heard();
  EXPECT_EQ(fresh.music(), "tune_a");
  ASSERT_NE(fresh.PlayingAt(source->voice(), now()), nullptr);
  EXPECT_EQ(fresh.PlayingAt(source->voice(), now())->clip, "hum");
  // No step has been made since the ping began, so it is missing because one-shots are not carried
  // over, not because its time ran out. Its voice is still opened in the new back end under the
  // same number.
  EXPECT_EQ(fresh.PlayingAt(once->voice(), now()), nullptr);
  EXPECT_EQ(fresh.FindVoice("once"), once->voice());
}

// The silent back end's log of sounds started, bounded for a long run that
// makes no sound file of it: it keeps at least the last n and at most 2n
// events, the newest always, and a reader's mark moves with what went.
TEST(HeadlessAudioLog, KeepsTheLastSoundsWhenBounded) {
  struct Case {
    size_t keep;  // 0: all
    int played;
    size_t mark;      // the reader's mark before the last sound
    size_t longest;   // the log never grew past this
  };
  // The longest size is checked for equality, so it also shows that the log does fill up: keeping
  // 10 of 500 sounds peaks at 20, while 15 sounds never reach that limit and stay at 15.
  const Case cases[] = {{0, 500, 499, 500}, {10, 500, 499, 20}, {10, 15, 14, 15}, {100, 1000, 990, 200}};
  for (const Case& k : cases) {
    SCOPED_TRACE(k.keep);
    HeadlessAudio heard;
    heard.KeepLast(k.keep);
    AudioClip clip;
    clip.samples.assign(441, 0.f);
    size_t longest = 0;
    for (int i = 0; i < k.played; ++i) {
      // Sets the mark just before the last sound, no further than the log's end. In the second
      // case the log holds at most 20 entries, so 499 becomes its size, the very place where the
      // last sound will go. If that Play drops old entries, the mark has to move down by as many
      // to stay on it.
      if (i == k.played - 1) heard.logMark = k.mark < heard.log().size() ? k.mark : heard.log().size();
      clip.name = "s" + std::to_string(i);
      heard.Play(i % 3, clip, 1.f, false, i * 0.1);
      longest = std::max(longest, heard.log().size());
    }
    EXPECT_EQ(longest, k.longest);
    ASSERT_FALSE(heard.log().empty());
    EXPECT_EQ(heard.log().back().clip, "s" + std::to_string(k.played - 1));
    if (k.keep) {
      EXPECT_GE(heard.log().size(), std::min<size_t>(k.keep, size_t(k.played)));
    }
    // The mark still points at the sound it pointed at, or at the start.
    const size_t mark = heard.logMark;
    // Checked first because the mark is used as an index on the next line; a mark equal to the
    // size would mean there is nothing new to read.
    ASSERT_LT(mark, heard.log().size());
    EXPECT_EQ(heard.log()[mark].clip, "s" + std::to_string(k.played - 1)) << "only the last sound is new";
  }
}
