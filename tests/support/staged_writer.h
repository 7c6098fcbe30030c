#pragma once
// A writer in a process of its own, stopped mid-write: the staged file a
// door has open while it writes a gift, then what a kill -9 leaves of it.

#include <sys/types.h>

#include <string>
#include <string_view>

namespace wrenlow::testing {

class StagedWriter {
 public:
  /// A child process that makes a staged file in `dir` (no separator after
  /// it) named with `prefix` and `suffix` as the door makes one, writes
  /// `bytes` to it and waits, the file open, to be killed.
  StagedWriter(const std::string& dir, std::string_view prefix, std::string_view suffix, std::string_view bytes);
  ~StagedWriter() { kill(); }
  StagedWriter(const StagedWriter&) = delete;
  StagedWriter& operator=(const StagedWriter&) = delete;

  /// The file's name in `dir`; empty when the child could not make it.
  const std::string& name() const { return name_; }
  /// SIGKILL, and the child reaped: its file stays as it was.
  void kill();

 private:
  pid_t pid_ = -1;
  std::string name_;
};

}  // namespace wrenlow::testing
