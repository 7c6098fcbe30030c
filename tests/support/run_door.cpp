/*
 * Runs the door through DoorProcess and offers the file helpers the tests use around it. A run
 * types the keys, ends the input and waits for the exit before it reads signal and output.
 * Directories from make_temp_dir() are listed in one static object, whose destructor removes them
 * when the process exits normally.
 */
#include "tests/support/run_door.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <vector>

namespace wrenlow::testing {

DoorRun run_door(const std::string& board_dir, const std::string& keys,
                 const DoorOptions& options) {
  DoorProcess door(board_dir, options);
  door.type(keys);
  door.end_input();
  DoorRun run;
  int status = door.wait_exit(60000);
  // A signal wins over the status: when it is not 0, exit_status becomes -1 whatever wait_exit()
  // returned.
  run.signal = door.end_signal();
  run.exit_status = run.signal == 0 ? status : -1;
  run.output = door.output();
  return run;
}

namespace {
// Every directory a test made goes when the test process ends.
struct TempDirs {
  std::vector<std::string> paths;
  ~TempDirs() {
    for (const std::string& path : paths) {
      // With an error_code remove_all reports a failed removal instead of throwing, which inside a
      // destructor would terminate the process.
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  }
};
TempDirs temp_dirs;
}  // namespace

std::string make_temp_dir() {
  const char* base = std::getenv("TMPDIR");
  // An unset or empty TMPDIR means /tmp. mkdtemp writes the final name over the X's, so the
  // pattern has to be a writable string.
  std::string pattern = std::string(base && *base ? base : "/tmp") + "/wrenlow-test-XXXXXX";
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp");
  temp_dirs.paths.push_back(pattern);
  return pattern;
}

std::string read_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  return contents.str();
}

bool file_exists(const std::string& path) {
  struct stat info{};
  return ::stat(path.c_str(), &info) == 0;
}

std::vector<std::string> paths_below(const std::string& root) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
    names.push_back(std::filesystem::relative(entry.path(), root).string());
  // Directory iteration has no specified order; sorting makes the lists comparable.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace wrenlow::testing
