#include "door/visit.h"

#include "config/config.h"
#include "caller/caller.h"
#include "caller/version.h"
#include "giftmail/chain_file.h"
#include "giftmail/dialogue.h"
#include "giftmail/gift_log.h"
#include "platform/printable_bytes.h"
#include "screens/info.h"
#include "screens/preview.h"

namespace wrenlow {

void welcome(Terminal& terminal, bool wwiv5) {
  screen_start(terminal);
  center(terminal, version, 3);
  nl(terminal, 3);
  center(terminal, "Send a friend flowers, a note or a smile, anywhere on the network", 7);
  nl(terminal, 3);
  center(terminal, wwiv5 ? "For WWIV Version 5" : "For WWIV Version 4.23", 4);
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
  Terminal::Stream stream = Terminal::Stream::colour_codes;
  std::string board_log_path;
};

Host learn_host(bool wwiv5, const std::string& board_dir, const std::string& chain_file) {
  if (!wwiv5) return {};  // WWIV 4.2x translates colour codes itself
  // WWIV 5 hands the caller a chain's output untranslated: the door writes
  // ANSI itself, unless the caller's terminal has none. A chain file that
  // cannot be read ends the visit at once, in ANSI.
  std::optional<Wwiv5ChainSettings> chain = read_wwiv5_chain_settings(board_dir, chain_file);
  if (!chain) return {Terminal::Stream::ansi, ""};
  return {chain->ansi ? Terminal::Stream::ansi : Terminal::Stream::plain, wwiv5_sysop_log_path(*chain, board_dir)};
}

/// The last guard: whatever went wrong, the caller is told on one line and
/// the door ends with status 1, its terminal restored by its owner.
int stop_unexpectedly(Terminal& terminal, std::string_view what) {
  terminal.write("\n\rWrenlow stopped on an unexpected error: " + printable_bytes(what) + "\n\r");
  terminal.flush();
  return 1;
}

}  // namespace

int run_visit(Terminal& terminal, const std::string& board_dir, const Clock& clock,
              const std::string& chain_file, EventLog* standard_error) {
  bool configured = false;
  try {
    ConfigOutcome outcome = config(terminal, board_dir);
    if (!outcome.loaded) {
      if (!outcome.sysop_report.empty()) {
        const std::string report = printable_bytes(outcome.sysop_report, Backslashes::kept);
        StandardErrorLog real_standard_error;
        (standard_error ? *standard_error : real_standard_error).append("wrenlow: " + report);
        FileEventLog(board_dir).append(log_timestamp(clock.now().local) + " stopped at start-up: " + report);
      }
      return outcome.exit_status;
    }
    configured = true;
    const Host host = learn_host(outcome.wwiv5, board_dir, chain_file);
    terminal.set_stream(host.stream);
    const wl_config& wrenlow_config = outcome.wrenlow_config;
    FileEventLog gift_log(board_dir);
    WwivSysopLog board_log(host.board_log_path);

    // Without a record of who the caller is, no gift can be signed or sent:
    // the caller and the sysop hear so now, by the file's own name, not at
    // the first gift, and the door ends.
    if (ChainRead chain = read_chain_txt(board_dir, chain_file); chain.status != ChainStatus::ok) {
      const std::string event = visit_refused_event(chain.failure);
      gift_log.append(gift_log_line(clock.now().local, nullptr, event));
      if (!host.board_log_path.empty()) board_log.append(board_log_line(event));
      terminal.write("\n\r\x03" "7" + caller_record_refusal(chain) + "\n\r");
      say_returning(terminal, wrenlow_config.bbs_name);
      terminal.flush();
      return 1;
    }

    welcome(terminal, outcome.wwiv5);
    GiftMailSetting gift_setting{wrenlow_config, clock, board_dir, gift_log, chain_file};
    if (!host.board_log_path.empty()) gift_setting.board_log = &board_log;
    const GiftNetworks networks = make_gift_networks(wrenlow_config, outcome.networks, kProgram);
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
    return stop_unexpectedly(terminal, failure.what());
  } catch (...) {
    return stop_unexpectedly(terminal, "an unknown failure");
  }
  return 0;
}

}  // namespace wrenlow
