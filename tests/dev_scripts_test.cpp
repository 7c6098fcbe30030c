// What the developer scripts tell: tools/try.sh as a newcomer runs it, on a
// terminal, over the built door and wlboard (its closing hints hold from any
// directory, a set-up that chose no network is a failure, --fresh says what it
// deletes), and the one line tools/test.sh ends with.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/pty_door.h"
#include "tests/support/run_door.h"

namespace wrenlow {
namespace {

namespace fs = std::filesystem;
using testing::read_file;

struct ShellRun {
  int status = -1;
  std::string out;
};

/// `command` through sh in `dir`, standard input from /dev/null.
ShellRun shell(const std::string& command, const std::string& dir) {
  const std::string out = testing::make_temp_dir() + "/out";
  int raw = std::system(("cd '" + dir + "' && { " + command + "; } </dev/null >'" + out + "' 2>&1").c_str());
  return {WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out)};
}

/// The lines of terminal output `screen` that follow the line `heading`,
/// each without its two leading spaces, up to the first that has none.
std::vector<std::string> hints_after(const std::string& screen, const std::string& heading) {
  std::vector<std::string> hints;
  std::size_t at = screen.find(heading + "\r\n");
  if (at == std::string::npos) return hints;
  at += heading.size() + 2;
  while (screen.compare(at, 2, "  ") == 0) {
    std::size_t end = screen.find("\r\n", at);
    if (end == std::string::npos) break;
    hints.push_back(screen.substr(at + 2, end - at - 2));
    at = end + 2;
  }
  return hints;
}

#ifdef WLBOARD_BINARY

/// A checkout of the scripts whose build-try/ holds the built wlboard (and,
/// beside it, the door): cmake on the path only notes that it ran.
class TrySh : public ::testing::Test {
 protected:
  void SetUp() override {
#ifdef WRENLOW_TEST_EMULATOR
    // wlboard starts the door beside it itself, which a foreign program cannot
    // do on a machine without binfmt registration for it.
    GTEST_SKIP() << "wlboard run cannot start a foreign door without binfmt";
#endif
    root_ = testing::make_temp_dir();
    fs::create_directories(root_ + "/bin");
    fs::create_directories(root_ + "/checkout/tools");
    fs::create_directories(root_ + "/checkout/build-try");
    for (const char* script : {"try.sh", "deps.sh"})
      fs::copy_file(std::string(WRENLOW_SOURCE_DIR) + "/tools/" + script, root_ + "/checkout/tools/" + script);
    std::ofstream(root_ + "/bin/cmake") << "#!/bin/sh\n";
    ::chmod((root_ + "/bin/cmake").c_str(), 0755);
    std::ofstream(root_ + "/checkout/build-try/CMakeCache.txt") << "CMAKE_GENERATOR:INTERNAL=Ninja\n";
    fs::create_symlink(WLBOARD_BINARY, root_ + "/checkout/build-try/wlboard");
    checkout_ = root_ + "/checkout";
  }
  void TearDown() override { fs::remove_all(root_); }

  std::vector<std::string> on_terminal(const std::string& option) {
    std::vector<std::string> argv = {"/usr/bin/env", "PATH=" + root_ + "/bin:" + std::getenv("PATH"), "bash",
                                     "tools/try.sh"};
    if (!option.empty()) argv.push_back(option);
    return argv;
  }
  ShellRun away_from_terminal(const std::string& args) {
    return shell("PATH='" + root_ + "/bin':\"$PATH\" bash tools/try.sh " + args, checkout_);
  }
  /// The first run on a terminal: the set-up, answered with `answers`.
  void start_setup(testing::PtySession& run, const std::string& answers) {
    ASSERT_TRUE(run.wait_for("Press Enter to start... ")) << run.screen();
    run.type("\r");
    for (char answer : answers) {
      ASSERT_TRUE(run.wait_for("Configure for this network [Y/N]? ")) << run.screen();
      run.type(std::string(1, answer));
    }
  }

  std::string root_, checkout_;
};

TEST_F(TrySh, ASetUpThatChoosesNoNetworkEndsItNonZero) {
  testing::PtySession run(on_terminal("--fresh"), checkout_);
  start_setup(run, "nn");
  ASSERT_TRUE(run.wait_for("No Networks Configured.")) << run.screen();
  std::optional<int> status = run.wait_exit(20000);
  ASSERT_TRUE(status.has_value());
  EXPECT_NE(*status, 0);
  EXPECT_NE(run.screen().find("No network was chosen, so there is no visit."), std::string::npos) << run.screen();
  EXPECT_EQ(run.screen().find("A caller's visit"), std::string::npos);
}

// The sysop reads the closing hints and pastes them, wherever the shell is.
TEST_F(TrySh, ClosingHintsWorkFromAnyDirectory) {
  testing::PtySession run(on_terminal(""), checkout_);
  start_setup(run, "y");
  ASSERT_TRUE(run.wait_for("Also send gifts on this network [Y/N]? ")) << run.screen();
  run.type("n");  // the sample's second network
  ASSERT_TRUE(run.wait_for("Press Enter to start... ")) << run.screen();
  run.type("\r");
  // Welcome key, Flowers to SYSOP on this board, no note, not anonymous, out.
  for (auto [wait, keys] : std::vector<std::pair<std::string, std::string>>{
           {"Please Press A Key", "x"}, {"'Q' to Quit", "1"}, {"Send To", "SYSOP\r"},
           {"for this system)", "\r"}, {"(Y/N)?", "n"}, {"anonymous (Y/N)?", "n"},
           {"Giftmail Sent", "x"}, {"'Q' to Quit", "q"}}) {
    ASSERT_TRUE(run.wait_for(wait)) << wait << "\n" << run.screen();
    run.type(keys);
  }
  EXPECT_EQ(run.wait_exit(20000), 0);
  const std::vector<std::string> hints = hints_after(run.screen(), "Gifts waiting to go out; list them with:");
  ASSERT_EQ(hints.size(), 1u) << run.screen();
  const ShellRun listed = shell(hints.front(), "/");
  EXPECT_EQ(listed.status, 0) << hints.front() << "\n" << listed.out;
  EXPECT_NE(listed.out.find("1 file, 1 packet,"), std::string::npos) << listed.out;
  EXPECT_NE(run.screen().find("Visit again with " + checkout_ + "/tools/try.sh or " + checkout_ +
                              "/build-try/wlboard run " + checkout_ + "/scratch/board;\r\n" + checkout_ +
                              "/tools/try.sh --fresh starts over."),
            std::string::npos)
      << run.screen();

  // Away from a terminal it only lays out the board, and says how to start it.
  ShellRun kept = away_from_terminal("");
  EXPECT_EQ(kept.status, 0) << kept.out;
  EXPECT_NE(kept.out.find("Keeping the sample board in " + checkout_ + "/scratch/board"), std::string::npos)
      << kept.out;
  const std::string start_it = "start it from a terminal with:\n  ";
  std::size_t at = kept.out.find(start_it);
  ASSERT_NE(at, std::string::npos) << kept.out;
  std::string command = kept.out.substr(at + start_it.size());
  command = command.substr(0, command.find('\n'));
  // From elsewhere, with the caller's keys on a pipe: the welcome, then Q.
  const ShellRun visit = shell("printf ' q' | " + command, "/");
  EXPECT_EQ(visit.status, 0) << command << "\n" << visit.out;
  EXPECT_NE(visit.out.find("Returning to"), std::string::npos) << visit.out;

  // --fresh names what it deletes, and does delete it.
  ShellRun fresh = away_from_terminal("--fresh");
  EXPECT_EQ(fresh.status, 0) << fresh.out;
  EXPECT_TRUE(fresh.out.starts_with("Deleting " + checkout_ + "/scratch/board and everything in it: the sample "
                                    "board, WRENLOW.CFG, WRENLOW.LOG, 1 gift file waiting to go out.\n"))
      << fresh.out;
  EXPECT_FALSE(testing::file_exists(checkout_ + "/scratch/board/WRENLOW.CFG"));
  EXPECT_TRUE(testing::file_exists(checkout_ + "/scratch/board/CONFIG.DAT"));
  fresh = away_from_terminal("--fresh");
  EXPECT_TRUE(fresh.out.starts_with("Deleting " + checkout_ + "/scratch/board and everything in it: the sample "
                                    "board.\n"))
      << fresh.out;
}

// A WWIV 5 sample set up for several networks holds WRENLOW.INI beside
// WRENLOW.CFG: --fresh names it among what goes.
TEST_F(TrySh, FreshNamesTheFurtherNetworksFileItDeletes) {
  ASSERT_EQ(away_from_terminal("--wwiv5").status, 0);
  const std::string board = checkout_ + "/scratch/board-wwiv5";
  ASSERT_TRUE(testing::file_exists(board + "/config.json"));
  for (const char* file : {"/WRENLOW.CFG", "/WRENLOW.INI"}) std::ofstream(board + file) << "set up";
  ShellRun fresh = away_from_terminal("--wwiv5 --fresh");
  EXPECT_EQ(fresh.status, 0) << fresh.out;
  EXPECT_TRUE(fresh.out.starts_with("Deleting " + board + " and everything in it: the sample board, WRENLOW.CFG, "
                                    "WRENLOW.INI.\n"))
      << fresh.out;
  EXPECT_FALSE(testing::file_exists(board + "/WRENLOW.INI"));
}

#endif  // WLBOARD_BINARY

// ---- tools/test.sh's last line ------------------------------------------------

/// What ctest says and its status, in each build directory.
struct CtestRun {
  std::string said;
  int status;
};

CtestRun all_passed(int tests) {
  return {"100% tests passed, 0 tests failed out of " + std::to_string(tests) + "\n\nTotal Test time (real) =   1.00 sec\n", 0};
}

TEST(TestSh, EndsWithOneLineCountingEverySuiteAndFailsOnAnyFailure) {
  const std::string skipped_wine =
      "97% tests passed, 0 tests failed out of 40\n\nTotal Test time (real) =   1.00 sec\n\n"
      "The following tests did not run:\n\t  5 - WineDoor.NotTested (Skipped)\n";
  const std::string two_failed =
      "95% tests passed, 2 tests failed out of 40\n\nTotal Test time (real) =   1.00 sec\n\n"
      "The following tests did not run:\n\t  5 - WineDoor.NotTested (Skipped)\n\n"
      "The following tests FAILED:\n\t  7 - Visit.Quits (Failed)\n\t  9 - Wine.Sends (Failed)\n"
      "Errors while running CTest\n";
  struct Case {
    const char* name;
    CtestRun plain;
    CtestRun sanitized;
    bool succeeds;
    std::string last_line;
    std::string failing_cmake = "";  // the stand-in cmake fails where its arguments hold this
    std::string ctest_dirs = "build-test build-sanitize";  // whose tests ran, in order
  } cases[] = {
      {"all pass", all_passed(41), all_passed(38), true, "79 passed, 0 failed"},
      {"the Wine tests skipped", {skipped_wine, 0}, all_passed(38), true, "77 passed, 0 failed"},
      {"failures in the first build", {two_failed, 8}, all_passed(38), false, "75 passed, 2 failed"},
      {"a failure under the sanitizers",
       all_passed(41),
       {"97% tests passed, 1 tests failed out of 38\n\nThe following tests FAILED:\n\t  3 - Leak (Failed)\n", 8},
       false,
       "78 passed, 1 failed"},
      {"ctest ends without a summary", all_passed(41), {"Segmentation fault\n", 139}, false, "41 passed, 1 failed"},
      {"the first build fails to compile", all_passed(41), all_passed(38), false, "0 passed, 1 failed",
       "--build build-test ", ""},
      {"the first build cannot be configured", all_passed(41), all_passed(38), false, "0 passed, 1 failed",
       "-B build-test ", ""},
      {"the sanitizer build fails to compile", {two_failed, 8}, all_passed(38), false, "37 passed, 3 failed",
       "--build build-sanitize ", "build-test"},
      {"the sanitizer build cannot be configured", all_passed(41), all_passed(38), false, "41 passed, 1 failed",
       "-B build-sanitize ", "build-test"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string root = testing::make_temp_dir();
    const std::string checkout = root + "/checkout";
    fs::create_directories(root + "/bin");
    fs::create_directories(checkout + "/tools");
    for (const char* script : {"test.sh", "deps.sh"})
      fs::copy_file(std::string(WRENLOW_SOURCE_DIR) + "/tools/" + script, checkout + "/tools/" + script);
    std::ofstream(root + "/plain.out") << c.plain.said;
    std::ofstream(root + "/sanitized.out") << c.sanitized.said;
    // Its arguments with a space after each, so a directory's name ends at one.
    std::ofstream(root + "/bin/cmake") << "#!/bin/sh\nargs=\"$* \"\n"
                                       << (c.failing_cmake.empty()
                                               ? ""
                                               : "case \"$args\" in *'" + c.failing_cmake +
                                                     "'*) echo 'error: it does not build' >&2; exit 1 ;; esac\n");
    std::ofstream(root + "/bin/ctest")
        << "#!/bin/sh\necho \"ctest $*\" >>'" << root << "/ran'\n"
        << "case \"$*\" in *build-sanitize*) cat '" << root << "/sanitized.out'; exit " << c.sanitized.status
        << " ;; esac\ncat '" << root << "/plain.out'; exit " << c.plain.status << "\n";
    for (const char* tool : {"cmake", "ctest"}) ::chmod((root + "/bin/" + tool).c_str(), 0755);

    const ShellRun run = shell("PATH='" + root + "/bin':\"$PATH\" bash tools/test.sh", checkout);
    EXPECT_EQ(run.status == 0, c.succeeds) << run.out;
    EXPECT_TRUE(run.out.ends_with("\n" + c.last_line + "\n")) << run.out;
    if (!c.failing_cmake.empty()) {
      EXPECT_NE(run.out.find("error: it does not build\n"), std::string::npos) << run.out;
    }
    // Both builds' tests ran, whatever the first's tests gave; none after a build that failed.
    std::string dirs;
    std::istringstream ran(read_file(root + "/ran"));
    for (std::string line; std::getline(ran, line);) {
      const std::size_t at = line.find("--test-dir ");
      ASSERT_NE(at, std::string::npos) << line;
      const std::string dir = line.substr(at + 11, line.find(' ', at + 11) - at - 11);
      dirs += (dirs.empty() ? "" : " ") + dir;
    }
    EXPECT_EQ(dirs, c.ctest_dirs);
    fs::remove_all(root);
  }
}

}  // namespace
}  // namespace wrenlow
