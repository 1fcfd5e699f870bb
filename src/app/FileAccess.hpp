#pragma once
// The files and folders named on the command line, checked before a run
// starts so that a bad name is refused at once, not after the run. The
// messages are the same in `digduel` and `digduel sim`.
#include <cstddef>
#include <istream>
#include <string>

class FileAccess {
 public:
  enum class Result { Ok, CannotRead, NotRegular, TooLarge };

  // The whole file into text; "-" reads standard input (from in). CannotRead
  // for a folder or a file that cannot be opened or read; NotRegular for
  // anything but a regular file (a FIFO, a device), refused without waiting
  // on it; TooLarge past maxBytes.
  static Result Read(const std::string& path, std::istream& in, size_t maxBytes, std::string& text);
  // The same, false with a message naming the file as `what` ("the board
  // file"): "cannot read the board file 'b.txt'".
  static bool Read(const std::string& path, const char* what, std::istream& in, size_t maxBytes, std::string& text,
                   std::string& error);

  // True when the file can be opened and read from (standard input for "-"):
  // a regular file; with "cannot read the replay file 'r.txt'" when not.
  static bool CheckReadable(const std::string& path, const char* what, std::string& error);
  // "cannot read the replay file 'r.txt'", with the reason for NotRegular.
  static std::string ReadError(const std::string& path, const char* what, Result why);

  // True when the file can be written: its folder exists and the file is a
  // writable regular file or can be made. Leaves nothing behind that was not there.
  static bool Writable(const std::string& path);
  // The same, false with "cannot write the replay file 'r.txt'" (what: "the replay file").
  static bool CheckWritable(const std::string& path, const char* what, std::string& error);

  // Makes the folder (with its parents) when it is missing; true when it then
  // is a folder in which files can be made.
  static bool UsableFolder(const std::string& path);
  // The same for --data-dir, false with "bad --data-dir value 'd': cannot make or use that folder".
  static bool CheckDataDir(const std::string& path, std::string& error);
};
