#include "platform/storage/Storage.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/scene/Debug.hpp"

namespace fs = std::filesystem;

namespace eng {

namespace {
std::string& Override() {
  static std::string d;
  return d;
}

// Makes a rename in the folder survive a power cut: the folder's entry is on
// disk once its own fsync returns.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY);
  // Best effort: the rename has already happened, so a folder that cannot be opened is not
  // reported.
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// WriteAll builds names with this mark and RemoveStaleTemporaries searches for it; leftovers under
// an old mark are not found after a change.
const char* kTempMark = ".tmp.";

Storage::Kind KindOf(mode_t m) {
  if (S_ISREG(m)) return Storage::Kind::Regular;
  if (S_ISDIR(m)) return Storage::Kind::Folder;
  if (S_ISFIFO(m)) return Storage::Kind::Fifo;
  if (S_ISCHR(m) || S_ISBLK(m)) return Storage::Kind::Device;
  if (S_ISSOCK(m)) return Storage::Kind::Socket;
  return Storage::Kind::Other;
}

std::string Why() { return std::strerror(errno); }

// Writes every byte to the open file; false with errno set when one cannot
// be written (a short write is followed by one that says why).
bool WriteEvery(int fd, const char* data, size_t size) {
  for (size_t done = 0; done < size;) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n > 0) {
      done += size_t(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      if (n == 0) errno = EIO;
      return false;
    }
  }
  return true;
}

// A byte-for-byte copy under a name that must be new, flushed to disk; false
// with errno set (EEXIST: the name is taken), and no copy left.
bool CopyNew(const std::string& from, const std::string& to) {
  const int in = ::open(from.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
  if (out < 0) {
    const int err = errno;
    ::close(in);
    errno = err;
    return false;
  }
  bool ok = true;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(in, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ok = n == 0;
      break;
    }
    if (!WriteEvery(out, buffer, size_t(n))) {
      ok = false;
      break;
    }
  }
  ok = ok && ::fsync(out) == 0;
  const int err = errno;
  ok = ::close(out) == 0 && ok;
  ::close(in);
  if (!ok) {
    ::unlink(to.c_str());
    errno = err == EEXIST ? EIO : err;
  }
  return ok;
}

std::string StripBom(std::string s) {
  // The casts matter where char is signed: there the byte 0xEF reads as -17 and would never match.
  if (s.size() >= 3 && (unsigned char)s[0] == 0xEF && (unsigned char)s[1] == 0xBB && (unsigned char)s[2] == 0xBF)
    s.erase(0, 3);
  return s;
}
}  // namespace

void Storage::SetDataDir(const std::string& dir) { Override() = dir; }

std::string Storage::DataDir() {
  std::string dir = Override();
  if (dir.empty()) {
    // A variable that is set but empty counts as unset.
    if (const char* e = std::getenv("DIGDUEL_DATA_DIR"); e && *e) {
      dir = e;
    } else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
      dir = std::string(x) + "/digduel";
    } else {
      const char* home = std::getenv("HOME");
      dir = std::string(home && *home ? home : ".") + "/.local/share/digduel";
    }
  }
  // A folder that already exists is no error. After a failure the path is still returned, and
  // opening a file in it fails later.
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Debug::LogError("cannot make the data folder " + dir + ": " + ec.message());
  return dir;
}

std::string Storage::PathFor(const std::string& name) {
  // Leading slashes go first, because joining an absolute path with / would replace the data
  // folder instead of extending it.
  std::string n = name;
  while (!n.empty() && n.front() == '/') n.erase(0, 1);
  fs::path rel(n);
  if (n.empty() || rel.is_absolute()) return {};
  // Compares whole path parts: "a..b" passes, while "x/../y" is refused although it would stay
  // inside.
  for (auto& part : rel)
    if (part == "..") return {};
  return (fs::path(DataDir()) / rel).string();
}

Storage::Entry Storage::Examine(const std::string& name) {
  Entry e;
  e.path = PathFor(name);
  struct stat st {};
  if (e.path.empty() || ::lstat(e.path.c_str(), &st) != 0) return e;
  if (!S_ISLNK(st.st_mode)) {
    e.kind = KindOf(st.st_mode);
    return e;
  }
  e.link = true;
  std::error_code ec;
  const fs::path target = fs::canonical(e.path, ec);
  if (ec || ::stat(target.c_str(), &st) != 0) {
    e.kind = Kind::DanglingLink;
    return e;
  }
  e.kind = KindOf(st.st_mode);
  e.path = target.string();
  return e;
}

std::string Storage::Describe(const Entry& e) {
  const char* what = "something that is not a file";
  switch (e.kind) {
    case Kind::Missing: return "missing";
    case Kind::DanglingLink: return "a link to nothing";
    case Kind::Regular: what = "a regular file"; break;
    case Kind::Folder: what = "a folder"; break;
    case Kind::Fifo: what = "a FIFO"; break;
    case Kind::Device: what = "a device"; break;
    case Kind::Socket: what = "a socket"; break;
    case Kind::Other: break;
  }
  return e.link ? std::string("a link to ") + what + " (" + e.path + ")" : std::string(what);
}

bool Storage::Exists(const std::string& name) { return Examine(name).kind == Kind::Regular; }

std::optional<std::string> Storage::ReadAll(const std::string& name) {
  std::string p = PathFor(name);
  if (p.empty()) return std::nullopt;
  // Not blocking, so that a FIFO cannot hold the game; only a regular file is read.
  const int fd = ::open(p.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return std::nullopt;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    Debug::LogError("not read, as it is not a regular file: " + p);
    ::close(fd);
    return std::nullopt;
  }
  std::string out;
  char buffer[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      Debug::LogError("cannot read " + p + ": " + Why());
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    out.append(buffer, size_t(n));
  }
  ::close(fd);
  return StripBom(std::move(out));
}

std::optional<std::string> Storage::ReadFirstLine(const std::string& name) {
  auto all = ReadAll(name);
  if (!all) return std::nullopt;
  std::string s = *all;
  size_t e = s.find('\n');
  // For "a\r\nb" the cut leaves "a\r", and the next step drops the "\r".
  if (e != std::string::npos) s.resize(e);
  if (!s.empty() && s.back() == '\r') s.pop_back();
  return s;
}

namespace {
Storage::PersistHook& Persist() {
  static Storage::PersistHook hook;
  return hook;
}
}  // namespace

void Storage::SetPersistHook(PersistHook hook) { Persist() = std::move(hook); }

bool Storage::WriteAll(const std::string& name, const std::string& text) {
  std::string p = PathFor(name);
  if (p.empty()) {
    Debug::LogError("refused to write outside the data folder: " + name);
    return false;
  }
  const Entry e = Examine(name);
  if (e.kind != Kind::Missing && e.kind != Kind::Regular) {
    Debug::LogError("not written, as it is " + Describe(e) + " and not a regular file: " + p);
    return false;
  }
  // Through a link, the file it names is replaced, beside itself.
  const std::string target = e.kind == Kind::Regular ? e.path : p;
  std::error_code ec;
  fs::create_directories(fs::path(target).parent_path(), ec);
  const std::string tmp = target + kTempMark + std::to_string(::getpid());
  // A new file of our own: never through a link or into something left there.
  const int flags = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(tmp.c_str(), flags, 0644);
  if (fd < 0 && errno == EEXIST && ::unlink(tmp.c_str()) == 0) fd = ::open(tmp.c_str(), flags, 0644);
  if (fd < 0) {
    Debug::LogError("cannot write " + tmp + ": " + Why());
    return false;
  }
  // Every byte, or the write failed: a short write (no room, the file-size
  // limit) is followed by one that says why.
  std::string failed;
  if (!WriteEvery(fd, text.data(), text.size())) failed = Why();
  if (failed.empty() && ::fsync(fd) != 0) failed = Why();
  if (::close(fd) != 0 && failed.empty()) failed = Why();
  if (!failed.empty()) {
    Debug::LogError("cannot write " + tmp + ": " + failed);
    ::unlink(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), target.c_str()) != 0) {
    Debug::LogError("cannot replace " + target + ": " + Why());
    ::unlink(tmp.c_str());
    return false;
  }
  SyncFolder(fs::path(target).parent_path().string());
  if (Persist() && !Persist()(p)) {
    Debug::LogError("cannot keep " + p + ": the storage behind the data folder refused it (full, or not allowed)");
    return false;
  }
  return true;
}

std::optional<std::string> Storage::MoveAside(const std::string& name, const std::string& suffix) {
  const Entry e = Examine(name);
  if (suffix.empty() || e.kind == Kind::Missing) return std::nullopt;
  if (e.kind != Kind::Regular) {
    Debug::LogError("not moved, as it is " + Describe(e) + " and not a regular file: " + PathFor(name));
    return std::nullopt;
  }
  // Through a link, its target is kept beside itself and the link stays.
  const std::string& p = e.path;
  std::string n = name;
  while (!n.empty() && n.front() == '/') n.erase(0, 1);
  std::error_code ec;
  for (int k = 1; k < 1000; ++k) {
    const std::string tail = suffix + (k == 1 ? "" : "-" + std::to_string(k));
    const std::string aside = e.link ? p + tail : n + tail;
    const std::string q = e.link ? aside : PathFor(aside);
    if (fs::exists(q, ec) || fs::is_symlink(q, ec)) continue;
    if (e.link) {
      // The link must go on naming a file, to be written over: its target is
      // copied, and stays.
      if (!CopyNew(p, q)) {
        if (errno == EEXIST) continue;
        Debug::LogError("cannot copy " + p + " to " + q + ": " + Why());
        return std::nullopt;
      }
    } else if (::link(p.c_str(), q.c_str()) == 0) {
      // A hard link never replaces an existing name; the old name goes only
      // once the new one is there, so the file always has at least one of them.
      if (::unlink(p.c_str()) != 0) {
        Debug::LogError("kept " + p + " as " + q + " but cannot remove the old name: " + Why());
        ::unlink(q.c_str());
        return std::nullopt;
      }
    } else if (errno == EEXIST) {
      continue;
    } else if (std::rename(p.c_str(), q.c_str()) != 0) {  // a file system without hard links
      Debug::LogError("cannot rename " + p + " to " + q + ": " + Why());
      return std::nullopt;
    }
    SyncFolder(fs::path(p).parent_path().string());
    if (Persist()) Persist()(q);
    return aside;
  }
  Debug::LogError("cannot find a free name to keep " + p + " under");
  return std::nullopt;
}

int Storage::RemoveStaleTemporaries(const std::string& name) {
  // The temporaries lie beside the file written: a link's target.
  const Entry e = Examine(name);
  const std::string& p = e.path;
  if (p.empty() || e.kind == Kind::DanglingLink) return 0;
  const fs::path folder = fs::path(p).parent_path();
  const std::string stem = fs::path(p).filename().string() + kTempMark;
  int removed = 0;
  std::error_code ec;
  for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) {
    const std::string f = it->path().filename().string();
    if (f.rfind(stem, 0) != 0) continue;
    char* end = nullptr;
    const long pid = std::strtol(f.c_str() + stem.size(), &end, 10);
    if (pid <= 0 || *end != '\0') continue;
    // A writer that is still running may be about to rename its file.
    if (pid == long(::getpid()) || ::kill(pid_t(pid), 0) == 0 || errno != ESRCH) continue;
    std::error_code rm;
    if (fs::remove(it->path(), rm)) ++removed;
  }
  return removed;
}

bool Storage::Remove(const std::string& name) {
  std::string p = PathFor(name);
  std::error_code ec;
  return !p.empty() && fs::remove(p, ec);
}

}  // namespace eng
