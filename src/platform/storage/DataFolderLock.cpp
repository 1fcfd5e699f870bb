#include "platform/storage/DataFolderLock.hpp"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/storage/ShownText.hpp"

namespace eng {

namespace {

// The process id at the start of an open lock file; 0 when there is none.
long ReadPid(int fd) {
  char buf[32] = {};
  const ssize_t n = ::pread(fd, buf, sizeof buf - 1, 0);
  if (n <= 0) return 0;
  char* end = nullptr;
  const long pid = std::strtol(buf, &end, 10);
  return pid > 0 && (*end == '\n' || *end == '\0') ? pid : 0;
}

std::string Quoted(const std::string& folder) { return "'" + ShownText(folder, kShownPathLength) + "'"; }

}  // namespace

DataFolderLock::Result DataFolderLock::Take(const std::string& folder, std::string& message) {
  Release();
  const std::string path = folder + "/" + kFileName;
  auto failed = [&](const char* doing) {
    message = std::string("cannot lock the data folder ") + Quoted(folder) + ": " + doing + " " + kFileName +
              " there failed (" + std::strerror(errno) + ")";
    return Result::Failed;
  };
  // The holder removes the file as it lets go: a file opened just before that
  // is locked by nobody else any more, so the lock is taken again on the
  // file that is there now.
  for (int attempt = 0; attempt < 10; ++attempt) {
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK, 0644);
    if (fd < 0) return failed("making");
    struct stat opened {};
    if (::fstat(fd, &opened) != 0 || !S_ISREG(opened.st_mode)) {
      ::close(fd);
      message = "cannot lock the data folder " + Quoted(folder) + ": " + kFileName + " there is not a regular file";
      return Result::Failed;
    }
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK) {
        const Result r = failed("locking");
        ::close(fd);
        return r;
      }
      const long pid = ReadPid(fd);
      ::close(fd);
      message = "the data folder " + Quoted(folder) + " is in use by another digduel" +
                (pid > 0 ? " (process " + std::to_string(pid) + ")" : std::string()) +
                "; close it first, or give another folder with --data-dir";
      return Result::InUse;
    }
    struct stat named {};
    if (::stat(path.c_str(), &named) != 0 || named.st_ino != opened.st_ino || named.st_dev != opened.st_dev) {
      ::close(fd);
      continue;
    }
    const std::string pid = std::to_string(long(::getpid())) + "\n";
    // Without the id the lock holds all the same; a second program then only cannot say whose it is.
    [[maybe_unused]] const bool idWritten =
        ::ftruncate(fd, 0) == 0 && ::pwrite(fd, pid.data(), pid.size(), 0) == ssize_t(pid.size());
    fd_ = fd;
    path_ = path;
    return Result::Taken;
  }
  message = "cannot lock the data folder " + Quoted(folder) + ": its lock file keeps being replaced";
  return Result::Failed;
}

void DataFolderLock::Release() {
  if (fd_ < 0) return;
  // Removed while still locked, so that no one takes the lock on a file that
  // is no longer there.
  ::unlink(path_.c_str());
  ::close(fd_);
  fd_ = -1;
  path_.clear();
}

}  // namespace eng
