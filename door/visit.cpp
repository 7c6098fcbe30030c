#include "door/visit.h"

#include "caller/caller.h"
#include "caller/colour_ansi.h"
#include "caller/printable_bytes.h"
#include "caller/version.h"
#include "config/config.h"
#include "giftmail/chain_file.h"
#include "giftmail/dialogue.h"
#include "giftmail/gift_log.h"
#include "giftmail/leftover_gifts.h"
#include "giftmail/network_kinds.h"
#include "platform/memory_terminal.h"
#include "screens/info.h"
#include "screens/preview.h"

namespace wrenlow {

void welcome(Terminal& terminal, BoardVersion board) {
  screen_start(terminal);
  center(terminal, version, 3);
  nl(terminal, 3);
  center(terminal, "Send a friend flowers, a note or a smile, anywhere on the network", 7);
  nl(terminal, 3);
  center(terminal, board == BoardVersion::wwiv5 ? "For WWIV Version 5" : "For WWIV Version 4.23", 4);
  nl(terminal, 4);
  pause(terminal);
}

// ---- Main menu ------------------------------------------------------------

namespace {

constexpr std::string_view kMenuLines =
    "         \x03" "7[\x03" "11\x03" "7]  \x03" "1Send Flowers                  \x03" "7[\x03" "16\x03" "7]  \x03" "1Send Thank You Note\n\r"
    "         \x03" "7[\x03" "12\x03" "7]  \x03" "1Send Love Note                \x03" "7[\x03" "17\x03" "7]  \x03" "1Send Congratulations\n\r"
    "         \x03" "7[\x03" "13\x03" "7]  \x03" "1Send Smilee Face Note         \x03" "7[\x03" "18\x03" "7]  \x03" "1Send Holiday Note\n\r"
    "         \x03" "7[\x03" "14\x03" "7]  \x03" "1Send Sympathy Note            \x03" "7[\x03" "19\x03" "7]  \x03" "1Send Birthday Note\n\r"
    "         \x03" "7[\x03" "15\x03" "7]  \x03" "1Send Friendship Note          \x03" "7[\x03" "10\x03" "7]  \x03" "1Send Get Well Note \n\r";

constexpr std::string_view kOtherLines =
    "         \x03" "7[\x03" "1H\x03" "7] \x03" "1Help                           \x03" "7[\x03" "1A\x03" "7] \x03" "1About Wrenlow\n\r"
    "         \x03" "7[\x03" "1P\x03" "7] \x03" "1Preview Gifts\n\r";

void draw_main_menu(Terminal& terminal) {
  screen_header(terminal, "Main Menu");
  nl(terminal, 2);
  terminal.write(kMenuLines);
  nl(terminal, 2);
  terminal.write(kOtherLines);
  nl(terminal, 5);
  terminal.write("\x03" "7[\x03" "1Command  -  'Q' to Quit\x03" "7]> ");
}

void run(const std::function<void()>& action) {
  if (action) action();
}

}  // namespace

void main_menu(Terminal& terminal, const MenuActions& actions) {
  for (;;) {
    draw_main_menu(terminal);
    unsigned char key = get_key(terminal);
    if (const GiftKind* kind = find_gift_kind(key)) {
      if (actions.send_gift) actions.send_gift(*kind);
      continue;
    }
    switch (key) {
      case 'A': case 'a': run(actions.about); break;
      case 'H': case 'h': run(actions.help); break;
      case 'P': case 'p': run(actions.preview); break;
      case 'Q': case 'q': return;
      default: break;  // not in the table: the menu is drawn again
    }
  }
}

namespace {

void say_returning(Terminal& terminal, const std::string& bbs_name) {
  terminal.write("\x03" "3Returning to " + bbs_name + "...\n\r");
}

}  // namespace

void say_goodbye(Terminal& terminal, const std::string& bbs_name) {
  screen_start(terminal);
  say_returning(terminal, bbs_name);
}

namespace {

/// What the host does with the caller stream, and where its own sysop log
/// is (empty for none): learnt once, at start-up.
struct Host {
  CallerStream stream = CallerStream::colour_codes;
  std::string board_log_path;
};

Host learn_host(BoardVersion board, const std::string& board_dir, const std::string& chain_file) {
  if (board != BoardVersion::wwiv5) return {};  // WWIV 4.2x translates colour codes itself
  // WWIV 5 hands the caller a chain's output untranslated: the door writes
  // ANSI itself, unless the caller's terminal has none. A chain file that
  // cannot be read ends the visit at once, in ANSI.
  std::optional<Wwiv5ChainSettings> chain = read_wwiv5_chain_settings(board_dir, chain_file);
  if (!chain) return {CallerStream::ansi, ""};
  return {chain->ansi ? CallerStream::ansi : CallerStream::plain, wwiv5_sysop_log_path(*chain, board_dir)};
}

/// Where a visit's lines for the sysop go: WRENLOW.LOG, and the board's
/// own sysop log when it has one.
class SysopLogs {
 public:
  SysopLogs(const std::string& board_dir, const std::string& board_log_path)
      : file_(board_dir), board_(board_log_path), has_board_log_(!board_log_path.empty()) {}

  /// `line` in WRENLOW.LOG, and `event` in the board's log, in its form.
  void append(std::string_view line, std::string_view event) {
    file_.append(line);
    if (has_board_log_) board_.append(board_log_line(event));
  }

 private:
  FileEventLog file_;
  WwivSysopLog board_;
  bool has_board_log_;
};

/// What the start-up said, as one line for a log: its lines joined by
/// spaces, empty ones left out.
std::string as_one_line(std::string_view said) {
  std::string line;
  while (!said.empty()) {
    std::size_t end = said.find_first_of("\r\n");
    std::string_view piece = said.substr(0, end);
    if (!piece.empty()) line += (line.empty() ? "" : " ") + std::string(piece);
    said.remove_prefix(end == std::string_view::npos ? said.size() : end + 1);
  }
  return line;
}

/// The start stopped, the set-up not run, with a caller on the line: the
/// caller gets one line, the sysop why. `said` is what the start-up would
/// have told the caller.
int stop_before_menu(Terminal& terminal, const std::string& board_dir, const Clock& clock, const ChainRead& chain,
                     const std::string& chain_file, const ConfigOutcome& outcome, std::string_view said) {
  // The one line is plain text, the same in every stream.
  SysopLogs logs(board_dir, learn_host(outcome.board, board_dir, chain_file).board_log_path);
  const LocalTime now = clock.now().local;
  if (outcome.not_set_up) {
    const ChainCaller* caller = chain.status == ChainStatus::ok ? &chain.caller : nullptr;
    // The board's log says who, too: nobody else is told who tried.
    logs.append(gift_log_line(now, caller, set_up_refused_event()),
                caller_named(caller) + " " + set_up_refused_event());
    terminal.write("\nWrenlow is not set up yet; the sysop has been told.\n");
  } else {
    const std::string event =
        start_stopped_event(outcome.sysop_report.empty() ? as_one_line(said) : outcome.sysop_report);
    logs.append(log_timestamp(now) + " " + event, event);
    terminal.write(kCannotSendNow);
  }
  terminal.flush();
  return 1;
}

/// The last guard: whatever went wrong, the caller is told on one line, the
/// sysop what it was, and the door ends with status 1, its terminal restored
/// by its owner.
int stop_unexpectedly(Terminal& terminal, std::string_view what, const Clock& clock, SysopLogs& logs,
                      const ChainRead& chain) {
  LocalTime moment{0, 0, 0, 0, 0, 0};  // all zero when even the clock is what failed
  try {
    moment = clock.now().local;
  } catch (...) {
  }
  const std::string event = unexpected_error_event(what);
  logs.append(gift_log_line(moment, chain.status == ChainStatus::ok ? &chain.caller : nullptr, event), event);
  terminal.write("\n\rWrenlow stopped on an unexpected error; the sysop has been told.\n\r");
  terminal.flush();
  return 1;
}

}  // namespace

int run_visit(Terminal& terminal, const std::string& board_dir, const Clock& clock,
              const std::string& chain_file, EventLog* standard_error, std::size_t chain_file_pieces) {
  bool configured = false;
  ChainRead chain;
  std::string board_log_path;
  try {
    chain = read_chain_txt(board_dir, chain_file);
    if (chain.status == ChainStatus::unreadable && chain_file_pieces > 1)
      chain.failure.reason += " (the board gave the path as " + std::to_string(chain_file_pieces) +
                              " arguments, joined here with spaces)";
    // No chain file given, and the board has none: a run from a shell, with
    // nobody on the line but the sysop.
    const bool from_shell = chain_file.empty() && chain.missing;
    // With a caller on the line the start-up is heard by the sysop alone, and
    // only the sysop may run the set-up.
    MemoryTerminal for_the_sysop;
    ConfigOutcome outcome = config(from_shell ? terminal : for_the_sysop, board_dir, network_kinds(), from_shell);
    bool said_to_terminal = from_shell;
    if (outcome.not_set_up && chain.status == ChainStatus::ok && chain.caller.sysop) {
      outcome = config(terminal, board_dir, network_kinds());
      said_to_terminal = true;
    }
    if (!outcome.loaded) {
      if (!said_to_terminal)
        return stop_before_menu(terminal, board_dir, clock, chain, chain_file, outcome, for_the_sysop.output());
      // Only a stop of a configured door has a report; the set-up tells
      // the sysop on the terminal.
      if (!outcome.sysop_report.empty()) {
        if (from_shell) {
          StandardErrorLog real_standard_error;
          (standard_error ? *standard_error : real_standard_error)
              .append("wrenlow: " + printable_bytes(outcome.sysop_report, Backslashes::kept));
        }
        FileEventLog(board_dir).append(log_timestamp(clock.now().local) + " " +
                                       start_stopped_event(outcome.sysop_report));
      }
      return outcome.exit_status;
    }
    configured = true;
    const Host host = learn_host(outcome.board, board_dir, chain_file);
    board_log_path = host.board_log_path;
    set_caller_stream(terminal, host.stream);
    const wl_config& wrenlow_config = outcome.wrenlow_config;
    FileEventLog gift_log(board_dir);
    WwivSysopLog board_log(host.board_log_path);
    remove_leftover_gifts(outcome.networks, board_dir, clock.now().local, gift_log);

    // Without a record of who the caller is, no gift can be signed or sent:
    // the caller and the sysop hear so now, by the file's own name, not at
    // the first gift, and the door ends.
    if (chain.status != ChainStatus::ok) {
      const std::string event = visit_refused_event(chain.failure);
      SysopLogs(board_dir, host.board_log_path).append(gift_log_line(clock.now().local, nullptr, event), event);
      terminal.write("\n\r\x03" "7" + caller_record_refusal(chain) + "\n\r");
      say_returning(terminal, wrenlow_config.bbs_name);
      terminal.flush();
      return 1;
    }

    welcome(terminal, outcome.board);
    GiftMailSetting gift_setting{clock, board_dir, gift_log, chain_file};
    if (!host.board_log_path.empty()) gift_setting.board_log = &board_log;
    const GiftNetworks networks = make_gift_networks(outcome.networks, kProgram);
    MenuActions actions;
    actions.send_gift = [&](const GiftKind& kind) {
      network_interface(terminal, gift_setting, networks, outcome.users, kind.filename);
    };
    actions.preview = [&] { preview(terminal, board_dir); };
    const std::string question_lines = question_help(networks);
    actions.help = [&] { help_wl(terminal, question_lines); };
    actions.about = [&] { about_wl(terminal); };
    main_menu(terminal, actions);
    say_goodbye(terminal, wrenlow_config.bbs_name);
  } catch (const CallerGone&) {
    // The caller hung up: end now, touching no file. A set-up cut short is
    // not a completed one.
    return configured ? 0 : 1;
  } catch (const std::exception& failure) {
    SysopLogs logs(board_dir, board_log_path);
    return stop_unexpectedly(terminal, failure.what(), clock, logs, chain);
  } catch (...) {
    SysopLogs logs(board_dir, board_log_path);
    return stop_unexpectedly(terminal, "an unknown failure", clock, logs, chain);
  }
  return 0;
}

}  // namespace wrenlow
