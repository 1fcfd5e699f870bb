// The game screen on windows of every shape: the framing of the board, the
// boss band, the backdrop at the sides of a wide window, taps landing on the
// cube drawn under them, and all of it after the window changes shape.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "board/CubeBase.hpp"
#include "board/EffectTool.hpp"
#include "core/MainParameter.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/DrawList.hpp"
#include "platform/scene/Debug.hpp"
#include "platform/ui/RectTransform.hpp"
#include "player/CameraFollor.hpp"
#include "player/PlayerMove.hpp"
#include "presentation/ProgressLink.hpp"
#include "tutorial/TeacherImageManage.hpp"
#include "progress/UIScriptLevel.hpp"
#include "scenes/Scenes.hpp"

namespace {

struct Shape {
  int w, h;
  std::string name() const { return std::to_string(w) + "x" + std::to_string(h); }
};
// Portrait phones, the reference, a square and two landscape desktops.
const Shape kShapes[] = {{540, 960}, {720, 1280}, {1080, 2340}, {1280, 720}, {1920, 1080}, {800, 800}};

class ScreenShape : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!eng::World::HasScene("Game")) RegisterAllScenes();
    eng::Debug::SetEcho(false);
  }
  void TearDown() override {
    eng::Screen::SetSize(1080, 1920);
    ProgressLink::Reset();
  }

  // The game scene on a window of this shape, the character at rest on the start rows.
  std::unique_ptr<eng::World> Game(Shape s) {
    eng::Screen::SetSize(s.w, s.h);
    auto w = std::make_unique<eng::World>(1);
    // A retry of the first level: its tutorial was read, the start mask stands alone.
    ProgressLink::NoteTutorialShown(0);
    EXPECT_TRUE(w->LoadSceneNow("Game"));
    w->StepSeconds(1.5);
    EXPECT_EQ(w->Find("Tutorial"), nullptr);
    return w;
  }
  static PlayerMove& Player() { return *PlayerMove::playMoveInstance; }
  static eng::Camera& Main(eng::World& w) { return *eng::Camera::main(w); }
  static float Feet() { return Player().transform().position().y; }

  // A press at a window pixel (top-left origin), as the window's input feed makes it.
  static void PressWindow(eng::World& w, glm::vec2 window) {
    w.system<eng::Input>().InjectPress(eng::Screen::FromTopLeft(window), w.clock.frameCount + 1);
    w.StepFrames(3);
  }
  // Where the world point is drawn, in window pixels (top-left origin).
  static glm::vec2 DrawnAt(eng::World& w, glm::vec2 p) {
    glm::vec3 s = Main(w).WorldToScreenPoint({p.x, p.y, 0.f});
    return eng::Screen::ToTopLeft({s.x, s.y});
  }
  // The drawn cube picture whose middle is nearest the window pixel, and how far.
  static float NearestDrawnCube(eng::World& w, glm::vec2 window) {
    eng::DrawList list;
    eng::DrawList::Build(w, eng::Screen::windowSize(), list);
    float best = 1e9f;
    for (const auto& it : list.items)
      if (!it.groupKey.empty()) {
        glm::vec2 mid{(it.groupRect.x + it.groupRect.z) * 0.5f, (it.groupRect.y + it.groupRect.w) * 0.5f};
        best = std::min(best, glm::distance(mid, window));
      }
    return best;
  }
  static void Start(eng::World& w) {
    PressWindow(w, eng::Screen::ToTopLeft(eng::Screen::size() * 0.5f));
    ASSERT_TRUE(MainParameter::parameterInstance->gameStateOpen);
  }
  // The board area's view in world units: bottom, top, half the width.
  struct View {
    float bottom, top, halfWidth;
  };
  static View ViewOf(eng::World& w) {
    eng::Camera& c = Main(w);
    const glm::vec3 p = c.transform().position();
    return {p.y - c.orthographicSize, p.y + c.orthographicSize, c.halfExtents().x};
  }

  // Everything the framing promises, on the screen as it is now.
  static void ExpectFramed(eng::World& w) {
    const View v = ViewOf(w);
    const float feet = Feet();
    EXPECT_GE(feet - v.bottom, 6.f) << "at least six rows in view below the character";
    EXPECT_LE(feet - v.bottom, 7.f) << "nothing below the column's last made row";
    EXPECT_LE(v.top - feet, 6.5f) << "nothing above where the pool takes cubes back, with room for the follow's lag";
    EXPECT_GE(v.halfWidth, 3.5f) << "all seven columns in view";
    EXPECT_GE(7.f / (2.f * v.halfWidth), 0.75f) << "the column fills three quarters of the width";

    // The play area: the window itself, or a 9 : 16 one at full height in the middle of a wider window.
    const glm::ivec2 win = eng::Screen::windowSize(), org = eng::Screen::playOrigin();
    const int W = eng::Screen::width(), H = eng::Screen::height();
    EXPECT_LE(float(W) / float(H), 9.f / 16.f + 1.f / float(H));
    EXPECT_EQ(org.y, 0);
    EXPECT_LE(std::abs(org.x * 2 + W - win.x), 1) << "centred";
    if (win.x * 16 <= win.y * 9) {
      EXPECT_EQ(W, win.x);
    }
    if (win.x * 16 >= win.y * 9) {
      EXPECT_EQ(H, win.y);
    }

    // The boss band: the top 620 canvas units; the board area right below it, down to the bottom.
    const auto* follow = Main(w).gameObject().GetComponent<CameraFollor>();
    ASSERT_NE(follow, nullptr);
    ASSERT_NE(follow->cameraMonster.get(), nullptr);
    const glm::vec4 boss = follow->cameraMonster->pixelRect(), board = Main(w).pixelRect();
    const float band = 620.f * float(W) / 1080.f;
    EXPECT_NEAR(boss.y + boss.w, float(H), 0.5f);
    EXPECT_NEAR(boss.w, band, 0.5f);
    EXPECT_NEAR(board.y, 0.f, 0.5f);
    EXPECT_NEAR(board.y + board.w, boss.y, 0.5f);
    EXPECT_NEAR(board.z, float(W), 0.5f);
    // The boss is drawn at the board's zoom.
    EXPECT_NEAR(boss.w / (2.f * follow->cameraMonster->orthographicSize), board.w / (2.f * Main(w).orthographicSize),
                0.01f);
  }
};

TEST_F(ScreenShape, TheBoardIsFramedAlikeOnEveryWindowShape) {
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name());
    auto w = Game(s);
    ExpectFramed(*w);
  }
}

// On the reference shape the framing is exactly the scene's: 6.4 rows below
// the feet and 3.8 above, and a tall phone shows more below.
TEST_F(ScreenShape, ATallerWindowShowsMoreBelow) {
  auto ref = Game({540, 960});
  const View r = ViewOf(*ref);
  EXPECT_NEAR(Feet() - r.bottom, 6.38f, 0.02f);
  EXPECT_NEAR(r.top - Feet(), 3.78f, 0.02f);
  ref.reset();
  auto tall = Game({1080, 2340});
  const View t = ViewOf(*tall);
  EXPECT_GT(Feet() - t.bottom, 6.8f);
}

// A tap at a window pixel lands on the cube drawn there, on every shape,
// and after the window changed from wide to portrait and back.
TEST_F(ScreenShape, TapsLandOnTheCubeDrawnUnderThem) {
  auto check = [](eng::World& w) {
    CubeBase* below = EffectTool::RayDir(Player().pos2(), {0.f, -1.f}, 1.f);
    ASSERT_NE(below, nullptr);
    const glm::vec2 centre = below->pos2() + glm::vec2(0.f, 0.5f);
    const glm::vec2 at = DrawnAt(w, centre);
    EXPECT_LT(NearestDrawnCube(w, at), 1.5f) << "a cube is drawn at that pixel";
    const float before = Feet();
    PressWindow(w, at);
    w.StepSeconds(1.0);
    EXPECT_FALSE(below->gameObject().activeSelf()) << "the cube under the tap was drilled";
    EXPECT_LT(Feet(), before - 0.5f) << "and the character dropped into its place";
  };
  for (const Shape& s : kShapes) {
    SCOPED_TRACE(s.name());
    auto w = Game(s);
    Start(*w);
    check(*w);
  }
  SCOPED_TRACE("resized");
  auto w = Game({1280, 720});
  Start(*w);
  for (Shape s : {Shape{540, 960}, Shape{1920, 1080}, Shape{800, 800}, Shape{1080, 2340}}) {
    SCOPED_TRACE("to " + s.name());
    eng::Screen::SetSize(s.w, s.h);
    w->StepSeconds(1.0);  // the camera settles on the new frame
    ExpectFramed(*w);
    check(*w);
  }
}

// A press beside the play area of a wide window is on the backdrop: it
// neither starts the run nor reaches the board.
TEST_F(ScreenShape, APressOnTheBackdropDoesNothing) {
  auto w = Game({1920, 1080});
  const glm::vec2 side{float(eng::Screen::playOrigin().x) * 0.5f, 700.f};
  PressWindow(*w, side);
  EXPECT_FALSE(MainParameter::parameterInstance->gameStateOpen);
  Start(*w);
  const glm::vec3 before = Player().transform().position();
  const int routes = int(Player().targetList.size());
  PressWindow(*w, side);
  w->StepSeconds(1.0);
  EXPECT_EQ(Player().transform().position(), before);
  EXPECT_EQ(int(Player().targetList.size()), routes);
}

// Every scene fills a wide window: the backdrop camera clears the whole
// window in a colour and draws art at its sides; nothing is left black.
TEST_F(ScreenShape, EverySceneDrawsABackdropAtTheSidesOfAWideWindow) {
  for (const std::string& name : eng::World::SceneNames()) {
    SCOPED_TRACE(name);
    eng::Screen::SetSize(1280, 720);
    eng::World w(1);
    ASSERT_TRUE(w.LoadSceneNow(name));
    w.StepFrames(30);
    eng::DrawList list;
    eng::DrawList::Build(w, {1280, 720}, list);
    ASSERT_FALSE(list.items.empty());
    const auto& first = list.items.front();
    EXPECT_EQ(first.kind, eng::DrawItem::Kind::Clear);
    EXPECT_EQ(first.clip, (eng::PixelRect{0, 0, 1280, 720}));
    const float side = float(eng::Screen::playOrigin().x);
    ASSERT_GT(side, 100.f);
    bool leftArt = false, rightArt = false;
    for (const auto& it : list.items) {
      if (it.kind != eng::DrawItem::Kind::Triangles || it.sprite.empty()) continue;
      leftArt = leftArt || (it.bounds.x < side - 1.f && it.bounds.w > 0.f);
      rightArt = rightArt || (it.bounds.z > 1280.f - side + 1.f && it.bounds.w > 0.f);
    }
    EXPECT_TRUE(leftArt && rightArt) << "art drawn on both sides of the play area";
  }
}

// Every dimming over a wide window darkens the whole window, its sides too:
// the start mask, the pause panel, the revival window, the map's dialogs, the
// shop's confirmation and the picture tutorial.
TEST_F(ScreenShape, EveryDimmingCoversTheWholeWindow) {
  struct Case {
    const char* scene;
    const char* what;
    std::function<void(eng::World&)> show;  // opens the dimming
    float alpha;                            // the dimming's own opacity
  };
  // Shows a hidden child of a canvas.
  auto open = [](const char* canvas, const char* name) {
    return [canvas, name](eng::World& w) {
      eng::GameObject* o = w.Find(canvas) ? w.Find(canvas)->FindChild(name) : nullptr;
      ASSERT_NE(o, nullptr) << name;
      o->SetActive(true);
    };
  };
  const std::vector<Case> cases = {
      {"Game", "the start mask", [](eng::World&) {}, 0.45f},
      {"Game", "the picture tutorial of the first level",
       [](eng::World& w) {
         // The level's pages wait behind the start mask until its tap.
         eng::GameObject* t = w.Find("Tutorial");
         TeacherImageManage* m = t ? t->GetComponentInChildren<TeacherImageManage>(true) : nullptr;
         ASSERT_NE(m, nullptr);
         m->StartTap();
       },
       0.72f},
      {"Game", "the pause panel", open("PauseCanvas", "PausePanel"), 0.55f},
      {"Game", "the revival window", open("HudOverlay", "ReplayWindow"), 0.55f},
      {"Map", "a level's dialog", [](eng::World& w) { UIScriptLevel::uiLevelInstance->OpenLevel(0); }, 0.55f},
      {"Shop", "the confirmation", open("ShopCanvas", "BuyWindow"), 0.55f},
  };
  for (Shape shape : {Shape{1280, 720}, Shape{2560, 1080}, Shape{800, 800}})
    for (const Case& c : cases) {
      SCOPED_TRACE(shape.name() + " " + c.what);
      eng::Screen::SetSize(shape.w, shape.h);
      eng::World w(1);
      ASSERT_TRUE(w.LoadSceneNow(c.scene));
      w.StepFrames(30);
      c.show(w);
      w.StepFrames(2);
      eng::DrawList list;
      eng::DrawList::Build(w, {shape.w, shape.h}, list);
      bool whole = false;
      for (const auto& it : list.items)
        whole = whole || (it.source == eng::DrawItem::Source::Image && it.sprite.empty() && it.bounds.x <= 0.5f &&
                          it.bounds.z >= float(shape.w) - 0.5f && it.bounds.y <= 0.5f &&
                          it.bounds.w >= float(shape.h) - 0.5f && it.clip == eng::PixelRect{0, 0, shape.w, shape.h} &&
                          std::abs(list.vertices[size_t(list.indices[size_t(it.firstIndex)])].color.a - c.alpha) < 0.01f);
      EXPECT_TRUE(whole) << "a dimming over the whole window";
    }
}

// The scene goes on at the sides of a wide window: the boss's lair at the
// band's rows of the fight, the landscape of the map, the shop's room, drawn
// by a camera that fills the window, out to both of its edges.
TEST_F(ScreenShape, TheSceneGoesOnAtTheSidesOfAWideWindow) {
  struct Case {
    const char* scene;
    const char* art;  // what goes on at the sides
    bool bandOnly;    // at the band's rows only
  };
  const Case cases[] = {{"Game", "boss/back/", true}, {"Map", "map/land_", false}, {"Shop", "shop/backdrop", false}};
  for (const Case& c : cases)
    for (Shape shape : {Shape{1280, 720}, Shape{2560, 1080}}) {
      SCOPED_TRACE(std::string(c.scene) + " " + shape.name());
      std::unique_ptr<eng::World> w;
      if (std::string(c.scene) == "Game") {
        w = Game(shape);
      } else {
        eng::Screen::SetSize(shape.w, shape.h);
        w = std::make_unique<eng::World>(1);
        ASSERT_TRUE(w->LoadSceneNow(c.scene));
        w->StepFrames(30);
      }
      eng::DrawList list;
      eng::DrawList::Build(*w, eng::Screen::windowSize(), list);
      const float band = 620.f * float(eng::Screen::width()) / 1080.f;
      float left = 1e9f, right = -1e9f;
      for (const auto& it : list.items) {
        if (it.sprite.art.rfind(c.art, 0) != 0 || it.clip.x != 0 || it.clip.w != shape.w) continue;
        if (c.bandOnly) EXPECT_NEAR(float(it.clip.h), band, 1.f) << "the band's rows only";
        left = std::min(left, it.bounds.x);
        right = std::max(right, it.bounds.z);
      }
      EXPECT_LE(left, 0.f) << "it reaches the window's left edge";
      EXPECT_GE(right, float(shape.w)) << "and its right edge";
    }
}

// The ground at the top of the column keeps its own width on any window, so
// the opening in its grass is the column's: a wide window sees its mirror
// images carry the grass on to both edges, never a wider opening.
TEST_F(ScreenShape, TheGrassOpensOnlyOverTheColumn) {
  for (Shape shape : {Shape{540, 960}, Shape{1280, 720}, Shape{2560, 1080}}) {
    SCOPED_TRACE(shape.name());
    auto w = Game(shape);
    eng::Camera& cam = Main(*w);
    const float perUnit = cam.pixelRect().w / (2.f * cam.orthographicSize);
    eng::DrawList list;
    eng::DrawList::Build(*w, eng::Screen::windowSize(), list);
    float left = 1e9f, right = -1e9f;
    for (const auto& it : list.items) {
      if (it.sprite.art != "bg/surface" || it.clip.x != 0 || it.clip.w != shape.w) continue;
      EXPECT_NEAR(it.bounds.z - it.bounds.x, 28.f * perUnit, 2.f) << "the surface at its own width";
      left = std::min(left, it.bounds.x);
      right = std::max(right, it.bounds.z);
    }
    EXPECT_LE(left, 0.f);
    EXPECT_GE(right, float(shape.w));
  }
}

}  // namespace
