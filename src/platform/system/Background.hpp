#pragma once
// Work that the desktop does on a thread of its own (art ahead, music
// loading) and that a build without threads does on the main thread, a slice
// at a time between frames: the browser build has no threads (std::thread
// throws there), and its main loop must give the page back every frame.
//
//   Background loader;
//   loader.Start([&] { return LoadNextPiece(); });  // true while more is left
//   ... every frame: loader.RunSlices(4.0);          // no-op on a thread
//   loader.Join();                                   // the rest, now
//
// The job is a function that does one slice of the work and says whether
// more remains. On a thread it runs slice after slice to the end; otherwise
// RunSlices runs slices until the time budget is spent (at least one).
#include <atomic>
#include <functional>
#include <memory>
#include <thread>

namespace eng {

class Background {
 public:
  enum class Mode { Thread, Slices };
  // Whether this build can start threads.
  static constexpr bool kThreads =
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
      false;
#else
      true;
#endif

  explicit Background(Mode mode = kThreads ? Mode::Thread : Mode::Slices);
  ~Background();  // waits for a thread's job to end; an unfinished sliced job is dropped
  Background(const Background&) = delete;
  Background& operator=(const Background&) = delete;

  Mode mode() const { return mode_; }
  // Starts a job; a job still running is finished first (Join).
  void Start(std::function<bool()> slice);
  // On the main thread, between frames: runs slices of a sliced job until
  // `budgetMs` milliseconds are spent or the job ends. Nothing on a thread.
  void RunSlices(double budgetMs);
  // True until the job has done its last slice.
  bool Busy() const { return busy_.load(); }
  // Waits for a thread's job, or runs every slice that a sliced job has left.
  void Join();

 private:
  Mode mode_;
  std::function<bool()> slice_;
  std::atomic<bool> busy_{false};
  std::thread thread_;
};

}  // namespace eng
