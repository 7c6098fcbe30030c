/*
 * Runs a shell command with its two output streams sent to files, which are read back and then
 * deleted, and reads whole directory trees into a map from relative path to bytes.
 */
#include "tests/support/command_run.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "tests/support/run_door.h"

namespace wrenlow::testing {

CommandRun run_command(const std::string& command, const std::string& scratch_dir) {
  const std::string out = scratch_dir + "/.out";
  const std::string err = scratch_dir + "/.err";
  // The quotes keep a path with spaces in one piece; scratch_dir itself must contain no single
  // quote.
  int raw = std::system((command + " >'" + out + "' 2>'" + err + "'").c_str());
  // std::system returns a wait status, not the exit code, so it has to be unpacked first.
  CommandRun result{WIFEXITED(raw) ? WEXITSTATUS(raw) : -1, read_file(out), read_file(err)};
  std::filesystem::remove(out);
  std::filesystem::remove(err);
  return result;
}

std::map<std::string, std::string> files_below(const std::string& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir))
    if (entry.is_regular_file())
      files[std::filesystem::relative(entry.path(), dir).string()] = read_file(entry.path().string());
  return files;
}

}  // namespace wrenlow::testing
