/*
 * Turns command-line tap texts into input presses. ParseTap checks a text completely before
 * writing its result, so a refused text leaves out untouched; ScheduleTaps then flips the point's
 * origin and makes the frame absolute.
 */
#include "platform/backend/headless/TapScript.hpp"

#include <charconv>

#include "platform/input/Input.hpp"
#include "platform/input/Screen.hpp"
#include "platform/scene/World.hpp"
#include "platform/text/Decimal.hpp"

namespace eng {

namespace {
bool Number(const std::string& s, float& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = ReadDecimal(b, e, out);
  // The whole text must be used up, so "12px" is refused rather than read as 12.
  return r.ec == std::errc() && r.ptr == e;
}
bool Number(const std::string& s, int64_t& out) {
  if (s.empty()) return false;
  const char* b = s.data();
  const char* e = b + s.size();
  auto r = std::from_chars(b, e, out);
  return r.ec == std::errc() && r.ptr == e;
}
}  // namespace

bool ParseTap(const std::string& text, glm::ivec2 window, int64_t lastFrame, ScriptedTap& out, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = "bad --tap value '" + text + "': " + why;
    return false;
  };
  size_t comma = text.find(',');
  size_t at = text.find('@');
  // A comma found only after the '@' is refused here, which also keeps the substring lengths below
  // from wrapping.
  if (comma == std::string::npos || at == std::string::npos || at < comma) return fail("expected X,Y@FRAME");
  float x = 0, y = 0;
  int64_t frame = 0;
  if (!Number(text.substr(0, comma), x) || !Number(text.substr(comma + 1, at - comma - 1), y))
    return fail("X and Y must be numbers");
  if (!Number(text.substr(at + 1), frame)) return fail("FRAME must be a whole number");
  // The far edges are outside: in a window 800 wide, 799.5 passes and 800 does not.
  if (x < 0 || y < 0 || x >= float(window.x) || y >= float(window.y))
    return fail("the point is outside the " + std::to_string(window.x) + "x" + std::to_string(window.y) + " window");
  if (frame < 1 || frame > lastFrame) return fail("FRAME must be from 1 to " + std::to_string(lastFrame));
  out.topLeft = {x, y};
  out.frame = frame;
  return true;
}

void ScheduleTaps(World& w, const std::vector<ScriptedTap>& taps) {
  Input& in = w.system<Input>();
  // With frameCount at 10, a tap on frame 1 lands on frame 11, the next to run.
  for (auto& t : taps) in.InjectPress(Screen::FromTopLeft(t.topLeft), w.clock.frameCount + t.frame);
}

}  // namespace eng
