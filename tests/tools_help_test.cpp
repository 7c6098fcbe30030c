// --help of wlboard and of each developer script: usage on standard output,
// status 0, and nothing built, run or written.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/run_door.h"

namespace wrenlow {
namespace {

namespace fs = std::filesystem;
using testing::read_file;

struct CommandRun {
  int status = -1;
  std::string out;
  std::string err;
};

CommandRun run(const std::string& command, const std::string& dir) {
  std::string out = dir + "/.out";
  std::string err = dir + "/.err";
  int raw = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
  CommandRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out), read_file(err)};
  fs::remove(out);
  fs::remove(err);
  return result;
}

/// Text of one paragraph: lines of text, no blank line, ending with a newline.
::testing::AssertionResult one_paragraph(const std::string& text) {
  if (text.empty() || !text.ends_with("\n") || text.find("\n\n") != std::string::npos || text.starts_with("\n"))
    return ::testing::AssertionFailure() << "not one paragraph:\n" << text;
  return ::testing::AssertionSuccess();
}

std::vector<std::string> tree(const std::string& root) {
  std::vector<std::string> names;
  for (const auto& entry : fs::recursive_directory_iterator(root)) names.push_back(fs::relative(entry.path(), root));
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ToolHelp, EachScriptAnswersHelpWithoutDoingAnything) {
  const std::string root = testing::make_temp_dir();
  // Build tools that leave a mark, first on the path: a script that went on
  // past its help would run one of them.
  const std::string bin = root + "/bin";
  fs::create_directories(bin);
  for (const char* tool : {"cmake", "ninja", "ctest", "make", "apt-get", "sudo"}) {
    std::string path = bin + "/" + tool;
    std::ofstream(path) << "#!/bin/sh\ntouch '" << root << "/ran-" << tool << "'\nexit 1\n";
    ::chmod(path.c_str(), 0755);
  }
  for (const char* script : {"test.sh", "try.sh", "bench.sh", "fuzz.sh", "deps.sh"}) {
    SCOPED_TRACE(script);
    // A copy in a checkout of its own, so anything written would show.
    const std::string checkout = root + "/checkout-" + script;
    fs::create_directories(checkout + "/tools");
    fs::copy_file(std::string(WRENLOW_SOURCE_DIR) + "/tools/" + script, checkout + "/tools/" + script);
    const std::vector<std::string> before = tree(checkout);
    CommandRun help = run("cd '" + checkout + "' && PATH='" + bin + ":'\"$PATH\" bash tools/" + script + " --help", root);
    EXPECT_EQ(help.status, 0);
    EXPECT_TRUE(one_paragraph(help.out));
    EXPECT_NE(help.out.find(std::string("tools/") + script), std::string::npos) << help.out;
    EXPECT_EQ(help.err, "");
    EXPECT_EQ(tree(checkout), before);
  }
  for (const char* tool : {"cmake", "ninja", "ctest", "make", "apt-get", "sudo"})
    EXPECT_FALSE(testing::file_exists(root + "/ran-" + tool)) << tool << " was run";
}

#ifdef WLBOARD_BINARY
TEST(ToolHelp, WlboardHelpGoesToStandardOutputAndUsageErrorsToStandardError) {
  const std::string dir = testing::make_temp_dir();
  for (const char* option : {"--help", "-h"}) {
    SCOPED_TRACE(option);
    CommandRun help = run(std::string("'") + WLBOARD_BINARY + "' " + option, dir);
    EXPECT_EQ(help.status, 0);
    EXPECT_EQ(help.err, "");
    EXPECT_TRUE(help.out.starts_with("usage: wlboard run")) << help.out;
    for (const char* command : {"wlboard remote", "wlboard sample [--wwiv5] [--configured] [--force]", "wlboard packets"})
      EXPECT_NE(help.out.find(command), std::string::npos) << command;
  }
  for (const char* wrong : {"", "frobnicate", "sample --no-such-option x"}) {
    SCOPED_TRACE(wrong);
    CommandRun error = run(std::string("'") + WLBOARD_BINARY + "' " + wrong, dir);
    EXPECT_EQ(error.status, 2);
    EXPECT_EQ(error.out, "");
    EXPECT_TRUE(error.err.starts_with("usage: wlboard run")) << error.err;
  }
  EXPECT_EQ(tree(dir), std::vector<std::string>{});
}
#endif

}  // namespace
}  // namespace wrenlow
