#include "app/FileAccess.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "app/InputText.hpp"

namespace fs = std::filesystem;

namespace {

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
  std::error_code ec;
  if (path.empty() || fs::is_directory(path, ec)) return Result::CannotRead;
  std::ifstream f(path, std::ios::binary);
  if (!f) return Result::CannotRead;
  return ReadStream(f, maxBytes, text);
}

bool FileAccess::Writable(const std::string& path) {
  std::error_code ec;
  if (path.empty() || fs::is_directory(path, ec)) return false;
  if (fs::exists(path, ec)) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) return false;
    ::close(fd);
    return true;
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
    error = std::string("cannot read ") + what + " " + name;
  return false;
}

bool FileAccess::CheckReadable(const std::string& path, const char* what, std::string& error) {
  if (path == "-") return true;
  std::error_code ec;
  std::ifstream f;
  if (!path.empty() && !fs::is_directory(path, ec)) f.open(path, std::ios::binary);
  if (f && (f.peek(), !f.bad())) return true;
  error = std::string("cannot read ") + what + " " + Quoted(path);
  return false;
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
