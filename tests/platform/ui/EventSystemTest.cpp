/*
 * Plays taps, drags and key presses into a canvas and checks which UI object gets each one and
 * whether game code still sees it. Buttons count their clicks through listeners, while a probe in
 * the world polls Input in Update; comparing the two tells a press the UI caught from one that
 * fell through. Drags and keys are queued for a coming frame and act as the world steps, so the
 * steps must cover the whole gesture before a count is read.
 */
#include "UiTestKit.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/PointerListener.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"

using namespace eng;
using uitest::CanvasScene;

namespace {

// Stands in for game code that reads the pointer in Update.
struct WorldTapProbe : Component {
  // Running totals for a whole test: each query adds 0 or 1 per frame. downs and ups use the
  // answers that hide presses caught by the UI, rawDowns the one that does not.
  int downs = 0, ups = 0, rawDowns = 0, heldFrames = 0;
  void Update() override {
    downs += Input::GetMouseButtonDown(0);
    ups += Input::GetMouseButtonUp(0);
    rawDowns += Input::Current().rawButtonDown(0);
    heldFrames += Input::GetMouseButton(0);
  }
};

struct Events : CanvasScene {
  WorldTapProbe* world_ = nullptr;
  void SetUp() override {
    CanvasScene::SetUp();
    world_ = world.CreateObject("Board")->AddComponent<WorldTapProbe>();
  }
  // The listener keeps the clicks pointer, so the counter must live as long as the button can be
  // clicked.
  Button* MakeButton(const std::string& name, glm::vec2 pos, glm::vec2 size, int* clicks, Transform* parent = nullptr) {
    Image* img = Panel(name, pos, size, true, parent);
    auto* b = img->gameObject().AddComponent<Button>();
    b->AddListener([clicks] { ++*clicks; });
    return b;
  }
};

}  // namespace

TEST_F(Events, ButtonClickIsDeliveredAndTheWorldDoesNotSeeThePress) {
  int clicks = 0;
  MakeButton("Start", {0.f, 0.f}, {200.f, 100.f}, &clicks);
  Tap(Px({10.f, 10.f}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world_->downs, 0);
  EXPECT_EQ(world_->ups, 0);
  EXPECT_EQ(world_->rawDowns, 1);  // the raw answer still tells
  EXPECT_EQ(world_->heldFrames, 1);

  // A tap beside the button reaches the world and clicks nothing.
  Tap(Px({300.f, 0.f}));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(world_->downs, 1);
  EXPECT_EQ(world_->ups, 1);
}

TEST_F(Events, TopMostElementCatchesThePress) {
  int under = 0, over = 0, high = 0;
  MakeButton("Under", {0.f, 0.f}, {400.f, 400.f}, &under);
  MakeButton("Over", {50.f, 0.f}, {100.f, 100.f}, &over);  // later sibling: drawn on top
  // x = 50 lies in both buttons, as Under spans -200 to 200 and Over 0 to 100; x = -150 lies in
  // Under alone.
  Tap(Px({50.f, 0.f}));
  Tap(Px({-150.f, 0.f}));
  EXPECT_EQ(over, 1);
  EXPECT_EQ(under, 1);

  // A canvas with a higher sorting order wins, even when made later or earlier.
  GameObject* top = CreateCanvasObject(world, "Popup", 5);
  MakeButton("Popup", {0.f, 0.f}, {100.f, 100.f}, &high, &top->transform());
  canvas->GetComponent<Canvas>()->sortingOrder = 10;
  Tap(Px({50.f, 0.f}));
  EXPECT_EQ(over, 2);
  EXPECT_EQ(high, 0);
  canvas->GetComponent<Canvas>()->sortingOrder = 0;
  Tap(Px({0.f, 0.f}));
  EXPECT_EQ(high, 1);
  EXPECT_EQ(over, 2);
}

// What lies over a button decides whether the press reaches it, the world, or nothing.
TEST_F(Events, WhatCatchesAPress) {
  struct Case {
    const char* name;
    std::function<void(Events&, Button&, Transform*)> cover;  // (scene, button, case canvas)
    int clicks, worldDowns;
  };
  // 1, 0 means the button got the press, 0, 1 that it fell through to the world, 0, 0 that
  // something caught it and no click came. A button that is disabled or not interactable still
  // catches, while an image or group that no longer takes raycasts leaves the press to the world.
  const std::vector<Case> cases = {
      {"image that lets taps through",
       [](Events& s, Button&, Transform* c) { s.Panel("Glass", {0.f, 0.f}, {300.f, 300.f}, false, c); }, 1, 0},
      {"label over the button",
       [](Events& s, Button& b, Transform*) {
         auto& label = s.Element("Label", {0.f, 0.f}, {200.f, 100.f}, &b.transform());
         label.gameObject().AddComponent<Text>()->text = "开始";
       },
       1, 0},
      {"catching image with no handler, child of the button",
       [](Events& s, Button& b, Transform*) { s.Panel("Icon", {0.f, 0.f}, {50.f, 50.f}, true, &b.transform()); }, 1,
       0},
      {"catching image with no handler on top",
       [](Events& s, Button&, Transform* c) { s.Panel("Mask", {0.f, 0.f}, {300.f, 300.f}, true, c); }, 0, 0},
      {"inactive catching image on top",
       [](Events& s, Button&, Transform* c) {
         s.Panel("Mask", {0.f, 0.f}, {300.f, 300.f}, true, c)->gameObject().SetActive(false);
       },
       1, 0},
      {"button's object inactive", [](Events&, Button& b, Transform*) { b.gameObject().SetActive(false); }, 0, 1},
      {"button not interactable", [](Events&, Button& b, Transform*) { b.interactable = false; }, 0, 0},
      {"button component disabled", [](Events&, Button& b, Transform*) { b.SetEnabled(false); }, 0, 0},
      {"image stops catching taps",
       [](Events&, Button& b, Transform*) { b.GetComponent<Image>()->raycastTarget = false; }, 0, 1},
      {"group that lets taps through",
       [](Events&, Button& b, Transform*) { b.gameObject().AddComponent<CanvasGroup>()->blocksRaycasts = false; }, 0,
       1},
      {"group not interactable",
       [](Events&, Button& b, Transform*) { b.gameObject().AddComponent<CanvasGroup>()->interactable = false; }, 0,
       0},
  };
  canvas->SetActive(false);
  for (const auto& k : cases) {
    SCOPED_TRACE(k.name);
    GameObject* c = CreateCanvasObject(world, "Case");
    int clicks = 0;
    Button* b = MakeButton("Btn", {0.f, 0.f}, {200.f, 100.f}, &clicks, &c->transform());
    k.cover(*this, *b, &c->transform());
    // The probe lasts through the loop, so its count is reset here; clicks is new on each pass.
    world_->downs = 0;
    Tap(Px({0.f, 0.f}));
    EXPECT_EQ(clicks, k.clicks);
    EXPECT_EQ(world_->downs, k.worldDowns);
    // The button's listener points at this pass's clicks, so the canvas goes before that variable
    // does.
    world.Destroy(c);
    world.Step();
  }
}

TEST_F(Events, ReleaseGoesToThePressedObjectAndClicksOnlyOverIt) {
  int clicks = 0;
  Button* b = MakeButton("Hold", {0.f, 0.f}, {200.f, 200.f}, &clicks);
  std::vector<std::string> seen;
  auto& l = PointerListener::Get(b->gameObject());
  l.onDown = [&](GameObject* g) { seen.push_back("down " + g->name); };
  l.onUp = [&](GameObject* g) { seen.push_back("up " + g->name); };
  EXPECT_EQ(&PointerListener::Get(b->gameObject()), &l);  // one listener per object

  const int64_t f = world.clock.frameCount + 1;
  // The button spans -100 to 100, so x = 400 is well off it. The press falls on the next frame,
  // which the single Step plays; the three frames after it bring the release.
  input().InjectDrag(Px({0.f, 0.f}), Px({400.f, 0.f}), f, 3);  // released off the button
  world.Step();
  EXPECT_TRUE(b->pressed());
  EXPECT_EQ(b->GetComponent<Image>()->drawColor(), b->pressedTint);
  world.StepFrames(3);
  EXPECT_FALSE(b->pressed());
  EXPECT_EQ(b->GetComponent<Image>()->drawColor(), glm::vec4(1.f));
  EXPECT_EQ(seen, (std::vector<std::string>{"down Hold", "up Hold"}));
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(world_->downs, 0);
  EXPECT_EQ(world_->ups, 0);  // the release of a caught press is hidden too
  EXPECT_EQ(world_->heldFrames, 3);  // holding is never hidden
}

TEST_F(Events, ClickHandlerMayDestroyTheButton) {
  int clicks = 0;
  Button* b = MakeButton("Close", {0.f, 0.f}, {100.f, 100.f}, &clicks);
  b->AddListener([this, b] { world.Destroy(&b->gameObject()); });
  // Runs after the listener that destroys the button, and still has to add its 10: 1 + 10 = 11. So
  // Destroy must not free the button or its listeners while the click is being handed out.
  b->AddListener([&clicks] { clicks += 10; });
  Tap(Px({0.f, 0.f}));
  EXPECT_EQ(clicks, 11);
  EXPECT_EQ(world.Find("Close"), nullptr);
  Tap(Px({0.f, 0.f}));  // nothing left to press
  EXPECT_EQ(world_->downs, 1);
}

TEST_F(Events, RotatedElementIsHitInsideItsShapeOnly) {
  int clicks = 0;
  Button* b = MakeButton("Diamond", {0.f, 0.f}, {100.f, 100.f}, &clicks);
  b->transform().SetLocalEulerAngles({0.f, 0.f, 45.f});
  // Turned by 45 degrees, the square reaches 50 * 1.414 = 70.7 along each axis and holds the
  // points whose |x| + |y| is within that. Here 45 + 45 = 90 is outside; 0 + 65 is inside, though
  // the upright square ends at 50.
  Tap(Px({45.f, 45.f}));  // inside the square's bounds, outside the diamond
  EXPECT_EQ(clicks, 0);
  Tap(Px({0.f, 65.f}));  // in a tip the upright square would not reach
  EXPECT_EQ(clicks, 1);
  auto& es = world.system<EventSystem>();
  EXPECT_EQ(es.Raycast(Px({0.f, 65.f})), b->GetComponent<Graphic>());
  EXPECT_EQ(es.Raycast(Px({45.f, 45.f})), nullptr);
}

TEST_F(Events, ToggleSwapsItsSpriteOnClick) {
  Image* img = Panel("Music", {0.f, 0.f}, {100.f, 100.f});
  img->sprite = {"ui_buttons", "music_on"};
  auto* t = img->gameObject().AddComponent<Toggle>();
  t->offSprite = {"ui_buttons", "music_off"};
  std::vector<bool> told;
  t->onValueChanged.push_back([&](bool on) { told.push_back(on); });
  EXPECT_TRUE(t->isOn());
  Tap(Px({0.f, 0.f}));
  EXPECT_FALSE(t->isOn());
  EXPECT_EQ(img->sprite.variant, "music_off");
  t->Swap();
  // Only the off sprite was handed over, so the on sprite has to come from what the image showed
  // before.
  EXPECT_EQ(img->sprite.variant, "music_on");
  t->SetOn(true);  // no change: nobody is told
  EXPECT_EQ(told, (std::vector<bool>{false, true}));
}

TEST_F(Events, GroupAlphaAndTintMultiplyTheColour) {
  auto& panel = Element("Panel", {0.f, 0.f}, {400.f, 400.f});
  panel.gameObject().AddComponent<CanvasGroup>()->alpha = 0.5f;
  Image* img = Panel("Icon", {0.f, 0.f}, {10.f, 10.f}, true, &panel);
  img->SetColor({1.f, 0.5f, 1.f, 0.8f});
  img->tint = {0.5f, 1.f, 1.f, 1.f};
  // Colour times tint gives 0.5, 0.5, 1, 0.8; the parent group's 0.5 then halves alpha alone, to
  // 0.4.
  EXPECT_EQ(img->drawColor(), glm::vec4(0.5f, 0.5f, 1.f, 0.4f));
}

// A drag that begins on a button of a scrolled map, with the button moving
// along under the finger, is no click when the button limits the travel; a
// short wobble still is.
TEST_F(Events, AButtonThatLimitsTravelIsNotClickedByADrag) {
  int clicks = 0, free = 0;
  Button* level = MakeButton("Level", {0.f, 0.f}, {400.f, 400.f}, &clicks);
  level->clickTravel = 30.f;
  MakeButton("Other", {0.f, 600.f}, {400.f, 400.f}, &free)->clickTravel = -1.f;
  struct Case {
    glm::vec2 from, to;
    int expected;
  };
  // All three drags end over the button, which spans -200 to 200, so only travel decides: 150 and
  // 100 exceed the limit of 30, while 20, 10 is about 22.4 long and stays a click.
  const Case cases[] = {{{0.f, 0.f}, {0.f, 150.f}, 0}, {{0.f, 0.f}, {20.f, 10.f}, 1}, {{0.f, 0.f}, {-100.f, 0.f}, 0}};
  for (const Case& c : cases) {
    const int before = clicks;
    world.system<Input>().InjectDrag(Px(c.from), Px(c.to), world.clock.frameCount + 1, 6);
    // Nine frames outlast the 6-frame drag, so the release is in before the count is read.
    world.StepFrames(9);
    EXPECT_EQ(clicks - before, c.expected) << c.to.x << "," << c.to.y;
  }
  // Stays inside Other, y 400 to 800, and travels 150; its clickTravel of -1 sets no limit, so it
  // clicks.
  world.system<Input>().InjectDrag(Px({0.f, 500.f}), Px({0.f, 650.f}), world.clock.frameCount + 1, 6);
  world.StepFrames(9);
  EXPECT_EQ(free, 1) << "without a limit a release over the button clicks";
}

// A button's keys click it while it is shown and interactable, once per press.
TEST_F(Events, AButtonsKeysClickItWhileItIsShown) {
  int clicks = 0;
  Button* b = MakeButton("Start", {0.f, 0.f}, {200.f, 100.f}, &clicks);
  b->keys = {Key::Space, Key::Enter};
  auto press = [&](Key k) {
    world.system<Input>().InjectKeyPress(k, world.clock.frameCount + 1);
    world.StepFrames(3);
  };
  press(Key::Space);
  EXPECT_EQ(clicks, 1);
  press(Key::Enter);
  EXPECT_EQ(clicks, 2);
  press(Key::Left);
  EXPECT_EQ(clicks, 2) << "not one of its keys";
  b->interactable = false;
  press(Key::Space);
  EXPECT_EQ(clicks, 2);
  // Interactable again before hiding, so only the hidden object can stop the last press.
  b->interactable = true;
  b->gameObject().SetActive(false);
  press(Key::Space);
  EXPECT_EQ(clicks, 2) << "hidden";
}
