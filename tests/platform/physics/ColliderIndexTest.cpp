// The index follows colliders through activation, motion and destruction.
#include "PhysicsFixture.hpp"

namespace phys_test {

namespace {
const glm::vec3 D{0, -1, 0}, F{0, 0, 1};

// Casts down the column x=0 from y=20 when its object is deactivated.
struct CastOnDisable : eng::Component {
  GameObject* seen = reinterpret_cast<GameObject*>(1);
  void OnDisable() override {
    RaycastHit hit;
    seen = world().system<Physics>().Raycast({0, 20, 0}, D, 40, Physics::kAllLayers, hit) ? hit.gameObject.get()
                                                                                          : nullptr;
  }
};
}  // namespace

TEST_F(PhysicsTest, InactiveAndDisabledCollidersAreNeverHit) {
  GameObject* floor = Cube(0, -10);
  GameObject* c = Cube(0, 0);
  auto down = [&] { return Cast({0, 20, 0}, D, 40); };
  ASSERT_EQ(down(), c);

  c->SetActive(false);
  EXPECT_EQ(down(), floor);
  c->SetActive(true);
  EXPECT_EQ(down(), c);

  c->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_EQ(down(), floor);
  c->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_EQ(down(), c);

  // Through a parent, including one that was inactive before the cube was made.
  c->SetActive(false);
  auto* parent = w.CreateObject("parent");
  parent->SetActive(false);
  GameObject* child = Cube(0, 3, 0, &parent->transform());
  EXPECT_EQ(down(), floor);
  parent->SetActive(true);
  EXPECT_EQ(down(), child);
  parent->SetActive(false);
  EXPECT_EQ(down(), floor);

  // Disabled while its object is inactive, then the object comes back: still off.
  parent->SetActive(true);
  child->GetComponent<BoxCollider>()->SetEnabled(false);
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(down(), floor);
}

// While a tree is being deactivated, a cast from a component higher up must
// not see a collider further down whose own turn has not come yet.
TEST_F(PhysicsTest, ColliderInADeactivatingTreeIsNotHit) {
  GameObject* floor = Cube(0, -10);
  auto* parent = w.CreateObject("parent");
  auto* probe = parent->AddComponent<CastOnDisable>();
  Cube(0, 0, 0, &parent->transform());
  parent->SetActive(false);
  EXPECT_EQ(probe->seen, floor);
}

TEST_F(PhysicsTest, MovedColliderIsFoundAtItsNewPlace) {
  GameObject* c = Cube(0, 0);
  auto cell = [&](float x, float y) { return Cast({x, y + 0.5f, 1}, {0, 0, -1}, 2); };
  ASSERT_EQ(cell(0, 0), c);

  c->transform().SetPosition({2, -3, 0});  // no frame in between
  EXPECT_EQ(cell(0, 0), nullptr);
  EXPECT_EQ(cell(2, -3), c);

  // Through a parent, its scale and a change of parent.
  auto* column = w.CreateObject("column");
  GameObject* a = Cube(0, 0, 0, &column->transform());
  GameObject* b = Cube(0, 1, 0, &column->transform());
  column->transform().SetPosition({-3, 10, 0});
  EXPECT_EQ(cell(0, 0), nullptr);
  EXPECT_EQ(cell(-3, 10), a);
  EXPECT_EQ(cell(-3, 11), b);
  column->transform().SetLocalScale({2, 2, 1});  // b now fills x -4 to -2, y 12 to 14
  EXPECT_EQ(cell(-2.2f, 13.5f), b);
  EXPECT_EQ(cell(-3, 11), a);
  auto* other = w.CreateObject("other");
  other->transform().SetPosition({3, -40, 0});
  b->transform().SetParent(&other->transform(), false);  // keeps local (0, 1): now at (3, -39)
  EXPECT_EQ(cell(-2.2f, 13.5f), nullptr);
  EXPECT_EQ(cell(3, -39), b);

  // The box itself.
  auto* bc = c->GetComponent<BoxCollider>();
  bc->SetCenter({1, 0.5f, 0});
  EXPECT_EQ(cell(2, -3), nullptr);
  EXPECT_EQ(cell(3, -3), c);
  bc->SetSize({3, 1, 1});
  EXPECT_EQ(cell(2, -3), c);
  EXPECT_EQ(cell(4, -3), c);
}

// A cube falling continuously is seen where it is at every moment.
TEST_F(PhysicsTest, FallingCubeIsTrackedEveryFrame) {
  Cube(1, 0);
  GameObject* c = Cube(1, 12);
  struct Faller : eng::Component {
    void Update() override {
      auto p = transform().position();
      if (p.y > 1.f) transform().SetPosition({p.x, std::max(1.f, p.y - 0.13f), p.z});
    }
  };
  c->AddComponent<Faller>();
  for (int frame = 0; frame < 100; ++frame) {
    w.Step();
    const float y = c->transform().position().y;
    RaycastHit hit;
    ASSERT_TRUE(physics.Raycast({1, 30, 0}, D, 40, Physics::kAllLayers, hit));
    ASSERT_EQ(hit.gameObject.get(), c);
    ASSERT_NEAR(hit.distance, 30 - (y + 1), 1e-4f);
    // The neighbour probe from the cube below reaches into the unit above its centre.
    GameObject* above = Neighbour(1, 0, {0, 1});
    ASSERT_EQ(above, y <= 1.5f ? c : nullptr) << "y = " << y;
  }
}

TEST_F(PhysicsTest, DestroyedColliderIsGoneAfterTheFrame) {
  GameObject* floor = Cube(0, -5);
  GameObject* c = Cube(0, 0);
  auto down = [&] { return Cast({0, 20, 0}, D, 40); };
  RaycastHit kept;
  ASSERT_TRUE(physics.Raycast({0, 20, 0}, D, 40, Physics::kAllLayers, kept));

  w.Destroy(c);
  EXPECT_EQ(down(), c) << "destruction waits for the end of the frame";
  w.Step();
  EXPECT_EQ(down(), floor);
  EXPECT_EQ(kept.collider.get(), nullptr) << "a kept hit reads as null";
  EXPECT_EQ(kept.gameObject.get(), nullptr);

  // The collider alone, its object staying.
  w.Destroy(floor->GetComponent<BoxCollider>());
  w.Step();
  EXPECT_EQ(down(), nullptr);
  EXPECT_EQ(floor->GetComponent<BoxCollider>(), nullptr);

  // A parent taking its children with it.
  auto* parent = w.CreateObject("parent");
  Cube(0, 1, 0, &parent->transform());
  Cube(0, 2, 0, &parent->transform());
  EXPECT_NE(down(), nullptr);
  w.Destroy(parent, 0.1f);
  w.Step();
  EXPECT_NE(down(), nullptr);
  w.StepSeconds(0.2);
  EXPECT_EQ(down(), nullptr);
  EXPECT_EQ(physics.colliderCount(), 0u);
}

// A cube that travels a long way leaves no trail of cells behind.
TEST_F(PhysicsTest, LongTravelKeepsTheIndexSmall) {
  GameObject* still = Cube(-3, 0);
  GameObject* c = Cube(3, 0);
  for (int i = 1; i <= 6000; ++i) {
    c->transform().SetPosition({3, -0.5f * float(i), 0});
    if (i % 7 == 0) {
      ASSERT_EQ(Cast({3, 10, 0}, D, 0.5f * float(i) + 20), c) << i;
    }
  }
  EXPECT_EQ(Cast({3, -2999.5f, 1}, {0, 0, -1}, 2), c);
  EXPECT_EQ(Cast({-3, 0.5f, 1}, {0, 0, -1}, 2), still);
  EXPECT_LT(physics.grid().tableCells(), 2100u);
  EXPECT_EQ(physics.grid().occupiedCells(), 2u);
}

// Cubes too far apart for one dense box of cells are still found, wherever
// they are and in whatever order they came; so are their neighbours.
TEST_F(PhysicsTest, FarApartCubesAreAllFound) {
  const glm::vec2 places[] = {{0, 0}, {900000, 0}, {0, -700000}, {-900000, 800000}, {1, 0}, {900001, 0}, {0, -1}};
  std::vector<GameObject*> cubes;
  for (auto p : places) cubes.push_back(Cube(p.x, p.y));
  for (size_t i = 0; i < cubes.size(); ++i) {
    const glm::vec2 p = places[i];
    EXPECT_EQ(Cast({p.x, p.y + 0.5f, 1}, {0, 0, -1}, 2), cubes[i]) << i;
  }
  EXPECT_EQ(Neighbour(0, 0, {1, 0}), cubes[4]);
  EXPECT_EQ(Neighbour(900000, 0, {1, 0}), cubes[5]);
  EXPECT_EQ(Neighbour(0, 0, {0, -1}), cubes[6]);
  EXPECT_EQ(Neighbour(0, -700000, {0, 1}), nullptr);
  cubes[1]->transform().SetPosition({-3, 2, 0});
  EXPECT_EQ(Neighbour(900001, 0, {-1, 0}), nullptr);
  EXPECT_EQ(Cast({-3, 2.5f, 1}, {0, 0, -1}, 2), cubes[1]);
}

// Boxes stacked in one cell: the earliest created answers, whatever the order
// of removal and re-adding.
TEST_F(PhysicsTest, TiesGoToTheEarliestCollider) {
  GameObject* first = Cube(0, 0);
  GameObject* second = Cube(0, 0);
  GameObject* third = Cube(0, 0);
  auto probe = [&] { return Cast({0, 0.5f, -5}, F, 10); };
  EXPECT_EQ(probe(), first);
  first->SetActive(false);
  EXPECT_EQ(probe(), second);
  first->SetActive(true);  // re-registered after the others
  EXPECT_EQ(probe(), first);
  second->SetActive(false);
  first->SetActive(false);
  EXPECT_EQ(probe(), third);
}

TEST_F(PhysicsTest, OtherGridsGiveTheSameAnswers) {
  GameObject* a = Cube(0, 0);
  GameObject* b = Cube(2, -1);
  eng::Debug::SetEcho(false);
  eng::Debug::Take();
  physics.SetGrid({0, 0, 0}, -1);
  EXPECT_EQ(eng::Debug::Take().size(), 1u) << "a bad cell size is reported";
  eng::Debug::SetEcho(true);
  for (float size : {0.25f, 1.f, 3.f, 16.f}) {
    SCOPED_TRACE(size);
    physics.SetGrid({0.1f, 0.2f, 0.3f}, size);
    EXPECT_EQ(Cast({0, 5, 0}, D, 10), a);
    EXPECT_EQ(Cast({2, 5, 0}, D, 10), b);
    EXPECT_EQ(Cast({-4, -0.5f, 0}, {1, 0, 0}, 10), b);
    EXPECT_EQ(Cast({1, 0.5f, 0}, {1, 0, 0}, 10), nullptr);
  }
}

}  // namespace phys_test
