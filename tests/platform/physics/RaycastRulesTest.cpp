// What a single ray hits: the geometry rules, on a small fixed board.
#include <cmath>

#include "PhysicsFixture.hpp"

namespace phys_test {

namespace {
const glm::vec3 L{-1, 0, 0}, R{1, 0, 0}, U{0, 1, 0}, D{0, -1, 0}, F{0, 0, 1}, B{0, 0, -1};

struct RayCase {
  const char* name;
  glm::vec3 origin, dir;
  float len;
  const char* expect;  // name of the object hit, "" for none
  float distance;
  glm::vec3 normal;
};
}  // namespace

// The board (cell positions):      y=2 .  c  .
//                                  y=1 .  b  .
//   the cells at x = -3 ... 3      y=0 a  d  e  f    (a at x=-3, d at x=-2, ...)
// plus a lone cube g at (3, 5).
TEST_F(PhysicsTest, RayRulesOnAFixedBoard) {
  auto name = [](GameObject* o, const char* n) { o->name = n; };
  name(Cube(-3, 0), "a");
  name(Cube(-2, 1), "b");
  name(Cube(-2, 2), "c");
  name(Cube(-2, 0), "d");
  name(Cube(-1, 0), "e");
  name(Cube(0, 0), "f");
  name(Cube(3, 5), "g");

  const RayCase cases[] = {
      // The neighbour probe from a cube's centre sees the next cell, never the cube itself.
      {"neighbour right", {-3, 0.5f, 0}, R, 1, "d", 0.5f, L},
      {"neighbour up", {-2, 0.5f, 0}, U, 1, "b", 0.5f, D},
      {"neighbour down", {-2, 2.5f, 0}, D, 1, "b", 0.5f, U},
      {"no neighbour: own cube not reported", {-2, 2.5f, 0}, U, 1, "", 0, {}},
      {"leftmost column toward the left", {-3, 0.5f, 0}, L, 1, "", 0, {}},
      {"rightmost toward the right", {3, 5.5f, 0}, R, 1, "", 0, {}},
      {"lone cube, all sides empty", {3, 5.5f, 0}, D, 1, "", 0, {}},
      // The cell probe from behind the cube plane.
      {"cell probe on a cube", {-2, 1.5f, 1}, B, 2, "b", 0.5f, F},
      {"cell probe on an empty cell", {0, 1.5f, 1}, B, 2, "", 0, {}},
      {"cell probe from in front", {-2, 1.5f, -1}, F, 2, "b", 0.5f, B},
      // A tap ray from a camera far in front.
      {"camera ray", {-1.2f, 0.7f, -10}, F, 50, "e", 9.5f, B},
      // Nearest of several along the row.
      {"nearest of a row", {-7, 0.5f, 0}, R, 20, "a", 3.5f, L},
      {"nearest of a row, from the right", {7, 0.5f, 0}, L, 20, "f", 6.5f, R},
      {"long ray down a column", {-2, 30.5f, 0}, D, 100, "c", 27.5f, U},
      {"direction not normalised", {-2, 30.5f, 0}, {0, -7, 0}, 100, "c", 27.5f, U},
      // Distance limits: a face exactly at the end of the ray is hit.
      {"face exactly at max distance", {-4.5f, 0.5f, 0}, R, 1, "a", 1, L},
      {"face just beyond max distance", {-4.5f, 0.5f, 0}, R, 0.999f, "", 0, {}},
      {"zero length", {-3.5f, 0.5f, 0}, R, 0, "", 0, {}},
      {"infinite length", {-2, 1000, 0}, D, Physics::kInfinity, "c", 997, U},
      // Origins on a surface.
      {"from the shared face into the right cube", {-2.5f, 0.5f, 0}, R, 1, "d", 0, L},
      {"from the shared face into the left cube", {-2.5f, 0.5f, 0}, L, 1, "a", 0, R},
      {"from an outer face going out", {-3.5f, 0.5f, 0}, L, 1, "", 0, {}},
      {"from a top face going up", {-1, 1, 0}, U, 1, "", 0, {}},
      {"sliding along a top face", {-1, 1, 0}, R, 0.3f, "e", 0, U},
      // Rays along cell walls touch the boxes on both sides; the nearer wins,
      // at equal distance the collider created first.
      {"down the wall between two columns, one taller", {-2.5f, 10, 0}, D, 20, "c", 7, U},
      {"down the wall between columns of equal height", {-0.5f, 10, 0}, D, 20, "e", 9, U},
      {"down the wall beside an empty column", {0.5f, 10, 0}, D, 20, "f", 9, U},
      {"along the wall between two rows", {-8, 1, 0}, R, 20, "a", 4.5f, L},
      {"camera ray on the wall between two cubes", {-1.5f, 0.5f, -10}, F, 50, "d", 9.5f, B},
      {"camera ray on a corner of four cells", {-2.5f, 1, -10}, F, 50, "a", 9.5f, B},
      // Diagonal rays.
      {"diagonal into a column", {-5, 3.7f, 0}, {1, -1, 0}, 10, "b", std::sqrt(2.f) * 2.5f, L},
      {"diagonal through an empty corner", {2, 1, 0}, {1, 1, 0}, 3, "", 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    RaycastHit hit;
    const bool got = physics.Raycast(c.origin, c.dir, c.len, Physics::kAllLayers, hit);
    const std::string expect = c.expect;
    ASSERT_EQ(got, !expect.empty());
    if (!got) {
      EXPECT_EQ(hit.collider.get(), nullptr);
      continue;
    }
    EXPECT_EQ(hit.gameObject->name, expect);
    EXPECT_EQ(hit.collider.get(), hit.gameObject->GetComponent<BoxCollider>());
    EXPECT_NEAR(hit.distance, c.distance, 1e-5f);
    EXPECT_EQ(hit.normal, c.normal);
    const glm::vec3 along = c.origin + glm::normalize(c.dir) * hit.distance;
    EXPECT_NEAR(glm::length(hit.point - along), 0.f, 1e-4f);
  }
}

// The hit point lies exactly on the face it touches, so callers can round it.
TEST_F(PhysicsTest, HitPointLiesExactlyOnTheFace) {
  Cube(2, -300);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({1.9f, -299.3f, -10}, F, 50, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.point.z, -0.5f);
  ASSERT_TRUE(physics.Raycast({2.2f, -250.1f, 0}, D, 60, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.point.y, -299.f);
}

TEST_F(PhysicsTest, RayBoxAgreesWithTheRules) {
  float t;
  glm::vec3 n;
  const glm::vec3 mn{0, 0, 0}, mx{1, 1, 1};
  EXPECT_FALSE(Physics::RayBox({0.5f, 0.5f, 0.5f}, R, 5, mn, mx, t, n)) << "origin inside";
  ASSERT_TRUE(Physics::RayBox({0, 0.5f, 0.5f}, R, 5, mn, mx, t, n)) << "origin on the face, going in";
  EXPECT_EQ(t, 0.f);
  EXPECT_EQ(n, L);
  EXPECT_FALSE(Physics::RayBox({0, 0.5f, 0.5f}, L, 5, mn, mx, t, n)) << "origin on the face, going out";
  ASSERT_TRUE(Physics::RayBox({2, 1, 2}, {-1, 0, -1}, 5, mn, mx, t, n)) << "touching an edge only";
  EXPECT_NEAR(t, std::sqrt(2.f), 1e-6f);
  EXPECT_FALSE(Physics::RayBox({2, 1.0001f, 2}, {-1, 0, -1}, 5, mn, mx, t, n)) << "just above the edge";
}

TEST_F(PhysicsTest, LayerMask) {
  GameObject* nearOne = Cube(1, 0, 3);
  GameObject* farOne = Cube(3, 0, 5);
  EXPECT_EQ(Cast({-1, 0.5f, 0}, R, 10), nearOne);
  EXPECT_EQ(Cast({-1, 0.5f, 0}, R, 10, 1u << 5), farOne) << "the nearer cube is on a layer outside the mask";
  EXPECT_EQ(Cast({-1, 0.5f, 0}, R, 10, 1u << 3), nearOne);
  EXPECT_EQ(Cast({-1, 0.5f, 0}, R, 10, ~((1u << 3) | (1u << 5))), nullptr);
  EXPECT_EQ(Cast({-1, 0.5f, 0}, R, 10, 0), nullptr);
  // The layer is read at the time of the query.
  nearOne->layer = 5;
  EXPECT_EQ(Cast({-1, 0.5f, 0}, R, 10, 1u << 5), nearOne);
  nearOne->layer = 31;
  EXPECT_EQ(Cast({-1, 0.5f, 0}, R, 10, 1u << 31), nearOne);
  EXPECT_EQ(Cast({-1, 0.5f, 0}, R, 10, ~(1u << 31)), farOne);
}

TEST_F(PhysicsTest, UnusableRaysAreReportedAndHitNothing) {
  Cube(0, 0);
  eng::Debug::SetEcho(false);
  eng::Debug::Take();
  const float nan = std::nanf("");
  struct Bad {
    glm::vec3 origin, dir;
    float len;
  } bad[] = {
      {{0, 3, 0}, {0, 0, 0}, 5},          // no direction
      {{0, 3, 0}, {0, nan, 0}, 5},        // direction not a number
      {{0, nan, 0}, D, 5},                // origin not a number
      {{0, 3, 0}, D, nan},                // distance not a number
      {{0, 3, 0}, D, -1},                 // negative distance
      {{0, 3, 0}, {0, -INFINITY, 0}, 5},  // infinite direction
  };
  for (auto& b : bad) {
    RaycastHit hit;
    hit.distance = 42;
    EXPECT_FALSE(physics.Raycast(b.origin, b.dir, b.len, Physics::kAllLayers, hit));
    EXPECT_EQ(hit.distance, 0.f);
    auto log = eng::Debug::Take();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_NE(log[0].find("Physics.Raycast"), std::string::npos) << log[0];
  }
  eng::Debug::SetEcho(true);
  EXPECT_NE(Cast({0, 3, 0}, D, 5), nullptr) << "a good ray afterwards still works";
}

TEST_F(PhysicsTest, StaticRaycastUsesTheCurrentWorld) {
  GameObject* c = Cube(0, 0);
  RaycastHit hit;
  ASSERT_TRUE(Physics::Raycast({0, 5, 0}, D, hit));
  EXPECT_EQ(hit.gameObject.get(), c);
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, D, hit, 3.f));
  EXPECT_FALSE(Physics::Raycast({0, 5, 0}, D, hit, 10.f, 1u << 4));
}

// A backdrop many cells wide is hit where no cube stands in front of it.
TEST_F(PhysicsTest, BigBoxesBehindTheBoard) {
  GameObject* cube = Cube(0, -100);
  auto* back = w.CreateObject("backdrop");
  back->layer = 8;
  back->transform().SetPosition({0, -500, 2});
  back->AddComponent<BoxCollider>(glm::vec3(20, 1200, 1));
  EXPECT_EQ(Cast({0.2f, -99.5f, -10}, F, 100), cube);
  RaycastHit hit;
  ASSERT_TRUE(physics.Raycast({1.4f, -99.5f, -10}, F, 100, Physics::kAllLayers, hit));
  EXPECT_EQ(hit.gameObject->name, "backdrop");
  EXPECT_NEAR(hit.distance, 11.5f, 1e-5f);
  EXPECT_EQ(Cast({1.4f, -99.5f, -10}, F, 100, 1u << 0), nullptr);
  // It moves like any other collider.
  back->transform().SetPosition({0, -500, 5});
  ASSERT_TRUE(physics.Raycast({1.4f, -99.5f, -10}, F, 100, Physics::kAllLayers, hit));
  EXPECT_NEAR(hit.distance, 14.5f, 1e-5f);
  back->SetActive(false);
  EXPECT_EQ(Cast({1.4f, -99.5f, -10}, F, 100), nullptr);
}

TEST_F(PhysicsTest, OverlapPoint) {
  GameObject* a = Cube(0, 0);
  GameObject* b = Cube(1, 0, 2);
  EXPECT_EQ(physics.OverlapPoint({0.1f, 0.5f, 0}), a->GetComponent<BoxCollider>());
  EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f, 0}), a->GetComponent<BoxCollider>()) << "shared face: the earlier";
  EXPECT_EQ(physics.OverlapPoint({0.5f, 0.5f, 0}, 1u << 2), b->GetComponent<BoxCollider>());
  EXPECT_EQ(physics.OverlapPoint({0, 1.5f, 0}), nullptr);
  a->SetActive(false);
  EXPECT_EQ(physics.OverlapPoint({0.1f, 0.5f, 0}), nullptr);
}

}  // namespace phys_test
