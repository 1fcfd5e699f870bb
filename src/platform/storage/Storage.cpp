#include "platform/storage/Storage.hpp"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <fcntl.h>
#include <signal.h>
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
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

const char* kTempMark = ".tmp.";

std::string StripBom(std::string s) {
  if (s.size() >= 3 && (unsigned char)s[0] == 0xEF && (unsigned char)s[1] == 0xBB && (unsigned char)s[2] == 0xBF)
    s.erase(0, 3);
  return s;
}
}  // namespace

void Storage::SetDataDir(const std::string& dir) { Override() = dir; }

std::string Storage::DataDir() {
  std::string dir = Override();
  if (dir.empty()) {
    if (const char* e = std::getenv("DIGDUEL_DATA_DIR"); e && *e) {
      dir = e;
    } else if (const char* x = std::getenv("XDG_DATA_HOME"); x && *x) {
      dir = std::string(x) + "/digduel";
    } else {
      const char* home = std::getenv("HOME");
      dir = std::string(home && *home ? home : ".") + "/.local/share/digduel";
    }
  }
  std::error_code ec;
  fs::create_directories(dir, ec);
  if (ec) Debug::LogError("cannot make the data folder " + dir + ": " + ec.message());
  return dir;
}

std::string Storage::PathFor(const std::string& name) {
  std::string n = name;
  while (!n.empty() && n.front() == '/') n.erase(0, 1);
  fs::path rel(n);
  if (n.empty() || rel.is_absolute()) return {};
  for (auto& part : rel)
    if (part == "..") return {};
  return (fs::path(DataDir()) / rel).string();
}

bool Storage::Exists(const std::string& name) {
  std::string p = PathFor(name);
  std::error_code ec;
  return !p.empty() && fs::is_regular_file(p, ec);
}

std::optional<std::string> Storage::ReadAll(const std::string& name) {
  std::string p = PathFor(name);
  if (p.empty()) return std::nullopt;
  std::ifstream in(p, std::ios::binary);
  if (!in) return std::nullopt;
  std::stringstream ss;
  ss << in.rdbuf();
  if (in.bad()) {
    Debug::LogError("cannot read " + p);
    return std::nullopt;
  }
  return StripBom(ss.str());
}

std::optional<std::string> Storage::ReadFirstLine(const std::string& name) {
  auto all = ReadAll(name);
  if (!all) return std::nullopt;
  std::string s = *all;
  size_t e = s.find('\n');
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
  std::error_code ec;
  fs::create_directories(fs::path(p).parent_path(), ec);
  std::string tmp = p + kTempMark + std::to_string(::getpid());
  FILE* f = std::fopen(tmp.c_str(), "wb");
  if (!f) {
    Debug::LogError("cannot write " + tmp + ": " + std::strerror(errno));
    return false;
  }
  bool ok = std::fwrite(text.data(), 1, text.size(), f) == text.size();
  ok = (std::fflush(f) == 0) && ok;
  ok = (::fsync(::fileno(f)) == 0) && ok;
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) {
    Debug::LogError("cannot write " + tmp + ": " + std::strerror(errno));
    std::remove(tmp.c_str());
    return false;
  }
  if (std::rename(tmp.c_str(), p.c_str()) != 0) {
    Debug::LogError("cannot replace " + p + ": " + std::strerror(errno));
    std::remove(tmp.c_str());
    return false;
  }
  SyncFolder(fs::path(p).parent_path().string());
  if (Persist() && !Persist()(p)) {
    Debug::LogError("cannot keep " + p + ": the storage behind the data folder refused it (full, or not allowed)");
    return false;
  }
  return true;
}

std::optional<std::string> Storage::MoveAside(const std::string& name, const std::string& suffix) {
  std::string p = PathFor(name);
  std::error_code ec;
  if (p.empty() || suffix.empty() || !fs::exists(p, ec)) return std::nullopt;
  std::string n = name;
  while (!n.empty() && n.front() == '/') n.erase(0, 1);
  for (int k = 1; k < 1000; ++k) {
    std::string aside = n + suffix + (k == 1 ? "" : "-" + std::to_string(k));
    std::string q = PathFor(aside);
    if (fs::exists(q, ec) || fs::is_symlink(q, ec)) continue;
    // A hard link never replaces an existing name; the old name goes only once
    // the new one is there, so the file always has at least one of them.
    if (::link(p.c_str(), q.c_str()) == 0) {
      if (::unlink(p.c_str()) != 0) {
        Debug::LogError("kept " + p + " as " + q + " but cannot remove the old name: " + std::strerror(errno));
        ::unlink(q.c_str());
        return std::nullopt;
      }
    } else if (errno == EEXIST) {
      continue;
    } else if (std::rename(p.c_str(), q.c_str()) != 0) {  // a file system without hard links
      Debug::LogError("cannot rename " + p + " to " + q + ": " + std::strerror(errno));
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
  std::string p = PathFor(name);
  if (p.empty()) return 0;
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
