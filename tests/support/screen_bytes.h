#pragma once
// Caller-stream bytes of the shared screen parts, written out by hand: every
// "\n\r" line end reaches the board as CR LF CR, every lone "\n" as CR LF.

#include <string>

#include "tests/support/wire.h"

namespace wrenlow::testing {

/// The banner, 42 bytes, centred: 19 spaces, colour 3, reset, line end.
inline const std::string kBannerLine =
    std::string(19, ' ') + "\x03" "3Tansywick for WWIV (Wrenlow)  Version 1.03\x03" "0\r\n\r";

/// pause(): a line end, the 26-byte prompt after 27 spaces in colour 1.
inline const std::string kPausePrompt =
    "\r\n\r" + std::string(27, ' ') + "\x03" "1\x03" "7[\x03" "1Please Press A Key\x03" "7]\x03" "0\r\n\r";

inline const std::string kCommandPrompt = "\x03" "7[\x03" "1Command  -  'Q' to Quit\x03" "7]> ";

/// One whole draw of the main menu, form feed first.
inline const std::string kMainMenu =
    "\f" + kBannerLine + std::string(35, ' ') + wire("^C3Main Menu^C0\n\r") + wire("\n\n") +
    wire("         ^C7[^C11^C7]  ^C1Send Flowers                  ^C7[^C16^C7]  ^C1Send Thank You Note\n\r"
         "         ^C7[^C12^C7]  ^C1Send Love Note                ^C7[^C17^C7]  ^C1Send Congratulations\n\r"
         "         ^C7[^C13^C7]  ^C1Send Smilee Face Note         ^C7[^C18^C7]  ^C1Send Holiday Note\n\r"
         "         ^C7[^C14^C7]  ^C1Send Sympathy Note            ^C7[^C19^C7]  ^C1Send Birthday Note\n\r"
         "         ^C7[^C15^C7]  ^C1Send Friendship Note          ^C7[^C10^C7]  ^C1Send Get Well Note \n\r"
         "\n\n"
         "         ^C7[^C1H^C7] ^C1Help                           ^C7[^C1A^C7] ^C1About Wrenlow\n\r"
         "         ^C7[^C1P^C7] ^C1Preview Gifts\n\r"
         "\n\n\n\n\n") +
    kCommandPrompt;

/// One whole draw of the preview menu, form feed first.
inline const std::string kPreviewMenu =
    "\f" + kBannerLine +
    std::string(34, ' ') + "\x03" "3Preview Menu\x03" "0\r\n\r"
    "\r\n\r\n"
    "       \x03" "7[\x03" "11\x03" "7]  \x03" "1Preview Flowers" + std::string(18, ' ') +
    "\x03" "7[\x03" "16\x03" "7]  \x03" "1Preview Thank You Note\r\n\r"
    "       \x03" "7[\x03" "12\x03" "7]  \x03" "1Preview Love Note" + std::string(16, ' ') +
    "\x03" "7[\x03" "17\x03" "7]  \x03" "1Preview Congratulations\r\n\r"
    "       \x03" "7[\x03" "13\x03" "7]  \x03" "1Preview Smilee Face Note" + std::string(9, ' ') +
    "\x03" "7[\x03" "18\x03" "7]  \x03" "1Preview Holiday Note\r\n\r"
    "       \x03" "7[\x03" "14\x03" "7]  \x03" "1Preview Sympathy Note" + std::string(12, ' ') +
    "\x03" "7[\x03" "19\x03" "7]  \x03" "1Preview Birthday Note\r\n\r"
    "       \x03" "7[\x03" "15\x03" "7]  \x03" "1Preview Friendship Note" + std::string(10, ' ') +
    "\x03" "7[\x03" "10\x03" "7]  \x03" "1Preview Get Well Note \r\n\r"
    "\r\n\r\n\r\n\r\n\r\n\r\n\r\n\r\n" +
    kCommandPrompt;

/// The viewer's first line for a kind named `description`, which leaves the
/// normal colour for the art.
inline std::string viewer_header(const std::string& description) {
  return "\f\x03" "7Now Previewing " + description + "...\x03" "0\r\n\r";
}

/// What the viewer shows in place of art it cannot open.
inline const std::string kNotInstalledLine =
    "\x03" "1Sorry, this gift is not installed on this board yet.\r\n\r";

/// The help screen up to its steps on whom and where a gift goes.
inline const std::string kHelpScreenHead =
    "\f" + kBannerLine + std::string(34, ' ') + "\x03" "3Online Help\x03" "0\r\n\r"
    "\r\n"
    "\x03" "1Tansywick is simple to use.  After selecting which type of gift you wish\r\n\r"
    "\x03" "1to send from the main menu, you will be asked a few simple questions:\r\n\r\r\n\r";

/// The help screen from its third step on.
inline const std::string kHelpScreenTail =
    "\x03" "13> You will be asked if you wish to enter a short message.  If you answer\r\n\r"
    "\x03" "1   yes, you will be prompted to enter a one line message which will be\r\n\r"
    "\x03" "1   added at the end of the giftmail. If you answer no, no message will\r\n\r"
    "\x03" "1   will be added.\r\n\r"
    "\x03" "14> You will be asked if you wish to remain anonymous.  If you answer\r\n\r"
    "\x03" "1   yes, your alias will not be displayed at the end of the giftmail.\r\n\r"
    "\x03" "1   If you answer no, your alias, user number, and node will be displayed\r\n\r"
    "\x03" "1   at the end of your giftmail.\r\n\r\r\n\r"
    "\x03" "7Once all questions have been answered, the giftmail will be sent and you will\r\n\r"
    "\x03" "7be returned to the Main Menu.\r\n\r" +
    kPausePrompt;

/// The help screen of a door served on one WWIVnet network, sixteen lines
/// between banner and pause.
inline const std::string kHelpScreen =
    kHelpScreenHead +
    "\x03" "11> You will be asked for the user's name or number you wish to send the gift\r\n\r"
    "\x03" "1   to.  Simply type the name or number and press ENTER.\r\n\r"
    "\x03" "12> You will be asked for the system number the user is located on.  This is\r\n\r"
    "\x03" "1   the network node number of the system you wish to send the gift to.\r\n\r" +
    kHelpScreenTail;

/// The about screen up to its two description lines.
inline const std::string kAboutHead =
    "\f" + kBannerLine + std::string(30, ' ') + "\x03" "3Program Information\x03" "0\r\n\r" "\r\n\r\n";

/// The about screen's fixed third line and the three blank lines after it.
inline const std::string kAboutThirdLine =
    "\x03" "1to send ANSI \"gifts\" through the network e-mail interface.\r\n\r\r\n\r\r\n\r\r\n\r";

}  // namespace wrenlow::testing
