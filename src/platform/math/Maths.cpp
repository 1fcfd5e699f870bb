#include "platform/math/Maths.hpp"

#include <cmath>
#include <limits>

namespace eng::math {

namespace {

constexpr double kPi = 3.14159265358979311600e+00;
constexpr double kPiLo = 1.22464679914735317720e-16;  // pi - kPi
constexpr double kHalfPi = 1.57079632679489655800e+00;
constexpr double kTwoOverPi = 6.36619772367581382433e-01;
// pi/2 in three parts of 33 bits or fewer, so k times each is exact for
// |k| < 2^20 (arguments up to about 1.6 million).
constexpr double kPio2Hi = 1.57079632673412561417e+00;
constexpr double kPio2Mid = 6.07710050630396597660e-11;
constexpr double kPio2Lo = 2.02226624879595063154e-21;

// sin(r) and cos(r) on [-pi/4, pi/4]: the odd and even Taylor-like series
// with coefficients fitted for that interval (error below 2^-58).
double KernelSin(double r) {
  constexpr double S1 = -1.66666666666666324348e-01, S2 = 8.33333333332248946124e-03,
                   S3 = -1.98412698298579493134e-04, S4 = 2.75573137070700676789e-06,
                   S5 = -2.50507602534068634195e-08, S6 = 1.58969099521155010221e-10;
  const double z = r * r;
  const double p = S2 + z * (S3 + z * (S4 + z * (S5 + z * S6)));
  return r + r * z * (S1 + z * p);
}
double KernelCos(double r) {
  constexpr double C1 = 4.16666666666666019037e-02, C2 = -1.38888888888741095749e-03,
                   C3 = 2.48015872894767294178e-05, C4 = -2.75573143513906633035e-07,
                   C5 = 2.08757232129817482790e-09, C6 = -1.13596475577881948265e-11;
  const double z = r * r;
  const double p = z * z * (C1 + z * (C2 + z * (C3 + z * (C4 + z * (C5 + z * C6)))));
  const double hz = 0.5 * z;
  const double w = 1.0 - hz;
  // 1 - z/2 loses the low bits of z/2; put them back.
  return w + (((1.0 - w) - hz) + p);
}

// x = k * pi/2 + r with |r| <= pi/4 (a little more from rounding); the
// quadrant k mod 4.
int Reduce(double x, double& r) {
  const double k = std::floor(x * kTwoOverPi + 0.5);
  r = ((x - k * kPio2Hi) - k * kPio2Mid) - k * kPio2Lo;
  const double m = k - 4.0 * std::floor(k * 0.25);
  return int(m);
}

}  // namespace

double Sin(double x) {
  if (!std::isfinite(x)) return x - x;
  if (std::fabs(x) < 0x1p-26) return x;  // sin x = x to the last bit, -0 kept
  double r = 0;
  switch (Reduce(x, r)) {
    case 0: return KernelSin(r);
    case 1: return KernelCos(r);
    case 2: return -KernelSin(r);
    default: return -KernelCos(r);
  }
}

double Cos(double x) {
  if (!std::isfinite(x)) return x - x;
  double r = 0;
  switch (Reduce(x, r)) {
    case 0: return KernelCos(r);
    case 1: return -KernelSin(r);
    case 2: return -KernelCos(r);
    default: return KernelSin(r);
  }
}

double Atan(double x) {
  if (std::isnan(x)) return x;
  if (std::isinf(x)) return std::signbit(x) ? -kHalfPi : kHalfPi;
  // atan of the reference points 1/2, 1, 3/2 and infinity, high and low parts.
  constexpr double kHi[4] = {4.63647609000806093515e-01, 7.85398163397448278999e-01, 9.82793723247329054082e-01,
                             1.57079632679489655800e+00};
  constexpr double kLo[4] = {2.26987774529616870924e-17, 3.06161699786838301793e-17, 1.39033110312309984516e-17,
                             6.12323399573676603587e-17};
  constexpr double T[11] = {3.33333333333329318027e-01,  -1.99999999998764832476e-01, 1.42857142725034663711e-01,
                            -1.11111104054623557880e-01, 9.09088713343650656196e-02,  -7.69187620504482999495e-02,
                            6.66107313738753120669e-02,  -5.83357013379057348645e-02, 4.97687799461593236017e-02,
                            -3.65315727442169155270e-02, 1.62858201153657823623e-02};
  const bool negative = std::signbit(x);
  double a = std::fabs(x);
  if (a < 0x1p-27) return x;
  int id = -1;
  // Move a near a reference point c: atan a = atan c + atan((a - c) / (1 + a c)).
  if (a < 0.4375) {
  } else if (a < 0.6875) {
    id = 0;
    a = (2.0 * a - 1.0) / (2.0 + a);
  } else if (a < 1.1875) {
    id = 1;
    a = (a - 1.0) / (a + 1.0);
  } else if (a < 2.4375) {
    id = 2;
    a = (a - 1.5) / (1.0 + 1.5 * a);
  } else {
    id = 3;
    a = -1.0 / a;
  }
  const double z = a * a;
  const double w = z * z;
  // The odd series in two interleaved halves.
  const double s1 = z * (T[0] + w * (T[2] + w * (T[4] + w * (T[6] + w * (T[8] + w * T[10])))));
  const double s2 = w * (T[1] + w * (T[3] + w * (T[5] + w * (T[7] + w * T[9]))));
  double v;
  if (id < 0) {
    v = a - a * (s1 + s2);
  } else {
    v = kHi[id] - ((a * (s1 + s2) - kLo[id]) - a);
  }
  return negative ? -v : v;
}

double Atan2(double y, double x) {
  if (std::isnan(x) || std::isnan(y)) return x + y;
  const bool yNeg = std::signbit(y);
  if (y == 0.0) {
    if (!std::signbit(x)) return y;  // +-0 for x >= +0
    return yNeg ? -kPi : kPi;       // +-pi for x <= -0
  }
  if (x == 0.0) return yNeg ? -kHalfPi : kHalfPi;
  if (std::isinf(x)) {
    if (std::isinf(y)) {
      const double q = std::signbit(x) ? 3.0 * kPi / 4.0 : kPi / 4.0;
      return yNeg ? -q : q;
    }
    if (!std::signbit(x)) return yNeg ? -0.0 : 0.0;
    return yNeg ? -kPi : kPi;
  }
  if (std::isinf(y)) return yNeg ? -kHalfPi : kHalfPi;
  const double t = std::fabs(y / x);
  double a;
  if (std::isinf(t)) {
    a = kHalfPi;
  } else {
    a = Atan(t);
  }
  if (std::signbit(x)) a = (kPi - (a - kPiLo));
  return yNeg ? -a : a;
}

double Asin(double x) {
  if (std::isnan(x) || x > 1.0 || x < -1.0) return std::numeric_limits<double>::quiet_NaN();
  if (std::fabs(x) < 0x1p-26) return x;
  if (x == 1.0) return kHalfPi;
  if (x == -1.0) return -kHalfPi;
  // (1 - x)(1 + x) keeps the digits that 1 - x * x loses near the ends.
  return Atan2(x, std::sqrt((1.0 - x) * (1.0 + x)));
}

glm::quat AngleAxis(float radians, const glm::vec3& axis) {
  const float h = radians * 0.5f;
  const float s = Sin(h);
  return glm::quat(Cos(h), axis.x * s, axis.y * s, axis.z * s);
}

}  // namespace eng::math
