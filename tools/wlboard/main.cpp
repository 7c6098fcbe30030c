// wlboard: a local stand-in for the WWIV board the door runs under.

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "config/board.h"
#include "config/text_field.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/process.h"
#include "tools/fixture/board_fixture.h"
#include "tools/wlboard/door_session.h"
#include "tools/wlboard/install.h"
#include "tools/wlboard/packet_listing.h"
#include "tools/wlboard/sample_board.h"

namespace {

using namespace wrenlow::wlboard;

// Each command as the help lists it; `run` and `remote` play the board on a
// POSIX terminal, so a Windows wlboard lists neither.
constexpr std::string_view kInstallUsage =
    "wlboard install BOARD_DIR\n"
    "         put this wrenlow, wlboard and the stock art on a board (or upgrade\n"
    "         them) and add the door's chain; the sysop's files and art stay\n"
    "       wlboard uninstall BOARD_DIR\n"
    "         take the door's chain and the two programs off a board; the rest stays\n";
constexpr std::string_view kRunUsage =
    "       wlboard run [--door PATH] [--raw-cp437] BOARD_DIR\n"
    "         play the board on this terminal: colour, clear screens, CP437 as UTF-8\n"
    "       wlboard remote [--door PATH] [--utf8] [--caller NUMBER ALIAS] BOARD_DIR\n"
    "         for a modern board's door line: colour translated, CP437 passed on,\n"
    "         the terminal left to the board; --caller writes CHAIN.TXT first\n";
constexpr std::string_view kOtherUsage =
    "       wlboard sample [--wwiv5] [--configured] [--force] [--art DIR] BOARD_DIR\n"
    "         lay out a sample board, WWIV 4.2x or (--wwiv5) WWIV 5, with WRENLOW.CFG\n"
    "         when --configured; files already there are replaced only with --force\n"
    "       wlboard packets [--verbose] [--art DIR] [--colour | --no-colour]\n"
    "                       [--utf8 | --no-utf8] NETWORK_DIR | FILE\n"
    "         list the gifts waiting in a network directory's p*.net files (or\n"
    "         in one outbound file, as WRENLOW.LOG names it from the board\n"
    "         directory), a line each: its kind, to whom, from whom, when; and\n"
    "         check their framing; --verbose shows every field. A gift's kind is\n"
    "         told by its art, compared with the board's (or DIR's); colour and\n"
    "         UTF-8 on a terminal that has them, unless told otherwise\n"
    "       wlboard --help\n";

#ifndef _WIN32
const std::string kUsage = "usage: " + std::string(kInstallUsage) + std::string(kRunUsage) + std::string(kOtherUsage);
#else
const std::string kUsage = "usage: " + std::string(kInstallUsage) + std::string(kOtherUsage);
#endif

// Exit status 2 stands for a command line that cannot be used; the text goes to standard error,
// while --help prints the same text to standard output and exits with 0.
int usage() {
  std::cerr << kUsage;
  return 2;
}

// A wrong command line: what is wrong first, then how it should look.
int refuse(const std::string& what_is_wrong) {
  std::cerr << "wlboard: " << what_is_wrong << "\n";
  return usage();
}

// A lone "-" counts as an operand. A board directory whose name begins with a dash has to be given
// as "./-name", or it is refused as an unknown option.
bool is_option(const std::string& arg) { return arg.size() > 1 && arg.front() == '-'; }

/// What is wrong with the arguments left after the options, where exactly one
/// `what` is wanted; empty when that is what there is.
std::string one_operand(const std::vector<std::string>& rest, const std::string& what) {
  if (rest.empty()) return "no " + what + " given";
  if (rest.size() > 1) return "one " + what + " only, not also " + rest[1];
  return {};
}

/// This program's file, or the name it was started by where the system cannot say.
std::string own_program(const char* argv0) {
  std::string self = wrenlow::own_program_path();
  return self.empty() ? std::string(argv0) : self;
}

/// The release this wlboard belongs to; a build's art is the source tree's.
Release own_release(const char* argv0) { return locate_release(own_program(argv0), WLBOARD_DEFAULT_ART_DIR); }

#ifndef _WIN32
/// The door built beside this program.
std::string default_door(const char* argv0) {
  // Built from the program's own directory, not the current one, so `run` finds its door wherever
  // it is started from.
  return own_release(argv0).program_dir + "/" + wrenlow::program_file_name("wrenlow");
}

// Relative to the board directory, which is the door's current directory, not to the one wlboard
// was started in.
constexpr const char* kWwiv5ChainFile = "e/1/temp/chain.txt";

/// Whether the door will take `board_dir` for a WWIV 5 board.
bool is_wwiv5_board(const std::string& board_dir) {
  const std::optional<wrenlow::BoardFiles> board = wrenlow::which_board(board_dir);
  return board && board->version == wrenlow::BoardVersion::wwiv5;
}

int run_command(const std::vector<std::string>& args, bool remote, const char* argv0) {
  SessionOptions options;
  options.remote = remote;
  options.door = default_door(argv0);
  options.charset = remote ? Charset::RawCp437 : Charset::Utf8;
  std::string caller_number;
  std::string caller_alias;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--door") {
      if (i + 1 == args.size()) return refuse("--door wants the door's path");
      options.door = args[++i];
    } else if (arg == "--raw-cp437" && !remote) {
      options.charset = Charset::RawCp437;
    } else if (arg == "--utf8" && remote) {
      options.charset = Charset::Utf8;
    } else if (arg == "--caller" && remote) {
      if (i + 2 >= args.size()) return refuse("--caller wants a user number and an alias");
      caller_number = args[++i];
      caller_alias = args[++i];
    } else if (is_option(arg)) {
      return refuse("unknown option " + arg);
    } else {
      rest.push_back(arg);
    }
  }
  if (std::string problem = one_operand(rest, "board directory"); !problem.empty()) return refuse(problem);
  options.board_dir = rest.front();
  // The door on no board would only say it cannot read one; a modern board's
  // door line (remote) may name a directory the door alone makes sense of.
  if (std::string problem = remote ? "" : board_problem(options.board_dir); !problem.empty()) {
    std::cerr << "wlboard: " << problem << "\n";
    return 1;
  }
  // A WWIV 5 board starts the chain as "wrenlow %C": node 1's chain.txt, where
  // `sample --wwiv5` writes it.
  if (!remote && is_wwiv5_board(options.board_dir)) options.chain_file = kWwiv5ChainFile;
  // Nothing is written for a caller the door cannot be started for.
  if (std::string problem = cannot_start(options); !problem.empty()) {
    std::cerr << "wlboard: " << problem << "\n";
    return 1;
  }
  if (!caller_number.empty()) {
    // CHAIN.TXT holds the number on line 1 and the alias on line 2, no more;
    // a number that is no user's the door would refuse at every gift.
    bool number_ok = wrenlow::positive_decimal16(caller_number).has_value();
    if (!number_ok || caller_alias.find_first_of("\r\n") != std::string::npos) {
      std::cerr << "wlboard: --caller wants a user number from 1 to 65535 and a one-line alias\n";
      return 2;
    }
    try {
      wrenlow::fixture::BoardFixture(options.board_dir).write_chain_txt(caller_number + "\r\n" + caller_alias + "\r\n");
    } catch (const std::exception& failure) {
      std::cerr << "wlboard: " << failure.what() << "\n";
      return 1;
    }
  }
  return run_session(options);
}
#else
int run_command(const std::vector<std::string>&, bool remote, const char*) {
  std::cerr << "wlboard: " << (remote ? "remote" : "run")
            << " is POSIX-only; on a Windows board, WWIV itself runs wrenlow.exe as a STDIO chain\n";
  return 2;
}
#endif

int sample_command(const std::vector<std::string>& args, const char* argv0) {
  SampleOptions options;
  // Set before the options are read, so that --art overrides it.
  options.art_dir = own_release(argv0).art_dir;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--configured") options.configured = true;
    else if (args[i] == "--force") options.force = true;
    else if (args[i] == "--wwiv5") options.kind = BoardKind::Wwiv5;
    else if (args[i] == "--art") {
      if (i + 1 == args.size()) return refuse("--art wants the art directory");
      options.art_dir = args[++i];
    } else if (is_option(args[i])) return refuse("unknown option " + args[i]);
    else rest.push_back(args[i]);
  }
  if (std::string problem = one_operand(rest, "board directory"); !problem.empty()) return refuse(problem);
  options.board_dir = rest.front();
  SampleResult result = write_sample_board(options);
  // Notes are printed before the result is looked at, so they appear for a failed run too.
  for (const std::string& note : result.notes) std::cerr << "wlboard: " << note << "\n";
  if (!result.ok) {
    std::cerr << "wlboard: " << result.error << "\n";
    return 1;
  }
  bool wwiv5 = options.kind == BoardKind::Wwiv5;
  // The configured flag is tested first: an unconfigured board gets the same ending for either
  // kind, and the networks are named just for a configured one.
  std::cout << (wwiv5 ? "WWIV 5 sample board in " : "Sample board in ") << options.board_dir
            << (!options.configured ? " (first run: the set-up)\n"
                : wwiv5             ? " (configured for TESTNET @1, ARPANET @7 and fsxnet 21:2/999@fsxnet)\n"
                                    : " (configured for TansyNet @7)\n");
  return 0;
}

int install_command(const std::vector<std::string>& args, bool install, const char* argv0) {
  // Options are looked for before operands are counted, so "install --force" is answered with the
  // unknown option, not with a missing board directory.
  for (const std::string& arg : args)
    if (is_option(arg)) return refuse("unknown option " + arg);
  if (std::string problem = one_operand(args, "board directory"); !problem.empty()) return refuse(problem);
  // Installing needs the whole release to copy from; uninstalling needs just this program's own
  // path, to recognise itself when the system will not remove a running file.
  BoardChange change = install ? install_release(own_release(argv0), args.front())
                                : uninstall_release(args.front(), own_program(argv0));
  // Printed before a failure is reported, because a change that stopped halfway is not undone and
  // these lines tell what already happened.
  for (const std::string& line : change.told) std::cout << line << "\n";
  if (!change.ok) {
    std::cerr << "wlboard: " << change.error << "\n";
    return 1;
  }
  return 0;
}

/// Lists one outbound file; 0 when its framing holds, 1 when not, 2 when it
/// cannot be opened.
int list_file(const std::string& path, const std::string& shown, const ListingOptions& options, PacketWalk& walk) {
  // Opened once first for the system's reason, which a stream does not give.
  wrenlow::FileError failure;
  std::ifstream in;
  if (wrenlow::read_file_start(path, 0, failure)) in.open(path, std::ios::binary);
  if (!in.is_open() || !in) {
    std::cerr << "wlboard: cannot open " << shown << ": "
              << (failure.reason.empty() ? "it cannot be read" : failure.reason) << "\n";
    return 2;
  }
  walk = list_packets(in, std::cout, options);
  if (in.bad()) {
    std::cerr << "wlboard: " << shown << ": read error after offset " << walk.bytes << "\n";
    return 1;
  }
  if (!walk.error.empty()) {
    std::cerr << "wlboard: " << shown << ": " << walk.error << "\n";
    return 1;
  }
  return 0;
}

/// `target` as the host names it: as given where that is there, else as the
/// board's log names it (`NETS\TANSY\PWRN0001.NET`: backslashes, any letter
/// case), from the current directory, the board's.
std::string outbound_path(const std::string& target) {
  if (wrenlow::path_exists(target)) return target;
  wrenlow::HostPath from_board = wrenlow::resolve_dos_path(target);
  return from_board.ok && wrenlow::path_exists(from_board.path) ? from_board.path : target;
}

std::string totals(std::size_t packets, std::uint64_t bytes) {
  return std::to_string(packets) + (packets == 1 ? " packet, " : " packets, ") + std::to_string(bytes) + " bytes";
}

int packets_command(const std::vector<std::string>& args) {
  ListingOptions options;
  options.style = style_for(standard_output_facts());
  options.detail = Detail::line_per_gift;
  std::string art_dir;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    if (arg == "--colour") options.style.colour = true;
    else if (arg == "--no-colour") options.style.colour = false;
    else if (arg == "--utf8") options.style.utf8 = true;
    else if (arg == "--no-utf8") options.style.utf8 = false;
    else if (arg == "--verbose") options.detail = Detail::full;
    else if (arg == "--art") {
      if (i + 1 == args.size()) return refuse("--art wants the art directory");
      art_dir = args[++i];
    } else if (is_option(arg)) return refuse("unknown option " + arg);
    else rest.push_back(arg);
  }
  if (std::string problem = one_operand(rest, "network directory or outbound file"); !problem.empty())
    return refuse(problem);
  const std::string& shown = rest.front();
  const std::string target = outbound_path(shown);
  const BoardArt art = art_dir.empty() ? find_board_art(target) : read_board_art(art_dir);
  options.art = &art;
  const bool one_line = options.detail == Detail::line_per_gift;
  if (!wrenlow::is_directory(target)) {
    PacketWalk walk;
    options.file = shown;
    const int status = list_file(target, shown, options, walk);
    if (one_line && status != 2) std::cout << totals(walk.packets, walk.bytes) << "\n";
    return status;
  }
  // A network directory: every file the network software would take.
  int status = 0;
  std::size_t packets = 0;
  std::uint64_t bytes = 0;
  std::string reason;
  const std::optional<std::vector<std::string>> found = outbound_file_names(target, reason);
  if (!found) {
    std::cerr << "wlboard: cannot read the directory " << shown << ": " << reason << "\n";
    return 2;
  }
  const std::vector<std::string>& names = *found;
  for (const std::string& name : names) {
    if (!one_line) std::cout << name << ":\n";
    PacketWalk walk;
    options.file = name;
    status = std::max(status, list_file(target + "/" + name, target + "/" + name, options, walk));
    packets += walk.packets;
    bytes += walk.bytes;
  }
  std::cout << names.size() << (names.size() == 1 ? " file, " : " files, ") << totals(packets, bytes)
            << " waiting in " << shown << "\n";
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> arguments = wrenlow::program_arguments(argc, argv);
  if (arguments.size() < 2) return usage();
  const std::string& command = arguments[1];
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  std::vector<std::string> args(arguments.begin() + 2, arguments.end());
  const char* program = arguments[0].c_str();
  if (command == "run") return run_command(args, false, program);
  if (command == "remote") return run_command(args, true, program);
  if (command == "install") return install_command(args, true, program);
  if (command == "uninstall") return install_command(args, false, program);
  if (command == "sample") return sample_command(args, program);
  if (command == "packets") return packets_command(args);
  return refuse((is_option(command) ? "unknown option " : "unknown command ") + command);
}
