#pragma once
// Work handed off the calling thread: a few worker threads where the build
// has threads, else the job runs at once on the caller. Jobs must not touch
// the world; each owns what it works on. Jobs still queued when the program
// ends are dropped; the one running finishes first.
#include <functional>

namespace eng {

class Workers {
 public:
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  static constexpr bool kThreads = false;
#else
  static constexpr bool kThreads = true;
#endif
  static void Run(std::function<void()> job);
};

}  // namespace eng
