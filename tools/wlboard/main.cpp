// wlboard: a local stand-in for the WWIV board the door runs under.

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>
#include <vector>

#include "tools/fixture/board_fixture.h"
#include "tools/wlboard/door_session.h"
#include "tools/wlboard/packet_listing.h"
#include "tools/wlboard/sample_board.h"

namespace {

using namespace wrenlow::wlboard;

constexpr std::string_view kUsage =
    "usage: wlboard run [--door PATH] [--raw-cp437] BOARD_DIR\n"
    "         play the board on this terminal: colour, clear screens, CP437 as UTF-8\n"
    "       wlboard remote [--door PATH] [--utf8] [--caller NUMBER ALIAS] BOARD_DIR\n"
    "         for a modern board's door line: colour translated, CP437 passed on,\n"
    "         the terminal left to the board; --caller writes CHAIN.TXT first\n"
    "       wlboard sample [--wwiv5] [--configured] [--force] [--art DIR] BOARD_DIR\n"
    "         lay out a sample board, WWIV 4.2x or (--wwiv5) WWIV 5, with WRENLOW.CFG\n"
    "         when --configured; files already there are replaced only with --force\n"
    "       wlboard packets FILE\n"
    "         list the packets in an outbound file and check its framing\n"
    "       wlboard --help\n";

int usage() {
  std::cerr << kUsage;
  return 2;
}

#ifndef _WIN32
/// The door built beside this program.
std::string default_door(const char* argv0) {
  std::string self;
  char path[4096];
  ssize_t length = ::readlink("/proc/self/exe", path, sizeof path - 1);
  if (length > 0) self.assign(path, static_cast<std::size_t>(length));
  else self = argv0;
  std::size_t slash = self.rfind('/');
  return (slash == std::string::npos ? std::string(".") : self.substr(0, slash)) + "/wrenlow";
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
    if (arg == "--door" && i + 1 < args.size()) options.door = args[++i];
    else if (arg == "--raw-cp437" && !remote) options.charset = Charset::RawCp437;
    else if (arg == "--utf8" && remote) options.charset = Charset::Utf8;
    else if (arg == "--caller" && remote && i + 2 < args.size()) {
      caller_number = args[++i];
      caller_alias = args[++i];
    } else if (arg.starts_with("--")) return usage();
    else rest.push_back(arg);
  }
  if (rest.size() != 1) return usage();
  options.board_dir = rest.front();
  if (!caller_number.empty()) {
    // CHAIN.TXT holds the number on line 1 and the alias on line 2, no more.
    bool number_ok = caller_number.size() <= 5 &&
                     caller_number.find_first_not_of("0123456789") == std::string::npos;
    if (!number_ok || caller_alias.find_first_of("\r\n") != std::string::npos) {
      std::cerr << "wlboard: --caller wants a user number of up to 5 digits and a one-line alias\n";
      return 2;
    }
    try {
      wrenlow::fixture::BoardFixture(options.board_dir).write_chain_txt(caller_number + "\r\n" + caller_alias + "\r\n");
    } catch (const std::exception& failure) {
      std::cerr << "wlboard: " << failure.what() << "\n";
      return 127;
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

int sample_command(const std::vector<std::string>& args) {
  SampleOptions options;
  options.art_dir = WLBOARD_DEFAULT_ART_DIR;
  std::vector<std::string> rest;
  for (std::size_t i = 0; i < args.size(); ++i) {
    if (args[i] == "--configured") options.configured = true;
    else if (args[i] == "--force") options.force = true;
    else if (args[i] == "--wwiv5") options.kind = BoardKind::Wwiv5;
    else if (args[i] == "--art" && i + 1 < args.size()) options.art_dir = args[++i];
    else if (args[i].starts_with("--")) return usage();
    else rest.push_back(args[i]);
  }
  if (rest.size() != 1) return usage();
  options.board_dir = rest.front();
  SampleResult result = write_sample_board(options);
  for (const std::string& note : result.notes) std::cerr << "wlboard: " << note << "\n";
  if (!result.ok) {
    std::cerr << "wlboard: " << result.error << "\n";
    return 1;
  }
  bool wwiv5 = options.kind == BoardKind::Wwiv5;
  std::cout << (wwiv5 ? "WWIV 5 sample board in " : "Sample board in ") << options.board_dir
            << (!options.configured ? " (first run: the set-up)\n"
                : wwiv5             ? " (configured for WrenNet @42)\n"
                                    : " (configured for TansyNet @7)\n");
  return 0;
}

int packets_command(const std::vector<std::string>& args) {
  if (args.size() != 1 || args.front().starts_with("--")) return usage();
  std::ifstream in(args.front(), std::ios::binary);
  if (!in) {
    std::cerr << "wlboard: cannot open " << args.front() << "\n";
    return 2;
  }
  PacketWalk walk = list_packets(in, std::cout);
  if (in.bad()) {
    std::cerr << "wlboard: " << args.front() << ": read error after offset " << walk.bytes << "\n";
    return 1;
  }
  if (!walk.error.empty()) {
    std::cerr << "wlboard: " << args.front() << ": " << walk.error << "\n";
    return 1;
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string_view command = argv[1];
  if (command == "--help" || command == "-h") {
    std::cout << kUsage;
    return 0;
  }
  std::vector<std::string> args(argv + 2, argv + argc);
  if (command == "run") return run_command(args, false, argv[0]);
  if (command == "remote") return run_command(args, true, argv[0]);
  if (command == "sample") return sample_command(args);
  if (command == "packets") return packets_command(args);
  return usage();
}
