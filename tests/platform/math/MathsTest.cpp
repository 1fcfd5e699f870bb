/*
 * Holds the engine's sine, cosine, arctangent and arcsine to the C library's long double
 * functions, and its AngleAxis to GLM's. Double results are scored by UlpError over random sweeps
 * and at multiples of pi/4, while float results must match the rounded reference exactly. Special
 * values of Atan2 are compared with std::atan2. The random inputs come from generators seeded with
 * constants.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <glm/gtc/quaternion.hpp>

#include "platform/math/Maths.hpp"
#include "platform/time/Random.hpp"

using namespace eng;

namespace {

// Distance from the reference in units of the double's last place there.
double UlpError(double got, long double want) {
  const double w = double(want);
  // The gap from |w| up to the next double. For a reference of 0 it is the smallest subnormal, so
  // there even a tiny nonzero result scores a huge error.
  const double ulp = std::nextafter(std::fabs(w), INFINITY) - std::fabs(w);
  // Subtracting in long double keeps the reference's extra digits where that type is wider: a
  // correctly rounded result can then score up to 0.5, not a flat 0.
  return double(std::fabs((long double)got - want) / (long double)ulp);
}

struct Sweep {
  const char* name;
  double lo, hi;
};

}  // namespace

TEST(Maths, SinCosAtanAndAsinAgreeWithTheExtendedReference) {
  // Angles of every size the game turns through (a shake's degrees pile up to
  // thousands of radians over a long run), tiny ones, and quadrant edges.
  const Sweep sweeps[] = {{"tiny", -1e-6, 1e-6}, {"one turn", -7.0, 7.0}, {"many turns", -5000.0, 5000.0}};
  Random r(7);
  for (const Sweep& s : sweeps) {
    double worstSin = 0, worstCos = 0, worstAtan2 = 0, worstAsin = 0;
    for (int i = 0; i < 20000; ++i) {
      const double x = s.lo + (s.hi - s.lo) * double(r.Value());
      const double y = s.lo + (s.hi - s.lo) * double(r.Value());
      worstSin = std::max(worstSin, UlpError(math::Sin(x), sinl((long double)x)));
      worstCos = std::max(worstCos, UlpError(math::Cos(x), cosl((long double)x)));
      worstAtan2 = std::max(worstAtan2, UlpError(math::Atan2(y, x), atan2l((long double)y, (long double)x)));
      // Asin takes only -1 to 1, so u ignores the sweep's bounds: a draw of 0.25 gives -0.5.
      const double u = 2.0 * double(r.Value()) - 1.0;
      worstAsin = std::max(worstAsin, UlpError(math::Asin(u), asinl((long double)u)));
    }
    EXPECT_LT(worstSin, 2.0) << s.name;
    EXPECT_LT(worstCos, 2.0) << s.name;
    EXPECT_LT(worstAtan2, 2.0) << s.name;
    EXPECT_LT(worstAsin, 3.0) << s.name;
  }
  for (double k = -8; k <= 8; k += 1) {
    // x is a rounded multiple, so the sine at k = 4 is about 1.2e-16, not 0. The relative limit
    // makes the argument reduction accurate even there.
    const double x = k * M_PI / 4;
    EXPECT_LT(UlpError(math::Sin(x), sinl((long double)x)), 2.0) << "sin at " << k << " pi/4";
    EXPECT_LT(UlpError(math::Cos(x), cosl((long double)x)), 2.0) << "cos at " << k << " pi/4";
  }
}

TEST(Maths, FloatFormsAreTheCorrectlyRoundedValue) {
  Random r(11);
  int wrong = 0;
  for (int i = 0; i < 50000; ++i) {
    const float x = r.Range(-720.f, 720.f), y = r.Range(-50.f, 50.f), u = r.Range(-1.f, 1.f);
    wrong += math::Sin(x) != float(sinl((long double)x));
    wrong += math::Cos(x) != float(cosl((long double)x));
    wrong += math::Atan2(y, x) != float(atan2l((long double)y, (long double)x));
    wrong += math::Asin(u) != float(asinl((long double)u));
  }
  EXPECT_EQ(wrong, 0);
}

TEST(Maths, Atan2QuadrantsSignsAndEdges) {
  const double inf = INFINITY;
  struct Case {
    double y, x;
  };
  const Case cases[] = {{0.0, 0.0},   {-0.0, 0.0},  {0.0, -0.0},  {-0.0, -0.0}, {0.0, -1.0},  {-0.0, -1.0},
                        {1.0, 0.0},   {-1.0, -0.0}, {1.0, 1.0},   {1.0, -1.0},  {-1.0, -1.0}, {-1.0, 1.0},
                        {1e-300, -1}, {1, 1e-300},  {1e300, 1e-300}, {inf, 1.0}, {-inf, -1.0}, {inf, inf},
                        {-inf, -inf}, {1.0, inf},   {-1.0, -inf}, {2.0, -3.0},  {-3.0, 2.0},  {0.5, 0.866}};
  for (const Case& c : cases) {
    const double got = math::Atan2(c.y, c.x), want = std::atan2(c.y, c.x);
    // EXPECT_NEAR cannot tell -0.0 from 0.0, so the sign is compared apart: (-0.0, 0.0) must give
    // -0.0.
    EXPECT_EQ(std::signbit(got), std::signbit(want)) << c.y << ", " << c.x;
    EXPECT_NEAR(got, want, 1e-15) << c.y << ", " << c.x;
  }
  EXPECT_TRUE(std::isnan(math::Atan2(double(NAN), 1.0)));
  EXPECT_TRUE(std::isnan(math::Sin(inf)));
  EXPECT_TRUE(std::isnan(math::Cos(-inf)));
  EXPECT_TRUE(std::isnan(math::Asin(1.0000001)));
  EXPECT_EQ(math::Asin(1.0), M_PI / 2);
  EXPECT_TRUE(std::signbit(math::Sin(-0.0)));
}

TEST(Maths, AngleAxisTurnsAsTheLibraryDoes) {
  const glm::vec3 axes[] = {{0, 0, 1}, {0, -1, 0}, {1, 0, 0}, glm::normalize(glm::vec3(1, 2, -3))};
  for (const glm::vec3& axis : axes)
    for (float deg = -400.f; deg <= 400.f; deg += 37.f) {
      const glm::quat a = math::AngleAxis(glm::radians(deg), axis), b = glm::angleAxis(glm::radians(deg), axis);
      // Compares components, not rotations: at 377 degrees w is cos(188.5), about -0.99, and the
      // negated quaternion would fail though it turns the same way.
      for (int i = 0; i < 4; ++i) EXPECT_NEAR(a[i], b[i], 1e-6f) << deg;
    }
}
