// The grid index against a plain loop over every collider, on a board that
// keeps changing: many rays of every kind the game casts, and random ones.
#include <random>
#include <sstream>

#include "PhysicsFixture.hpp"

namespace phys_test {

namespace {

// A null collider stands for a miss. The distance then stays 0 and the test does not compare it.
struct Expected {
  BoxCollider* collider = nullptr;
  float distance = 0.f;
};

// What the plain loop needs of a collider, read once per round.
struct Box {
  // The pointer is not owned. It holds for one round, since colliders are destroyed only between
  // one round's rays and the next snapshot.
  BoxCollider* collider;
  glm::vec3 min, max;
};

std::vector<Box> Snapshot(const std::vector<BoxCollider*>& all) {
  std::vector<Box> out;
  for (BoxCollider* c : all) {
    // This covers the collider's own switch and inactive parents too, so cubes under a
    // switched-off group drop out although their own flags are untouched.
    if (!c->isActiveAndEnabled()) continue;
    Box b{c, {}, {}};
    c->GetWorldBounds(b.min, b.max);
    out.push_back(b);
  }
  return out;
}

Expected BruteForce(const std::vector<Box>& boxes, glm::vec3 o, glm::vec3 d, float len, uint32_t mask) {
  Expected best;
  for (const Box& b : boxes) {
    BoxCollider* c = b.collider;
    // The cast turns a negative layer into a huge number, so the single test against 31 rejects
    // both ends before the shift, which is undefined for 32 or more.
    const unsigned layer = unsigned(c->gameObject().layer);
    if (layer > 31 || !((mask >> layer) & 1u)) continue;
    glm::vec3 n;
    float t;
    // The full length is passed rather than the best distance so far, so a box at an equal
    // distance still reaches the tie rule below.
    if (!Physics::RayBox(o, d, len, b.min, b.max, t, n)) continue;
    // At equal distance the lower serial wins, which makes the answer independent of the order of
    // the boxes. Two cubes snapped to the same cell give such a tie.
    if (!best.collider || t < best.distance || (t == best.distance && c->serial() < best.collider->serial())) {
      best.collider = c;
      best.distance = t;
    }
  }
  return best;
}

class Scene {
 public:
  Scene(eng::World& w, uint32_t seed) : w_(w), rng_(seed) {
    group_ = w.CreateObject("group");
    // Seven columns by 60 rows give 420 cells, about half of them filled. The later loops add
    // cubes between rows, cubes that share a cell, children of the group and boxes of odd sizes.
    for (int y = 0; y > -60; --y)
      for (int x = -3; x <= 3; ++x)
        if (Chance(0.5)) AddCube(float(x), float(y), nullptr);
    for (int i = 0; i < 30; ++i) AddCube(float(Int(-3, 3)), Real(-60, 0), nullptr);
    for (int i = 0; i < 12; ++i) AddCube(float(Int(-3, 3)), float(Int(-60, 0)), &group_->transform());
    for (int i = 0; i < 12; ++i) AddOdd();
    for (int i = 0; i < 2; ++i) AddBig();
  }

  // Picks may repeat, so one collider can be moved twice, or toggled twice and end as it began.
  // Each call removes at most four colliders and adds five, so the list never runs empty.
  void Mutate() {
    for (int i = 0; i < 25; ++i) {
      auto& t = Pick()->transform();
      const bool snapped = Chance(0.5);
      t.SetPosition({snapped ? float(Int(-4, 4)) : Real(-4, 4), snapped ? float(Int(-62, 2)) : Real(-62, 2),
                     Chance(0.8) ? 0.f : Real(-2, 2)});
    }
    for (int i = 0; i < 12; ++i) {
      auto& o = Pick()->gameObject();
      o.SetActive(!o.activeSelf());
    }
    for (int i = 0; i < 6; ++i) {
      BoxCollider* c = Pick();
      c->SetEnabled(!c->enabled());
    }
    for (int i = 0; i < 10; ++i) Pick()->gameObject().layer = Int(0, 3);
    // Moves every child without touching the children themselves, so the index has to notice a
    // change made higher up.
    group_->transform().SetPosition({Real(-2, 2), Real(-5, 5), 0});
    group_->SetActive(!Chance(0.2));
    for (int i = 0; i < 4; ++i) {
      BoxCollider* c = Pick();
      if (&c->gameObject() == group_) continue;
      w_.Destroy(&c->gameObject());
      // Destruction waits for the end of the frame, but the pointer leaves the list at once, so no
      // later pick can reach a dying collider.
      all.erase(std::find(all.begin(), all.end(), c));
    }
    for (int i = 0; i < 4; ++i) AddCube(float(Int(-3, 3)), Real(-60, 0), Chance(0.3) ? &group_->transform() : nullptr);
    AddOdd();
  }

  // One ray of a random kind.
  void Ray(glm::vec3& o, glm::vec3& d, float& len, uint32_t& mask) {
    static const glm::vec3 axes[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    // Masks 0 to 15 cover exactly the layers 0 to 3 handed out here, and 0 must hit nothing.
    mask = Chance(0.7) ? Physics::kAllLayers : uint32_t(Int(0, 15));
    switch (Int(0, 4)) {
      case 0:  // neighbour probe from a cell centre
        o = {float(Int(-4, 4)), float(Int(-62, 2)) + 0.5f, 0};
        d = axes[Int(0, 3)];
        len = 1;
        break;
      case 1:  // cell probe from behind
        o = {float(Int(-4, 4)), float(Int(-62, 2)) + 0.5f, 1};
        d = {0, 0, -1};
        len = 2;
        break;
      case 2:  // anything
        o = {Real(-7, 7), Real(-66, 6), Real(-3, 3)};
        d = {Normal(), Normal(), Chance(0.5) ? 0.f : Normal()};
        // A direction of almost no length is replaced, because a zero direction is refused as
        // unusable and would test nothing here.
        if (glm::length(d) < 1e-3f) d = {0, -1, 0};
        len = Chance(0.1) ? Physics::kInfinity : Real(0, 40);
        break;
      case 3:  // along cell walls
        // Half steps alternate between cell centres and walls: 2 gives x = 1, a column's centre,
        // and 3 gives x = 1.5, the wall between columns 1 and 2. Halves are exact in a float, so
        // rays truly touch faces and edges.
        o = {float(Int(-8, 8)) * 0.5f, float(Int(-130, 10)) * 0.5f, Chance(0.7) ? 0.f : float(Int(-2, 2)) * 0.5f};
        d = axes[Int(0, 5)];
        len = float(Int(0, 60)) * 0.5f;
        break;
      default:  // a tap from the camera
        o = {Real(-4, 4), Real(-62, 2), -10};
        d = {0, 0, 1};
        len = 50;
        break;
    }
  }

  std::vector<BoxCollider*> all;

 private:
  // Both bounds of Int are inclusive, hence the minus one. The list must not be empty.
  BoxCollider* Pick() { return all[size_t(Int(0, int(all.size()) - 1))]; }
  int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  float Real(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng_); }
  float Normal() { return std::normal_distribution<float>(0, 1)(rng_); }
  bool Chance(double p) { return std::bernoulli_distribution(p)(rng_); }

  void AddCube(float x, float y, eng::Transform* parent) {
    auto* o = w_.CreateObject("cube", parent);
    o->layer = Int(0, 3);
    o->transform().SetPosition({x, y, 0});
    all.push_back(o->AddComponent<BoxCollider>(glm::vec3(1), glm::vec3(0, 0.5f, 0)));
  }
  void AddOdd() {
    auto* o = w_.CreateObject("odd", Chance(0.5) ? &group_->transform() : nullptr);
    o->layer = Int(0, 3);
    o->transform().SetPosition({Real(-4, 4), Real(-60, 0), Real(-1, 1)});
    // A negative z scale mirrors the box, so bounds scaled without reordering would have min above
    // max.
    o->transform().SetLocalScale({Real(0.2f, 2), Real(0.2f, 2), Chance(0.5) ? 1.f : -1.f});
    all.push_back(o->AddComponent<BoxCollider>(glm::vec3(Real(0, 4), Real(0, 4), Real(0, 2)),
                                               glm::vec3(Real(-1, 1), Real(-1, 1), 0)));
  }
  void AddBig() {
    auto* o = w_.CreateObject("big");
    o->layer = Int(0, 3);
    o->transform().SetPosition({Real(-3, 3), Real(-40, -20), Real(1, 3)});
    // Spans many cells, unlike the cubes. With its centre at z = 1 it reaches from 0.5 to 1.5, so
    // a cell probe starting at z = 1 can begin inside it.
    all.push_back(o->AddComponent<BoxCollider>(glm::vec3(Real(10, 20), Real(60, 120), 1)));
  }

  eng::World& w_;
  std::mt19937 rng_;
  // Carries no collider, so it never enters the list and Mutate never destroys it.
  GameObject* group_;
};

}  // namespace

TEST_F(PhysicsTest, MatchesBruteForceOnAChangingBoard) {
  for (uint32_t seed : {1u, 2u, 3u}) {
    SCOPED_TRACE(seed);
    eng::World world(seed);
    Physics& ph = world.system<Physics>();
    Scene scene(world, seed);
    int rays = 0, hits = 0, mismatches = 0;
    std::ostringstream first;
    for (int round = 0; round < 10; ++round) {
      if (round > 0) scene.Mutate();
      world.Step();  // destructions take effect
      // Taken after the step: before it, a destroyed collider would be gone from the list yet
      // still be hit by the index.
      const std::vector<Box> boxes = Snapshot(scene.all);
      for (int i = 0; i < 2000; ++i) {
        glm::vec3 o, d;
        float len;
        uint32_t mask;
        scene.Ray(o, d, len, mask);
        RaycastHit hit;
        const bool got = ph.Raycast(o, d, len, mask, hit);
        const Expected want = BruteForce(boxes, o, d, len, mask);
        ++rays;
        hits += got;
        // Distances are compared exactly, with no tolerance, and only when both sides report a
        // hit.
        if (got != (want.collider != nullptr) || (got && (hit.collider.get() != want.collider ||
                                                          hit.distance != want.distance))) {
          // Every mismatch is counted, but only the first five are described.
          if (mismatches++ < 5)
            first << "round " << round << " ray (" << o.x << "," << o.y << "," << o.z << ") dir (" << d.x << ","
                  << d.y << "," << d.z << ") len " << len << " mask " << mask << ": got " << got << " "
                  << hit.distance << ", want " << (want.collider != nullptr) << " " << want.distance << "\n";
        }
      }
    }
    EXPECT_EQ(mismatches, 0) << first.str();
    // With 20000 rays per seed, hits must number more than 5000 and fewer than 15000, so that both
    // hits and misses are well tested.
    EXPECT_GT(hits, rays / 4) << "too few hits for the comparison to mean much";
    EXPECT_LT(hits, rays * 3 / 4);
  }
}

}  // namespace phys_test
