// Group search, drilling and chain clears, with what they report to the hub.
#include "BoardFixture.hpp"
#include "platform/render/ParticleSystem.hpp"

using namespace boardtest;

namespace {
struct DrillCase {
  const char* name;
  std::vector<std::string> before;
  int x, y;  // the drilled cell
  std::vector<std::string> after;
};
}  // namespace

TEST(Group, DrillRemovesTheGroupOfTheDrilledKind) {
  // Pictures from y = 3 down to y = 0; the character stands far off to the
  // side so that nothing falls into its way.
  const std::vector<DrillCase> cases = {
      {"the whole 4-connected group, not diagonals",
       {"RR....S", "BRR..SS", "RBR.SSS", "SSSSSSS"}, -3, 3,
       {"......S", "B....SS", "RB..SSS", "SSSSSSS"}},
      {"only same-kind neighbour locked: the drilled cube alone",
       {"......S", "Rr...SS", "SSS.SSS", "SSSSSSS"}, -3, 2,
       {"......S", ".r...SS", "SSS.SSS", "SSSSSSS"}},
      {"a lock two steps away is taken with the group",
       {"......S", "RRr..SS", "SSS.SSS", "SSSSSSS"}, -3, 2,
       {"......S", ".....SS", "SSS.SSS", "SSSSSSS"}},
      {"a locked direct neighbour is still reached along another path",
       {"......S", "RrR..SS", "RRR.SSS", "SSSSSSS"}, -3, 2,
       {"......S", ".....SS", "....SSS", "SSSSSSS"}},
      {"stones form groups too",
       {"......S", "YSY..SS", "SSYYSSS", "GGGGGGG"}, -2, 2,
       {"......S", "Y.Y..SS", "..YYSSS", "GGGGGGG"}},
      {"a clear-stage floor is one group",
       {"R.....S", "CCCCCCC", "CCCCCCC", "SSSSSSS"}, 2, 1,
       {"R.....S", ".......", ".......", "SSSSSSS"}},
  };
  for (const DrillCase& c : cases) {
    SCOPED_TRACE(c.name);
    BoardFixture f;
    f.PlacePlayer(3.f, 4.f);
    std::vector<std::string> rows = c.before;
    f.Build({rows[0], rows[1], rows[2], rows[3]}, 3);
    f.connect().DrillStart(f.At(c.x, c.y));
    EXPECT_EQ(f.Picture(3, 0), c.after);
    f.Settle();
  }
}

TEST(Group, DrillOfALockedCubeOnlyReminds) {
  BoardFixture f;
  f.Build({"rR.....", "SSSSSSS"}, 1);
  f.connect().DrillStart(f.At(-3, 1));
  EXPECT_EQ(f.ui->lockReminders, 1);
  EXPECT_TRUE(f.hub->calls.empty());
  EXPECT_TRUE(f.audio->hits.empty()) << "a refused drill makes no sound";
  EXPECT_EQ(f.Picture(1, 0), (std::vector<std::string>{"rR.....", "SSSSSSS"}));
}

TEST(Group, DrillReportsTheGroupOnceAndEachCube) {
  BoardFixture f;
  f.PlacePlayer(3.f, 5.f);
  f.Build({"BBB....", "B......", "SSSSSSS"}, 2);
  f.connect().DrillStart(f.At(-2, 2));
  auto score = f.hub->Of("SetScoreNum");
  ASSERT_EQ(score.size(), 1u);
  EXPECT_EQ(score[0].a, 4);
  EXPECT_EQ(score[0].b, int(COLOR_TYPE::Blue));
  EXPECT_EQ(f.audio->hits, std::vector<COLOR_TYPE>{COLOR_TYPE::Blue}) << "one hit sound per drill";
  auto counts = f.hub->Of("AddCubeColorNum");
  auto hits = f.hub->Of("EffectPeopleHit");
  ASSERT_EQ(counts.size(), 4u);
  ASSERT_EQ(hits.size(), 4u);
  // In visiting order from the drilled cube, at the centre of each cell in front of the plane.
  const std::vector<glm::vec3> at = {{-2, 2.5f, -1}, {-3, 2.5f, -1}, {-3, 1.5f, -1}, {-1, 2.5f, -1}};
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(counts[i].a, int(COLOR_TYPE::Blue));
    EXPECT_EQ(hits[i].a, int(COLOR_TYPE::Blue));
    EXPECT_EQ(hits[i].p, at[i]) << i;
  }
  // Gone in the same frame, each with its clear effect.
  EXPECT_EQ(f.Picture(2, 1), (std::vector<std::string>{".......", "......."}));
  std::vector<eng::ParticleSystem*> effects;
  for (auto* r : f.world.roots())
    if (r->name == "EffectBlue") effects.push_back(r->GetComponent<eng::ParticleSystem>());
  EXPECT_EQ(effects.size(), 4u);
}

TEST(Group, DrillReportsTheDrilledKindWhateverItIs) {
  for (char k : {'C', 'H'}) {
    BoardFixture f;
    f.PlacePlayer(3.f, 5.f);
    f.Build({std::string(1, k) + std::string(1, k) + ".....", "SSSSSSS"}, 1);
    f.connect().DrillStart(f.At(-3, 1));
    auto score = f.hub->Of("SetScoreNum");
    ASSERT_EQ(score.size(), 1u);
    EXPECT_EQ(score[0].a, 2);
    EXPECT_EQ(score[0].b, k == 'C' ? int(COLOR_TYPE::clearCube) : int(COLOR_TYPE::Air));
  }
}

TEST(Group, SearchIsCutElevenUnitsFromTheCharacter) {
  BoardFixture f;
  f.PlacePlayer(3.f, 12.f);
  // A red column from y = 3 down to y = -2, the character at y = 12.
  f.Build({"R......", "R......", "R......", "R......", "R......", "R......", "SSSSSSS"}, 3);
  CubeBase* deep = f.At(-3, -2);
  const CubeState before = deep->stateMy;
  CubeList list;
  f.connect().ConnectMy(f.At(-3, 3), COLOR_TYPE::NONE, list, CubeState::judge_My);
  // y = 3 .. 1 are within 11 of y = 12; y = 0 and below are not.
  EXPECT_EQ(list.size(), 3u);
  EXPECT_EQ(f.At(-3, 1)->stateMy, CubeState::judge_My);
  EXPECT_EQ(f.At(-3, 0)->stateMy, before);
  EXPECT_EQ(deep->stateMy, before);
  // The list is in visiting order, the start cube first.
  EXPECT_EQ(list[0].get(), f.At(-3, 3));
  EXPECT_EQ(list[2].get(), f.At(-3, 1));
}

TEST(Group, ACubeBeingClearedIsNeverJoined) {
  BoardFixture f;
  f.PlacePlayer(3.f, 5.f);
  f.Build({"RRR....", "SSSSSSS"}, 1);
  f.At(-2, 1)->SetStateMy(CubeState::destroy_My);
  f.connect().DrillStart(f.At(-3, 1));
  EXPECT_EQ(f.Picture(1, 1)[0], ".RR....");
  EXPECT_EQ(f.hub->Of("SetScoreNum")[0].a, 1);
}

TEST(Group, ChainClearFlashesThenRemovesAndCountsTheCombo) {
  BoardFixture f;
  f.PlacePlayer(3.f, 5.f);
  auto cubes = f.Build({"GG.....", "GG.....", "SSSSSSS"}, 2);
  CubeList group(cubes.begin(), cubes.begin() + 4);
  f.connect().DestroylConnect(group);
  EXPECT_TRUE(group.empty()) << "the list is cleared once the flash has started";
  EXPECT_EQ(f.hub->Count("MainConBom"), 1);
  EXPECT_EQ(f.hub->Of("MainConBom")[0].a, 4);
  EXPECT_EQ(f.hub->Count("AddCubeColorNum"), 4);
  EXPECT_EQ(f.hub->Count("SetScoreNum"), 0);
  EXPECT_EQ(f.hub->Count("EffectPeopleHit"), 0);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(cubes[size_t(i)]->stateMy, CubeState::destroy_My);
  // Still on the board for the 0.2 s of the flash, and no clear effects.
  f.Seconds(0.15);
  EXPECT_EQ(f.Picture(2, 1), (std::vector<std::string>{"GG.....", "GG....."}));
  f.Seconds(0.07);
  EXPECT_EQ(f.Picture(2, 1), (std::vector<std::string>{".......", "......."}));
  EXPECT_EQ(f.world.Find("EffectGreen"), nullptr);
}
