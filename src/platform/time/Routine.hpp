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
//
// A chain of routines awaiting routines is driven from the world's resume
// loop, not by one coroutine resuming the next: WebAssembly without its
// tail-call feature cannot hand over from coroutine to coroutine directly.
#include <cstdint>
#include <exception>
#include <utility>

#include "platform/time/Coroutine.hpp"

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
    promise_type* root = this;        // the outermost routine of a chain
    coro::coroutine_handle<> leaf;    // innermost running routine (on the root)
    coro::coroutine_handle<> parent;  // who awaits this routine
    WaitState wait;                   // on the root: what the chain waits for
    bool proceed = false;             // on the root: run the leaf again at once (it changed)

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      // A finished inner routine hands the chain back to the one awaiting it.
      void await_suspend(coro::coroutine_handle<promise_type> h) noexcept {
        auto& p = h.promise();
        if (p.parent) {
          p.root->leaf = p.parent;
          p.root->proceed = true;
        }
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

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
  void await_suspend(coro::coroutine_handle<P> awaiting) noexcept {
    auto& me = h_.promise();
    auto& outer = awaiting.promise();
    me.root = outer.root;
    me.parent = awaiting;
    me.root->leaf = h_;
    me.root->proceed = true;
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
  // Kept out of line: clang 14 crashes splitting a routine ("While splitting
  // coroutine") when this is inlined into one whose waits share a
  // continuation (a wait in each arm of an if, a loop that leaves between
  // its work and its wait).
  [[gnu::noinline]] void await_suspend(coro::coroutine_handle<Routine::promise_type> h) noexcept {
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
