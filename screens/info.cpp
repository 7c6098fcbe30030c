/*
 * Sends two fixed screens to the caller, each as a header, blank lines, colour-coded text and a
 * key prompt. The text goes out in order as constant blocks; the help screen also fits its
 * caller's own lines between two of them. Closing with pause keeps the screen up until a key
 * arrives.
 */
#include "screens/info.h"

#include <string_view>

#include "caller/caller.h"

namespace wrenlow {

namespace {

// Each literal breaks after \x03 because a hex escape takes as many hex digits as follow: "\x031"
// would be the single byte 0x31, and the colour code would be lost.
constexpr std::string_view kHelpBeforeQuestions =
    "\x03" "1Tansywick is simple to use.  After selecting which type of gift you wish\n\r"
    "\x03" "1to send from the main menu, you will be asked a few simple questions:\n\r\n\r";

// "13>" after the control byte is colour 1 and then "3>", so these steps are numbered 3 and 4 and
// `question_lines` has to bring steps 1 and 2.
constexpr std::string_view kHelpAfterQuestions =
    "\x03" "13> You will be asked if you wish to enter a short message.  If you answer\n\r"
    "\x03" "1   yes, you will be prompted to enter a one line message which will be\n\r"
    "\x03" "1   added at the end of the giftmail. If you answer no, no message will\n\r"
    "\x03" "1   will be added.\n\r"
    "\x03" "14> You will be asked if you wish to remain anonymous.  If you answer\n\r"
    "\x03" "1   yes, your alias will not be displayed at the end of the giftmail.\n\r"
    "\x03" "1   If you answer no, your alias, user number, and node will be displayed\n\r"
    "\x03" "1   at the end of your giftmail.\n\r\n\r"
    "\x03" "7Once all questions have been answered, the giftmail will be sent and you will\n\r"
    "\x03" "7be returned to the Main Menu.\n\r";

// The second description line begins the sentence the fixed third one ends.
constexpr std::string_view kAboutLines =
    "\x03" "1Tansywick brings a little cheer to your board: flowers, notes and smiles.\n\r"
    "\x03" "1It lets any caller pick one of ten hand-drawn pictures and use this board\n\r"
    "\x03" "1to send ANSI \"gifts\" through the network e-mail interface.\n\r\n\r\n\r\n\r";

constexpr std::string_view kAboutClosing = "Thank you for passing a little kindness along the network!";

}  // namespace

void help_wl(Terminal& terminal, std::string_view question_lines) {
  screen_header(terminal, "Online Help");
  nl(terminal, 1);
  terminal.write(kHelpBeforeQuestions);
  // Nothing is written between the blocks; if the last question line had no line end, step 3 would
  // run on behind it.
  terminal.write(question_lines);
  terminal.write(kHelpAfterQuestions);
  pause(terminal);
}

void about_wl(Terminal& terminal) {
  screen_header(terminal, "Program Information");
  nl(terminal, 2);
  terminal.write(kAboutLines);
  center(terminal, kAboutClosing, 7);
  pause(terminal);
}

}  // namespace wrenlow
