// Wrenlow: a gift-mail door for WWIV boards. Started by the board in its main
// directory, with the caller on standard input and output.

#include <csignal>

#include "config/config.h"
#include "door/visit.h"
#include "giftmail/dialogue.h"
#include "platform/clock.h"
#include "platform/posix_terminal.h"
#include "screens/info.h"
#include "screens/preview.h"

int main() {
  using namespace wrenlow;
  // A full disk or a file-size limit must show as a failed write we can undo.
  std::signal(SIGXFSZ, SIG_IGN);
  PosixTerminal terminal;
  const std::string board_dir = ".";
  bool configured = false;
  try {
    ConfigOutcome outcome = config(terminal, board_dir);
    if (!outcome.loaded) return outcome.exit_status;
    configured = true;
    const wl_config& wrenlow_config = outcome.wrenlow_config;
    const std::string program_name = make_program_name(wrenlow_config);

    welcome(terminal);
    SystemClock clock;
    const GiftMailSetting gift_setting{wrenlow_config, program_name, clock, board_dir};
    MenuActions actions;
    actions.send_gift = [&](const GiftKind& kind) {
      network_interface(terminal, gift_setting, kind.filename);
    };
    actions.preview = [&] { preview(terminal, board_dir); };
    actions.help = [&] { help_wl(terminal); };
    actions.about = [&] { about_wl(terminal); };
    main_menu(terminal, actions);
    say_goodbye(terminal, wrenlow_config.bbs_name);
  } catch (const CallerGone&) {
    // The caller hung up: end now, touching no file. A set-up cut short is
    // not a completed one.
    return configured ? 0 : 1;
  }
  return 0;
}
