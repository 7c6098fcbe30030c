// A file written under a name of its own and then named without replacing
// anything: what is at the name stays, and nothing is left behind.

#include "platform/staged_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "platform/posix/descriptors.h"
#include "tests/support/run_door.h"
#include "tests/support/staged_writer.h"

namespace wrenlow {
namespace {

using testing::file_exists;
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


// ---- Files a killed writer left --------------------------------------------

std::vector<AbandonedFile> sorted(std::vector<AbandonedFile> files) {
  std::sort(files.begin(), files.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return files;
}

AbandonedFile removed(std::string name, std::uint64_t bytes) {
  AbandonedFile file;
  file.name = std::move(name);
  file.removed = true;
  file.bytes = bytes;
  return file;
}

TEST(AbandonedFiles, OnlyFilesNamedAsStagedThatNoWriterHasOpenAreRemoved) {
  const std::string dir = make_temp_dir();
  const std::string outside = make_temp_dir();
  auto put = [&](const std::string& name, const std::string& bytes) { std::ofstream(dir + "/" + name) << bytes; };
  // Left by writers that were killed, as a killed door leaves them.
  put("stage-a1b2c3.tmp", "half");
  put("stage-000000.tmp", "");
  std::filesystem::last_write_time(dir + "/stage-000000.tmp",
                                   std::filesystem::file_time_type::clock::now() - std::chrono::hours(1));
  // Not named as a staged file is, to the letter.
  const std::vector<std::string> others = {"stage-A1B2C3.tmp", "stage-a1b2c.tmp",  "stage-a1b2c3d.tmp",
                                           "stage-a1b2c3.tmp.bak", "xstage-a1b2c3.tmp", "stage-a1-2c3.tmp",
                                           "stage-a1b2c3.TMP", "other.tmp"};
  for (const std::string& name : others) put(name, "theirs");
  // Named so, but no file a writer makes: a directory, a link and a FIFO,
  // which must not hold the clean-up up either.
  std::filesystem::create_directory(dir + "/stage-dir000.tmp");
  std::ofstream(outside + "/target") << "linked";
  ASSERT_EQ(::symlink((outside + "/target").c_str(), (dir + "/stage-link00.tmp").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir + "/stage-fifo00.tmp").c_str(), 0644), 0);
  // Still being written: here, and by another process.
  StagedFile here = staged_with(dir, "mine");
  const std::string own = here.path().substr(dir.size() + 1);
  testing::StagedWriter there(dir, "stage-", ".tmp", "theirs, unfinished");
  ASSERT_FALSE(there.name().empty());

  EXPECT_EQ(sorted(remove_abandoned_files(dir + "/", "stage-", ".tmp")),
            (std::vector<AbandonedFile>{removed("stage-000000.tmp", 0), removed("stage-a1b2c3.tmp", 4)}));
  std::vector<std::string> left = others;
  for (const char* name : {"stage-dir000.tmp", "stage-link00.tmp", "stage-fifo00.tmp"}) left.push_back(name);
  left.push_back(own);
  left.push_back(there.name());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(names_in(dir), left);
  EXPECT_EQ(read_file(outside + "/target"), "linked");
  EXPECT_EQ(read_file(dir + "/" + there.name()), "theirs, unfinished");

  // Once its writer is killed, the other process's file is abandoned too;
  // this process's own still is not.
  there.kill();
  EXPECT_EQ(remove_abandoned_files(dir + "/", "stage-", ".tmp"),
            (std::vector<AbandonedFile>{removed(there.name(), 18)}));
  EXPECT_TRUE(file_exists(here.path()));
  FileError error;
  EXPECT_EQ(here.publish_as(dir + "/P1.NET", error), Publish::published) << error.reason;
  EXPECT_EQ(read_file(dir + "/P1.NET"), "mine");
  std::filesystem::remove_all(dir);
  std::filesystem::remove_all(outside);
}

TEST(AbandonedFiles, OneThatCannotBeRemovedIsNamedWithWhyAndLeft) {
  const std::string dir = make_temp_dir();
  std::ofstream(dir + "/stage-k3k3k3.tmp") << "half";
  ASSERT_EQ(::chmod(dir.c_str(), 0555), 0);
  // Root may remove it all the same: the clean-up runs as a user who may not.
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    if (::geteuid() == 0 && (::setgid(65534) != 0 || ::setuid(65534) != 0)) ::_exit(2);
    AbandonedFile kept;
    kept.name = "stage-k3k3k3.tmp";
    kept.reason = "Permission denied";
    ::_exit(remove_abandoned_files(dir + "/", "stage-", ".tmp") == std::vector<AbandonedFile>{kept} ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(read_file(dir + "/stage-k3k3k3.tmp"), "half");
  ::chmod(dir.c_str(), 0755);
  std::filesystem::remove_all(dir);
}

// A clean-up may open a writer's new file between its making and its mark:
// the writer waits while a clean-up looks at it, and takes another name
// once the file is removed, or held for good; it never writes into a file
// that is no longer its name.
TEST(AbandonedFiles, AWriterKeepsANewFileOnlyWhenItMarkedItBeforeACleanUp) {
  struct Case {
    const char* name;
    bool lock;                // a clean-up locks the new file first
    int release_after_ms;     // and lets it go that much later, or never (-1)
    std::function<void(const std::string& path)> then;  // what else it did
    bool marked;
  } cases[] = {
      {"no clean-up", false, -1, [](const std::string&) {}, true},
      {"a clean-up looks at it for a moment", true, 30, [](const std::string&) {}, true},
      {"a clean-up holds it for good", true, -1, [](const std::string&) {}, false},
      {"a clean-up removed it", false, -1, [](const std::string& path) { ::unlink(path.c_str()); }, false},
      {"removed, and the name another new file's", false, -1,
       [](const std::string& path) {
         ::unlink(path.c_str());
         std::ofstream(path) << "another";
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string dir = make_temp_dir();
    const std::string path = dir + "/stage-m4m4m4.tmp";
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    ASSERT_GE(fd, 0);
    int held = -1;
    std::thread release;
    if (c.lock) {
      held = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
      ASSERT_EQ(::flock(held, LOCK_EX | LOCK_NB), 0);
      if (c.release_after_ms >= 0)
        release = std::thread([&held, ms = c.release_after_ms] {
          std::this_thread::sleep_for(std::chrono::milliseconds(ms));
          ::close(held);
          held = -1;
        });
    }
    c.then(path);
    FileError error;
    EXPECT_EQ(posix::mark_being_written(fd, path, error), c.marked) << error.reason;
    if (release.joinable()) release.join();
    if (held >= 0) ::close(held);
    if (!c.marked) {
      EXPECT_EQ(error.kind, FileErrorKind::exists);  // the writer tries another name
    } else {
      // Written to, so only the mark keeps a clean-up from it.
      ASSERT_EQ(::write(fd, "x", 1), 1);
      std::uint64_t bytes = 0;
      FileError cleaning;
      EXPECT_EQ(remove_if_abandoned(path, bytes, cleaning), Abandoned::being_written);
      EXPECT_EQ(read_file(path), "x");
    }
    ::close(fd);
    std::filesystem::remove_all(dir);
  }
}

// A writer's file is empty and not yet marked for a moment after it is
// made: a clean-up then leaves an empty file made within the last minute,
// and removes an older one.
TEST(AbandonedFiles, AnEmptyFileIsLeftWhileItMayBeJustMade) {
  const std::string dir = make_temp_dir();
  std::ofstream(dir + "/stage-new000.tmp") << "";
  std::ofstream(dir + "/stage-old000.tmp") << "";
  std::ofstream(dir + "/stage-new001.tmp") << "x";
  const auto now = std::filesystem::last_write_time(dir + "/stage-old000.tmp");
  std::filesystem::last_write_time(dir + "/stage-old000.tmp", now - std::chrono::seconds(61));
  std::filesystem::last_write_time(dir + "/stage-new000.tmp", now - std::chrono::seconds(50));
  EXPECT_EQ(sorted(remove_abandoned_files(dir + "/", "stage-", ".tmp")),
            (std::vector<AbandonedFile>{removed("stage-new001.tmp", 1), removed("stage-old000.tmp", 0)}));
  EXPECT_EQ(names_in(dir), std::vector<std::string>{"stage-new000.tmp"});
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace wrenlow
