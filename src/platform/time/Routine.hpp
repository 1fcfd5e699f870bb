#pragma once
// Timed routines as C++20 coroutines.
//
//   eng::Routine Blink() {
//     co_await eng::WaitSeconds(0.1f);   // game time, follows the time scale
//     co_await eng::WaitUnscaled(0.5f);  // real frames, even when paused
//     co_await eng::NextFrame();
//     co_await eng::NextFixedStep();
//     co_await OtherRoutine();           // runs another routine to its end
//   }
//
// Routines are started on a component (Component::StartCoroutine), which runs
// them at once up to their first wait; the world resumes them every frame
// after Update.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

enum class WaitKind : uint8_t { None, Seconds, Unscaled, Frame, Fixed };

struct WaitState {
  WaitKind kind = WaitKind::None;
  double until = 0;  // for Seconds and Unscaled: the clock reading to wake at
  float seconds = 0;
};

class Routine {
 public:
  struct promise_type {
    promise_type* root = this;       // the outermost routine of a chain
    std::coroutine_handle<> leaf;    // innermost running routine (on the root)
    std::coroutine_handle<> parent;  // who awaits this routine
    WaitState wait;                  // on the root: what the chain waits for

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.parent) {
          p.root->leaf = p.parent;
          return p.parent;
        }
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      if (h_) h_.destroy();
      h_ = std::exchange(o.h_, {});
    }
    return *this;
  }
  ~Routine() {
    if (h_) h_.destroy();
  }
  Handle release() { return std::exchange(h_, {}); }
  bool valid() const { return bool(h_); }

  // Awaiting a routine runs it inside the awaiting one.
  bool await_ready() const noexcept { return !h_ || h_.done(); }
  template <class P>
  std::coroutine_handle<> await_suspend(std::coroutine_handle<P> awaiting) noexcept {
    auto& me = h_.promise();
    auto& outer = awaiting.promise();
    me.root = outer.root;
    me.parent = awaiting;
    me.root->leaf = h_;
    return h_;
  }
  void await_resume() const noexcept {}

 private:
  Handle h_;
};

namespace detail {
struct WaitAwaiter {
  WaitKind kind;
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(std::coroutine_handle<Routine::promise_type> h) noexcept {
    auto& w = h.promise().root->wait;
    w.kind = kind;
    w.seconds = seconds;
    w.until = -1;  // the scheduler fills it in from its clock
  }
  void await_resume() const noexcept {}
};
}  // namespace detail

inline detail::WaitAwaiter WaitSeconds(float s) { return {WaitKind::Seconds, s}; }
inline detail::WaitAwaiter WaitUnscaled(float s) { return {WaitKind::Unscaled, s}; }
inline detail::WaitAwaiter NextFrame() { return {WaitKind::Frame, 0.f}; }
inline detail::WaitAwaiter NextFixedStep() { return {WaitKind::Fixed, 0.f}; }

}  // namespace eng
