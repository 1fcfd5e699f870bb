/*
 * Turns pointer, key and wheel events into state that holds still for a whole frame. Events are
 * only queued as they arrive, and injected ones wait with a frame number; BeginFrame then clears
 * the last frame's presses and releases, puts due injected events first and runs the queue through
 * Apply. Held state lasts until a release, while down, up and wheel last one frame. The static
 * calls ask the current world's Input.
 */
#include "platform/input/Input.hpp"

#include <algorithm>

#include "platform/input/Screen.hpp"
#include "platform/scene/Debug.hpp"

namespace eng {

namespace {
// These two checks guard every array index. Queries answer false for a bad button or key, and such
// events are never queued, so Apply can index without checking.
bool ValidButton(int b) { return b >= 0 && b < Input::kButtons; }
bool ValidKey(Key k) { return k > Key::None && k < Key::Count; }
}  // namespace

Input& Input::Current() { return World::Current().system<Input>(); }

bool Input::GetMouseButtonDown(int b) { return Current().buttonDown(b); }
bool Input::GetMouseButton(int b) { return Current().buttonHeld(b); }
bool Input::GetMouseButtonUp(int b) { return Current().buttonUp(b); }
glm::vec2 Input::mousePosition() { return Current().pointerPosition(); }
glm::vec2 Input::mouseDelta() { return Current().pointerDelta(); }
float Input::GetAxis(const std::string& name) { return Current().axis(name); }
int Input::touchCount() { return Current().touches(); }
bool Input::GetKeyDown(Key k) { return Current().keyDown(k); }
bool Input::GetKey(Key k) { return Current().keyHeld(k); }
bool Input::GetKeyUp(Key k) { return Current().keyUp(k); }

// The raw forms also report a primary press that the canvas has caught, which buttonDown and
// buttonUp hide. buttonHeld does not hide it either.
bool Input::rawButtonDown(int b) const { return ValidButton(b) && down_[size_t(b)]; }
bool Input::rawButtonUp(int b) const { return ValidButton(b) && up_[size_t(b)]; }
bool Input::buttonHeld(int b) const { return ValidButton(b) && held_[size_t(b)]; }
// Only the primary button's press goes to the canvas.
bool Input::buttonDown(int b) const { return rawButtonDown(b) && !(b == 0 && pressCaught_); }
bool Input::buttonUp(int b) const { return rawButtonUp(b) && !(b == 0 && pressCaught_); }

// Movement is measured as if the screen were 1080 wide: on a width of 540, 10 pixels count as 20
// before axisScale. The wheel is not scaled, and an unknown name gives 0.
float Input::axis(const std::string& name) const {
  const float perReference = 1080.f / float(Screen::width());
  if (name == "Mouse X") return delta_.x * perReference * axisScale;
  if (name == "Mouse Y") return delta_.y * perReference * axisScale;
  if (name == "Mouse ScrollWheel") return wheel_;
  return 0.f;
}

bool Input::keyDown(Key k) const { return ValidKey(k) && keyDown_[size_t(k)]; }
bool Input::keyHeld(Key k) const { return ValidKey(k) && keyHeld_[size_t(k)]; }
bool Input::keyUp(Key k) const { return ValidKey(k) && keyUp_[size_t(k)]; }

void Input::PointerDown(float x, float y, int button) {
  if (!ValidButton(button)) return;
  queue_.push_back({Ev::Down, {x, y}, button, Key::None});
}
void Input::PointerMove(float x, float y) { queue_.push_back({Ev::Move, {x, y}, 0, Key::None}); }
void Input::PointerUp(float x, float y, int button) {
  if (!ValidButton(button)) return;
  queue_.push_back({Ev::Up, {x, y}, button, Key::None});
}
void Input::KeyDown(Key k) {
  if (ValidKey(k)) queue_.push_back({Ev::KeyDown, {}, 0, k});
}
void Input::KeyUp(Key k) {
  if (ValidKey(k)) queue_.push_back({Ev::KeyUp, {}, 0, k});
}

void Input::Wheel(float notches) { queue_.push_back({Ev::Wheel, {0.f, notches}, 0, Key::None}); }

// Releases go through the queue like real ones, so buttonUp and keyUp still report them. Pointer
// releases carry the last applied position.
void Input::ReleaseAll() {
  for (int b = 0; b < kButtons; ++b)
    if (held_[size_t(b)]) queue_.push_back({Ev::Up, pos_, b, Key::None});
  for (size_t k = 1; k < keyHeld_.size(); ++k)
    if (keyHeld_[k]) queue_.push_back({Ev::KeyUp, {}, 0, Key(k)});
}

// Kept apart from the queue until BeginFrame reaches `frame`; a frame already past is due at the
// next one.
void Input::InjectPointerDown(glm::vec2 p, int64_t frame, int button) {
  if (ValidButton(button)) injected_.push_back({frame, {Ev::Down, p, button, Key::None}});
}
void Input::InjectPointerMove(glm::vec2 p, int64_t frame) {
  injected_.push_back({frame, {Ev::Move, p, 0, Key::None}});
}
void Input::InjectPointerUp(glm::vec2 p, int64_t frame, int button) {
  if (ValidButton(button)) injected_.push_back({frame, {Ev::Up, p, button, Key::None}});
}
// The release comes a frame later because one frame cannot show both the press and the release of
// a button.
void Input::InjectPress(glm::vec2 p, int64_t frame) {
  InjectPointerDown(p, frame);
  InjectPointerUp(p, frame + 1);
}
// From 0 to 100 at frame 10 over 4 frames: down at 10, moves to 25, 50, 75 and 100 at frames 11 to
// 14, up at 14. The last move is injected before the release, so it is applied first. Fewer than 1
// frame counts as 1, which also avoids dividing by zero.
void Input::InjectDrag(glm::vec2 from, glm::vec2 to, int64_t frame, int frames) {
  frames = std::max(frames, 1);
  InjectPointerDown(from, frame);
  for (int i = 1; i <= frames; ++i)
    InjectPointerMove(from + (to - from) * (float(i) / float(frames)), frame + i);
  InjectPointerUp(to, frame + frames);
}
void Input::InjectKeyPress(Key k, int64_t frame) {
  if (!ValidKey(k)) return;
  injected_.push_back({frame, {Ev::KeyDown, {}, 0, k}});
  injected_.push_back({frame + 1, {Ev::KeyUp, {}, 0, k}});
}

void Input::InjectWheel(float notches, int64_t frame) {
  injected_.push_back({frame, {Ev::Wheel, {0.f, notches}, 0, Key::None}});
}

// Changes state for one event without looking for clashes; BeginFrame has done that before
// calling.
void Input::Apply(const Event& e) {
  switch (e.kind) {
    case Ev::Wheel:
      // Added up, since several wheel events may fall in one frame.
      wheel_ += e.pos.y;
      break;
    case Ev::Down: {
      auto b = size_t(e.button);
      if (held_[b]) break;  // a second down without an up: already held
      held_[b] = down_[b] = true;
      if (e.button == 0) {
        pos_ = prevPos_ = e.pos;  // a finger lands: no movement yet
        pressCaught_ = false;
      }
      break;
    }
    case Ev::Move:
      pos_ = e.pos;
      break;
    case Ev::Up: {
      auto b = size_t(e.button);
      // A release with no press on record, such as one that follows ReleaseAll, must not raise
      // up_.
      if (!held_[b]) break;
      held_[b] = false;
      up_[b] = true;
      // Only the primary button's press and release set the pointer position; other buttons leave
      // it to moves.
      if (e.button == 0) pos_ = e.pos;
      break;
    }
    case Ev::KeyDown: {
      auto k = size_t(e.key);
      if (keyHeld_[k]) break;  // key repeat
      keyHeld_[k] = keyDown_[k] = true;
      break;
    }
    case Ev::KeyUp: {
      auto k = size_t(e.key);
      if (!keyHeld_[k]) break;
      keyHeld_[k] = false;
      keyUp_[k] = true;
      break;
    }
  }
}

void Input::BeginFrame() {
  // A second call in the same frame must not clear the presses that the first one found.
  if (!world || world->clock.frameCount == frame_) return;
  frame_ = world->clock.frameCount;
  // A press caught by the canvas stays caught through its release frame.
  if (!held_[0]) pressCaught_ = false;
  down_.fill(false);
  up_.fill(false);
  keyDown_.fill(false);
  keyUp_.fill(false);
  // Taken before the events, so delta_ covers all of this frame's movement, unless a primary press
  // sets a new starting point.
  prevPos_ = pos_;
  wheel_ = 0.f;

  // Injected events due by now go first, in the order they were injected.
  if (!injected_.empty()) {
    std::vector<Event> due;
    std::vector<Timed> later;
    for (auto& t : injected_) {
      if (t.frame <= frame_)
        due.push_back(t.ev);
      else
        later.push_back(t);
    }
    injected_ = std::move(later);
    // One insert keeps the due events in order and ahead of any left waiting from the frame
    // before.
    queue_.insert(queue_.begin(), due.begin(), due.end());
  }

  // Apply events until one would undo a change made this frame (a release
  // of a button pressed this frame, a press of one released this frame);
  // that one and the rest wait for the next frame.
  while (!queue_.empty()) {
    const Event& e = queue_.front();
    bool clash = false;
    // (A second down without an up is a repeat, not a clash.)
    if (e.kind == Ev::Down)
      clash = up_[size_t(e.button)];
    else if (e.kind == Ev::Up)
      clash = down_[size_t(e.button)];
    else if (e.kind == Ev::KeyDown)
      clash = keyUp_[size_t(e.key)];
    else if (e.kind == Ev::KeyUp)
      clash = keyDown_[size_t(e.key)];
    // A press and release that arrive together are seen as a press in this frame and a release in
    // the next, so a quick tap is not lost. A second press after them waits one frame more.
    if (clash) break;
    // `e` refers to the front of the queue, so it must be applied before it is popped.
    Apply(e);
    queue_.pop_front();
  }
  delta_ = pos_ - prevPos_;
}

}  // namespace eng
