// --help of wlboard and of each developer script: usage on standard output,
// status 0, and nothing built, run or written.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/command_run.h"
#include "tests/support/run_door.h"

namespace wrenlow {
namespace {

namespace fs = std::filesystem;
using testing::read_file;

using testing::CommandRun;
using testing::run_command;

/// Text of one paragraph: lines of text, no blank line, ending with a newline.
::testing::AssertionResult one_paragraph(const std::string& text) {
  if (text.empty() || !text.ends_with("\n") || text.find("\n\n") != std::string::npos || text.starts_with("\n"))
    return ::testing::AssertionFailure() << "not one paragraph:\n" << text;
  return ::testing::AssertionSuccess();
}

constexpr const char* kBuildTools[] = {"cmake", "ninja", "ctest", "make", "apt-get", "sudo"};

/// Build tools that leave a mark, first on the path: a script that went on
/// past its help or its refusal would run one of them.
class Scripts : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testing::make_temp_dir();
    bin_ = root_ + "/bin";
    fs::create_directories(bin_);
    for (const char* tool : kBuildTools) {
      std::string path = bin_ + "/" + tool;
      std::ofstream(path) << "#!/bin/sh\ntouch '" << root_ << "/ran-" << tool << "'\nexit 1\n";
      ::chmod(path.c_str(), 0755);
    }
  }
  void TearDown() override {
    for (const char* tool : kBuildTools) EXPECT_FALSE(testing::file_exists(root_ + "/ran-" + tool)) << tool << " was run";
    fs::remove_all(root_);
  }

  /// A copy of the script in a checkout of its own, so anything written would show.
  std::string checkout(const std::string& script) {
    const std::string dir = root_ + "/checkout-" + std::to_string(checkouts_++);
    fs::create_directories(fs::path(dir + "/tools/" + script).parent_path());
    fs::copy_file(std::string(WRENLOW_SOURCE_DIR) + "/tools/" + script, dir + "/tools/" + script);
    return dir;
  }
  CommandRun run_script(const std::string& dir, const std::string& runner, const std::string& script,
                        const std::string& args) {
    return run_command("cd '" + dir + "' && PATH='" + bin_ + ":'\"$PATH\" " + runner + " tools/" + script + " " + args, root_);
  }

  std::string root_, bin_;
  int checkouts_ = 0;
};

TEST_F(Scripts, EachAnswersHelpWithoutDoingAnything) {
  for (const char* script : {"test.sh", "try.sh", "bench.sh", "fuzz.sh", "deps.sh"}) {
    SCOPED_TRACE(script);
    const std::string dir = checkout(script);
    const std::vector<std::string> before = testing::paths_below(dir);
    CommandRun help = run_script(dir, "bash", script, "--help");
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(one_paragraph(help.out));
    EXPECT_NE(help.out.find(std::string("tools/") + script), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(testing::paths_below(dir), before);
  }
}

// A wrong argument is named, the usage follows, and nothing is built or run.
TEST_F(Scripts, EachRefusesAWrongArgumentWithItsUsageAndStatus2) {
  struct Case {
    const char* script;
    const char* args;
    const char* said_first;
  } cases[] = {
      {"test.sh", "--bogus", "tools/test.sh: unknown option --bogus\n"},
      {"test.sh", "build", "tools/test.sh: unexpected argument build\n"},
      {"try.sh", "--bogus", "tools/try.sh: unknown option --bogus\n"},
      {"try.sh", "--fresh now", "tools/try.sh: unexpected argument now\n"},
      {"try.sh", "board", "tools/try.sh: unexpected argument board\n"},
      {"try.sh", "--wwiv5 --bogus", "tools/try.sh: unknown option --bogus\n"},
      {"bench.sh", "--bogus", "tools/bench.sh: unknown option --bogus\n"},
      {"bench.sh", "five", "tools/bench.sh: not a number of runs: five\n"},
      {"bench.sh", "0", "tools/bench.sh: not a number of runs: 0\n"},
      {"bench.sh", "5 5", "tools/bench.sh: unexpected argument 5\n"},
      {"bench.sh", "--before", "tools/bench.sh: --before needs a door\n"},
      {"bench.sh", "--before /nowhere/wrenlow 5", "tools/bench.sh: not a program: /nowhere/wrenlow\n"},
      {"fuzz.sh", "--bogus", "tools/fuzz.sh: unknown option --bogus\n"},
      {"fuzz.sh", "20s", "tools/fuzz.sh: not a number of seconds: 20s\n"},
      {"fuzz.sh", "20 all", "tools/fuzz.sh: unexpected argument all\n"},
      {"deps.sh", "--bogus", "tools/deps.sh: unknown option --bogus\n"},
      {"deps.sh", "cmake", "tools/deps.sh: unexpected argument cmake\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.script) + " " + c.args);
    const std::string dir = checkout(c.script);
    const std::string usage = run_script(dir, "bash", c.script, "--help").out;
    const std::vector<std::string> before = testing::paths_below(dir);
    CommandRun refused = run_script(dir, "bash", c.script, c.args);
    EXPECT_EQ(refused.status, 2);
    EXPECT_EQ(refused.out, "");
    EXPECT_EQ(refused.err, c.said_first + usage);
    EXPECT_EQ(testing::paths_below(dir), before);
  }
}

// The art drawer writes into the directory it is given, the gifts' painter
// into the picture it is given: a mistyped option must not become a
// directory full of art or a picture in the wrong place.
TEST_F(Scripts, TheArtToolsRefuseAWrongArgument) {
  if (std::system("command -v python3 >/dev/null 2>&1") != 0) GTEST_SKIP() << "no python3";
  for (const char* tool : {"art/make_art.py", "art/render_gifts.py"}) {
    for (const char* args : {"--bogus", "art more-art"}) {
      SCOPED_TRACE(std::string(tool) + " " + args);
      const std::string dir = checkout(tool);
      const std::vector<std::string> before = testing::paths_below(dir);
      CommandRun refused = run_script(dir, "python3", tool, args);
      EXPECT_EQ(refused.status, 2);
      EXPECT_TRUE(refused.err.starts_with(std::string("usage: tools/") + tool)) << refused.err;
      EXPECT_NE(refused.err.find(std::string("unrecognized arguments: ") + (args[0] == '-' ? "--bogus" : "more-art")),
                std::string::npos)
          << refused.err;
      EXPECT_EQ(testing::paths_below(dir), before);
    }
  }
}

// deps.sh on a machine that has none of the tools: what it asks apt-get for,
// as root, with --windows the cross compiler and Wine too, with --cross also
// the ARM and 32-bit Windows compilers and qemu-user. (Whether 32-bit Wine is
// asked for hangs on a file of this machine's, so it is not checked.)
TEST(DepsSh, InstallsWhatIsMissingAndTheWindowsToolsWithWindows) {
  struct Case {
    const char* args;
    std::vector<std::string> asked;      // packages on apt-get's install line
    std::vector<std::string> not_asked;
  } cases[] = {
      {"", {"cmake", "g++"}, {"g++-mingw-w64-x86-64-posix", "wine", "g++-aarch64-linux-gnu", "qemu-user-static"}},
      {"--windows",
       {"cmake", "g++", "g++-mingw-w64-x86-64-posix", "wine"},
       {"g++-aarch64-linux-gnu", "g++-arm-linux-gnueabihf", "qemu-user-static", "g++-mingw-w64-i686-posix"}},
      {"--cross",
       {"cmake", "g++", "g++-mingw-w64-x86-64-posix", "wine", "g++-aarch64-linux-gnu", "g++-arm-linux-gnueabihf",
        "qemu-user-static", "g++-mingw-w64-i686-posix"},
       {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    const std::string root = testing::make_temp_dir();
    fs::create_directories(root + "/bin");
    fs::create_directories(root + "/tools");
    fs::copy_file(std::string(WRENLOW_SOURCE_DIR) + "/tools/deps.sh", root + "/tools/deps.sh");
    // Only these on the path: root's id, and an apt-get that logs its arguments.
    const std::pair<const char*, std::string> tools[] = {
        {"id", "#!/bin/sh\necho 0\n"},
        {"apt-get", "#!/bin/sh\necho \"$*\" >>'" + root + "/apt-get'\n"},
        {"dpkg", "#!/bin/sh\necho \"$*\" >>'" + root + "/dpkg'\n"},
    };
    for (const auto& [name, script] : tools) {
      std::ofstream(root + "/bin/" + name) << script;
      ::chmod((root + "/bin/" + name).c_str(), 0755);
    }
    CommandRun done = run_command("cd '" + root + "' && PATH='" + root + "/bin' /bin/bash tools/deps.sh " + c.args, root);
    EXPECT_EQ(done.status, 0) << done.err;
    std::istringstream calls(read_file(root + "/apt-get"));
    std::string update, install;
    std::getline(calls, update);
    std::getline(calls, install);
    EXPECT_EQ(update, "update");
    ASSERT_TRUE(install.starts_with("install -y --no-install-recommends ")) << install;
    std::istringstream words(install);
    std::vector<std::string> packages{std::istream_iterator<std::string>(words), {}};
    for (const std::string& package : c.asked)
      EXPECT_NE(std::find(packages.begin(), packages.end(), package), packages.end()) << package << " in " << install;
    for (const std::string& package : c.not_asked)
      EXPECT_EQ(std::find(packages.begin(), packages.end(), package), packages.end()) << package << " in " << install;
    fs::remove_all(root);
  }
}

// ---- The scripts over a build directory the README's install build made ------

/// Build tools that log each command line and succeed, first on the path.
class ScriptBuilds : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testing::make_temp_dir();
    fs::create_directories(root_ + "/bin");
    for (const char* tool : {"cmake", "ctest", "ninja"}) {
      std::string path = root_ + "/bin/" + tool;
      std::ofstream(path) << "#!/bin/sh\necho \"" << tool << " $*\" >>'" << root_ << "/commands'\n"
                          << (tool == std::string("ctest") ? "echo '100% tests passed, 0 tests failed out of 1'\n" : "");
      ::chmod(path.c_str(), 0755);
    }
    // A checkout whose build directories are configured already, with
    // CMake's default generator: build/ without the tests, as the install
    // build leaves it, and those of test.sh and try.sh.
    dir_ = root_ + "/checkout";
    for (const char* script : {"test.sh", "try.sh", "deps.sh"}) {
      fs::create_directories(dir_ + "/tools");
      fs::copy_file(std::string(WRENLOW_SOURCE_DIR) + "/tools/" + script, dir_ + "/tools/" + script);
    }
    for (const char* build : {"build", "build-test", "build-try"}) {
      fs::create_directories(dir_ + "/" + build);
      std::ofstream(dir_ + "/" + build + "/CMakeCache.txt")
          << "CMAKE_GENERATOR:INTERNAL=Unix Makefiles\nWRENLOW_TESTS:BOOL=OFF\n";
    }
    // What try.sh runs once the build is done.
    std::ofstream(dir_ + "/build-try/wlboard") << "#!/bin/sh\n";
    ::chmod((dir_ + "/build-try/wlboard").c_str(), 0755);
  }
  void TearDown() override { fs::remove_all(root_); }

  /// Runs the script to its end, away from a terminal.
  void run_script(const std::string& script) {
    CommandRun done = run_command("cd '" + dir_ + "' && PATH='" + root_ + "/bin:'\"$PATH\" bash tools/" + script +
                              " </dev/null",
                          root_);
    EXPECT_EQ(done.status, 0) << done.out << done.err;
  }
  /// The command lines it ran of `tool`, with `part` among their arguments.
  std::vector<std::string> ran(const std::string& tool, const std::string& part) {
    std::vector<std::string> lines;
    std::istringstream commands(read_file(root_ + "/commands"));
    for (std::string line; std::getline(commands, line);)
      if (line.starts_with(tool + " ") && has(line, part)) lines.push_back(line);
    return lines;
  }
  static bool has(const std::string& line, const std::string& part) {
    return (line + " ").find(" " + part + " ") != std::string::npos;
  }

  std::string root_, dir_;
};

// CMake refuses to configure a build directory for a second generator, and a
// build without tests passes any ctest: each must stop the script's run. The
// install build's build/ is no script's: the README's install build must give
// the release programs whatever ran before.
TEST_F(ScriptBuilds, TestShKeepsTheGeneratorOfAConfiguredBuildAndRunsTests) {
  run_script("test.sh");
  std::vector<std::string> configured = ran("cmake", "-S");
  ASSERT_EQ(configured.size(), 2u);
  EXPECT_TRUE(has(configured[0], "build-test")) << configured[0];
  EXPECT_FALSE(has(configured[0], "-G")) << configured[0];
  EXPECT_TRUE(has(configured[1], "build-sanitize")) << configured[1];
  EXPECT_TRUE(has(configured[1], "-G Ninja")) << configured[1];  // a new directory, and ninja is there
  for (const std::string& line : configured) EXPECT_TRUE(has(line, "-DWRENLOW_TESTS=ON")) << line;
  EXPECT_EQ(ran("cmake", "build"), std::vector<std::string>{});
  std::vector<std::string> tested = ran("ctest", "--test-dir");
  ASSERT_EQ(tested.size(), 2u);
  for (const std::string& line : tested) EXPECT_TRUE(has(line, "--no-tests=error")) << line;
  EXPECT_EQ(ran("ctest", "build"), std::vector<std::string>{});
}

TEST_F(ScriptBuilds, TryShKeepsTheGeneratorOfAConfiguredBuild) {
  run_script("try.sh");
  std::vector<std::string> configured = ran("cmake", "-S");
  ASSERT_EQ(configured.size(), 1u);
  EXPECT_TRUE(has(configured[0], "build-try")) << configured[0];
  EXPECT_FALSE(has(configured[0], "-G")) << configured[0];
  EXPECT_EQ(ran("cmake", "build"), std::vector<std::string>{});
}

#ifdef WLBOARD_BINARY
TEST(ToolHelp, WlboardHelpGoesToStandardOutputAndUsageErrorsToStandardError) {
  const std::string dir = testing::make_temp_dir();
  const std::string wlboard = std::string("'") + WLBOARD_BINARY + "' ";
  std::string usage;
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    CommandRun help = run_command(wlboard + option, dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("usage: wlboard install BOARD_DIR\n")) << help.out;
    for (const char* command : {"wlboard uninstall BOARD_DIR\n", "wlboard run", "wlboard remote",
                                "wlboard sample [--wwiv5] [--configured] [--force]", "wlboard packets"})
      EXPECT_NE(help.out.find(command), std::string::npos) << command;
    usage = help.out;
  }
  // Run in `dir`, so a command that went on would leave its files there.
  struct Case {
    const char* args;
    const char* said_first;  // before the usage
  } cases[] = {
      {"", ""},
      {"frobnicate", "wlboard: unknown command frobnicate\n"},
      {"--bogus", "wlboard: unknown option --bogus\n"},
      {"sample --no-such-option x", "wlboard: unknown option --no-such-option\n"},
      {"sample -f x", "wlboard: unknown option -f\n"},
      {"sample", "wlboard: no board directory given\n"},
      {"sample x y", "wlboard: one board directory only, not also y\n"},
      {"sample x --art", "wlboard: --art wants the art directory\n"},
      {"run --utf8 x", "wlboard: unknown option --utf8\n"},
      {"run --door", "wlboard: --door wants the door's path\n"},
      {"run", "wlboard: no board directory given\n"},
      {"remote --raw-cp437 x", "wlboard: unknown option --raw-cp437\n"},
      {"remote x --caller 12", "wlboard: --caller wants a user number and an alias\n"},
      {"packets", "wlboard: no network directory or outbound file given\n"},
      {"packets a b", "wlboard: one network directory or outbound file only, not also b\n"},
      {"packets --all a", "wlboard: unknown option --all\n"},
      {"install", "wlboard: no board directory given\n"},
      {"install a b", "wlboard: one board directory only, not also b\n"},
      {"install --force a", "wlboard: unknown option --force\n"},
      {"uninstall", "wlboard: no board directory given\n"},
      {"uninstall a --all", "wlboard: unknown option --all\n"},
      {"packets a --art", "wlboard: --art wants the art directory\n"},
      {"packets --colour", "wlboard: no network directory or outbound file given\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args);
    CommandRun error = run_command("cd '" + dir + "' && " + wlboard + c.args, dir);
    EXPECT_EQ(error.status, 2);
    EXPECT_EQ(error.out, "");
    EXPECT_EQ(error.err, c.said_first + usage);
  }
  EXPECT_EQ(testing::paths_below(dir), std::vector<std::string>{});
}
#endif

}  // namespace
}  // namespace wrenlow
