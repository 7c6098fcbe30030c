// Wrenlow: a gift-mail door for WWIV boards. Started by the board in its main
// directory, with the caller on standard input and output.

#include <string>
#include <string_view>
#include <vector>

#include "caller/version.h"
#include "door/visit.h"
#include "platform/clock.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/stdio_terminal.h"

namespace {

/// The usage, under the name the door has on this system ("wrenlow", or
/// "wrenlow.exe" on Windows), which is also what a chain's command line runs.
std::string usage() {
  const std::string door = "wrenlow" + std::string(wrenlow::executable_suffix());
  return "usage: " + door + " [CHAIN_FILE]\n"
         "       " + door + " --help | --version\n"
         "The board runs it in its main directory, with the caller on standard input\n"
         "and output. CHAIN_FILE is the board's file about the caller (on WWIV 5 the\n"
         "chain's command line is \"" + door + " %C\"); without it, CHAIN.TXT in the board\n"
         "directory is read.\n";
}

constexpr std::string_view kVersion = "Wrenlow " WRENLOW_VERSION "\n";

// A wrong command line: what is wrong first, then how it should look.
int refuse(std::string_view what_is_wrong) {
  wrenlow::write_standard_error("wrenlow: " + std::string(what_is_wrong) + "\n" + usage());
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  using namespace wrenlow;
  const std::vector<std::string> arguments = program_arguments(argc, argv);
  std::string chain_file;
  std::size_t chain_file_pieces = 0;
  bool options_done = false;
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    std::string_view arg = arguments[i];
    if (!options_done && (arg == "--help" || arg == "-h")) {
      write_standard_output(usage());
      return 0;
    }
    if (!options_done && arg == "--version") {
      write_standard_output(kVersion);
      return 0;
    }
    if (!options_done && arg == "--") {
      options_done = true;
      continue;
    }
    if (!options_done && arg.starts_with("-")) return refuse("unknown option " + std::string(arg));
    if (arg.empty()) return refuse("the chain file's name is empty");
    // WWIV puts the chain file's path in the command line unquoted, so a
    // board directory with a space in its name reaches us in pieces.
    if (!chain_file.empty()) chain_file += ' ';
    chain_file += arg;
    ++chain_file_pieces;
  }

  prepare_door_process();
  StdioTerminal terminal;
  SystemClock clock;
  try {
    return run_visit(terminal, ".", clock, chain_file, nullptr, chain_file_pieces);
  } catch (...) {
    return 1;  // run_visit has told the caller all it could; the terminal is restored on the way out
  }
}
