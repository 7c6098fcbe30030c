#pragma once
// The gift-mail dialogue's texts as the door writes them to its terminal
// (colour codes, "\n\r" line ends), and the colours of a packet's closing
// lines, written out by hand for the dialogue tests of both network kinds.

#include <string>

namespace wrenlow::testing::dialogue {

inline const std::string kUserPrompt = "\f\n\rPlease Enter User Name or Number to Send To\n\r: ";
// An FTN network's, without a number (none can reach a user on another FTN
// board), as it is asked again after a refusal.
inline const std::string kFtnUserPrompt = "\n\rPlease Enter User Name to Send To\n\r: ";
inline const std::string kNoteQuestion = "\n\rDo you wish to enter a short note to add to your gift (Y/N)?";
inline const std::string kNotePrompt = "\n\rPlease Enter A Short (60 Characters) Message\n\r:";
inline const std::string kAnonymousQuestion = "\n\rDo you wish to remain anonymous (Y/N)?";
inline const std::string kPause = "\n\r" + std::string(27, ' ') +
                                  "\x03" "1\x03" "7[\x03" "1Please Press A Key\x03" "7]\x03" "0\n\r";
inline const std::string kSent =
    "\n\n\n" + std::string(33, ' ') + "\x03" "7Giftmail Sent\x03" "0\n\r" + kPause;

// The note and signature lines as the packet carries them: colour 7 as
// bright blue (DOS attribute 9), colour 1 as bright cyan (11).
inline const std::string kBlue = "\x1B[0;1;34m";
inline const std::string kCyan = "\x1B[0;1;36m";
inline const std::string kMessagePrefix = kBlue + "[" + kCyan + "Message" + kBlue + "]:  ";
inline const std::string kFromPrefix = kBlue + "[" + kCyan + "From   " + kBlue + "]:  ";
inline const std::string kNoMessage = kBlue + "<No Message Attached>";
inline const std::string kAnonymous = kBlue + "<Anonymous>";

}  // namespace wrenlow::testing::dialogue
