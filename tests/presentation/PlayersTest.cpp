// The two sound players, the music and the settings switches.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>

#include "UiSceneKit.hpp"
#include "presentation/ButtonAniEffect.hpp"
#include "presentation/MusicChangeSet.hpp"
#include "presentation/WheelTickSound.hpp"
#include "presentation/WindowOpenCloseEffect.hpp"
#include "platform/storage/Storage.hpp"
#include "platform/ui/Toggle.hpp"
#include "progress/WriteInfo.hpp"

using uikit::Options;
using uikit::UiScene;
using Slot = audioManagr::Slot;
using Ui = AudioButtonManage::Sound;

// Asks the hub for one sound per case and compares the whole log of the game player, so a wrong
// clip, a missing one and a second one all fail.
TEST(GamePlayer, HitSoundsBySlot) {
  struct Case {
    const char* what;
    std::function<void(MainParameter&)> ask;
    int slot;
  };
  // The four colours, NONE and clearCube share the drill, and a swoon borrows the stone's sound.
  // Only stone and air have hit sounds of their own.
  const Case cases[] = {
      {"NONE", [](MainParameter& h) { h.PlayHitAudio(COLOR_TYPE::NONE); }, Slot::kHit},
      {"red", [](MainParameter& h) { h.PlayHitAudio(COLOR_TYPE::Red); }, Slot::kHit},
      {"yellow", [](MainParameter& h) { h.PlayHitAudio(COLOR_TYPE::Yellow); }, Slot::kHit},
      {"blue", [](MainParameter& h) { h.PlayHitAudio(COLOR_TYPE::Blue); }, Slot::kHit},
      {"green", [](MainParameter& h) { h.PlayHitAudio(COLOR_TYPE::Green); }, Slot::kHit},
      {"clear stage", [](MainParameter& h) { h.PlayHitAudio(COLOR_TYPE::clearCube); }, Slot::kHit},
      {"stone", [](MainParameter& h) { h.PlayHitAudio(COLOR_TYPE::Stone); }, Slot::kStone},
      {"air", [](MainParameter& h) { h.PlayHitAudio(COLOR_TYPE::Air); }, Slot::kAir},
      {"swoon", [](MainParameter& h) { h.SwoonAudio(); }, Slot::kStone},
      {"redie", [](MainParameter& h) { h.RedieAudio(); }, Slot::kRedie},
      {"die", [](MainParameter& h) { h.DieAudio(); }, Slot::kDie},
      {"chain clear", [](MainParameter& h) { h.ClearAudio(); }, Slot::kChainClear},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case: the drill changes from hit to hit, and only the first one is sure
    // to be the clip in the slot table.
    UiScene s;
    s.world.Step();
    c.ask(*s.hub);
    s.world.Step();
    EXPECT_EQ(s.GameSounds(), std::vector<std::string>{UiScene::FightClip(c.slot)});
  }
}

// The tables are indexed by slot number, so their sizes must equal the slot counts. Starting j
// below i compares each pair once, by pointer.
TEST(GamePlayer, EverySlotHasItsOwnSound) {
  const auto fight = scenes::FightSounds();
  ASSERT_EQ(fight.size(), size_t(Slot::kSlotCount));
  for (size_t i = 0; i < fight.size(); ++i) {
    ASSERT_NE(fight[i], nullptr) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_NE(fight[i], fight[j]) << i << " and " << j;
  }
  const auto ui = scenes::UiSounds();
  ASSERT_EQ(ui.size(), size_t(Ui::kSoundCount));
  for (size_t i = 0; i < ui.size(); ++i) {
    ASSERT_NE(ui[i], nullptr) << i;
    for (size_t j = 0; j < i; ++j) EXPECT_NE(ui[i], ui[j]) << i << " and " << j;
  }
}

TEST(Players, TwoSoundsInOneFrameLeaveOnlyTheSecond) {
  UiScene s;
  s.world.Step();
  // InFrame runs all four requests inside one Update. The two players have separate voices, so one
  // sound survives on each: the last one asked of it.
  s.InFrame([&] {
    s.hub->PlayHitAudio(COLOR_TYPE::Red);
    s.hub->DieAudio();
    AudioButtonManage::Play(Ui::kClick);
    AudioButtonManage::Play(Ui::kClose);
  });
  EXPECT_EQ(s.GameSounds(), std::vector<std::string>{UiScene::FightClip(Slot::kDie)});
  EXPECT_EQ(s.UiSounds(), std::vector<std::string>{UiScene::UiClip(Ui::kClose)});
  // In later frames each sound replaces the one before on its player.
  s.InFrame([&] { s.hub->SwoonAudio(); });
  const int voice = s.heard().FindVoice("audioManagr");
  // Asks what the voice is playing at the present moment, since the log alone would not show that
  // the older sound was replaced.
  const auto* now = s.heard().PlayingAt(voice, s.world.clock.unscaledTime);
  ASSERT_NE(now, nullptr);
  EXPECT_EQ(now->clip, UiScene::FightClip(Slot::kStone));
}

TEST(Players, ASecondUiPlayerLeavesTheFirstAsTheInstance) {
  UiScene s;
  AudioButtonManage* first = s.players.ui;
  eng::GameObject* o = s.world.CreateObject("SecondPlayer");
  o->AddComponent<eng::AudioSource>();
  auto* second = o->AddComponent<AudioButtonManage>();
  // The second player removes itself during this frame, so the pointer kept in second must not be
  // used afterwards.
  s.world.Step();
  EXPECT_EQ(AudioButtonManage::audioInstance.get(), first);
  EXPECT_EQ(o->GetComponent<AudioButtonManage>(), nullptr) << "the copy removed itself";
  (void)second;
  // Play is static and reaches its player through audioInstance. Hearing the coin on the first
  // player's source shows that the instance still works after the copy has gone.
  AudioButtonManage::Play(Ui::kCoin);
  EXPECT_EQ(s.UiSounds(), std::vector<std::string>{UiScene::UiClip(Ui::kCoin)});
}

// With the sound switch off nothing of the board, the fight or the UI is
// heard; the music follows its own switch.
TEST(Switches, SoundOffSilencesEveryEffectAndMusicFollowsItsOwnSwitch) {
  for (bool sound : {true, false})
    for (bool music : {true, false}) {
      SCOPED_TRACE(std::string("sound ") + (sound ? "on" : "off") + ", music " + (music ? "on" : "off"));
      UiScene s(Options{.sound = sound, .music = music});
      auto* button = s.Panel("Button", {0.f, 300.f}, {200.f, 100.f})->gameObject().AddComponent<ButtonAniEffect>();
      eng::GameObject* window = &s.Element("Window", {0.f, -300.f}, {300.f, 300.f}).gameObject();
      auto* effect = window->AddComponent<WindowOpenCloseEffect>();
      // Lets the start-up sounds and animations pass before the log is cleared, so the count below
      // covers only the requests that follow.
      s.world.StepSeconds(1.2);
      EXPECT_EQ(s.Music(), music ? "music_map" : "");
      s.heard().ClearLog();

      s.hub->PlayHitAudio(COLOR_TYPE::Blue);
      // Each request gets a frame of its own, because a second one in the same frame would replace
      // the first and lower the count.
      s.world.Step();
      s.hub->ClearAudio();
      s.world.Step();
      s.players.game->PlayFightAudio(Slot::kCombo);
      s.world.Step();
      s.Tap({0.f, 300.f});  // the animated button
      s.world.StepSeconds(1.1);
      effect->CloseWindowOpenEffect();
      // The window has to finish closing first, or making it active again would change nothing and
      // no opening sound would be counted.
      s.world.StepSeconds(0.5);
      window->SetActive(true);  // opens again, with its sound
      s.world.Step();
      AudioButtonManage::Play(Ui::kWin);
      s.world.Step();
      // Seven are the hit, the chain clear, the combo, the button tap, the window closing, the
      // window opening and the win.
      EXPECT_EQ(s.EffectsStarted(), sound ? 7u : 0u);
      EXPECT_EQ(button->btnTweenEffectOver, true);
    }
}

// The settings panel: two toggles that store the switches; music stops and
// starts at once, and sound is obeyed by both players from the next sound.
struct SettingsPanel {
  // Held by reference, so the scene must outlive the panel.
  UiScene& s;
  eng::Toggle* music;
  eng::Toggle* sound;
  MusicChangeSet* set;
  explicit SettingsPanel(UiScene& scene) : s(scene) {
    // Toggles, sprites and links are all set between BeginBuild and EndBuild, so the panel is
    // complete before its first frame.
    s.world.BeginBuild();
    music = s.Panel("MusicSwitch", {-200.f, 0.f}, {160.f, 160.f})->gameObject().AddComponent<eng::Toggle>();
    sound = s.Panel("SoundSwitch", {200.f, 0.f}, {160.f, 160.f})->gameObject().AddComponent<eng::Toggle>();
    for (eng::Toggle* t : {music, sound}) {
      t->onSprite = {"ui/on", {}};
      t->offSprite = {"ui/off", {}};
    }
    set = s.world.CreateObject("Settings")->AddComponent<MusicChangeSet>();
    set->musicSwap = music;
    set->soundSwap = sound;
    set->bgmMy = s.players.music;
    s.world.EndBuild();
  }
  // Judges by the picture shown, not by the stored switch, so a toggle that stores its value but
  // keeps the old sprite is caught.
  static bool LooksOn(eng::Toggle* t) { return t->GetComponent<eng::Image>()->sprite.art == "ui/on"; }
};

TEST(Switches, TheSettingsPanelStoresTheSwitchesAndIsObeyedAtOnce) {
  UiScene s;
  SettingsPanel p(s);
  s.world.Step();
  EXPECT_TRUE(SettingsPanel::LooksOn(p.music));
  EXPECT_TRUE(SettingsPanel::LooksOn(p.sound));
  EXPECT_EQ(s.Music(), "music_map");

  s.Tap({-200.f, 0.f});
  EXPECT_FALSE(ProgressLink::MusicOn());
  EXPECT_FALSE(SettingsPanel::LooksOn(p.music));
  EXPECT_EQ(s.Music(), "") << "the music stops at once";

  s.Tap({200.f, 0.f});
  EXPECT_FALSE(ProgressLink::SoundOn());
  EXPECT_FALSE(SettingsPanel::LooksOn(p.sound));
  // The earlier taps came while sound was still on and may have logged clicks, which must not
  // count here.
  s.heard().ClearLog();
  s.hub->PlayHitAudio(COLOR_TYPE::Red);
  AudioButtonManage::Play(Ui::kClick);
  s.world.Step();
  EXPECT_EQ(s.EffectsStarted(), 0u) << "both players obey the switch at once";

  s.Tap({-200.f, 0.f});
  EXPECT_TRUE(ProgressLink::MusicOn());
  EXPECT_EQ(s.Music(), "music_map");
  s.Tap({200.f, 0.f});
  EXPECT_TRUE(ProgressLink::SoundOn());
  // The tap that turns the sound on is itself heard, so the switch has to be stored before the
  // click is played.
  EXPECT_EQ(s.UiSounds().back(), UiScene::UiClip(Ui::kClickSoft)) << "the switch is heard when sound comes back";
  s.hub->PlayHitAudio(COLOR_TYPE::Red);
  s.world.Step();
  // The hit made while muted did not use up a turn of the drill's versions, so this first audible
  // one is the table's own clip.
  EXPECT_EQ(s.GameSounds().back(), UiScene::FightClip(Slot::kHit));
}

TEST(Switches, APanelOpenedWithASwitchOffShowsItOff) {
  for (bool musicOn : {true, false}) {
    // The two switches are set opposite to each other, so a panel that mixed them up would fail in
    // both rounds.
    UiScene s(Options{.sound = !musicOn, .music = musicOn});
    SettingsPanel p(s);
    s.world.Step();
    EXPECT_EQ(SettingsPanel::LooksOn(p.music), musicOn);
    EXPECT_EQ(SettingsPanel::LooksOn(p.sound), !musicOn);
    EXPECT_EQ(s.Music(), musicOn ? "music_map" : "");
  }
}

// With a save, the switches are the level file's: toggled, they are written at
// once and read back by the next scene.
TEST(Switches, AreKeptInTheLevelFile) {
  namespace fs = std::filesystem;
  // The process number keeps test runs at the same time apart, and the removal below clears what
  // an aborted run may have left.
  const fs::path dir = fs::temp_directory_path() / ("dd_switches_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  // Set before the scene exists, so WriteInfo finds this directory when it starts.
  eng::Storage::SetDataDir(dir.string());
  // Opens the file anew on each call, so it shows what is on disk at that moment.
  auto levelFile = [&] {
    std::ifstream in(dir / "GameLevelFile.json", std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  {
    UiScene s;
    s.world.CreateObject("WriteInfo")->AddComponent<WriteInfo>();
    SettingsPanel p(s);
    s.world.Step();
    s.Tap({200.f, 0.f});  // sound off
    s.Tap({-200.f, 0.f});  // music off
    // Matches the exact text, with the two keys side by side and no spaces, so a change in key
    // order or formatting fails here too.
    EXPECT_NE(levelFile().find("\"sound_Save\":false,\"music_Save\":false"), std::string::npos) << levelFile();
  }
  {
    UiScene s;  // its own in-memory switches are on: the save's win
    s.world.CreateObject("WriteInfo")->AddComponent<WriteInfo>();
    SettingsPanel p(s);
    s.world.Step();
    EXPECT_FALSE(ProgressLink::SoundOn());
    EXPECT_FALSE(SettingsPanel::LooksOn(p.sound));
    EXPECT_FALSE(SettingsPanel::LooksOn(p.music));
  }
  // The data directory is shared by the whole process, so it is changed back before the folder is
  // deleted.
  eng::Storage::SetDataDir("");
  fs::remove_all(dir);
}

// The lucky wheel's own source follows the sound switch like the players do:
// a turn through three sectors ticks three times and rings the prize at rest,
// or, with the sound off, counts its ticks in silence.
TEST(WheelSound, TicksAndThePrizeOnlyWithTheSoundOn) {
  for (bool on : {true, false}) {
    SCOPED_TRACE(on ? "sound on" : "sound off");
    UiScene s(Options{.sound = on});
    eng::GameObject* o = s.world.CreateObject("LuckyWheel");
    o->AddComponent<eng::AudioSource>();
    auto* wheel = o->AddComponent<WheelTickSound>();
    s.world.Step();
    s.heard().ClearLog();
    // The first four angles turn the wheel. The repeated 150 gives a frame without movement, which
    // is how the wheel is seen to be at rest.
    for (float z : {30.f, 60.f, 100.f, 150.f, 150.f}) {
      o->transform().SetLocalEulerAngles({0.f, 0.f, z});
      s.world.Step();
    }
    // Checked with the sound off as well: the count follows the turning, not what is heard.
    EXPECT_EQ(wheel->ticks(), 3);
    const std::vector<std::string> heard = s.Started("LuckyWheel");
    if (on)
      EXPECT_EQ(heard, (std::vector<std::string>{"wheel_tick", "wheel_tick", "wheel_tick", "wheel_prize"}));
    else
      EXPECT_EQ(s.EffectsStarted(), 0u) << "nothing is heard with the sound off";
  }
}

// The music steps aside a few dB under the boss's warnings and the win, for
// as long as the sound lasts, and under nothing else.
TEST(Players, TheMusicDucksUnderWarningsAndTheWinAlone) {
  struct Case {
    const char* what;
    std::function<void(UiScene&)> play;
    bool ducks;
  };
  const Case cases[] = {
      {"fireball", [](UiScene& s) { s.players.game->PlayFightAudio(Slot::kFireball); }, true},
      {"stone rows", [](UiScene& s) { s.players.game->PlayFightAudio(Slot::kStoneRows); }, true},
      {"boss skill", [](UiScene& s) { s.players.game->PlayFightAudio(Slot::kBossSkill); }, true},
      {"win", [](UiScene&) { AudioButtonManage::Play(Ui::kWin); }, true},
      {"drill", [](UiScene& s) { s.players.game->PlayFightAudio(Slot::kHit); }, false},
      {"chain clear", [](UiScene& s) { s.players.game->PlayFightAudio(Slot::kChainClear); }, false},
      {"click", [](UiScene&) { AudioButtonManage::Play(Ui::kClick); }, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    UiScene s;
    s.world.StepSeconds(0.5);
    ASSERT_EQ(s.Music(), "music_map");
    const float full = s.heard().musicVolume();
    // The level is a divisor below, so it must not be zero.
    ASSERT_GT(full, 0.f);
    c.play(s);
    s.world.Step();
    // Half the volume is about -6 dB. The limits of -3 and -8 dB allow roughly 0.71 down to 0.40
    // of the full level.
    const float dB = 20.f * std::log10(s.heard().musicVolume() / full);
    if (c.ducks) {
      EXPECT_LT(dB, -3.f);
      EXPECT_GT(dB, -8.f) << "a few dB, not silence";
    } else {
      EXPECT_NEAR(dB, 0.f, 0.01f);
    }
    // Longer than the sounds last, so the duck must have ended.
    s.world.StepSeconds(3.0);
    EXPECT_FLOAT_EQ(s.heard().musicVolume(), full) << "back once the sound is over";
  }
}

// The drill comes in turn in its versions, none twice in a row, so a fight's
// many drills do not tire.
TEST(GamePlayer, TheDrillVariesFromHitToHit) {
  UiScene s;
  s.world.Step();
  for (int i = 0; i < 12; ++i) {
    s.hub->PlayHitAudio(COLOR_TYPE::Red);
    // A frame per hit, or later drills would replace earlier ones and fewer than twelve would be
    // logged.
    s.world.Step();
  }
  const auto heard = s.GameSounds();
  ASSERT_EQ(heard.size(), 12u);
  // Comparing sets demands that all four versions turn up in twelve hits and that no other clip
  // does.
  EXPECT_EQ(std::set<std::string>(heard.begin(), heard.end()),
            (std::set<std::string>{"drill", "drill_2", "drill_3", "drill_4"}));
  for (size_t i = 1; i < heard.size(); ++i) EXPECT_NE(heard[i], heard[i - 1]) << i;
}
