// The game scene as built for play: the start mask, the cameras, a tap that
// drills, and the revival window's button, all through real presses.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "battle/HudMirror.hpp"
#include "battle/SpikeWarning.hpp"
#include "boss/DragonMove.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "battle/UIDragon.hpp"
#include "board/CubeBase.hpp"
#include "board/EffectTool.hpp"
#include "core/MainParameter.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "player/CameraFollor.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/ProgressLink.hpp"
#include "scenes/Scenes.hpp"
#include "tutorial/TeacherImageManage.hpp"
#include "presentation/ButtonAniEffect.hpp"
#include "platform/backend/headless/PauseControl.hpp"
#include "platform/ui/Button.hpp"

namespace {

class GameScene : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!eng::World::HasScene("Game")) RegisterAllScenes();
    eng::Debug::SetEcho(false);
    // A retry of the first level: its tutorial was read, the start mask stands alone.
    ProgressLink::NoteTutorialShown(0);
    ASSERT_TRUE(world.LoadSceneNow("Game"));
    world.StepSeconds(1.5);  // the character drops onto the start rows
    ASSERT_EQ(world.Find("Tutorial"), nullptr);
  }
  void TearDown() override { ProgressLink::Reset(); }
  eng::World world{1};
  PlayerMove& player() { return *PlayerMove::playMoveInstance; }
  MainParameter& hub() { return *MainParameter::parameterInstance; }
  eng::GameObject* StartMask() { return UIDragon::uiDragonInstance->mask_Star.get(); }
  eng::GameObject* ReplayWindow() { return UIDragon::uiDragonInstance->ui_ReplayWindow.get(); }
  eng::Camera& mainCamera() { return *eng::Camera::main(world); }
  // A press at a screen point (pixels, origin bottom-left), then a few frames.
  void Press(glm::vec2 screen) {
    world.system<eng::Input>().InjectPress(screen, world.clock.frameCount + 1);
    world.StepFrames(3);
  }
  void PressWorld(glm::vec2 p) {
    glm::vec3 s = mainCamera().WorldToScreenPoint({p.x, p.y, 0.f});
    Press({s.x, s.y});
  }
  void PressUI(eng::GameObject* o) {
    ASSERT_NE(o, nullptr);
    Press(o->transformAs<eng::RectTransform>().ScreenRect().center());
  }
  CubeBase* Below() {
    glm::vec3 p = player().transform().position();
    return EffectTool::RayDir({p.x, p.y}, {0.f, -1.f}, 1.f);
  }
};

// The mask covers the screen: the press that starts the run lands on it and
// does not also drill the cube beneath; the next press does.
TEST_F(GameScene, TheStartMaskStartsTheRunAndKeepsItsPressFromTheBoard) {
  ASSERT_NE(StartMask(), nullptr);
  EXPECT_TRUE(StartMask()->activeInHierarchy());
  EXPECT_FALSE(hub().gameStateOpen);
  CubeBase* floor = Below();
  ASSERT_NE(floor, nullptr);
  const glm::vec3 cube = floor->transform().position();
  PressWorld({cube.x, cube.y + 0.5f});
  EXPECT_TRUE(hub().gameStateOpen);
  EXPECT_FALSE(StartMask()->activeInHierarchy());
  // Leaves time for a drill to show, had the press reached the board; checking at once could pass
  // too early.
  world.StepSeconds(0.5);
  EXPECT_EQ(Below(), floor) << "the starting press drilled nothing";

  // The same point as before. The only difference is that the mask is gone, so this press reaches
  // the cube.
  PressWorld({cube.x, cube.y + 0.5f});
  world.StepSeconds(1.0);
  EXPECT_LT(player().transform().position().y, cube.y + 0.5f) << "drilled, and the character dropped";
}

// The spike row is never hidden behind the HUD: far away a warning at the
// board's top edge gives its distance; near, a copy of the row is drawn over
// the counters where the row really is.
TEST_F(GameScene, TheSpikesShowAsAWarningWhileFarAndOverTheCountersWhenNear) {
  eng::GameObject* row = UIDragon::uiDragonInstance->stabParentObj.get();
  ASSERT_NE(row, nullptr);
  SpikeWarning* view = world.FindObjectOfType<SpikeWarning>();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->copyRow && view->warning);
  eng::GameObject* copy = &view->copyRow->gameObject();
  eng::GameObject* warning = &view->warning->gameObject();
  const float feet = player().transform().position().y;
  hub().gameStateOpen = true;  // the warning is the running fight's
  const struct {
    float rows;
    const char* words;  // the warning's, or none when the copy shows
  } cases[] = {{10.f, "尖刺 10 层"}, {8.f, "尖刺 8 层"}, {7.6f, "尖刺 8 层"}, {6.f, nullptr}, {4.f, nullptr}, {2.f, nullptr}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rows);
    row->transform().SetPosition({0.f, feet + c.rows, 0.f});
    world.StepFrames(1);
    EXPECT_EQ(warning->activeSelf(), c.words != nullptr);
    EXPECT_EQ(copy->activeSelf(), c.words == nullptr);
    if (c.words) {
      EXPECT_EQ(view->warningText->text, c.words);
    } else {
      // Over the row's own picture: the same bottom edge and width on the screen.
      eng::GameObject* picture = row->FindChild("Row");
      ASSERT_NE(picture, nullptr);
      auto* sr = picture->GetComponent<eng::SpriteRenderer>();
      const glm::vec3 p = picture->transform().position();
      const glm::vec3 lo = mainCamera().WorldToScreenPoint({p.x - sr->size.x * 0.5f, p.y + sr->offset.y - sr->size.y * 0.5f, 0.f});
      const glm::vec3 hi = mainCamera().WorldToScreenPoint({p.x + sr->size.x * 0.5f, p.y, 0.f});
      const auto rect = copy->transformAs<eng::RectTransform>().ScreenRect();
      EXPECT_NEAR(rect.min.y, lo.y, 2.f) << "the copy's bottom edge where the row's is";
      EXPECT_NEAR(rect.size.x, hi.x - lo.x, 2.f) << "as wide as the row";
    }
  }
}

// A falling stone is drawn over the HUD the whole way down: a copy where the
// board's camera shows it, at its size, gone when the stone goes.
TEST_F(GameScene, FallingStonesAreCopiedOverTheHudWhereTheyAre) {
  PressUI(StartMask());
  ASSERT_NE(DragonMove::dragon_MoveInstance.get(), nullptr);
  DragonMove::dragon_MoveInstance->StoneDownSkill();
  eng::Transform* layer = HudMirror::layer.get();
  ASSERT_NE(layer, nullptr);
  // Every shown copied sprite of the scene.
  auto shownSources = [this] {
    std::vector<eng::SpriteRenderer*> out;
    std::function<void(eng::Transform&)> walk = [&](eng::Transform& t) {
      if (auto* m = t.gameObject().GetComponent<HudMirror>())
        if (m->source && m->source->isActiveAndEnabled()) out.push_back(m->source.get());
      for (eng::Transform* c : t.children()) walk(*c);
    };
    for (eng::GameObject* r : world.roots()) walk(r->transform());
    return out;
  };
  int seen = 0;
  for (int frame = 0; frame < 240; ++frame) {
    world.StepFrames(1);
    for (eng::SpriteRenderer* s : shownSources()) {
      if (s->gameObject().name != "FallingStone") continue;
      const glm::vec3 at = mainCamera().WorldToScreenPoint(s->transform().TransformPoint({s->offset.x, s->offset.y, 0.f}));
      bool matched = false;
      for (eng::Transform* c : layer->children()) {
        if (!c->gameObject().activeSelf()) continue;
        const glm::vec2 centre = c->gameObject().transformAs<eng::RectTransform>().ScreenRect().center();
        matched = matched || glm::distance(centre, glm::vec2(at)) < 2.f;
      }
      EXPECT_TRUE(matched) << "a copy over the stone at frame " << frame;
      ++seen;
    }
  }
  EXPECT_GT(seen, 0) << "stones fell";
  int shown = 0;
  for (eng::Transform* c : layer->children()) shown += c->gameObject().activeSelf();
  EXPECT_EQ(size_t(shown), shownSources().size()) << "a copy only while its sprite is shown";
}

// Before the first cube each colour counter already shows its colour, and its
// count sits inside its frame.
TEST_F(GameScene, EmptyColourCountersShowTheirColourAndTheirCountInsideTheFrame) {
  UIDragon& ui = *UIDragon::uiDragonInstance;
  for (size_t c = 0; c < 4; ++c) {
    SCOPED_TRACE(c);
    eng::Image* cube = ui.colorIconArr[c].get();
    eng::Text* count = ui.colorTextArr[c].get();
    ASSERT_TRUE(cube && count);
    EXPECT_EQ(cube->fillAmount(), 0.f) << "empty";
    eng::GameObject& slot = cube->transform().parent()->gameObject();
    bool colourShown = false;
    for (eng::Transform* k : slot.transform().children())
      if (auto* im = k->gameObject().GetComponent<eng::Image>(); im && im != cube && im->sprite == cube->sprite)
        colourShown = colourShown || (im->isActiveAndEnabled() && im->drawColor().a > 0.2f);
    EXPECT_TRUE(colourShown) << "a faint cube of its colour";
    const eng::UIRect frame = slot.transformAs<eng::RectTransform>().ScreenRect();
    const eng::UIRect words = count->gameObject().transformAs<eng::RectTransform>().ScreenRect();
    EXPECT_GE(words.min.y, frame.min.y);
    EXPECT_LE(words.max().y, frame.max().y);
    EXPECT_GE(words.min.x, frame.min.x);
    EXPECT_LE(words.max().x, frame.max().x);
  }
}

TEST_F(GameScene, TheCameraFollowsTheCharacterDownAndKeepsItsFrame) {
  auto* follow = mainCamera().gameObject().GetComponent<CameraFollor>();
  ASSERT_NE(follow, nullptr);
  // Read from the camera's own frame, so the test does not depend on how the framing is computed.
  const float offset = follow->frame().centreAboveFeet;
  PressUI(StartMask());
  const float startY = player().transform().position().y;
  EXPECT_NEAR(mainCamera().transform().position().y, startY + offset, 0.05f);
  for (int i = 0; i < 3; ++i) {
    world.system<eng::Input>().InjectKeyPress(eng::Key::Down, world.clock.frameCount + 1);
    // Each drop has to finish before the next key, or the character would still be falling when it
    // arrives.
    world.StepSeconds(1.5);
  }
  const float y = player().transform().position().y;
  EXPECT_LE(y, startY - 2.f) << "three drills down";
  EXPECT_NEAR(mainCamera().transform().position().y, y + offset, 0.05f);
  EXPECT_EQ(mainCamera().transform().position().x, 0.f);
  // The readout counts the rows gone down.
  eng::GameObject* depth = world.Find("Rows");
  ASSERT_NE(depth, nullptr);
  // One row is one unit of height, rounded to the nearest. A fall from 5.0 to 2.02 is 2.98 and
  // must read as 3; cutting off the fraction would give 2.
  EXPECT_EQ(depth->GetComponent<eng::Text>()->text, "深度 " + std::to_string(int(std::lround(startY - y))) + " 层");
}

TEST_F(GameScene, SpaceOrEnterStartsTheRunToo) {
  for (eng::Key k : {eng::Key::Space, eng::Key::Enter}) {
    SCOPED_TRACE(std::string(eng::KeyName(k)));
    // The first key has already started the run, so mask and state are put back for the second key
    // to have something to start.
    StartMask()->SetActive(true);
    hub().gameStateOpen = false;
    world.system<eng::Input>().InjectKeyPress(k, world.clock.frameCount + 1);
    world.StepFrames(2);
    EXPECT_TRUE(hub().gameStateOpen);
    EXPECT_FALSE(StartMask()->activeInHierarchy());
  }
}

TEST_F(GameScene, TheRevivalButtonRevivesAndShowsTheStartMaskAgain) {
  PressUI(StartMask());
  player().CharactorDie();
  world.StepFrames(2);
  eng::GameObject* window = ReplayWindow();
  ASSERT_NE(window, nullptr);
  ASSERT_TRUE(window->activeInHierarchy());
  PressUI(window->FindChild("Card/revive"));
  world.StepSeconds(0.1);  // the button's click follows its press
  EXPECT_FALSE(window->activeInHierarchy());
  EXPECT_TRUE(StartMask()->activeInHierarchy());
  ASSERT_NE(player().remindReLife.get(), nullptr);
  EXPECT_TRUE(player().remindReLife->activeInHierarchy()) << "no advert: the free revival's notice";
  EXPECT_FALSE(hub().gameStateOpen) << "until the mask is tapped";
  PressUI(StartMask());
  EXPECT_TRUE(hub().gameStateOpen);
}

}  // namespace

// The help pages opened from the pause panel while the level's own pages are
// read: when they close, the start mask takes the start tap again.
TEST(GameSceneFirstRun, HelpOpenedOverTheLevelsPagesLeavesAWorkingStartTap) {
  if (!eng::World::HasScene("Game")) RegisterAllScenes();
  eng::Debug::SetEcho(false);
  ProgressLink::Reset();
  eng::World world{1};
  ASSERT_TRUE(world.LoadSceneNow("Game"));
  world.StepSeconds(1.5);
  auto click = [&world](const char* name) {
    eng::GameObject* o = world.Find(name);
    ASSERT_NE(o, nullptr) << name;
    if (auto* animated = o->GetComponent<ButtonAniEffect>())
      animated->Press();  // its click follows the squash
    else
      o->GetComponent<eng::Button>()->Click();
    world.StepFrames(3);
  };
  click("start");
  auto* teach = world.FindObjectOfType<TeacherImageManage>();
  ASSERT_NE(teach, nullptr);
  EXPECT_EQ(teach->nowImage, 1) << "the start tap showed the first page";
  world.system<eng::PauseControl>().Toggle();
  world.StepFrames(3);
  click("help");
  world.StepFrames(60);  // the button's press plays before the help opens
  ASSERT_EQ(teach->openSet, 1) << "the help set";
  for (int i = 0; i < 20 && world.Find("Tutorial"); ++i) click("TutorialTap");
  ASSERT_EQ(world.Find("Tutorial"), nullptr) << "the help pages read to their end";
  eng::GameObject* mask = UIDragon::uiDragonInstance->mask_Star.get();
  ASSERT_TRUE(mask && mask->activeInHierarchy());
  EXPECT_NE(mask->FindChild("Tap"), nullptr);
  EXPECT_TRUE(mask->FindChild("Tap")->activeSelf()) << "\"点击开始\" shows again";
  EXPECT_TRUE(mask->GetComponent<eng::Button>()->enabled());
  click("start");
  EXPECT_TRUE(MainParameter::parameterInstance->gameStateOpen);
  ProgressLink::Reset();
}
