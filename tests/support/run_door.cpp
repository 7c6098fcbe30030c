#include "tests/support/run_door.h"

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <vector>
#include <sstream>
#include <stdexcept>
#include <thread>

namespace wrenlow::testing {

DoorRun run_door(const std::string& board_dir, const std::string& keys,
                 const DoorOptions& options) {
  std::signal(SIGPIPE, SIG_IGN);
  int to_door[2];
  int from_door[2];
  if (::pipe(to_door) != 0 || ::pipe(from_door) != 0) throw std::runtime_error("pipe");

  pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork");
  if (child == 0) {
    ::dup2(to_door[0], STDIN_FILENO);
    ::dup2(from_door[1], STDOUT_FILENO);
    ::close(to_door[0]);
    ::close(to_door[1]);
    ::close(from_door[0]);
    ::close(from_door[1]);
    if (::chdir(board_dir.c_str()) != 0) ::_exit(127);
    // The door starts with the board's signal dispositions, not ours.
    std::signal(SIGPIPE, SIG_DFL);
    if (options.file_size_limit > 0) {
      rlimit limit{static_cast<rlim_t>(options.file_size_limit),
                   static_cast<rlim_t>(options.file_size_limit)};
      ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ::execl(options.program.c_str(), options.program.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(to_door[0]);
  ::close(from_door[1]);
  if (options.output_closed) ::close(from_door[0]);

  std::thread feeder([&] {
    const char* data = keys.data();
    std::size_t left = keys.size();
    while (left > 0) {
      ssize_t put = ::write(to_door[1], data, left);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) break;
      data += put;
      left -= static_cast<std::size_t>(put);
    }
    if (!options.keep_input_open) ::close(to_door[1]);
  });

  DoorRun run;
  char buffer[65536];
  while (!options.output_closed) {
    ssize_t got = ::read(from_door[0], buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) break;
    run.output.append(buffer, static_cast<std::size_t>(got));
  }
  feeder.join();
  if (options.keep_input_open) ::close(to_door[1]);
  if (!options.output_closed) ::close(from_door[0]);

  int status = 0;
  while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
  }
  if (WIFEXITED(status)) run.exit_status = WEXITSTATUS(status);
  if (WIFSIGNALED(status)) run.signal = WTERMSIG(status);
  return run;
}

namespace {
// Every directory a test made goes when the test process ends.
struct TempDirs {
  std::vector<std::string> paths;
  ~TempDirs() {
    for (const std::string& path : paths) {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  }
};
TempDirs temp_dirs;
}  // namespace

std::string make_temp_dir() {
  const char* base = std::getenv("TMPDIR");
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

}  // namespace wrenlow::testing
