/*
 * Checks file storage against a real folder: reading, writing, replacing, moving files aside and
 * clearing up temporaries. The fixture points the static Storage at a folder of its own before
 * each test and removes it afterwards. Tests go through Storage and then look at the folder
 * directly, to see what was really left on disk.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/scene/Debug.hpp"
#include "platform/storage/Storage.hpp"

using eng::Storage;
namespace fs = std::filesystem;

class StorageTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run side by side out of each other's folder. The
    // folder is only named here, so the first write has to create it.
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
  // A leading slash is dropped, so both spellings reach the same file inside the data folder.
  EXPECT_EQ(*Storage::ReadFirstLine("/GameFile.json"), "{\"a\":1}");
  EXPECT_EQ(*Storage::ReadAll("GameFile.json"), "{\"a\":1}\nsecond");
  // No temporary file is left behind.
  int files = 0;
  for (auto& e : fs::directory_iterator(dir)) files += e.is_regular_file();
  EXPECT_EQ(files, 1);
}

TEST_F(StorageTest, FirstLineWithoutBomAndCarriageReturn) {
  fs::create_directories(dir);
  // Binary mode writes the bytes as given. The three-byte mark in front and the \r before the line
  // break must both be gone from the line that is read.
  std::ofstream(dir / "f.json", std::ios::binary) << "\xEF\xBB\xBF{\"x\":2}\r\nrest";
  EXPECT_EQ(*Storage::ReadFirstLine("f.json"), "{\"x\":2}");
  EXPECT_FALSE(Storage::ReadFirstLine("missing.json"));
  EXPECT_FALSE(Storage::Exists("missing.json"));
}

TEST_F(StorageTest, OverwriteReplacesWholeFile) {
  ASSERT_TRUE(Storage::WriteAll("s.json", std::string(1000, 'a')));
  ASSERT_TRUE(Storage::WriteAll("s.json", "short"));
  EXPECT_EQ(*Storage::ReadAll("s.json"), "short");
}

TEST_F(StorageTest, NamesThatLeaveTheFolderAreRefused) {
  // The second name enters a subfolder before climbing out, so looking only at the start of a name
  // would not catch it.
  for (const char* bad : {"../evil.json", "a/../../evil.json", ""}) {
    EXPECT_EQ(Storage::PathFor(bad), "") << bad;
    EXPECT_FALSE(Storage::WriteAll(bad, "x")) << bad;
  }
  EXPECT_FALSE(fs::exists(dir.parent_path() / "evil.json"));
}

TEST_F(StorageTest, UnwritableFolderFailsWithoutLosingTheOldFile) {
  ASSERT_TRUE(Storage::WriteAll("keep.json", "old"));
  // A folder holding the target name makes the write fail, and the failure must show in the
  // result.
  fs::create_directories(dir / "blocked.json");  // a folder where the file should go
  EXPECT_FALSE(Storage::WriteAll("blocked.json", "new"));
  EXPECT_EQ(*Storage::ReadAll("keep.json"), "old");
}

TEST_F(StorageTest, MoveAsideNeverReplacesAFileAndAnswersTheNewName) {
  ASSERT_TRUE(Storage::WriteAll("save.json", "one"));
  EXPECT_EQ(Storage::MoveAside("/save.json", ".bad"), "save.json.bad");
  ASSERT_TRUE(Storage::WriteAll("save.json", "two"));
  // The first name is taken, so a number is added and the earlier copy keeps its content.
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
  if (gone == 0) ::_exit(0);
  // A child that has ended keeps its process id until it is waited for, so it would still count as
  // present without this wait.
  int status = 0;
  ::waitpid(gone, &status, 0);
  const std::string dead = "s.json.tmp." + std::to_string(gone);
  const std::string alive = "s.json.tmp." + std::to_string(::getpid());
  // Just the first name qualifies: the second writer is running, x is no process id, and the last
  // belongs to another file.
  for (const std::string& n : {dead, alive, std::string("s.json.tmp.x"), std::string("t.json.tmp.1")})
    std::ofstream(dir / n) << "half";
  EXPECT_EQ(Storage::RemoveStaleTemporaries("s.json"), 1);
  EXPECT_FALSE(fs::exists(dir / dead));
  EXPECT_TRUE(fs::exists(dir / alive));
  EXPECT_TRUE(fs::exists(dir / "s.json.tmp.x"));
  EXPECT_TRUE(fs::exists(dir / "t.json.tmp.1"));
}
