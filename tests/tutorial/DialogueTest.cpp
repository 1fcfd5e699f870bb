// The map's first-visit dialogue, the speaking characters and the text table.
#include <gtest/gtest.h>

#include "presentation/UiSceneKit.hpp"
#include "platform/ui/Button.hpp"
#include "tutorial/LanguageChange.hpp"
#include "tutorial/PeopleTouchTalk.hpp"
#include "tutorial/TalkBase.hpp"
#include "tutorial/TalkManage.hpp"

using uikit::Options;
using uikit::UiScene;

namespace {

// The map's dialogue as the scene makes it: a full-screen catcher that lets
// taps through until a dialogue runs, and one box with its lines.
struct DialogueScene : UiScene {
  TalkManage* manage = nullptr;
  TalkBase* talk = nullptr;
  eng::GameObject* box = nullptr;
  // The seen flag is saved before any object exists, so TalkManage finds it however early it
  // looks. The lines and talkArr are filled in before EndBuild, and by the time the constructor
  // returns the box is already hidden, without a Step.
  explicit DialogueScene(bool seen, std::vector<std::string> lines = {"one", "two", "three"}) {
    if (seen) ProgressLink::SaveTalkSeen(0);
    world.BeginBuild();
    eng::GameObject* catcher = eng::CreateUIObject(world, "Talk", &canvas->transform());
    catcher->transformAs<eng::RectTransform>().StretchToParent();
    catcher->AddComponent<eng::Image>()->raycastTarget = false;
    manage = catcher->AddComponent<TalkManage>();
    box = &Element("TalkBox", {0.f, -500.f}, {900.f, 300.f}, &catcher->transform()).gameObject();
    // A scale other than 1 lets a test tell a pop that returns to the box's own size from one that
    // simply ends at 1.
    box->transform().SetLocalScale({1.2f, 1.2f, 1.f});
    talk = eng::CreateUIObject(world, "Lines", &box->transform())->AddComponent<TalkBase>();
    talk->chaTalk = lines;
    // These differ from the first list only in capitals and full stops, which is enough for an
    // equality check to tell which language is in use.
    talk->engTalk = {"One.", "Two.", "Three."};
    talk->talkTextMy = talk->gameObject().AddComponent<eng::Text>();
    manage->talkArr = {talk};
    eng::Ref<TalkManage> m(manage);
    catcher->AddComponent<eng::Button>()->AddListener([m] {
      if (m) m->PlayTalkShow();
    });
    world.EndBuild();
  }
};

}  // namespace

// With flag 0 saved beforehand, the first Step must start nothing. The catcher covers the full
// screen, so if its image became a raycast target here it would swallow the taps meant for the
// map.
TEST(Dialogue, ASeenDialogueLeavesTheMapFreeAndShowsNoBox) {
  DialogueScene s(/*seen=*/true);
  s.world.Step();
  EXPECT_FALSE(ProgressLink::MapMask()) << "the map scrolls at once";
  EXPECT_FALSE(s.box->activeSelf());
  EXPECT_FALSE(s.manage->Running());
  EXPECT_FALSE(s.manage->GetComponent<eng::Image>()->raycastTarget) << "taps reach the map";
}

// The first Step opens the dialogue with the box active but scaled to zero. Taps one to three put
// up the three lines, and the fourth finds no line left, saves the flag, unlocks the map and hides
// both box and catcher.
TEST(Dialogue, ThreeLinesTakeFourTapsAndTheLastSaves) {
  DialogueScene s(/*seen=*/false);
  EXPECT_FALSE(s.box->activeSelf()) << "the box starts hidden";
  s.world.Step();
  EXPECT_TRUE(ProgressLink::MapMask()) << "the map is locked";
  EXPECT_TRUE(s.box->activeSelf());
  EXPECT_EQ(s.box->transform().localScale(), glm::vec3(0.f)) << "nothing shows before the first tap";
  EXPECT_TRUE(s.manage->GetComponent<eng::Image>()->raycastTarget);
  for (const char* line : {"one", "two", "three"}) {
    s.Tap();
    EXPECT_EQ(s.talk->talkTextMy->text, line);
    EXPECT_FALSE(ProgressLink::TalkSeen(0));
    // This wait lets the pop finish before the size is read and before the next tap arrives.
    s.Seconds(0.3);
    EXPECT_NEAR(s.box->transform().localScale().x, 1.2f, 1e-4f) << "the box pops back to its own size";
  }
  // Counted before the closing tap, so this covers the three line taps and says nothing about a
  // sound at the end.
  EXPECT_EQ(s.UiSounds().size(), 3u);
  s.Tap();
  EXPECT_TRUE(ProgressLink::TalkSeen(0)) << "read to the end: saved as seen";
  EXPECT_FALSE(ProgressLink::MapMask());
  EXPECT_FALSE(s.manage->gameObject().activeSelf());
  EXPECT_FALSE(s.box->activeSelf());
}

// Index 0 picks chaTalk, while 1 and 2 both pick engTalk. An edit to chaTalk does not reach
// showTalk until ChangeTalk(0) copies the list again, which is why "changed" appears only at the
// end.
TEST(Dialogue, TheLinesInUseAreACopyOfEitherLanguage) {
  DialogueScene s(true);
  EXPECT_EQ(s.talk->showTalk, s.talk->chaTalk);
  s.talk->chaTalk[0] = "changed";
  EXPECT_EQ(s.talk->showTalk[0], "one") << "a copy";
  s.talk->ChangeTalk(1);
  EXPECT_EQ(s.talk->showTalk, s.talk->engTalk);
  s.talk->ChangeTalk(2);
  EXPECT_EQ(s.talk->showTalk, s.talk->engTalk);
  s.talk->ChangeTalk(0);
  EXPECT_EQ(s.talk->showTalk[0], "changed");
}

namespace {
// The speaker is given its lines and the text component but not the bubble. The tests watch the
// bubble, the text's parent, switch on and off.
struct SpeakerScene : UiScene {
  PeopleTouchTalk* speaker = nullptr;
  eng::GameObject* bubble = nullptr;
  SpeakerScene() {
    world.BeginBuild();
    eng::GameObject* who = &Element("Cat", {0.f, 0.f}, {200.f, 200.f}).gameObject();
    who->AddComponent<eng::Image>();
    bubble = &Element("Bubble", {0.f, 250.f}, {400.f, 160.f}, &who->transform()).gameObject();
    eng::Text* text = eng::CreateUIObject(world, "Words", &bubble->transform())->AddComponent<eng::Text>();
    bubble->SetActive(false);
    speaker = who->AddComponent<PeopleTouchTalk>();
    speaker->talkMain = {"line 1", "line 2"};
    speaker->showText = text;
    eng::Ref<PeopleTouchTalk> p(speaker);
    who->AddComponent<eng::Button>()->AddListener([p] {
      if (p) p->TouchTalk();
    });
    world.EndBuild();
    // The first frame is run here, so a test's first tap meets a speaker that has already started.
    world.Step();
  }
};
}  // namespace

TEST(Speaker, TwoLinesGoRoundAndTapsWhileTheBubbleShowsAreIgnored) {
  SpeakerScene s;
  for (const char* line : {"line 1", "line 2", "line 1"}) {
    s.Tap();
    EXPECT_TRUE(s.bubble->activeSelf());
    EXPECT_EQ(s.speaker->showText->text, line);
    s.Seconds(0.5);
    s.Tap();  // ignored
    EXPECT_EQ(s.speaker->showText->text, line);
    // The waits add up to 1.45 seconds plus the tap's own frames, just past the 1.4 the bubble
    // needs. Had the ignored tap restarted the bubble, it would still be showing after 0.95.
    s.Seconds(0.95);  // 0.2 in, a second's stay and 0.2 out
    EXPECT_FALSE(s.bubble->activeSelf());
    EXPECT_FALSE(s.speaker->touchBool);
  }
  EXPECT_EQ(s.UiSounds().size(), 3u) << "one chirp a line";
  // Six taps were made but three entries are expected, so an ignored tap must not log either.
  // Other log entries do not disturb the count.
  const auto log = eng::Debug::Take();
  EXPECT_EQ(std::count(log.begin(), log.end(), std::string("按下")), 3);
}

TEST(TextTable, HoldsTheFourItemTextsAndTheNewestCopyWins) {
  UiScene s;
  auto* first = s.world.CreateObject("Language")->AddComponent<LanguageChange>();
  ASSERT_EQ(first->ItemTextArr_Cn.size(), 4u);
  EXPECT_EQ(first->ItemTextArr_Cn[0], "转换甜筒：将所有蓝、绿砖，变为红、黄砖。");
  EXPECT_EQ(first->ItemTextArr_Cn[3], "增加空气：补充20%的空气含量");
  EXPECT_EQ(LanguageChange::languageInstance.get(), first);
  s.world.LoadSceneNow("NoSuchScene");
  ASSERT_TRUE(LanguageChange::languageInstance) << "kept across a scene load";
  // The instance must switch as soon as the second component is added. The older copy's removal is
  // checked only after a Step.
  auto* second = s.world.CreateObject("Language")->AddComponent<LanguageChange>();
  EXPECT_EQ(LanguageChange::languageInstance.get(), second);
  s.world.Step();
  EXPECT_FALSE(LanguageChange::languageInstance.get() != second);
  EXPECT_EQ(s.world.FindObjectOfType<LanguageChange>(true), second) << "the older copy is gone";
}
