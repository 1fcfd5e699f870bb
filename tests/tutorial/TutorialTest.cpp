// The picture tutorial: which set a level shows, paging, the endings, the
// help set, the demonstration gauge and the pointing hand.
#include <gtest/gtest.h>

#include "presentation/UiSceneKit.hpp"
#include "platform/tween/Shortcuts.hpp"
#include "platform/ui/Button.hpp"
#include "tutorial/HandsRotate.hpp"
#include "tutorial/TeacherImageBase.hpp"
#include "tutorial/TeacherImageManage.hpp"
#include "tutorial/TeacherUI.hpp"
#include "presentation/ProgressLink.hpp"

using uikit::Options;
using uikit::UiScene;

namespace {

// A set of `pages` pages, each page k showing picture "page<k>" and caption
// "caption <k>"; page 1 has an object of its own.
eng::Template SetOf(int pages, const std::string& name) {
  // The build function captures the page count and name by copy, so it can run long after this
  // call returns, and each run makes a new set.
  return [pages, name](eng::World& w) {
    eng::GameObject* root = eng::CreateUIObject(w, name);
    auto* set = root->AddComponent<TeacherImageBase>();
    eng::GameObject* page = eng::CreateUIObject(w, "Page", &root->transform());
    // The page rests at 0.9, not 1, so a check of its final size can tell a return to the page's
    // own scale from a reset to 1.
    page->transform().SetLocalScale({0.9f, 0.9f, 1.f});
    set->imageBaseTeacher = page->AddComponent<eng::Image>();
    set->captionText = eng::CreateUIObject(w, "Caption", &root->transform())->AddComponent<eng::Text>();
    set->hintText = eng::CreateUIObject(w, "Hint", &root->transform())->AddComponent<eng::Text>();
    for (int k = 0; k < pages; ++k) {
      // Picture and caption are pushed in the same pass, so index k means the same page in both
      // lists.
      set->teacherSprite.push_back({"page" + std::to_string(k), {}});
      set->teacherCaption.push_back("caption " + std::to_string(k));
    }
    eng::GameObject* extra = eng::CreateUIObject(w, "Hand", &root->transform());
    // The slot number is the page number: page 0 has a null slot, and a third page has no slot at
    // all, so the list may be shorter than the set.
    set->pageObjArr = {nullptr, extra};
    return root;
  };
}

// The tutorial as the game scene makes it: a full-screen tap area under the
// tutorial's root, the sets made under a parent of their own.
struct TutorialScene : UiScene {
  eng::GameObject* root = nullptr;
  TeacherImageManage* manage = nullptr;
  // A level and page count make one complete tutorial. All fields are filled before EndBuild, and
  // a test that needs other settings changes them after construction but before its first Step,
  // where the level's set is chosen.
  explicit TutorialScene(int level, int pages = 3) : UiScene(Options{.level = level}) {
    world.BeginBuild();
    root = eng::CreateUIObject(world, "Tutorial", &canvas->transform());
    root->transformAs<eng::RectTransform>().StretchToParent();
    eng::GameObject* sets = eng::CreateUIObject(world, "Sets", &root->transform());
    eng::GameObject* tap = eng::CreateUIObject(world, "TapArea", &root->transform());
    tap->transformAs<eng::RectTransform>().StretchToParent();
    tap->AddComponent<eng::Image>();
    manage = tap->AddComponent<TeacherImageManage>();
    // Seven sets, Set0 to Set6, cover the highest number in the level table, and the name carries
    // the index so a test can tell which one was made.
    for (int i = 0; i < 7; ++i) manage->teacherBaseArr.push_back(SetOf(pages, "Set" + std::to_string(i)));
    manage->caversParent = &sets->transform();
    // The listener holds a Ref and tests it on each tap, because the closing tap removes the
    // tutorial that the component belongs to.
    eng::Ref<TeacherImageManage> m(manage);
    tap->AddComponent<eng::Button>()->AddListener([m] {
      if (m) m->PlayTouchChangeImage();
    });
    world.EndBuild();
  }
  // Looks the root up by name instead of through the stored pointers. Once this is true, root,
  // manage and whatever Set() or Page() gave must not be used.
  bool Gone() { return world.Find("Tutorial") == nullptr; }
  TeacherImageBase* Set() { return manage ? manage->teacherBase.get() : nullptr; }
  // Needs an open set: unlike Set(), it has no null check.
  eng::Image* Page() { return Set()->imageBaseTeacher.get(); }
};

}  // namespace

TEST(Tutorial, EachLevelOfTheTableShowsItsSetAndAnyOtherLevelRemovesTheTutorial) {
  // Pairs of level and set, where -1 means no set. Set 1 is absent because no level here opens it;
  // it is the help set.
  const std::pair<int, int> table[] = {{0, 0}, {1, 2}, {5, 3}, {10, 4}, {18, 5}, {23, 6},
                                       {2, -1}, {3, -1}, {4, -1}, {11, -1}, {47, -1}};
  for (auto [level, set] : table) {
    SCOPED_TRACE(level);
    TutorialScene s(level);
    // The level's choice is made in this first frame, so both the set and the removal can only be
    // checked after it.
    s.world.Step();
    EXPECT_EQ(TeacherImageManage::SetForLevel(level), set);
    EXPECT_EQ(s.Gone(), set < 0);
    if (set < 0) continue;
    EXPECT_EQ(s.manage->openSet, set);
    ASSERT_NE(s.Set(), nullptr);
    EXPECT_EQ(s.Set()->gameObject().name, "Set" + std::to_string(set));
    EXPECT_EQ(s.Page()->transform().localScale(), glm::vec3(0.f)) << "nothing shows before the first tap";
  }
}

TEST(Tutorial, ThreePagesShowOnePerTapAndTheFourthTapCloses) {
  // Levels 0 and 1 open different sets, 0 and 2, and both must page and close alike.
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    TutorialScene s(level);
    s.world.Step();
    for (int k = 0; k < 3; ++k) {
      s.Tap();
      // nowImage counts the pages shown so far, so it is one ahead of the index of the page on
      // view: after the first tap it is 1 while "page0" shows.
      EXPECT_EQ(s.manage->nowImage, k + 1);
      EXPECT_EQ(s.Page()->sprite.art, "page" + std::to_string(k));
      EXPECT_EQ(s.Set()->captionText->text, "caption " + std::to_string(k));
      EXPECT_EQ(s.Set()->pageObjArr[1]->activeSelf(), k == 1) << "page 1's own object shows with it only";
      s.Seconds(0.3);
    }
    // Counted before the closing tap, so three taps must give exactly three sounds.
    EXPECT_EQ(s.UiSounds().size(), 3u) << "a page turn is heard";
    EXPECT_FALSE(s.Gone());
    s.Tap();
    EXPECT_TRUE(s.Gone()) << "the fourth tap removes the whole tutorial";
  }
}

// In the fight the level's set waits for the start tap, which shows its first
// page; every page says what the next tap does, and the tap after the last
// starts the fight, once. Read to its end, the set does not come again at
// that level's start.
TEST(Tutorial, InTheFightTheStartTapOpensTheSetAndItsLastTapStartsTheFightOnce) {
  for (int level : {0, 1}) {
    SCOPED_TRACE(level);
    TutorialScene s(level);
    // Has to be set before the first Step.
    s.manage->holdForStart = true;
    int fights = 0;
    s.manage->onLevelSetRead = [&fights] { ++fights; };
    s.world.Step();
    s.Tap();
    EXPECT_EQ(s.manage->nowImage, 0) << "the set waits for the start tap";
    EXPECT_TRUE(s.manage->waitsForStart);
    s.manage->StartTap();
    EXPECT_EQ(s.manage->nowImage, 1) << "the start tap shows the first page";
    EXPECT_EQ(s.Set()->hintText->text, "点击屏幕继续");
    s.Seconds(0.3);
    s.Tap();
    s.Seconds(0.3);
    s.Tap();
    EXPECT_EQ(s.Set()->hintText->text, "点击屏幕开始战斗") << "the last page says the fight comes next";
    EXPECT_EQ(fights, 0);
    // Showing the last page is not enough: the level is noted as read only by the tap that closes
    // the set.
    EXPECT_FALSE(ProgressLink::TutorialShown(level));
    s.Seconds(0.3);
    s.Tap();
    EXPECT_EQ(fights, 1);
    EXPECT_TRUE(s.Gone());
    EXPECT_TRUE(ProgressLink::TutorialShown(level));
    EXPECT_FALSE(ProgressLink::TutorialShown(level == 0 ? 1 : 0));

    TutorialScene again(level);
    // Must come after the scene is constructed, which clears the note, and before the Step that
    // decides whether to show the set.
    ProgressLink::NoteTutorialShown(level);  // the new scene's kit forgot it
    again.manage->holdForStart = true;
    again.world.Step();
    EXPECT_TRUE(again.Gone()) << "a retry fights without the pages";
  }
}

TEST(Tutorial, APagePopsFromSixTenthsOfItsSizeInAThirdOfASecond) {
  TutorialScene s(0);
  s.world.Step();
  s.Tap();  // the press frame shows the page, the release frame follows
  const float first = s.Page()->transform().localScale().x;
  // The pop starts at 0.9 * 0.6 = 0.54 and has already run for a frame or so, hence a range from
  // 0.53 to 0.72 and not one value.
  EXPECT_GT(first, 0.9f * 0.6f - 0.01f);
  EXPECT_LT(first, 0.9f * 0.8f);
  s.Seconds(0.3);
  EXPECT_NEAR(s.Page()->transform().localScale().x, 0.9f, 1e-4f);
}

TEST(Tutorial, TheFirstLevelsEndingHidesTheSetAndStopsCatchingTapsFirst) {
  TutorialScene s(0, 1);
  s.world.Step();
  s.Tap();
  TeacherImageBase* set = s.Set();
  // Called directly, not through Tap, so no frame passes and the state between the closing call
  // and the removal can be seen. The set pointer is good only until the Step below.
  s.manage->PlayTouchChangeImage();
  EXPECT_FALSE(set->gameObject().activeSelf());
  EXPECT_FALSE(s.manage->GetComponent<eng::Image>()->raycastTarget);
  s.world.Step();
  EXPECT_TRUE(s.Gone());
}

TEST(Tutorial, TheHelpSetStopsTheRunAndOpensSetOneOnALevelWithoutASet) {
  TutorialScene s(3, 2);
  s.hub->gameStateOpen = true;
  // Switched off beforehand, as the run is switched on above, so that the later checks prove
  // opening the help set changes both.
  s.manage->GetComponent<eng::Image>()->raycastTarget = false;
  s.manage->TeacherFunc2Open();  // before the first frame, as a help button made it would
  s.world.Step();
  EXPECT_FALSE(s.Gone()) << "an open set is not closed by the level's choice";
  EXPECT_FALSE(s.hub->gameStateOpen);
  EXPECT_EQ(s.manage->openSet, 1);
  EXPECT_TRUE(s.manage->GetComponent<eng::Image>()->raycastTarget);
  // Three taps finish two pages, one for each page and one to close, with no wait for the pops in
  // between.
  s.Tap();
  s.Tap();
  s.Tap();
  EXPECT_TRUE(s.Gone());
  EXPECT_FALSE(s.hub->gameStateOpen) << "the start tap switches the run on again, not the tutorial";
}

TEST(Tutorial, TheGaugeDropsByThirtyToZeroWithItsNumberAndItsPop) {
  UiScene s;
  auto* ui = s.world.CreateObject("Gauge")->AddComponent<TeacherUI>();
  eng::RectTransform& bar = s.Element("Bar", {0.f, 0.f}, {500.f, 60.f});
  eng::RectTransform& fill = s.Element("Fill", {0.f, 0.f}, {0.f, 0.f}, &bar);
  // With the fill anchored to the whole bar, offsetMax.x is its distance from the bar's right
  // edge: 0 when full, -500 when empty.
  fill.SetAnchors({0.f, 0.f}, {1.f, 1.f});
  fill.StretchToParent();
  ui->airColorRect = &fill;
  ui->airNumText = s.Label("Number");
  ui->airGetShowText = s.Label("Change");
  ui->airGetShowText->SetEnabled(false);
  eng::GameObject* mask = &s.Element("Mask", {0.f, 0.f}, {100.f, 100.f}).gameObject();
  ui->MaskClickObj = mask;
  EXPECT_EQ(ui->airNum, 100);
  // The fourth call would take 10 to -20 but stops at 0, and the fifth stays there. The label
  // still reads "-30" both times.
  for (int want : {70, 40, 10, 0, 0}) {
    // Cleared on each round, so a text left by the previous call cannot pass the check.
    ui->airGetShowText->text.clear();
    ui->ReduceAirNum();
    EXPECT_EQ(ui->airNum, want);
    EXPECT_EQ(ui->airNumText->text, std::to_string(want));
    EXPECT_EQ(ui->airGetShowText->text, "-30");
    EXPECT_TRUE(ui->airGetShowText->enabled()) << "it pops";
    // The bar is 500 wide for 100 points, 5 a point: at 70 the edge is 350 - 500 = -150.
    EXPECT_FLOAT_EQ(fill.offsetMax().x, 5.f * float(want) - 500.f);
    s.Seconds(0.2);
  }
  s.Seconds(1.5);
  EXPECT_FALSE(ui->airGetShowText->enabled());
  ui->MaskClose();
  EXPECT_FALSE(mask->activeSelf());
}

TEST(Tutorial, TheHandTapsAndWithASlideFirstComesInFromTheMiddle) {
  for (bool slide : {false, true}) {
    SCOPED_TRACE(slide ? "slides in" : "taps");
    UiScene s;
    eng::RectTransform& hand = s.Element("Hand", {200.f, -100.f}, {100.f, 100.f});
    // The hand is inactive while the component is added, so handMoveClick is set before activation
    // acts on it.
    hand.gameObject().SetActive(false);
    auto* h = hand.gameObject().AddComponent<HandsRotate>();
    h->handMoveClick = slide;
    hand.gameObject().SetActive(true);
    const glm::vec3 place{200.f, -100.f, 0.f};
    if (slide) {
      // Already at the middle on activation, before any frame has run.
      EXPECT_EQ(hand.localPosition(), glm::vec3(0.f));
      s.Seconds(0.5);
      // Halfway through, only a wide range is checked, so the slide's easing may change without
      // breaking this.
      EXPECT_GT(hand.localPosition().x, 20.f);
      EXPECT_LT(hand.localPosition().x, 180.f);
      s.Seconds(0.52);
      EXPECT_NEAR(glm::distance(hand.localPosition(), place), 0.f, 1e-3f);
    }
    // Turning: -20 degrees at the end of each half second, back at its start.
    float least = 0.f;
    // The lowest angle over 30 steps is kept, because the hand swings back and the last step alone
    // could miss the extreme.
    for (int i = 0; i < 30; ++i) {
      s.world.Step();
      // Turning the x axis and taking atan2 gives a signed angle, so a swing to +20 would not
      // pass.
      const glm::vec3 x = hand.localRotation() * glm::vec3(1.f, 0.f, 0.f);
      least = std::min(least, glm::degrees(std::atan2(x.y, x.x)));
    }
    EXPECT_NEAR(least, -20.f, 1.f);
    EXPECT_NEAR(glm::distance(hand.localPosition(), place), 0.f, 1e-3f);
  }
}
