#include "app/FileAccess.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>

#include "app/InputText.hpp"

namespace fs = std::filesystem;

namespace {

// Opens the file for reading when it is a regular file. Anything else is
// refused before it is opened for real: a FIFO or a terminal would wait for a
// writer for ever, a device such as /dev/zero never ends. The name is looked
// at first and the file opened does not wait, so nothing blocks even when the
// name is swapped in between; what was opened is then looked at again.
FileAccess::Result OpenRegular(const std::string& path, int& fd) {
  fd = -1;
  struct stat st {};
  if (path.empty() || ::stat(path.c_str(), &st) != 0 || S_ISDIR(st.st_mode)) return FileAccess::Result::CannotRead;
  if (!S_ISREG(st.st_mode)) return FileAccess::Result::NotRegular;
  fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return FileAccess::Result::CannotRead;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    const bool folder = S_ISDIR(st.st_mode);
    ::close(fd);
    fd = -1;
    return folder ? FileAccess::Result::CannotRead : FileAccess::Result::NotRegular;
  }
  return FileAccess::Result::Ok;
}

// Reads at most maxBytes + 1 bytes, so a larger file is known to be larger.
FileAccess::Result ReadStream(std::istream& s, size_t maxBytes, std::string& text) {
  text.clear();
  char buf[65536];
  while (s) {
    s.read(buf, sizeof buf);
    text.append(buf, size_t(s.gcount()));
    if (text.size() > maxBytes) return FileAccess::Result::TooLarge;
  }
  return s.bad() ? FileAccess::Result::CannotRead : FileAccess::Result::Ok;
}

FileAccess::Result ReadFd(int fd, size_t maxBytes, std::string& text) {
  text.clear();
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return FileAccess::Result::CannotRead;
    if (n == 0) return FileAccess::Result::Ok;
    text.append(buf, size_t(n));
    if (text.size() > maxBytes) return FileAccess::Result::TooLarge;
  }
}

// A name in quotes, as the messages show it.
std::string Quoted(const std::string& path) {
  std::string q = "'";
  q += InputText::ShownPath(path);
  q += "'";
  return q;
}

}  // namespace

FileAccess::Result FileAccess::Read(const std::string& path, std::istream& in, size_t maxBytes, std::string& text) {
  if (path == "-") return ReadStream(in, maxBytes, text);
  int fd = -1;
  if (const Result opened = OpenRegular(path, fd); opened != Result::Ok) return opened;
  const Result read = ReadFd(fd, maxBytes, text);
  ::close(fd);
  return read;
}

bool FileAccess::Writable(const std::string& path) {
  std::error_code ec;
  if (path.empty() || fs::is_directory(path, ec)) return false;
  if (fs::exists(path, ec)) {
    // Only a regular file: a device such as /dev/full takes the open and
    // fails the write, a FIFO waits for a reader.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool regular = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    ::close(fd);
    return regular;
  }
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(path.c_str());
  return true;
}

bool FileAccess::UsableFolder(const std::string& path) {
  if (path.empty()) return false;
  std::error_code ec;
  fs::create_directories(path, ec);
  if (!fs::is_directory(path, ec)) return false;
  // Permission bits do not tell (root writes anywhere but in read-only
  // places such as /proc): try to make a file there.
  std::string probe = (fs::path(path) / ".digduel-write-check-XXXXXX").string();
  const int fd = ::mkstemp(probe.data());
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(probe.c_str());
  return true;
}

bool FileAccess::Read(const std::string& path, const char* what, std::istream& in, size_t maxBytes, std::string& text,
                      std::string& error) {
  const Result result = Read(path, in, maxBytes, text);
  if (result == Result::Ok) return true;
  const std::string name = path == "-" ? std::string("standard input") : Quoted(path);
  if (result == Result::TooLarge)
    error = std::string(what) + " " + name + " is larger than " + std::to_string(maxBytes >> 20) + " MB";
  else
    error = ReadError(path, what, result);
  return false;
}

bool FileAccess::CheckReadable(const std::string& path, const char* what, std::string& error) {
  if (path == "-") return true;
  int fd = -1;
  const Result opened = OpenRegular(path, fd);
  if (opened == Result::Ok) {
    char c;
    const bool readable = ::read(fd, &c, 1) >= 0;
    ::close(fd);
    if (readable) return true;
  }
  error = ReadError(path, what, opened == Result::Ok ? Result::CannotRead : opened);
  return false;
}

std::string FileAccess::ReadError(const std::string& path, const char* what, Result why) {
  std::string e = std::string("cannot read ") + what + " " + Quoted(path);
  if (why == Result::NotRegular) e += ": only a regular file (or - for standard input) is read";
  return e;
}

bool FileAccess::CheckWritable(const std::string& path, const char* what, std::string& error) {
  if (Writable(path)) return true;
  error = std::string("cannot write ") + what + " " + Quoted(path);
  return false;
}

bool FileAccess::CheckDataDir(const std::string& path, std::string& error) {
  if (UsableFolder(path)) return true;
  error = "bad --data-dir value " + Quoted(path) + ": cannot make or use that folder";
  return false;
}
