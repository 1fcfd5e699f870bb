// The cube record, the probes, the visited test, the vanish flash, the random
// utilities and the effects' lifetime.
#include "BoardFixture.hpp"
#include "board/DesPartical.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SpriteRenderer.hpp"

using namespace boardtest;

// Each test builds a small board with BoardFixture, acts on its cubes or on the EffectTool
// directly, and checks what is left on the board, in the log or among the world's objects. Build
// returns the cubes in reading order and takes the y of the picture's top row; the leftmost letter
// stands at x = -3. Timed behaviour is driven with Step and Seconds, so a check falls at a chosen
// moment of a flash or an effect. Cubes and effect objects are reused once inactive, so several
// tests compare pointers or object counts, not just looks.
TEST(Probe, NeighbourProbesSeeOnlyActiveCubesAndNeverThemselves) {
  BoardFixture f;
  auto cubes = f.Build({"R.....B",
                        "YG....S"},
                       1);
  CubeBase* red = cubes[0];
  CubeBase* blue = cubes[1];
  CubeBase* yellow = cubes[2];
  CubeBase* green = cubes[3];
  // Off the board's edges there is nothing.
  EXPECT_EQ(EffectTool::RayDir(red->pos2(), {-1, 0}), nullptr);
  EXPECT_EQ(EffectTool::RayDir(blue->pos2(), {1, 0}), nullptr);
  // From a cube's position, the neighbours, never the cube itself.
  EXPECT_EQ(EffectTool::RayDir(red->pos2(), {0, -1}), yellow);
  EXPECT_EQ(EffectTool::RayDir(yellow->pos2(), {0, 1}), red);
  EXPECT_EQ(EffectTool::RayDir(yellow->pos2(), {1, 0}), green);
  EXPECT_EQ(EffectTool::RayDir(red->pos2(), {1, 0}), nullptr);  // the next cell is empty
  // The cell probe answers the cube of a cell whatever z is given.
  EXPECT_EQ(EffectTool::ItemRayDir({-3.f, 0.f, 5.f}), yellow);
  // In "YG....S" green stands at x = -2, so x = -1 is the first empty cell of that row.
  EXPECT_EQ(EffectTool::ItemRayDir({-1.f, 0.f, 0.f}), nullptr);
  // From a cell centre.
  EXPECT_EQ(EffectTool::RayDirCommon({-2.f, 0.5f}, {-1, 0}), yellow);
  // The start is red's own position, so the probe has to pass over red to answer with yellow.
  EXPECT_EQ(EffectTool::RayDirVct3({-3.f, 1.f, 0.f}, {0, -1, 0}), yellow);
  // A deactivated (pooled) cube is never hit.
  yellow->gameObject().SetActive(false);
  // Yellow keeps its position and only its active state changed, so the empty answers from above
  // and from the right come from that state alone.
  EXPECT_EQ(EffectTool::RayDir(red->pos2(), {0, -1}), nullptr);
  EXPECT_EQ(EffectTool::RayDir(green->pos2(), {-1, 0}), nullptr);
}

// The list holds one cube and the question is about the other, so only the distance between them
// decides the answer. The two offsets put the tolerance between 0.000005 and 0.00002. Near x = -3
// a float still resolves steps of about 0.00000024, so neither offset is lost in the addition.
TEST(Probe, VisitedTestIsByPosition) {
  BoardFixture f;
  auto cubes = f.Build({"RB....."}, 0);
  CubeList list;
  EXPECT_FALSE(CubeBaseInfo::Is_checked(cubes[0], list));
  list.emplace_back(cubes[1]);
  EXPECT_FALSE(CubeBaseInfo::Is_checked(cubes[0], list));
  // Another record standing (almost) at the same place counts as visited.
  cubes[1]->transform().SetPosition(cubes[0]->pos() + glm::vec3(0.000005f, 0.f, 0.f));
  EXPECT_TRUE(CubeBaseInfo::Is_checked(cubes[0], list));
  cubes[1]->transform().SetPosition(cubes[0]->pos() + glm::vec3(0.00002f, 0.f, 0.f));
  EXPECT_FALSE(CubeBaseInfo::Is_checked(cubes[0], list));
}

// The fields are first moved away from the values expected after IntCubeBaseState, so one that the
// reset skips shows up as a failure. Kind and material are left alone by the reset, so a reused
// cube stays a stone until it is given another kind.
TEST(Probe, ResetRestoresAReusedStoneButKeepsItsKind) {
  BoardFixture f;
  CubeBase* stone = f.Build({"S......"}, 0)[0];
  stone->stoneHitNum = 1;
  stone->lockedObj = true;
  stone->typeAir_OrSkill = 2;
  stone->stateMy = CubeState::down_My;
  stone->isDestroyOpen = true;
  stone->downListBase.emplace_back(stone);
  stone->targetMesh->SetEnabled(false);
  stone->sprite_Icon->SetEnabled(true);
  auto material = stone->targetMesh->material;
  stone->IntCubeBaseState();
  EXPECT_EQ(stone->stoneHitNum, 3);
  EXPECT_FALSE(stone->lockedObj);
  EXPECT_EQ(stone->typeAir_OrSkill, -1);
  EXPECT_EQ(stone->stateMy, CubeState::static_My);
  EXPECT_FALSE(stone->isDestroyOpen);
  EXPECT_TRUE(stone->downListBase.empty());
  EXPECT_TRUE(stone->targetMesh->enabled());
  EXPECT_FALSE(stone->sprite_Icon->enabled());
  EXPECT_EQ(stone->colorMy, COLOR_TYPE::Stone);
  EXPECT_EQ(stone->targetMesh->material, material);
}

// Without a material SetMyBaseColor changes colorMy alone, and the blue cube goes on looking red.
// A caller that wants kind and look to agree passes the material too, as the green call does.
TEST(Probe, SettingAKindChangesTheLookOnlyWithAMaterial) {
  BoardFixture f;
  CubeBase* c = f.Build({"R......"}, 0)[0];
  auto red = c->targetMesh->material;
  c->SetMyBaseColor(COLOR_TYPE::Blue);
  EXPECT_EQ(c->colorMy, COLOR_TYPE::Blue);
  EXPECT_EQ(c->targetMesh->material, red);
  c->SetMyBaseColor(COLOR_TYPE::Green, f.gen().MaterialOf(COLOR_TYPE::Green));
  EXPECT_EQ(c->targetMesh->material, f.gen().MaterialOf(COLOR_TYPE::Green));
}

// The body is hidden at once, is back by 0.15 s, and the whole cube is inactive by 0.22 s.
// Stopping the move routine must not stop this sequence, or the cube would stay on the board.
TEST(Probe, VanishFlashOutlivesTheCubesOwnRoutines) {
  BoardFixture f;
  CubeBase* c = f.Build({"R......"}, 0)[0];
  c->StartCubeMove(1.f);  // a shake that the flash must stop
  c->ConectDestroy();
  EXPECT_FALSE(c->IsCoroutineRunning(CubeBase::kMoveRoutine));
  EXPECT_FALSE(c->targetMesh->enabled());
  f.Seconds(0.05);
  EXPECT_FALSE(c->targetMesh->enabled());
  f.Seconds(0.1);  // 0.15 s
  EXPECT_TRUE(c->targetMesh->enabled());
  EXPECT_TRUE(c->gameObject().activeSelf());
  f.Seconds(0.07);  // 0.22 s
  EXPECT_FALSE(c->gameObject().activeSelf());
}

// The first flash is still pending when the cube gets its new place. The 0.3 s wait brings the
// total to 0.35 s, past the moment when that flash would have deactivated the cube, so a late
// effect of it would be seen here.
TEST(Probe, VanishFlashLeavesACubeReusedMeanwhileAlone) {
  BoardFixture f;
  CubeBase* c = f.Build({"R......"}, 0)[0];
  c->ConectDestroy();
  f.Seconds(0.05);
  // The character runs far below; the pool recycles the cube and places it anew.
  c->gameObject().SetActive(false);
  // The scan makes the inactive cube available again, so it runs before the Place that should get
  // the same cube back.
  f.gen().IntCubePoolState();
  CubeBase* again = f.Place('B', 2, -5);
  // With any other cube the checks below would say nothing about reuse, so the test stops here.
  ASSERT_EQ(again, c);
  f.Seconds(0.3);
  EXPECT_TRUE(c->gameObject().activeSelf());
  EXPECT_TRUE(c->targetMesh->enabled());
  EXPECT_EQ(f.At(2, -5), c);
}

TEST(Probe, RandomUtilities) {
  BoardFixture f;
  EXPECT_EQ(EffectTool::GetRangeNum(5, 5), 5);
  // Empties the log, so that the single line counted below belongs to the refused call.
  eng::Debug::Take();
  EXPECT_EQ(EffectTool::GetRangeNum(2, 5), 0);
  auto log = eng::Debug::Take();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_NE(log[0].find("随机值参数大小不对"), std::string::npos);
  int seen[3] = {0, 0, 0};
  int heads = 0;
  for (int i = 0; i < 600; ++i) {
    int v = EffectTool::GetRangeNum(3);
    // These are asserts because v indexes seen next, and a value outside 0 to 2 would write past
    // the array.
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    seen[v]++;
    heads += EffectTool::HalfNumBool() ? 1 : 0;
  }
  // 600 draws give about 200 of each value and 300 heads. The limits lie more than four standard
  // deviations away (about 11.5 and 12.2), so an even source hardly ever fails.
  for (int v : seen) EXPECT_GT(v, 150);
  EXPECT_GT(heads, 240);
  EXPECT_LT(heads, 360);
  // A cube's position is half a unit below the centre of its cell: -4 + 0.5 = -3.5.
  EXPECT_EQ(EffectTool::GetPointUpReset({2.f, -4.f}), glm::vec2(2.f, -3.5f));
  EXPECT_TRUE(EffectTool::JudgeBoolVe2({0.f, 0.f}, {0.19f, 0.f}));
  EXPECT_FALSE(EffectTool::JudgeBoolVe2({0.f, 0.f}, {0.f, 0.2f}));
  EXPECT_FLOAT_EQ(EffectTool::JucdgeDistancefloat(-1.f, 2.5f), 3.5f);
}

// The samples at 1.45 s and 1.55 s stand on either side of the end. A Ref turns false when its
// object is destroyed, which is how the one-off case is told from a deactivated effect.
TEST(Probe, EffectsEndThemselvesAfterOneAndAHalfSeconds) {
  for (bool reGet : {false, true}) {
    BoardFixture f;
    EffectTool& fx = *f.board.effects;
    eng::Ref<eng::GameObject> e = f.world.Instantiate(fx.effectPrefeb[2], nullptr, glm::vec3(1.f, 2.5f, -1.f));
    ASSERT_TRUE(e);
    e->GetComponent<DesPartical>()->needReGet = reGet;
    EXPECT_EQ(e->transform().position(), glm::vec3(1.f, 2.5f, -1.f));
    f.Seconds(1.45);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->activeSelf());
    f.Seconds(0.1);
    if (reGet) {
      ASSERT_TRUE(e) << "an effect to be shown again is only deactivated";
      EXPECT_FALSE(e->activeSelf());
    } else {
      EXPECT_FALSE(e) << "a one-off effect is destroyed";
    }
  }
}

// The spawner keeps its effects: one that has ended is shown again, where it
// is asked for and as it was made (its swell and fade undone), and a burst of
// effects makes only as many objects as are showing at once.
TEST(Probe, EndedEffectsAreShownAgainAsTheyWereMade) {
  BoardFixture f;
  EffectTool& fx = *f.board.effects;
  f.Step();
  eng::Ref<eng::GameObject> first = fx.EffectShow(2, {1.f, 2.5f, -1.f});
  ASSERT_TRUE(first);
  // Asked for while the first is showing, so there are now two objects for index 2, and both can
  // be taken again later.
  eng::Ref<eng::GameObject> second = fx.EffectShow(2, {0.f, 1.f, -1.f});
  EXPECT_NE(first.get(), second.get()) << "one still showing is not taken";
  CubeBase* cube = f.Build({"R......"}, 0)[0];
  ASSERT_NE(cube, nullptr);
  f.Seconds(1.6);
  ASSERT_TRUE(first);
  EXPECT_FALSE(first->activeSelf());
  const size_t objects = f.world.objectCount();

  eng::GameObject* again = fx.EffectShow(2, {-2.f, 4.5f, -1.f});
  EXPECT_EQ(again, first.get());
  ASSERT_TRUE(again->activeSelf());
  EXPECT_EQ(again->transform().position(), glm::vec3(-2.f, 4.5f, -1.f));
  auto* ps = again->GetComponent<eng::ParticleSystem>();
  ASSERT_NE(ps, nullptr);
  f.Step();
  EXPECT_GT(ps->particleCount(), 0) << "its burst plays again";
  // The first is showing again, so the other ended one is taken and the object count stays as it
  // was.
  EXPECT_EQ(fx.EffectShow(2, {0.f, 0.f, -1.f}), second.get());
  EXPECT_EQ(f.world.objectCount(), objects);

  // A flash swells and fades; shown again, it starts from its size and colour as made.
  fx.ChainFlashShow(*cube);
  // The flash is found by name among the root objects. The pointer can be kept after the flash
  // ends, because an effect of the spawner is deactivated, not destroyed.
  eng::GameObject* flash = nullptr;
  for (auto* r : f.world.roots())
    if (r->name == "EffectChainFlash") flash = r;
  ASSERT_NE(flash, nullptr);
  // Size and colour are read before any time passes, since both change while the flash runs.
  const glm::vec3 madeScale = flash->transform().localScale();
  auto* sprite = flash->GetComponent<eng::SpriteRenderer>();
  const glm::vec4 madeColour = sprite->color();
  f.Seconds(1.6);
  EXPECT_FALSE(flash->activeSelf());
  EXPECT_NE(sprite->color().a, madeColour.a) << "faded when it ended";
  const size_t withFlash = f.world.objectCount();
  fx.ChainFlashShow(*cube);
  EXPECT_EQ(f.world.objectCount(), withFlash);
  EXPECT_TRUE(flash->activeSelf());
  EXPECT_EQ(flash->transform().localScale(), madeScale);
  EXPECT_EQ(sprite->color(), madeColour);
  f.Seconds(1.6);
  // Each index from 0 to 3 is asked for ten times with no time passing, so none can be reused
  // within the burst. After 1.6 s all of them have ended, and the second burst finds enough for
  // every call.
  for (int i = 0; i < 40; ++i) fx.EffectShow(i % 4, {0.f, 0.f, -1.f});
  const size_t burst = f.world.objectCount();
  f.Seconds(1.6);
  for (int i = 0; i < 40; ++i) fx.EffectShow(i % 4, {0.f, 0.f, -1.f});
  EXPECT_EQ(f.world.objectCount(), burst) << "a second burst reuses the first one's effects";
}

// One index is past the list, the other names an entry that is not set. Both calls return null and
// log one line with their own name, so a caller has to expect null.
TEST(Probe, AnEffectIndexOutsideTheListIsReportedNotRun) {
  BoardFixture f;
  eng::Debug::Take();
  EXPECT_EQ(f.board.effects->EffectShow(9, {0, 0, -1}), nullptr);
  EXPECT_EQ(f.board.effects->EffectDie_Item(4, {0, 0, -1}), nullptr);  // not set in the scene
  auto log = eng::Debug::Take();
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find("EffectShow"), std::string::npos);
  EXPECT_NE(log[0].find("9"), std::string::npos);
  EXPECT_NE(log[1].find("EffectDie_Item"), std::string::npos);
}
