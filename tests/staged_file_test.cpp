// A file written under a name of its own and then named without replacing
// anything: what is at the name stays, and nothing is left behind.

#include "platform/staged_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "tests/support/run_door.h"

namespace wrenlow {
namespace {

using testing::make_temp_dir;
using testing::read_file;

// Sorted because a directory is iterated in no set order, while callers compare with literal
// lists. Directories and dangling links are listed too, so a leftover of any kind shows.
std::vector<std::string> names_in(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) names.push_back(entry.path().filename());
  std::sort(names.begin(), names.end());
  return names;
}

/// A staged file in `dir` holding `bytes`, synced and closed.
StagedFile staged_with(const std::string& dir, const std::string& bytes) {
  // EXPECT rather than ASSERT, since gtest's ASSERT macros can only return from a void function. A
  // failed step is therefore recorded and the caller still gets the file.
  FileError error;
  // The directory is passed with its trailing slash. The finished path has the form
  // dir/stage-….tmp, which the first test checks.
  StagedFile file = StagedFile::create(dir + "/", "stage-", ".tmp", error);
  EXPECT_TRUE(file.is_open()) << error.reason;
  EXPECT_TRUE(file.file().write_all(bytes, error)) << error.reason;
  EXPECT_TRUE(file.sync(error)) << error.reason;
  return file;
}

TEST(StagedFile, IsNamedOnlyWhereNothingIs) {
  struct Case {
    const char* name;
    // Runs before the staged file is made, so publish_as meets whatever it leaves at the target.
    std::function<void(const std::string& target)> put;  // what is there already, if anything
    Publish expected;
  } cases[] = {
      {"nothing there", [](const std::string&) {}, Publish::published},
      {"a file", [](const std::string& target) { std::ofstream(target) << "theirs"; }, Publish::name_taken},
      {"a directory", [](const std::string& target) { std::filesystem::create_directory(target); },
       Publish::name_taken},
      {"a link to nowhere", [](const std::string& target) { ASSERT_EQ(::symlink("gone", target.c_str()), 0); },
       Publish::name_taken},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = make_temp_dir();
    const std::string target = dir + "/P1.NET";
    c.put(target);
    // lstat looks at the name itself. With stat, the link to nowhere would be followed to its
    // missing target and count as nothing there.
    struct stat before {};
    const bool was_there = ::lstat(target.c_str(), &before) == 0;
    StagedFile file = staged_with(dir, "ours");
    const std::string temporary = file.path();
    ASSERT_TRUE(temporary.starts_with(dir + "/stage-") && temporary.ends_with(".tmp")) << temporary;
    FileError error;
    EXPECT_EQ(file.publish_as(target, error), c.expected) << error.reason;
    if (c.expected == Publish::published) {
      EXPECT_EQ(read_file(target), "ours");
      // P1.NET alone in the directory shows that the temporary name went away with the publishing.
      EXPECT_EQ(names_in(dir), std::vector<std::string>{"P1.NET"});
    } else {
      struct stat after {};
      ASSERT_EQ(::lstat(target.c_str(), &after), 0);
      // The same inode proves that the entry was not replaced, and it works for the directory and
      // the dangling link too, whose contents could not be read back as a file's.
      EXPECT_EQ(after.st_ino, before.st_ino);
      EXPECT_TRUE(was_there);
      EXPECT_EQ(read_file(temporary), "ours");  // still there, for another name
      // A refused publish leaves the temporary file with its owner. Discarding it must leave only
      // the entry that was there first.
      file.discard();
      EXPECT_EQ(names_in(dir), std::vector<std::string>{"P1.NET"});
    }
    std::filesystem::remove_all(dir);
  }
}

// A published name is taken back only while it is still the file written:
// a file that another writer has put under the name since stays.
TEST(StagedFile, WithdrawsItsNameOnlyWhileTheNameIsItsFile) {
  struct Case {
    const char* name;
    // Runs between publish_as and withdraw, standing in for another process working in the
    // directory.
    std::function<void(const std::string& target)> meanwhile;
    bool withdrawn;
    // Names in the directory after withdraw, in sorted order. In the hard-link case P1.NET goes
    // and P1.NET.also stays, since withdrawing takes away one name and not the file's other links.
    std::vector<std::string> left;
  } cases[] = {
      {"still its file", [](const std::string&) {}, true, {}},
      {"taken by a reader", [](const std::string& target) { ::unlink(target.c_str()); }, false, {}},
      {"taken, and the name used by another writer",
       [](const std::string& target) {
         ::unlink(target.c_str());
         // The unlink has to come first: opening the existing name would truncate and rewrite the
         // published file itself, leaving its inode in place.
         std::ofstream(target) << "theirs";
       },
       false, {"P1.NET"}},
      {"another writer's file moved over it",
       [](const std::string& target) {
         // Written under another name and renamed over the target, so P1.NET changes from one file
         // to the other without ever being absent.
         std::ofstream(target + ".new") << "theirs";
         ::rename((target + ".new").c_str(), target.c_str());
       },
       false, {"P1.NET"}},
      {"its file under the name, hard-linked elsewhere too",
       [](const std::string& target) { ::link(target.c_str(), (target + ".also").c_str()); }, true,
       {"P1.NET.also"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = make_temp_dir();
    const std::string target = dir + "/P1.NET";
    StagedFile file = staged_with(dir, "ours");
    FileError error;
    ASSERT_EQ(file.publish_as(target, error), Publish::published) << error.reason;
    c.meanwhile(target);
    EXPECT_EQ(file.withdraw(target), c.withdrawn);
    EXPECT_EQ(names_in(dir), c.left);
    // P1.NET is left only where another writer's file took the name, so its contents must be
    // theirs. The hard-link case starts with P1.NET.also and skips this check.
    if (!c.left.empty() && c.left.front() == "P1.NET") {
      EXPECT_EQ(read_file(target), "theirs");
    }
    std::filesystem::remove_all(dir);
  }
}

TEST(DirectorySync, OpensAndSyncsADirectoryThatIsThere) {
  const std::string dir = make_temp_dir();
  FileError error;
  DirectorySync names = DirectorySync::open(dir, error);
  ASSERT_TRUE(names.is_open()) << error.reason;
  EXPECT_TRUE(names.sync(error)) << error.reason;
  DirectorySync moved = std::move(names);
  // Reading the moved-from object is deliberate: the open directory must belong to one object at a
  // time.
  EXPECT_FALSE(names.is_open());
  EXPECT_TRUE(moved.is_open());
  std::filesystem::remove_all(dir);
}

TEST(StagedFile, NotPublishedIsGoneWhenDestroyed) {
  const std::string dir = make_temp_dir();
  {
    // The inner block makes both objects go out of scope before the directory is listed again. The
    // count of one inside it shows that the move neither removed nor copied the file.
    StagedFile file = staged_with(dir, "never named");
    StagedFile moved = std::move(file);  // the file goes with its last owner only
    EXPECT_EQ(names_in(dir).size(), 1u);
  }
  EXPECT_EQ(names_in(dir), std::vector<std::string>{});
  std::filesystem::remove_all(dir);
}

TEST(StagedFile, ADirectoryThatIsNotThereIsAFailure) {
  const std::string parent = make_temp_dir();
  const std::string dir = parent + "/gone";
  // Each call gets an error object of its own, so the second check cannot pass on what the first
  // call left behind.
  FileError error;
  EXPECT_FALSE(StagedFile::create(dir + "/", "stage-", ".tmp", error).is_open());
  EXPECT_EQ(error.kind, FileErrorKind::not_found);
  FileError sync_error;
  EXPECT_FALSE(DirectorySync::open(dir, sync_error).is_open());
  EXPECT_EQ(sync_error.reason, "No such file or directory");
  std::filesystem::remove_all(parent);
}

}  // namespace
}  // namespace wrenlow
