#pragma once
// The sysop's log: whole lines appended, one per event, so that lines from
// doors on several lines never mix. Writing it never stops a visit.

#include <string>
#include <string_view>
#include <vector>

namespace wrenlow {

class EventLog {
 public:
  virtual ~EventLog() = default;
  /// Append one line (`line` holds no line end). Failures are swallowed.
  virtual void append(std::string_view line) = 0;
};

/// WRENLOW.LOG in the board directory, an existing one found in any letter
/// case: opened for each line to append, the line and its LF given to the
/// system in one write. Nothing is said anywhere when it cannot be written: on a
/// pseudo-terminal, standard error would reach the caller.
class FileEventLog : public EventLog {
 public:
  explicit FileEventLog(std::string board_dir) : board_dir_(std::move(board_dir)) {}
  void append(std::string_view line) override;

 private:
  std::string board_dir_;
};

/// A WWIV sysop log at the host path `path` (WWIV 5's log of one node, which
/// the board copies into the day's log when the caller logs off): each line
/// appended in WWIV's form, three spaces, the line, CR LF, in one write.
/// The file is made when it is not there; failures are swallowed.
class WwivSysopLog : public EventLog {
 public:
  explicit WwivSysopLog(std::string path) : path_(std::move(path)) {}
  void append(std::string_view line) override;

 private:
  std::string path_;
};

/// Standard error, a line and its LF at a time: where a sysop who starts the
/// door by hand, or whose board keeps a chain's standard error, reads why it
/// would not start. Failures are swallowed.
class StandardErrorLog : public EventLog {
 public:
  void append(std::string_view line) override;
};

/// Lines kept in memory, for tests.
class MemoryEventLog : public EventLog {
 public:
  void append(std::string_view line) override { lines_.emplace_back(line); }
  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::vector<std::string> lines_;
};

}  // namespace wrenlow
