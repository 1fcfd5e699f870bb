#pragma once
// Pointer and keyboard input, one frame at a time.
//
// Positions are screen pixels with the origin at the BOTTOM-LEFT corner of
// the screen (y grows upward), as the game's code expects.
//
// One pointer: the left mouse button or the first finger (button 0). Events
// the back end feeds between frames (PointerDown/Move/Up, KeyDown/Up) become
// this frame's state when the frame begins. A press and its release that
// arrive between the same two frames are spread over two frames, so a quick
// click is always seen as pressed on one frame and released on the next.
//
// Presses caught by the canvas. When a press lands on a canvas element that
// catches taps, the event system marks it consumed. The world-facing answers
// (GetMouseButtonDown / GetMouseButtonUp and their statics) are then false for
// that press, so a tap on a button never also reaches the world; the raw
// answers (rawButtonDown / rawButtonUp) still report it. Holding, position
// and movement are never hidden: a drag that starts on a canvas element still
// moves the pointer.
//
// Tests and the simulator inject input for a given frame number (the value
// of clock.frameCount during that frame).
#include <array>
#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/input/Key.hpp"
#include "platform/scene/World.hpp"

namespace eng {

class Input : public System {
 public:
  // ---- the current world's input (for game code) ----
  static Input& Current();  // World::Current().system<Input>()
  static bool GetMouseButtonDown(int button);  // pressed this frame, not caught by the canvas
  static bool GetMouseButton(int button);      // held
  static bool GetMouseButtonUp(int button);    // released this frame, press not caught by the canvas
  static glm::vec2 mousePosition();            // pixels, origin bottom-left
  static glm::vec2 mouseDelta();               // pixels moved since the last frame
  // "Mouse X" / "Mouse Y": the pointer's movement this frame, in pixels of the
  // 1080-wide reference screen, times axisScale (so a drag across the whole
  // screen gives the same total on any window width). "Mouse ScrollWheel":
  // the wheel's notches this frame, positive turned away from the player
  // (up). Other names: 0.
  static float GetAxis(const std::string& name);
  static int touchCount();  // 1 while the pointer is held, else 0
  static bool GetKeyDown(Key k);
  static bool GetKey(Key k);
  static bool GetKeyUp(Key k);

  // ---- this frame's state ----
  bool buttonDown(int button) const;     // world-facing
  bool buttonUp(int button) const;       // world-facing
  bool buttonHeld(int button) const;
  bool rawButtonDown(int button) const;  // including presses the canvas caught
  bool rawButtonUp(int button) const;
  // The press now held (or released this frame) was caught by the canvas.
  bool pressConsumed() const { return pressCaught_; }
  glm::vec2 pointerPosition() const { return pos_; }
  glm::vec2 pointerDelta() const { return delta_; }
  float axis(const std::string& name) const;
  int touches() const { return held_[0] ? 1 : 0; }
  bool keyDown(Key k) const;
  bool keyHeld(Key k) const;
  bool keyUp(Key k) const;
  int64_t frame() const { return frame_; }  // the frame this state belongs to

  // Reference pixels -> axis units; 0.1 makes a 10-pixel move one axis unit.
  float axisScale = 0.1f;

  // ---- the event system marks this frame's press as caught ----
  void ConsumePress() { pressCaught_ = true; }

  // ---- feeding, for the back end (positions: pixels, origin bottom-left) ----
  void PointerDown(float x, float y, int button = 0);
  void PointerMove(float x, float y);
  void PointerUp(float x, float y, int button = 0);
  void KeyDown(Key k);
  void KeyUp(Key k);
  void Wheel(float notches);
  // Releases everything held (the window lost focus).
  void ReleaseAll();

  // ---- injection, for tests and the simulator ----
  // A tap: down at the point on `frame`, up on the frame after.
  void InjectPress(glm::vec2 screenPoint, int64_t frame);
  // Down on `frame` at from, moving in equal steps to `to` over `frames`
  // frames, up at `to` on frame + frames (frames >= 1).
  void InjectDrag(glm::vec2 from, glm::vec2 to, int64_t frame, int frames);
  void InjectPointerDown(glm::vec2 screenPoint, int64_t frame, int button = 0);
  void InjectPointerMove(glm::vec2 screenPoint, int64_t frame);
  void InjectPointerUp(glm::vec2 screenPoint, int64_t frame, int button = 0);
  // Key down on `frame`, up on the frame after.
  void InjectKeyPress(Key k, int64_t frame);
  void InjectWheel(float notches, int64_t frame);
  size_t pendingInjections() const { return injected_.size(); }

  // Makes this frame's state (the world calls it at the start of each frame;
  // the event system calls it first when it runs earlier). Once per frame.
  void BeginFrame() override;

  static constexpr int kButtons = 3;

 private:
  enum class Ev : uint8_t { Down, Move, Up, KeyDown, KeyUp, Wheel };
  struct Event {
    Ev kind;
    glm::vec2 pos{0.f};
    int button = 0;
    Key key = Key::None;
  };
  struct Timed {
    int64_t frame;
    Event ev;
  };
  void Apply(const Event& e);

  std::deque<Event> queue_;
  std::vector<Timed> injected_;
  int64_t frame_ = -1;
  glm::vec2 pos_{0.f};
  glm::vec2 prevPos_{0.f};
  glm::vec2 delta_{0.f};
  float wheel_ = 0.f;
  std::array<bool, kButtons> held_{};
  std::array<bool, kButtons> down_{};
  std::array<bool, kButtons> up_{};
  bool pressCaught_ = false;  // the press being held was caught
  std::array<bool, size_t(Key::Count)> keyHeld_{};
  std::array<bool, size_t(Key::Count)> keyDown_{};
  std::array<bool, size_t(Key::Count)> keyUp_{};
};

}  // namespace eng
