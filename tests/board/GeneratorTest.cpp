// Start rows, chunks, clear stages and the pool.
#include <map>
#include <set>

#include "BoardFixture.hpp"
#include "board/CreatCubeStart.hpp"

using namespace boardtest;

namespace {
// A fixture whose generator runs: the start rows and the first chunk are made
// in the first frame.
struct Generated : BoardFixture {
  explicit Generated(uint64_t seed = 1, bool firstCreat = false) : BoardFixture(FixtureOptions{seed}) {
    gen().isFirstCreat = firstCreat;
    gen().SetEnabled(true);
    Step();
  }
};

int CountKind(const BoardFixture& f, int top, int bottom, char letter) {
  int n = 0;
  for (auto& row : f.Picture(top, bottom))
    for (char c : row) n += c == letter ? 1 : 0;
  return n;
}

// Same-kind group of a cell inside rows top..bottom, by a plain flood fill.
int GroupSize(const std::vector<std::string>& pic, int r, int c, std::vector<std::vector<bool>>& seen) {
  const char k = pic[size_t(r)][size_t(c)];
  int n = 0;
  std::vector<std::pair<int, int>> stack{{r, c}};
  seen[size_t(r)][size_t(c)] = true;
  while (!stack.empty()) {
    auto [y, x] = stack.back();
    stack.pop_back();
    ++n;
    const int d[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (auto& s : d) {
      int ny = y + s[0], nx = x + s[1];
      if (ny < 0 || nx < 0 || ny >= int(pic.size()) || nx >= 7) continue;
      if (seen[size_t(ny)][size_t(nx)] || pic[size_t(ny)][size_t(nx)] != k) continue;
      seen[size_t(ny)][size_t(nx)] = true;
      stack.push_back({ny, nx});
    }
  }
  return n;
}
}  // namespace

TEST(Generator, StartRowsAreAFunnelOfColourBetweenStoneWalls) {
  std::set<char> startColours;
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Generated f(seed);
    auto pic = f.Picture(7, 1);
    const std::string colours = "RYBG";
    const size_t start = colours.find(pic[0][3]);
    ASSERT_NE(start, std::string::npos) << pic[0];
    startColours.insert(pic[0][3]);
    std::vector<std::string> expected = {"SSS#SSS", "SSS#SSS", "SS###SS", "SS###SS", "S#####S", "###H###", "#######"};
    for (size_t i = 0; i < expected.size(); ++i) {
      const char c = colours[(start + i) % 4];
      for (char& ch : expected[i])
        if (ch == '#') ch = c;
    }
    EXPECT_EQ(pic, expected) << "seed " << seed;
    // The hammer cube shows the hammer picture instead of a body.
    CubeBase* hammer = f.At(0, 2);
    EXPECT_FALSE(hammer->targetMesh->enabled());
    EXPECT_TRUE(hammer->sprite_Icon->enabled());
    EXPECT_EQ(hammer->sprite_Icon->sprite, f.ui->hammerSprite);
  }
  EXPECT_EQ(startColours.count('G'), 0u) << "the start colour is never green";
  EXPECT_EQ(startColours.size(), 3u);
}

TEST(Generator, ColourStepWrapsAfterGreen) {
  BoardFixture f;
  CreatCubeStart* s = f.board.manager->GetComponent<CreatCubeStart>();
  EXPECT_EQ(s->ColorAdd(0), 1);
  EXPECT_EQ(s->ColorAdd(2), 3);
  EXPECT_EQ(s->ColorAdd(3), 0);
}

TEST(Generator, ChunkHoldsOneHammerNineStonesAndSmallColourGroups) {
  // Over many chunks: 1 hammer, 9 stones and 46 colour cubes each; a colour
  // group above 4 only where one cube had all four colours around it (every
  // colour failed, so it kept the last one tried).
  int chunks = 0;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    Generated f(seed);
    for (int k = 0; k < 10; ++k) {
      const int top = int(f.gen().origenNextY);
      auto pic = f.Picture(top, top - 7);
      int hammers = 0, stones = 0, colours = 0;
      for (auto& row : pic)
        for (char c : row) {
          hammers += c == 'H';
          stones += c == 'S';
          colours += std::string("RYBG").find(c) != std::string::npos;
        }
      EXPECT_EQ(hammers, 1);
      EXPECT_EQ(stones, 9);
      EXPECT_EQ(colours, 46);
      std::vector<std::vector<bool>> seen(8, std::vector<bool>(7, false));
      for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 7; ++c) {
          if (seen[size_t(r)][size_t(c)] || std::string("RYBG").find(pic[size_t(r)][size_t(c)]) == std::string::npos)
            continue;
          std::vector<std::vector<bool>> mine = seen;
          const int n = GroupSize(pic, r, c, seen);
          if (n <= 4) continue;
          // Find the cube that had no way out: four neighbours of four colours.
          bool trapped = false;
          for (int y = 0; y < 8; ++y)
            for (int x = 0; x < 7; ++x) {
              if (!seen[size_t(y)][size_t(x)] || mine[size_t(y)][size_t(x)]) continue;
              std::set<char> around;
              const int d[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
              for (auto& s : d) {
                const int ny = y + s[0], nx = x + s[1];
                const int wy = top - ny;
                CubeBase* cube = (nx >= 0 && nx < 7) ? f.At(nx - 3, wy) : nullptr;
                const char l = BoardFixture::Letter(cube);
                if (std::string("RYBG").find(l) != std::string::npos) around.insert(l);
              }
              trapped |= around.size() == 4;
            }
          EXPECT_TRUE(trapped) << "a group of " << n << " in chunk " << top;
        }
      ++chunks;
      f.gen().SetAndCreatCubeAll();
    }
  }
  EXPECT_EQ(chunks, 60);
}

TEST(Generator, HammerIsNeverInTheChunksFirstListedCell) {
  std::map<std::pair<int, int>, int> where;
  int draws = 0;
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Generated f(seed);
    for (int k = 0; k < 11; ++k) {  // stays clear of the first clear stage
      const int top = int(f.gen().origenNextY);
      for (int y = top; y > top - 8; --y)
        for (int x = -3; x <= 3; ++x)
          if (BoardFixture::Letter(f.At(x, y)) == 'H') {
            where[{x, top - y}]++;
            ++draws;
          }
      f.gen().SetAndCreatCubeAll();
    }
  }
  EXPECT_EQ(draws, 220);
  EXPECT_EQ(where.count({-3, 0}), 0u) << "the shuffle moves every entry, the first listed cell included";
  // Every other cell is open to it: 220 draws over 55 cells reach most of them.
  EXPECT_GT(where.size(), 45u);
}

TEST(Generator, ClearStagesComeAtTheTwelfthOrThirteenthChunk) {
  struct Case {
    bool firstCreat;
    int callOfStage;  // counting the chunk made at start as call 1
    int stageTop, stageBottom, nextChunkTop;
  };
  for (const Case& c : {Case{false, 13, -96, -99, -100}, Case{true, 12, -88, -92, -93}}) {
    Generated f(3, c.firstCreat);
    int call = 1;
    while (call < c.callOfStage - 1) {
      f.gen().SetAndCreatCubeAll();
      ++call;
    }
    // One chunk before the stage: no clear cube anywhere.
    EXPECT_EQ(CountKind(f, 8, int(f.gen().origenNextY) - 7, 'C'), 0);
    EXPECT_FALSE(f.gen().isHitClear);
    f.gen().SetAndCreatCubeAll();
    ++call;
    EXPECT_EQ(call, c.callOfStage);
    EXPECT_EQ(f.Picture(c.stageTop, c.stageBottom), std::vector<std::string>(size_t(c.stageTop - c.stageBottom + 1), "CCCCCCC"));
    EXPECT_EQ(CountKind(f, c.stageTop + 1, c.stageTop + 1, 'C'), 0);
    EXPECT_EQ(f.gen().origenNextY, float(c.nextChunkTop));
    EXPECT_EQ(CountKind(f, c.nextChunkTop, c.nextChunkTop - 7, 'H'), 1);
    EXPECT_EQ(CountKind(f, c.nextChunkTop, c.nextChunkTop - 7, 'C'), 0);
    EXPECT_EQ(f.gen().levelCreatNum, 1);
    EXPECT_TRUE(f.gen().isHitClear);
    EXPECT_FALSE(f.gen().isFirstCreat);
    // The next stage comes after 12 chunks, 4 rows deep, 100 rows below the first.
    for (int k = 0; k < 11; ++k) f.gen().SetAndCreatCubeAll();
    EXPECT_EQ(CountKind(f, c.nextChunkTop, c.nextChunkTop - 95, 'C'), 0);
    f.gen().SetAndCreatCubeAll();
    EXPECT_EQ(f.Picture(c.stageTop - 100 - (c.firstCreat ? 1 : 0), c.stageBottom - 100),
              std::vector<std::string>(4, "CCCCCCC"));
  }
}

TEST(Generator, ClearParticleShowsOncePerStage) {
  Generated f;
  eng::Debug::Take();
  f.gen().ShowClearParticle();
  EXPECT_TRUE(eng::Debug::Take().empty());
  f.gen().SetShowClearBool();
  f.gen().ShowClearParticle();
  auto log = eng::Debug::Take();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0], "发射了");
  EXPECT_NE(f.world.Find("EffectClearStage"), nullptr);
  f.gen().ShowClearParticle();
  EXPECT_TRUE(eng::Debug::Take().empty());
}

TEST(Generator, PoolRecyclesCubesMoreThanSevenAboveTheCharacter) {
  Generated f;
  const size_t made = f.gen().cubeParentList.size();
  EXPECT_EQ(made, 49u + 56u);
  // The character at y = -1: the top start row (8 above) is recycled by the
  // next scan and reused at once; the row 7 above stays.
  f.PlacePlayer(0.f, -1.f);
  std::vector<CubeBase*> top, second;
  for (int x = -3; x <= 3; ++x) {
    top.push_back(f.At(x, 7));
    second.push_back(f.At(x, 6));
  }
  f.gen().SetAndCreatCubeAll();
  EXPECT_EQ(f.gen().cubeParentList.size(), made + 56u - 7u);
  EXPECT_EQ(f.Picture(7, 7)[0], ".......");
  for (int x = -3; x <= 3; ++x) EXPECT_EQ(f.At(x, 6), second[size_t(x + 3)]);
  // The recycled cubes now stand in the new chunk.
  for (CubeBase* c : top) {
    EXPECT_TRUE(c->gameObject().activeSelf());
    EXPECT_LE(c->pos().y, -8.f);
  }
  // Inactive cubes are reused before new ones are made.
  const size_t before = f.gen().cubeParentList.size();
  f.At(0, 0)->gameObject().SetActive(false);
  f.gen().IntCubePoolState();
  CubeBase* reused = f.gen().GetOrCreatCube({0.f, 20.f}, false);
  EXPECT_EQ(f.gen().cubeParentList.size(), before);
  EXPECT_EQ(reused->pos(), glm::vec3(0.f, 20.f, 0.f));
  EXPECT_TRUE(reused->gameObject().activeSelf());
}

TEST(Generator, NewRowsLeaveACubeAlreadyInTheirCellsWhereItIs) {
  // A skill cube the fight dropped below the column, into cells that the
  // next chunk or a clear stage's floor is made in: the rows are built
  // around it, one cube to a cell.
  for (bool clearStage : {false, true}) {
    Generated f;
    const int top = int(f.gen().origenNextY) - 8;  // the new rows' top row
    const int rows = clearStage ? 4 : 8;
    CubeBase* skill = f.Place('2', 1, top - 2);
    ASSERT_TRUE(skill);
    if (clearStage)
      f.gen().GetComponent<CreatCubeStart>()->CreatClearStageCube(float(top));
    else
      f.gen().SetAndCreatCubeAll();
    std::map<std::pair<int, int>, int> cubesIn;
    for (CubeBase* c : f.ActiveCubes()) ++cubesIn[{int(std::lround(c->pos().x)), int(std::lround(c->pos().y))}];
    for (auto& [cell, n] : cubesIn) EXPECT_EQ(n, 1) << "cell " << cell.first << "," << cell.second << " " << clearStage;
    EXPECT_EQ(f.At(1, top - 2), skill) << clearStage;
    EXPECT_EQ(skill->colorMy, COLOR_TYPE::Air) << clearStage;
    EXPECT_EQ(CountKind(f, top, top - rows + 1, '.'), 0) << "every other cell is filled " << clearStage;
  }
}
