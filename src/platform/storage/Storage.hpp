#pragma once
// The data folder and whole-file text storage.
//
// The folder is, first found: the one set by SetDataDir (the --data-dir
// option), $DIGDUEL_DATA_DIR, $XDG_DATA_HOME/digduel, ~/.local/share/digduel.
// Writes go to a temporary file in the same folder (the name, ".tmp." and the
// writer's process id), which is flushed to disk and then renamed over the old
// file, and the rename is flushed too: a crash or a power cut at any moment
// leaves either the old file or the new one, whole. A write that does not get
// every byte to the disk (a full disk, a file-size limit) fails and leaves the
// old file as it was.
//
// A name that is a link to a regular file is read and written through: the
// file it names is replaced, the link stays. A name that is anything else but
// a regular file (a link to nothing, a folder, a FIFO, a device) is never
// read, written over or moved: reading and writing it fail.
#include <functional>
#include <optional>
#include <string>

namespace eng {

class Storage {
 public:
  static void SetDataDir(const std::string& dir);  // empty: back to the default search
  static std::string DataDir();                    // made if missing
  // A path for a name inside the data folder ("/GameFile.json" or "GameFile.json").
  // Names that would leave the folder ("..", absolute elsewhere) are refused: empty result.
  static std::string PathFor(const std::string& name);

  // What a name in the data folder is, a link followed to what it names.
  enum class Kind { Missing, Regular, DanglingLink, Folder, Fifo, Device, Socket, Other };
  struct Entry {
    Kind kind = Kind::Missing;
    bool link = false;  // the name is a link (to a file of the kind)
    std::string path;   // the file read and written: the name's path, or the link's target
  };
  static Entry Examine(const std::string& name);
  // The entry in words, for messages: "a regular file", "a link to a folder", "a FIFO", ...
  static std::string Describe(const Entry& e);

  // A regular file (or a link to one) is there.
  static bool Exists(const std::string& name);
  // The whole file as UTF-8 text (a leading byte-order mark removed); nullopt if it cannot be read.
  static std::optional<std::string> ReadAll(const std::string& name);
  // The first line (without its line end, without a byte-order mark).
  static std::optional<std::string> ReadFirstLine(const std::string& name);
  // Writes the text whole and atomically. On failure (also when the name is
  // not a regular file) logs a message naming the file and returns false.
  static bool WriteAll(const std::string& name, const std::string& text);
  static bool Remove(const std::string& name);
  // Renames the file beside itself: the name followed by the suffix, then
  // "-2", "-3", ... until a name is free; no other file is ever replaced.
  // The new name (inside the data folder; for a link, the full path of its
  // target's new name beside the target), or nullopt with a logged message.
  // Only a regular file is moved.
  static std::optional<std::string> MoveAside(const std::string& name, const std::string& suffix);
  // Temporary files of this name left by writers that are no longer running
  // (killed mid-write); answers how many went.
  static int RemoveStaleTemporaries(const std::string& name);

  // Where the folder is kept elsewhere too (the browser's storage behind an
  // in-memory folder), this is told of every file written or kept aside, once
  // it is whole in the folder. It answers false when that storage has refused
  // what it was given (full, or not allowed): the write then counts as failed,
  // though the folder itself holds it. None by default.
  using PersistHook = std::function<bool(const std::string& path)>;
  static void SetPersistHook(PersistHook hook);
};

}  // namespace eng
