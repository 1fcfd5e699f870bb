/*
 * Builds one small parent-and-child scene in separate worlds and compares fingerprints: untouched
 * copies must agree with the first, and a copy with a single tiny change must not.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "app/sim/StateDump.hpp"
#include "platform/scene/World.hpp"

using namespace eng;

// The fingerprint tells runs apart that the rounded state line cannot: a
// last bit anywhere in the scene, the random source's place, a hidden object.
TEST(Fingerprint, SeesTheLastBitsThatTheRoundedStateHides) {
  auto make = [](World& w) {
    GameObject* a = w.CreateObject("a");
    GameObject* b = w.CreateObject("b", &a->transform());
    // The last check writes these same numbers back with only the sign of the zero z changed, so
    // keep the two in step.
    b->transform().SetLocalPosition({1.25f, -3.f, 0.f});
    return b;
  };
  World base, same;
  make(base);
  make(same);
  const std::string print = StateDump::Fingerprint(base);
  EXPECT_EQ(print.size(), 16u);
  EXPECT_EQ(StateDump::Fingerprint(same), print);
  EXPECT_EQ(StateDump::Fingerprint(base), print) << "reading it changes nothing";

  struct Case {
    const char* change;
    // A plain function pointer, so the lambdas below can capture nothing and work only on what
    // they are passed.
    void (*apply)(World&, GameObject&);
  };
  const Case cases[] = {
      {"a last bit of a position",
       [](World&, GameObject& b) {
         glm::vec3 p = b.transform().localPosition();
         // The next float above 1.25 is about 0.00000012 away, the smallest step x can take
         // towards 2.
         p.x = std::nextafter(p.x, 2.f);
         b.transform().SetLocalPosition(p);
       }},
      {"a last bit of a scale",
       [](World&, GameObject& b) { b.transform().SetLocalScale({1.f, 1.f, std::nextafter(1.f, 2.f)}); }},
      {"a turn", [](World&, GameObject& b) { b.transform().SetLocalEulerAngles({0.f, 0.f, 0.001f}); }},
      {"a hidden object", [](World&, GameObject& b) { b.SetActive(false); }},
      {"one draw of the random source", [](World& w, GameObject&) { w.random.NextU32(); }},
  };
  for (const Case& c : cases) {
    // A fresh world for each case keeps one change from hiding behind another.
    World w;
    GameObject* b = make(w);
    c.apply(w, *b);
    EXPECT_NE(StateDump::Fingerprint(w), print) << c.change;
  }
  World zero;
  // The two zeros compare equal but differ in their sign bit, so hashing the raw bytes unadjusted
  // would fail here.
  make(zero)->transform().SetLocalPosition({1.25f, -3.f, -0.f});
  EXPECT_EQ(StateDump::Fingerprint(zero), print) << "-0 and 0 are one number";
}
