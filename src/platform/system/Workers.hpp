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
#define DIGDUEL_WORKER_THREADS 0
#else
#define DIGDUEL_WORKER_THREADS 1
#endif
  static constexpr bool kThreads = DIGDUEL_WORKER_THREADS;
  static void Run(std::function<void()> job);
};

}  // namespace eng
