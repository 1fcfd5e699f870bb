// The tutorial and the dialogue as the scenes make them: every page's art is
// there, each set pages through to its end by real taps, the try-it page
// waits for its try, and the map's dialogue plays once with its speakers.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/backend/headless/PauseControl.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"
#include "presentation/ProgressLink.hpp"
#include "scenes/DialogueScene.hpp"
#include "scenes/Scenes.hpp"
#include "scenes/TutorialScene.hpp"
#include "tutorial/PeopleTouchTalk.hpp"
#include "tutorial/TalkBase.hpp"
#include "tutorial/TalkManage.hpp"
#include "tutorial/TeacherImageBase.hpp"
#include "tutorial/TeacherImageManage.hpp"
#include "tutorial/TeacherUI.hpp"

namespace {

// Plays the tutorial and dialogue scenes with injected taps and compares what is on screen with
// the page and line tables the scenes are built from. A tap is queued for the next frame and
// followed by three steps, after which the manager objects are read. Progress is kept in the
// static ProgressLink, which outlives the world and is therefore reset after each test.
class TeachScene : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!eng::World::HasScene("Tutorial0")) RegisterAllScenes();
    eng::Debug::SetEcho(false);
    eng::Screen::SetSize(540, 960);
  }
  void TearDown() override { ProgressLink::Reset(); }
  eng::World world{1};
  void Press(glm::vec2 screen) {
    world.system<eng::Input>().InjectPress(screen, world.clock.frameCount + 1);
    world.StepFrames(3);
  }
  void PressUI(eng::GameObject* o) {
    ASSERT_NE(o, nullptr);
    Press(o->transformAs<eng::RectTransform>().ScreenRect().center());
  }
  // Low on the screen, below the page: the tutorial's own tap area.
  void TapAside() { Press({270.f, 40.f}); }
  // Looked up at each call and not checked here, so the tutorial must still be open when the
  // result is used.
  TeacherImageManage* Tutorial() { return world.FindObjectOfType<TeacherImageManage>(); }
};

}  // namespace

TEST_F(TeachScene, EveryPageHasItsPictureAndACaption) {
  for (const auto& set : scenes::TutorialSets()) {
    ASSERT_FALSE(set.empty());
    for (const auto& page : set) {
      // The path starts from the source folder fixed at build time, so the result does not depend
      // on where the test is run.
      EXPECT_TRUE(std::filesystem::exists(std::string(DIGDUEL_SOURCE_DIR) + "/assets/art/" + page.art + ".svg"))
          << page.art;
      // The size is in bytes, not characters, so seven Chinese characters of three bytes each (21)
      // would already pass.
      EXPECT_GT(page.caption.size(), 20u) << page.art;
    }
  }
}

TEST_F(TeachScene, EachSetPagesThroughByTapsAndGoes) {
  // Set 3 is left out because its try-it page does not turn on a tap alone; the next test covers
  // it.
  for (int set : {0, 1, 2, 4, 5, 6}) {
    SCOPED_TRACE(set);
    eng::World w(1);
    ASSERT_TRUE(w.LoadSceneNow("Tutorial" + std::to_string(set)));
    w.Step();
    auto* t = w.FindObjectOfType<TeacherImageManage>();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->openSet, set);
    const size_t pages = scenes::TutorialSets()[size_t(set)].size();
    // The first tap brings up page 0, so a set of n pages takes n + 1 taps: three pages are shown
    // by taps one to three, and a fourth closes the set.
    for (size_t k = 0; k < pages; ++k) {
      w.system<eng::Input>().InjectPress({270.f, 40.f}, w.clock.frameCount + 1);
      w.StepFrames(3);
      ASSERT_NE(t->teacherBase, nullptr);
      EXPECT_EQ(t->teacherBase->captionText->text, scenes::TutorialSets()[size_t(set)][k].caption);
    }
    w.system<eng::Input>().InjectPress({270.f, 40.f}, w.clock.frameCount + 1);
    w.StepFrames(3);
    EXPECT_EQ(w.FindObjectOfType<TeacherImageManage>(true), nullptr) << "gone after its last page";
  }
}

TEST_F(TeachScene, TheTryPageTurnsOnlyOnceTheSkillCubeHasBeenTried) {
  ASSERT_TRUE(world.LoadSceneNow("Tutorial3"));
  world.Step();
  TapAside();
  TapAside();
  // nowImage goes up by one with each turn: two taps make it 2, the refused third leaves it there,
  // and the tap after the try makes it 3.
  ASSERT_EQ(Tutorial()->nowImage, 2);
  TapAside();
  EXPECT_EQ(Tutorial()->nowImage, 2) << "the mask keeps the page";
  auto* gauge = world.FindObjectOfType<TeacherUI>();
  ASSERT_NE(gauge, nullptr);
  EXPECT_EQ(gauge->airNumText->text, "100");
  PressUI(world.Find("SkillCube"));
  // The try costs 30 of the 100 units of air shown before it.
  EXPECT_EQ(gauge->airNum, 70);
  EXPECT_EQ(gauge->airGetShowText->text, "-30");
  TapAside();
  EXPECT_EQ(Tutorial()->nowImage, 3) << "tried: the page turns";
}

// Paused while a page is up (Esc), the pause panel lies over the page: taps
// and keys reach the panel, its "继续" goes on with the game and turns no
// page; the page's taps work again after.
TEST_F(TeachScene, ThePausePanelLiesOverTheTutorial) {
  ASSERT_TRUE(world.LoadSceneNow("Game"));
  world.StepSeconds(1.0);
  ASSERT_NE(Tutorial(), nullptr);
  TapAside();
  ASSERT_EQ(Tutorial()->nowImage, 1);
  auto& pause = world.system<eng::PauseControl>();
  ASSERT_TRUE(pause.Toggle());
  world.StepSeconds(1.2);
  eng::GameObject* resume = world.Find("resume");
  ASSERT_NE(resume, nullptr);
  ASSERT_TRUE(resume->activeInHierarchy());
  TapAside();
  EXPECT_EQ(Tutorial()->nowImage, 1) << "a tap beside the card lands on the pause panel's shade";
  world.system<eng::Input>().InjectKeyPress(eng::Key::Space, world.clock.frameCount + 1);
  world.StepFrames(3);
  EXPECT_EQ(Tutorial()->nowImage, 1) << "nor does Space turn the page under the panel";
  PressUI(resume);
  world.StepSeconds(1.2);
  EXPECT_FALSE(pause.paused()) << "the press reached the resume button";
  EXPECT_EQ(Tutorial()->nowImage, 1) << "and turned no page";
  TapAside();
  EXPECT_EQ(Tutorial()->nowImage, 2) << "the page turns again once the game goes on";
}

TEST_F(TeachScene, TheMapDialoguePlaysItsLinesOnceAndTheCharactersSpeak) {
  ASSERT_TRUE(world.LoadSceneNow("Dialogue"));
  world.Step();
  auto* talk = world.FindObjectOfType<TalkManage>();
  ASSERT_NE(talk, nullptr);
  EXPECT_TRUE(ProgressLink::MapMask());
  const auto& lines = scenes::FirstTalkCn();
  EXPECT_EQ(lines.size(), scenes::FirstTalkEn().size()) << "every line in both languages";
  for (const std::string& line : lines) {
    // As with the pages, the first tap shows the first line, so the last line is still up when the
    // loop ends.
    Press({270.f, 480.f});
    EXPECT_EQ(talk->basePlayTalk->talkTextMy->text, line);
  }
  // Showing the last line is not enough: the talk is recorded as seen, and the map's mask lifted,
  // only by the tap that closes it.
  EXPECT_FALSE(ProgressLink::TalkSeen(0));
  Press({270.f, 480.f});
  EXPECT_TRUE(ProgressLink::TalkSeen(0));
  EXPECT_FALSE(ProgressLink::MapMask());
  // Now the taps reach the characters.
  world.StepSeconds(0.5);
  PressUI(world.Find("Cat"));
  auto* cat = world.Find("Cat")->GetComponent<PeopleTouchTalk>();
  EXPECT_TRUE(cat->touchBool);
  EXPECT_EQ(cat->showText->text, scenes::MarkerLines()[0]);
}
