#pragma once
// One program at a time on a data folder. Two games (or a game and a
// simulation) on the same saves would each write the totals they hold, and
// the one written last would undo what the other bought or won.
//
// The lock is an advisory lock (flock) on the file "digduel.lock" in the
// folder, which holds the process id of its holder so that a second program
// can say who has the folder. The lock dies with its process, so a program
// that was killed leaves nothing that blocks the next one; the file goes
// when the holder lets go.
#include <string>

namespace eng {

class DataFolderLock {
 public:
  static constexpr const char* kFileName = "digduel.lock";

  DataFolderLock() = default;
  ~DataFolderLock() { Release(); }
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  enum class Result { Taken, InUse, Failed };
  // Takes the lock of the folder (which must exist) without waiting. InUse
  // when another program holds it; Failed when the lock file cannot be made
  // or locked. Both with a message naming the folder (and the holder's
  // process when it is known).
  Result Take(const std::string& folder, std::string& message);
  // Lets go (also done when this goes).
  void Release();
  bool held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
  std::string path_;
};

}  // namespace eng
