#pragma once
// Taps given on the command line for a run without a display:
// "X,Y@FRAME", X and Y in window pixels with the origin at the top-left (as
// a person reads a screenshot), FRAME the logic frame (1 = the first).
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace eng {

class World;

struct ScriptedTap {
  glm::vec2 topLeft{0.f};  // window pixels, origin top-left
  int64_t frame = 1;
};

// False, with a message naming the text, when it is not "X,Y@FRAME" with
// X, Y numbers inside the window and FRAME a whole number from 1 to lastFrame.
bool ParseTap(const std::string& text, glm::ivec2 window, int64_t lastFrame, ScriptedTap& out, std::string* error);

// Schedules the taps in the world's input: pressed on their frame, released
// on the next. Frames count from the world's current frame.
void ScheduleTaps(World& w, const std::vector<ScriptedTap>& taps);

}  // namespace eng
