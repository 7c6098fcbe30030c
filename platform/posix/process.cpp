/*
 * Covers what differs by host about programs: their names, their arguments, where this one lies,
 * and the shell commands that start one.
 */
#include "platform/process.h"

#include <unistd.h>

#include <csignal>

namespace wrenlow {

std::string_view executable_suffix() { return ""; }

// By default this signal kills a process that writes past its file size limit. Ignored, the write
// fails with EFBIG instead, which file_error reports as no_space.
void prepare_door_process() { std::signal(SIGXFSZ, SIG_IGN); }

std::vector<std::string> program_arguments(int argc, char** argv) { return {argv, argv + argc}; }

std::string own_program_path() {
  char path[4096];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path);
  // readlink cuts a long path without saying so, so a full buffer counts as a failure.
  if (length <= 0 || static_cast<std::size_t>(length) == sizeof path) return {};
  return std::string(path, static_cast<std::size_t>(length));
}

std::string program_file_name(std::string_view name) { return std::string(name); }

std::string command_here(std::string_view file) { return "./" + std::string(file); }

std::string command_in(std::string_view dir, std::string_view file) {
  // In single quotes a shell takes every byte as it is but the quote itself.
  std::string quoted = "'";
  // Closes the quotes, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
  for (char c : dir) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return "cd " + quoted + "' && " + command_here(file);
}

}  // namespace wrenlow
