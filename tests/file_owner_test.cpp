// A board's file replaced whole as its owner had it: owner, group and
// permissions given before it takes the name, and a symbolic link kept, the
// file it leads to replaced.

#include "platform/file_owner.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/command_run.h"
#include "tests/support/run_door.h"

namespace wrenlow {
namespace {

namespace fs = std::filesystem;

// The span only points into the string, so the string must outlive it. A literal passed straight
// in becomes a temporary that lives until the whole calling expression ends, which covers the
// replace_file_as call it is written in.
std::span<const unsigned char> bytes_of(const std::string& text) {
  return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
}

// Follows symbolic links, so a link's path gives the owner and mode of the file it leads to. A
// failed stat is an EXPECT because ASSERT cannot be used in a function that returns a value; the
// test goes on after it.
struct stat stat_of(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

class FileOwnerTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_ = testing::make_temp_dir(); }
  void TearDown() override { fs::remove_all(dir_); }
  void write(const std::string& name, const std::string& bytes) {
    // The stream is a temporary, closed and flushed at the end of this statement, so the bytes are
    // on disk before the code under test looks. An existing file is truncated but keeps its mode.
    std::ofstream(dir_ + "/" + name, std::ios::binary) << bytes;
  }
  std::string dir_;
};

TEST_F(FileOwnerTest, TellsAFilesOwnerGroupAndPermissions) {
  write("file", "x");
  // The setgid bit is set besides 0640, so the test fails if only the lower nine bits are told.
  ASSERT_EQ(::chmod((dir_ + "/file").c_str(), 02640), 0);
  FileError error;
  std::optional<FileOwner> owner = file_owner(dir_ + "/file", error);
  ASSERT_TRUE(owner) << error.reason;
  // The group comes from the file itself, not from getegid(): on some systems a new file takes its
  // directory's group.
  EXPECT_EQ(*owner, (FileOwner{::geteuid(), stat_of(dir_ + "/file").st_gid, 02640}));
  EXPECT_TRUE(may_give_owner(*owner));  // one's own file as it is

  EXPECT_FALSE(file_owner(dir_ + "/missing", error));
  EXPECT_EQ(error.kind, FileErrorKind::not_found);
}

TEST_F(FileOwnerTest, TheNewFileHasThePermissionsGivenAndNoTemporaryFileStays) {
  // Under the common umask 022 a file created with 0660 ends as 0640, so passing this round takes
  // more than handing the mode to open. From the second round on, the old file also carries the
  // previous round's mode, which must not survive.
  for (std::uint32_t mode : {0600u, 0660u, 0755u, 0644u}) {
    SCOPED_TRACE(mode);
    write("chains.json", "old");
    const FileOwner owner{::geteuid(), ::getegid(), mode};
    FileError error;
    ASSERT_TRUE(replace_file_as(dir_ + "/chains.json", bytes_of("new"), owner, error)) << error.reason;
    EXPECT_EQ(testing::read_file(dir_ + "/chains.json"), "new");
    // The mask drops the file type bits that st_mode also holds, but keeps setuid, setgid and
    // sticky, so a stray one would show.
    EXPECT_EQ(stat_of(dir_ + "/chains.json").st_mode & 07777, mode);
    EXPECT_EQ(testing::files_below(dir_).size(), 1u);
  }
}

TEST_F(FileOwnerTest, ALinkStaysAndTheFileItLeadsToIsReplaced) {
  fs::create_directories(dir_ + "/shared/deep");
  fs::create_directories(dir_ + "/board/data");
  write("shared/deep/chains.json", "old");
  // data/chains.json -> ../../shared/link -> deep/chains.json, both relative
  // to the directory of the link that holds them.
  fs::create_symlink("deep/chains.json", dir_ + "/shared/link");
  // Two hops are needed to catch a wrong base: if the second link were resolved from board/data
  // too, the search would go to board/data/deep/chains.json instead of shared/deep/chains.json.
  fs::create_symlink("../../shared/link", dir_ + "/board/data/chains.json");
  const FileOwner owner{::geteuid(), ::getegid(), 0640};
  FileError error;
  ASSERT_TRUE(replace_file_as(dir_ + "/board/data/chains.json", bytes_of("new"), owner, error)) << error.reason;
  // read_symlink returns the stored text without following it and throws on a plain file, so this
  // shows that the link was neither replaced nor rewritten.
  EXPECT_EQ(fs::read_symlink(dir_ + "/board/data/chains.json"), "../../shared/link");
  EXPECT_EQ(fs::read_symlink(dir_ + "/shared/link"), "deep/chains.json");
  EXPECT_EQ(testing::read_file(dir_ + "/shared/deep/chains.json"), "new");
  EXPECT_EQ(stat_of(dir_ + "/shared/deep/chains.json").st_mode & 07777, 0640u);
  EXPECT_EQ(testing::files_below(dir_ + "/shared/deep").size(), 1u);

  // A link that leads nowhere yet: the file it names is made.
  fs::create_symlink(dir_ + "/shared/made.json", dir_ + "/board/data/other.json");
  ASSERT_TRUE(replace_file_as(dir_ + "/board/data/other.json", bytes_of("made"), owner, error)) << error.reason;
  // is_symlink looks at the link itself, so a plain file put in its place would fail here even
  // with the right bytes in it.
  EXPECT_TRUE(fs::is_symlink(dir_ + "/board/data/other.json"));
  EXPECT_EQ(testing::read_file(dir_ + "/shared/made.json"), "made");
}

TEST_F(FileOwnerTest, ALoopOfLinksIsRefusedAndNothingWritten) {
  fs::create_symlink("b", dir_ + "/a");
  fs::create_symlink("a", dir_ + "/b");
  FileError error;
  EXPECT_FALSE(replace_file_as(dir_ + "/a", bytes_of("x"), FileOwner{::geteuid(), ::getegid(), 0644}, error));
  // The reason must be the system's own text for ELOOP, so following a -> b -> a has to end in
  // that error and not in a general refusal.
  EXPECT_EQ(error.reason, std::strerror(ELOOP));
  EXPECT_TRUE(fs::is_symlink(dir_ + "/a"));
  EXPECT_TRUE(fs::is_symlink(dir_ + "/b"));
  // The iterator lists entries without following them, so the loop does no harm here; two entries
  // are the links alone, with no temporary file left.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_), fs::directory_iterator()), 2);
}

// Giving a file away takes root, as install does on a board it runs as root for.
TEST_F(FileOwnerTest, AsRootGivesTheFileAndADirectoryTheirOwner) {
  // The skip returns from the test, so everything below may count on being root.
  if (::geteuid() != 0) GTEST_SKIP() << "giving a file another owner takes root";
  write("file", "old");
  // chown takes plain numbers, so neither id needs an account on the machine.
  const FileOwner board{1234, 2345, 0660};
  EXPECT_TRUE(may_give_owner(board));
  FileError error;
  ASSERT_TRUE(replace_file_as(dir_ + "/file", bytes_of("new"), board, error)) << error.reason;
  struct stat info = stat_of(dir_ + "/file");
  EXPECT_EQ(info.st_uid, 1234u);
  EXPECT_EQ(info.st_gid, 2345u);
  EXPECT_EQ(info.st_mode & 07777, 0660u);

  fs::create_directories(dir_ + "/WRENLOW");
  ASSERT_TRUE(give_owner(dir_ + "/WRENLOW", FileOwner{1234, 2345, 0755}, error)) << error.reason;
  info = stat_of(dir_ + "/WRENLOW");
  EXPECT_EQ(info.st_uid, 1234u);
  EXPECT_EQ(info.st_gid, 2345u);
  EXPECT_EQ(info.st_mode & 07777, 0755u);

  // Once no longer root, only one's own user and groups.
  const pid_t child = ::fork();
  if (child == 0) {
    // The group must go first: after setuid the process has lost the right to change it. Dropping
    // root cannot be undone, hence the child process, and _exit keeps it from running the parent's
    // exit handlers. Status 2 means root could not be dropped, 1 a wrong answer from
    // may_give_owner.
    if (::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(2);
    ::_exit(!may_give_owner(board) && may_give_owner(FileOwner{65534, 65534, 0644}) ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
}

}  // namespace
}  // namespace wrenlow
