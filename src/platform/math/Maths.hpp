#pragma once
// The trigonometry of the game's rules. The C libraries of the desktop and of
// the WebAssembly build answer sin, cos and atan2 with different last bits, and
// a last bit is enough to send a falling cube or a replay another way; these
// are the same arithmetic (additions, products, quotients and square roots,
// each rounded the one IEEE way) on every build, so the same game comes out.
// Accuracy: within one unit in the last place of a double; the float forms
// are rounded from that, so they are nearly always the correctly rounded value.
// Drawing and sound may keep the library's functions.
#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace eng::math {

double Sin(double x);
double Cos(double x);
double Atan(double x);
double Atan2(double y, double x);  // in (-pi, pi], the quadrant of (x, y)
double Asin(double x);             // NaN outside [-1, 1]

inline float Sin(float x) { return float(Sin(double(x))); }
inline float Cos(float x) { return float(Cos(double(x))); }
inline float Atan(float x) { return float(Atan(double(x))); }
inline float Atan2(float y, float x) { return float(Atan2(double(y), double(x))); }
inline float Asin(float x) { return float(Asin(double(x))); }

// The turn by `radians` about the unit `axis` (glm::angleAxis with the
// functions above).
glm::quat AngleAxis(float radians, const glm::vec3& axis);

}  // namespace eng::math
