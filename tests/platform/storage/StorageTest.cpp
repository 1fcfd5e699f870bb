/*
 * Runs the storage calls against a real folder on disk and checks both what they return and what
 * is left in the file system. The fixture points Storage at a temporary folder before a test and
 * removes that folder afterwards, so the tests share no files. Some tests write through Storage
 * and look at the folder directly; others plant files, links or folders by hand and then see how
 * Storage treats them. Reads and moves give a result that tests false on failure, so tests
 * dereference it only where success is expected.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <functional>
#include <future>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/scene/Debug.hpp"
#include "platform/storage/Storage.hpp"

using eng::Storage;
namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  // The process id keeps test processes running side by side out of each other's folder, and the
  // first remove_all clears what an earlier process with the same id may have left. The folder is
  // not created here: WriteAll has to cope with that, while tests that plant files by hand create
  // it first.
  void SetUp() override {
    dir = fs::temp_directory_path() / ("dd_storage_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    Storage::SetDataDir(dir.string());
    eng::Debug::SetEcho(false);
  }
  void TearDown() override {
    Storage::SetDataDir("");
    fs::remove_all(dir);
  }
  fs::path dir;
};

TEST_F(StorageTest, WriteReadRoundTripWithLeadingSlashName) {
  ASSERT_TRUE(Storage::WriteAll("/GameFile.json", "{\"a\":1}\nsecond"));
  EXPECT_TRUE(fs::exists(dir / "GameFile.json"));
  EXPECT_EQ(*Storage::ReadFirstLine("/GameFile.json"), "{\"a\":1}");
  EXPECT_EQ(*Storage::ReadAll("GameFile.json"), "{\"a\":1}\nsecond");
  // No temporary file is left behind.
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(StorageTest, FirstLineWithoutBomAndCarriageReturn) {
  fs::create_directories(dir);
  // Binary mode keeps the \r\n as written. The \xBF escape ends at the brace because that is no
  // hex digit; a text starting with a digit or a to f would be swallowed into it.
  std::ofstream(dir / "f.json", std::ios::binary) << "\xEF\xBB\xBF{\"x\":2}\r\nrest";
  EXPECT_EQ(*Storage::ReadFirstLine("f.json"), "{\"x\":2}");
  EXPECT_FALSE(Storage::ReadFirstLine("missing.json"));
  EXPECT_FALSE(Storage::Exists("missing.json"));
}

TEST_F(StorageTest, OverwriteReplacesWholeFile) {
  // The second text is shorter on purpose: a write over the old bytes without truncation would
  // leave 995 of the a's behind "short".
  ASSERT_TRUE(Storage::WriteAll("s.json", std::string(1000, 'a')));
  ASSERT_TRUE(Storage::WriteAll("s.json", "short"));
  EXPECT_EQ(*Storage::ReadAll("s.json"), "short");
}

TEST_F(StorageTest, NamesThatLeaveTheFolderAreRefused) {
  // The second name goes down one folder and up two, so it ends in the parent just like the first;
  // that is why the parent is checked below.
  for (const char* bad : {"../evil.json", "a/../../evil.json", ""}) {
    EXPECT_EQ(Storage::PathFor(bad), "") << bad;
    EXPECT_FALSE(Storage::WriteAll(bad, "x")) << bad;
  }
  EXPECT_FALSE(fs::exists(dir.parent_path() / "evil.json"));
}

TEST_F(StorageTest, UnwritableFolderFailsWithoutLosingTheOldFile) {
  ASSERT_TRUE(Storage::WriteAll("keep.json", "old"));
  fs::create_directories(dir / "blocked.json");  // a folder where the file should go
  EXPECT_FALSE(Storage::WriteAll("blocked.json", "new"));
  EXPECT_EQ(*Storage::ReadAll("keep.json"), "old");
}

TEST_F(StorageTest, MoveAsideNeverReplacesAFileAndAnswersTheNewName) {
  ASSERT_TRUE(Storage::WriteAll("save.json", "one"));
  EXPECT_EQ(Storage::MoveAside("/save.json", ".bad"), "save.json.bad");
  ASSERT_TRUE(Storage::WriteAll("save.json", "two"));
  EXPECT_EQ(Storage::MoveAside("save.json", ".bad"), "save.json.bad-2");
  EXPECT_EQ(*Storage::ReadAll("save.json.bad"), "one");
  EXPECT_EQ(*Storage::ReadAll("save.json.bad-2"), "two");
  EXPECT_FALSE(Storage::Exists("save.json"));
  EXPECT_FALSE(Storage::MoveAside("save.json", ".bad")) << "nothing to move";
}

TEST_F(StorageTest, OnlyTemporariesOfWritersThatAreGoneAreRemoved) {
  fs::create_directories(dir);
  // A process id that is not running: a child that has already been reaped.
  pid_t gone = ::fork();
  // _exit ends the child without running exit handlers or flushing copied output buffers. The
  // parent must then wait for it, since an unreaped child still holds its process id.
  if (gone == 0) ::_exit(0);
  int status = 0;
  ::waitpid(gone, &status, 0);
  const std::string dead = "s.json.tmp." + std::to_string(gone);
  const std::string alive = "s.json.tmp." + std::to_string(::getpid());
  for (const std::string& n : {dead, alive, std::string("s.json.tmp.x"), std::string("t.json.tmp.1")})
    std::ofstream(dir / n) << "half";
  EXPECT_EQ(Storage::RemoveStaleTemporaries("s.json"), 1);
  EXPECT_FALSE(fs::exists(dir / dead));
  EXPECT_TRUE(fs::exists(dir / alive));
  EXPECT_TRUE(fs::exists(dir / "s.json.tmp.x"));
  EXPECT_TRUE(fs::exists(dir / "t.json.tmp.1"));
}

// What lies under a name and is no regular file is neither read (a FIFO
// without a writer would hold the reader for ever), nor written over, nor
// moved.
TEST_F(StorageTest, ANameThatIsNoRegularFileIsNeverReadReplacedOrMoved) {
  struct Case {
    const char* what;
    // Returns void because the ASSERT_EQ in the FIFO case expands to a plain return.
    std::function<void(const fs::path&)> make;
  };
  const Case cases[] = {
      {"a link to nothing", [&](const fs::path& p) { fs::create_symlink(dir / "gone" / "s.json", p); }},
      {"a link to a folder",
       [&](const fs::path& p) {
         fs::create_directories(dir / "sub");
         fs::create_symlink(dir / "sub", p);
       }},
      {"a folder", [](const fs::path& p) { fs::create_directories(p); }},
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }},
      {"a link to a device", [](const fs::path& p) { fs::create_symlink("/dev/null", p); }},
  };
  // Uses lstat so that a link is described itself, by file type and target, and not by what it
  // points to. Comparing the text before and after shows a replaced or redirected link.
  auto what = [](const fs::path& p) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) return std::string("nothing");
    std::error_code ec;
    return std::to_string(st.st_mode & S_IFMT) + (S_ISLNK(st.st_mode) ? " to " + fs::read_symlink(p, ec).string() : "");
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fs::remove_all(dir);
    fs::create_directories(dir);
    const fs::path p = dir / "s.json";
    c.make(p);
    const std::string before = what(p);
    EXPECT_FALSE(Storage::Exists("s.json"));
    auto reading = std::async(std::launch::async, [] { return Storage::ReadAll("s.json"); });
    // The read runs on its own thread so that a hang becomes a failure after five seconds. The
    // failure is not fatal, because get and the destructor of a future from std::async both wait
    // for the thread, which must first be released.
    if (reading.wait_for(std::chrono::seconds(5)) == std::future_status::timeout) {
      ADD_FAILURE() << "the read waits";
      // A writer that comes and goes lets the read end.
      ::close(::open(p.c_str(), O_WRONLY | O_NONBLOCK));
    }
    EXPECT_FALSE(reading.get());
    EXPECT_FALSE(Storage::WriteAll("s.json", "new"));
    EXPECT_FALSE(Storage::MoveAside("s.json", ".bad"));
    EXPECT_EQ(what(p), before);
    EXPECT_FALSE(fs::exists(dir / "s.json.bad"));
  }
}

// A link to a file is written through: the file it names is replaced beside
// itself and the link stays; kept aside, the file stays too, for the link.
TEST_F(StorageTest, ALinkToAFileIsWrittenThroughAndKeptBesideItsTarget) {
  fs::create_directories(dir / "drive");
  std::ofstream(dir / "drive" / "s.json", std::ios::binary) << "old";
  fs::create_symlink(dir / "drive" / "s.json", dir / "s.json");
  EXPECT_EQ(*Storage::ReadAll("s.json"), "old");
  ASSERT_TRUE(Storage::WriteAll("s.json", "new"));
  EXPECT_TRUE(fs::is_symlink(dir / "s.json"));
  EXPECT_EQ(*Storage::ReadAll("drive/s.json"), "new");
  // For a link the answer is the full path beside the target, not a name relative to the data
  // folder as for a plain file.
  EXPECT_EQ(Storage::MoveAside("s.json", ".bad"), (dir / "drive" / "s.json.bad").string());
  EXPECT_EQ(*Storage::ReadAll("drive/s.json.bad"), "new");
  EXPECT_TRUE(fs::is_symlink(dir / "s.json"));
  ASSERT_TRUE(Storage::WriteAll("s.json", "newer"));
  EXPECT_EQ(*Storage::ReadAll("drive/s.json"), "newer");
  EXPECT_EQ(*Storage::ReadAll("drive/s.json.bad"), "new");
}
