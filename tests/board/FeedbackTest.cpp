// The board's visible answers to hits: a stone's cracks after each hit and
// its chips, the flash and the burst of a chain clear, and a falling cube
// breaking on the character's head.
#include "BoardFixture.hpp"

#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "player/MoveControl.hpp"

using namespace boardtest;

namespace {

// The effect objects of that name the board has made (they are root objects).
std::vector<eng::GameObject*> Effects(eng::World& w, const std::string& name) {
  std::vector<eng::GameObject*> out;
  for (eng::GameObject* o : w.roots())
    if (o->name == name && o->activeSelf()) out.push_back(o);
  return out;
}

glm::vec2 At(const eng::GameObject* o) { return glm::vec2(o->transform().position()); }

// Steps frames until the condition holds, at most maxFrames; true when it held.
template <class F>
bool StepUntil(BoardFixture& f, F done, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    f.Step();
    if (done()) return true;
  }
  return false;
}

}  // namespace

TEST(Feedback, AStoneCracksMoreWithEachHitAndChipsFlyUntilItBreaks) {
  BoardFixture f;
  f.Build({"...@...",
           "RRRSRRR",
           "BBBBBBB"}, 1);
  CubeBase* stone = f.At(0, 0);
  ASSERT_NE(stone, nullptr);
  ASSERT_NE(stone->sprite_Crack.get(), nullptr);
  EXPECT_FALSE(stone->sprite_Crack->enabled()) << "a whole stone shows no cracks";
  eng::GameObject* drill = f.world.CreateObject("Drill");
  auto* mc = drill->AddComponent<MoveControl>();

  const char* looks[] = {"fx/crack_1", "fx/crack_2"};
  for (int hit = 1; hit <= 2; ++hit) {
    SCOPED_TRACE("hit " + std::to_string(hit));
    mc->Ray_Cube_My({0.f, -1.f, 0.f});
    f.Step();
    EXPECT_TRUE(stone->gameObject().activeSelf());
    EXPECT_TRUE(stone->sprite_Crack->enabled());
    EXPECT_EQ(stone->sprite_Crack->sprite.art, looks[hit - 1]);
    auto chips = Effects(f.world, "EffectStoneChips");
    ASSERT_EQ(chips.size(), size_t(hit)) << "chips at every hit";
    EXPECT_LT(glm::distance(At(chips.back()), glm::vec2(0.f, 0.5f)), 0.01f) << "from the stone's middle";
    EXPECT_GT(chips.back()->GetComponent<eng::ParticleSystem>()->particleCount(), 0);
  }
  mc->Ray_Cube_My({0.f, -1.f, 0.f});
  f.Step();
  EXPECT_FALSE(stone->gameObject().activeSelf()) << "the third hit breaks it";
  EXPECT_EQ(f.hub->Count("StoneDestroy"), 1);

  // The same object, taken from the pool for a new cube, is whole again.
  f.gen().IntCubePoolState();
  CubeBase* again = f.Place('S', 0, 0);
  ASSERT_EQ(again, stone);
  EXPECT_FALSE(again->sprite_Crack->enabled());
}

TEST(Feedback, AChainClearFlashesOverEveryCubeAndBurstsAsTheyGo) {
  BoardFixture f;
  f.Build({"..RR...",
           "..BB..@",
           "..RR..S",
           "SSSSSSS"}, 3);
  f.connect().DrillStart(f.At(-1, 2));  // the blue pair: the red pair above falls onto the red pair below
  // Falls, lands, the four reds are marked and their clear begins.
  ASSERT_TRUE(StepUntil(f, [&] { return f.hub->Count("MainConBom") > 0; }, 200));
  const auto flashes = Effects(f.world, "EffectChainFlash");
  ASSERT_EQ(flashes.size(), 4u) << "a flash over each cube of the group";
  for (glm::vec2 cell : {glm::vec2(-1, 1), glm::vec2(0, 1), glm::vec2(-1, 2), glm::vec2(0, 2)}) {
    bool over = false;
    for (auto* o : flashes) over = over || glm::distance(At(o), cell + glm::vec2(0.f, 0.5f)) < 0.15f;
    EXPECT_TRUE(over) << "over the cube at (" << cell.x << ", " << cell.y << ")";
  }
  auto* glow = flashes.front()->GetComponent<eng::SpriteRenderer>();
  const float alpha0 = glow->color().a;
  f.Step(9);
  EXPECT_GT(flashes.front()->transform().localScale().x, 1.1f) << "it swells";
  EXPECT_LT(glow->color().a, alpha0) << "and fades";
  EXPECT_TRUE(Effects(f.world, "EffectChainRed").empty()) << "no burst before the cubes go";
  f.Seconds(0.2);
  EXPECT_EQ(f.At(-1, 1), nullptr);
  EXPECT_EQ(Effects(f.world, "EffectChainRed").size(), 4u) << "a burst of its colour as each cube goes";
}

TEST(Feedback, ACubeThatLandsOnTheCharacterBreaksOnItsHead) {
  BoardFixture f;
  f.Build({"...G...",
           ".......",
           "...@...",
           "SSSSSSS"}, 3);
  CubeBase* cube = f.At(0, 3);
  cube->StartCubeMove(0.05f);  // nothing holds it: a short shake, then it falls
  ASSERT_TRUE(StepUntil(f, [&] { return f.hub->Count("SetCubeHitPlayer") > 0; }, 200));
  EXPECT_FALSE(cube->gameObject().activeSelf());
  const auto bonk = Effects(f.world, "EffectImpact");
  ASSERT_EQ(bonk.size(), 1u);
  EXPECT_NEAR(At(bonk.front()).x, 0.f, 0.01f);
  EXPECT_GT(At(bonk.front()).y, f.PlayerPos().y + 0.5f) << "at the character's head";
  EXPECT_EQ(Effects(f.world, "EffectGreen").size(), 1u) << "and the cube's pieces";
  f.Seconds(0.6);
  EXPECT_LT(bonk.front()->GetComponent<eng::SpriteRenderer>()->color().a, 0.05f) << "gone again soon";
}
