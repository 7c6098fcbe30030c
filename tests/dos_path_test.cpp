// DOS paths from board files resolved on a case-sensitive host.

#include <gtest/gtest.h>

#include <sys/stat.h>

#include "platform/dos_path.h"
#include "tests/support/run_door.h"

namespace wrenlow {
namespace {

// Builds a small directory tree with mixed-case names and checks which host path a DOS path
// resolves to in it. Each DosPath test gets its own temporary root from SetUp and compares the
// result of resolve_dos_path with paths below that root. The JoinDosPath test works on strings
// alone, and the last test passes a joined path on to the resolver.
class DosPath : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testing::make_temp_dir();
    ::mkdir((root_ + "/data").c_str(), 0755);
    ::mkdir((root_ + "/Net").c_str(), 0755);
    ::mkdir((root_ + "/Net/WrenNet").c_str(), 0755);
    touch("/data/networks.dat");
    touch("/CONFIG.DAT");
  }
  void touch(const std::string& name) {
    FILE* f = std::fopen((root_ + name).c_str(), "w");
    // A failed ASSERT returns from touch only, which keeps a null stream from fclose; the caller
    // runs on.
    ASSERT_NE(f, nullptr);
    std::fclose(f);
  }
  std::string root_;
};

TEST_F(DosPath, MatchesEachComponentIgnoringCase) {
  struct Case {
    const char* dos;
    const char* host;
  } cases[] = {
      {"DATA\\NETWORKS.DAT", "/data/networks.dat"},
      {"data\\networks.dat", "/data/networks.dat"},
      {"config.dat", "/CONFIG.DAT"},
      {".\\CONFIG.DAT", "/CONFIG.DAT"},
      {"NET\\WRENNET\\BBSDATA.NET", "/Net/WrenNet/BBSDATA.NET"},  // new file: as written
      {"net/wrennet\\pwrenlow.net", "/Net/WrenNet/pwrenlow.net"},
      {"DATA\\\\NETWORKS.DAT", "/data/networks.dat"},
  };
  for (const Case& c : cases) {
    HostPath resolved = resolve_dos_path(c.dos, root_);
    ASSERT_TRUE(resolved.ok) << c.dos;
    // For net/wrennet\pwrenlow.net both separators split, the directories take the host's spelling
    // Net/WrenNet, and the absent last name stays as given.
    EXPECT_EQ(resolved.path, root_ + c.host) << c.dos;
  }
}

TEST_F(DosPath, ExactNameWinsOverACaseVariant) {
  touch("/config.dat");
  EXPECT_EQ(resolve_dos_path("config.dat", root_).path, root_ + "/config.dat");
  EXPECT_EQ(resolve_dos_path("CONFIG.DAT", root_).path, root_ + "/CONFIG.DAT");
  // Neither file matches exactly, so both are candidates; the expected choice is the one that
  // sorts first in byte order.
  EXPECT_EQ(resolve_dos_path("Config.Dat", root_).path, root_ + "/CONFIG.DAT");
}

TEST_F(DosPath, RootedPathStartsAtTheHostRoot) {
  // The base directory must play no part here, so it is one the test never creates.
  HostPath resolved = resolve_dos_path(root_ + "/DATA/NETWORKS.DAT", "/elsewhere");
  ASSERT_TRUE(resolved.ok);
  EXPECT_EQ(resolved.path, root_ + "/data/networks.dat");
}

TEST_F(DosPath, DriveLetterIsAnErrorNamingThePath) {
  HostPath resolved = resolve_dos_path("C:\\WWIV\\DATA\\NETWORKS.DAT", root_);
  EXPECT_FALSE(resolved.ok);
  EXPECT_NE(resolved.error.find("C:\\WWIV\\DATA\\NETWORKS.DAT"), std::string::npos);
}

TEST_F(DosPath, EmptyPathIsAnError) { EXPECT_FALSE(resolve_dos_path("", root_).ok); }

TEST(JoinDosPath, PutsOneSeparatorBetweenDirectoryAndName) {
  struct Case {
    const char* dir;
    const char* joined;
  } cases[] = {
      {"DATA\\", "DATA\\NETWORKS.DAT"},
      {"data", "data\\NETWORKS.DAT"},
      {"net/wrennet/", "net/wrennet/NETWORKS.DAT"},
      {"/bbs/data", "/bbs/data\\NETWORKS.DAT"},
      {"", "NETWORKS.DAT"},
  };
  // A backslash is added only after a non-empty directory that ends in neither kind of slash.
  for (const Case& c : cases) EXPECT_EQ(join_dos_path(c.dir, "NETWORKS.DAT"), c.joined) << c.dir;
}

TEST_F(DosPath, DirectoryWithoutItsSeparatorStillFindsItsFile) {
  HostPath path = resolve_dos_path(join_dos_path("data", "NETWORKS.DAT"), root_);
  ASSERT_TRUE(path.ok);
  EXPECT_EQ(path.path, root_ + "/data/networks.dat");
}

}  // namespace
}  // namespace wrenlow
