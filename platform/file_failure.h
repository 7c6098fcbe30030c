#pragma once
// Why a board file could not be used: carried from where it happened up to
// the one that tells the caller and writes the sysop's log.

#include <string>

namespace wrenlow {

struct FileFailure {
  std::string what;        // what could not be done, e.g. "cannot open the node list"
  std::string board_name;  // the file as the board names it, e.g. "NET\\BBSDATA.NET"
  std::string host_path;   // where this host looked for it; empty when it could not be named
  std::string reason;      // the system's reason (strerror), or why else
};

}  // namespace wrenlow
