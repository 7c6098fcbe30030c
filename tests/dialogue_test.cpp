// The gift-mail dialogue in memory: every byte the caller sees, and the packet
// that results, or none.

#include "config/wwivnet/wwivnet_kind.h"
#include "giftmail/network_kinds.h"
#include "giftmail/dialogue.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <functional>
#include <regex>
#include <string>

#include "giftmail/outbound.h"
#include "platform/memory_terminal.h"
#include "tests/support/outbound_dir.h"
#include "tests/support/dialogue_texts.h"
#include "tests/support/packet_walk.h"
#include "tests/support/run_door.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using namespace std::string_literals;
using testing::file_exists;
using testing::make_temp_dir;
using testing::read_file;
using testing::wire;
using namespace testing::dialogue;

// ---- The caller stream as the door's texts spell it -----------------------

const std::string kNodePrompt =
    "\n\rPlease Enter Destination System [Node Number] (Or press ENTER for this system)\n\r@";

/// The closing of a gift that could not go out, and why, as the caller is told.
std::string not_sent(const std::string& reason) {
  // The text is 35 characters long, so 22 spaces roughly centre it on an 80-column screen. "\x03"
  // and "7" are separate literals because a hex escape takes as many hex digits as follow it, and
  // "\x037" would be a single escape.
  return "\n\n\n" + std::string(22, ' ') + "\x03" "7Sorry, your gift could not be sent.\x03" "0\n\r" +
         "\n\r\x03" "7" + reason + "\n\r" + kPause;
}

// `node` is the text as the caller saw it echoed, not a parsed number, so "-1" or "abc" comes back
// unchanged. When Enter alone chose this system, it is that system's own number.
std::string no_node(const std::string& node) {
  return "\f\n\rThere is no Node @" + node + " on TESTNET.  Please Enter a Valid Node Number.\n\r";
}

// ---- A board: TESTNET, this node 1, caller 12 RED DRAGON ------------------

class DialogueTest : public ::testing::Test {
 protected:
  DialogueTest() : board_(make_temp_dir()), clock_({{2001, 3, 15, 13, 45, 7}, 984663907}) {
    config_.net_directory = "NET\\";
    config_.net_name = "TESTNET";
    config_.node_number = 1;
    board_.write_bbsdata_net("NET\\", {1, 12});
    board_.write_chain_txt("12\r\nRED DRAGON\r\n");
    board_.write_art("WLFLOWER.WLX", "<art>");
    board_.write_user_files(users_.datadir, users_, fixture::standard_users());
  }

  /// The caller stream of one dialogue for flowers, fed `keys`.
  std::string run(const std::string& keys) {
    MemoryTerminal terminal(keys);
    return run_on(terminal);
  }
  std::string run_on(MemoryTerminal& terminal) {
    network_interface(terminal, setting(), networks(), users_, "WLFLOWER.WLX");
    EXPECT_FALSE(terminal.keys_left());
    return terminal.output();
  }
  GiftMailSetting setting() {
    return GiftMailSetting{clock_, board_.root(), log_};
  }
  /// WRENLOW.CFG's network alone, as `config_` names it now.
  GiftNetworks networks() const {
    return make_gift_networks({ServedNetwork{config_.net_name, config_.net_directory, config_.node_number, &wwivnet_kind()}},
                              "Wrenlow v1.03");
  }

  // The name the first gift gets in an empty outbound directory. A further gift gets a name of its
  // own, so tests that send several in a loop delete this file before each one.
  std::string outbound_path() const { return board_.host_path("NET\\PWRENLOW.NET"); }

  /// The outbound file holds one gift for `tosys`, of `main_type`, to user
  /// `touser` or, when 0, to `name`, and the log one line of it.
  void expect_one_gift(std::uint16_t tosys, std::uint16_t main_type, std::uint16_t touser, const std::string& name) {
    auto packets = testing::walk_packets(read_file(outbound_path()));
    ASSERT_TRUE(packets && packets->size() == 1);
    const testing::WalkedPacket& packet = packets->front();
    EXPECT_EQ(packet.header.main_type, main_type);
    EXPECT_EQ(packet.header.touser, touser);
    EXPECT_EQ(packet.header.tosys, tosys);
    const std::string title = "A gift for you from the TESTNET Tansywick!\0"s;
    const std::string start = touser != 0 ? title : name + "\0"s + title;
    EXPECT_EQ(packet.text.substr(0, start.size()), start);
    const std::string to = touser != 0 ? "user #" + std::to_string(touser) : "\"" + name + "\"";
    EXPECT_EQ(log_.lines(), std::vector<std::string>{"2001-03-15 13:45:07 user #12 (RED DRAGON) sent Flowers to " +
                                                     to + " @" + std::to_string(tosys) + ", " +
                                                     std::to_string(net_header_rec::kSize + packet.text.size()) +
                                                     " bytes in NET\\PWRENLOW.NET"});
  }

  /// The one packet in the outbound file, split into its texts.
  struct Sent {
    net_header_rec header;
    testing::GiftText text;
  };
  // `art_size` must be the length of the art the gift was sent with, since the splitter is given
  // that length to divide the text. A test that writes longer art has to pass its size or compare
  // the raw bytes instead.
  Sent only_packet(std::size_t art_size = 5) {
    auto packets = testing::walk_packets(read_file(outbound_path()));
    EXPECT_TRUE(packets && packets->size() == 1);
    // ASSERT_TRUE cannot be used in a function that returns a value, so the failed expectation is
    // followed by an explicit return. Without it, front() would be called on a missing or empty
    // list.
    if (!packets || packets->size() != 1) return {};
    auto text = testing::split_gift_text(packets->front(), art_size);
    EXPECT_TRUE(text.has_value());
    return {packets->front().header, text.value_or(testing::GiftText{})};
  }

  fixture::BoardFixture board_;
  wl_config config_;
  FixedClock clock_;
  const BoardUserFiles users_ = fixture::standard_user_files();
  MemoryEventLog log_;
};

TEST_F(DialogueTest, WorkedExampleShowsEveryPromptAndSendsThePacket) {
  board_.write_art("WLFLOWER.WLX", std::string(100, 'Z'));
  std::string out = run("SYSOP\r12\rny" "x");
  EXPECT_EQ(out, wire(kUserPrompt + "SYSOP" + kNodePrompt + "12" + kNoteQuestion +
                             kAnonymousQuestion + kSent));

  // A line of more than 80 columns opens with a reset for WWIV's reader:
  // length 331 + 4 (0x14F).
  const std::string header =
      "\x0C\x00\x00\x00\x01\x00\x00\x00\x07\x00\x00\x00\x00\x00\x63\xC7\xB0\x3A\x4F\x01\x00\x00\x00\x00"s;
  const std::string text = "SYSOP\0"s "A gift for you from the TESTNET Tansywick!\0"s
                           "Wrenlow v1.03 on TESTNET @1\r\n" "03/15/01 13:45:07\r\n" "\x1B[0m" +
                           std::string(100, 'Z') + "\r\n" + kMessagePrefix +
                           kNoMessage + "\r\n" + kFromPrefix + kAnonymous + "\r\n";
  EXPECT_EQ(read_file(outbound_path()), header + text);
  // The sysop's log names the real caller, and says the gift went anonymously.
  EXPECT_EQ(log_.lines(), std::vector<std::string>{
                              "2001-03-15 13:45:07 user #12 (RED DRAGON) sent Flowers anonymously to \"SYSOP\" @12, "
                              "359 bytes in "
                              "NET\\PWRENLOW.NET"});
}

TEST_F(DialogueTest, NoteTypedWithBackspaceAndTheCallersOwnName) {
  // After "y" the note is "ab", a backspace that removes the "b", then "c", which leaves "ac". The
  // erasure is echoed as "\b \b": step back, overwrite with a blank, step back again.
  std::string out = run("SYSOP\r12\ryab\bc\rn" "x");
  EXPECT_EQ(out, wire(kUserPrompt + "SYSOP" + kNodePrompt + "12" + kNoteQuestion +
                             kNotePrompt + "ab\b \bc" + kAnonymousQuestion + kSent));
  Sent sent = only_packet();
  EXPECT_EQ(sent.text.message, kMessagePrefix + "ac");
  EXPECT_EQ(sent.text.from, kFromPrefix + "RED DRAGON #12 @1");
  // A gift that is not anonymous carries the caller's number in the header too, not just in the
  // signature line.
  EXPECT_EQ(sent.header.fromuser, 12);
  EXPECT_EQ(sent.header.fromsys, 1);
}

TEST_F(DialogueTest, AnswersOtherThanYesMeanNo) {
  // Each answer is given to both the note and the anonymous question. In the last one the lone ESC
  // is passed over and the "n" after it is the answer.
  for (std::string answer : {"N", "n", "\r", " ", "\x1B" "n"}) {
    SCOPED_TRACE(answer);
    ::unlink(outbound_path().c_str());
    run("SYSOP\r12\r" + answer + answer + "x");
    Sent sent = only_packet();
    EXPECT_EQ(sent.text.message, kMessagePrefix + kNoMessage);
    EXPECT_EQ(sent.text.from, kFromPrefix + "RED DRAGON #12 @1");
  }
  ::unlink(outbound_path().c_str());
  // "Y" asks for a note and the Enter after it ends that note empty. The second "Y" chooses
  // anonymity and "x" ends the pause.
  run("SYSOP\r12\rY\rYx");
  Sent sent = only_packet();
  // A note left empty is not the same as no note: the prefix stands alone here, without the text
  // of `kNoMessage`.
  EXPECT_EQ(sent.text.message, kMessagePrefix);  // yes, then Enter alone
  EXPECT_EQ(sent.text.from, kFromPrefix + kAnonymous);
  // Anonymity has to reach the header as well. The number 12 left in `fromuser` would give the
  // caller away although the signature line hides the name.
  EXPECT_EQ(sent.header.fromuser, 0);
}

TEST_F(DialogueTest, UnknownNodeIsAskedAgainAndTheUserIsKept) {
  // Both refusals return to the node question only. The name is not asked for again, and the "12"
  // that follows goes with the "SYSOP" typed at the start.
  std::string out = run("SYSOP\r99\r-1\r12\rnyx");
  EXPECT_EQ(out, wire(kUserPrompt + "SYSOP" + kNodePrompt + "99" + no_node("99") +
                             kNodePrompt + "-1" + no_node("-1") + kNodePrompt + "12" +
                             kNoteQuestion + kAnonymousQuestion + kSent));
  Sent sent = only_packet();
  EXPECT_EQ(sent.header.tosys, 12);
  EXPECT_EQ(sent.text.alias, "SYSOP");
}

// Only a node number in digits is a node; anything else is told with the
// text as typed, and the question comes again.
TEST_F(DialogueTest, NodeTextsAreANodeOrAskedAgain) {
  // The extra nodes are there to catch sloppy parsing. 65543 cut to 16 bits is 7 and -1 is 65535,
  // both listed here, so a parser that wrapped would send the gift to a real node instead of
  // refusing.
  board_.write_bbsdata_net("NET\\", {1, 12, 7, 65535, 12345});
  struct Case {
    std::string typed, echoed;
    // Enter and blanks alone give 1, this system. The line holds five characters, so "1234567" is
    // echoed and read as 12345, and "695871" becomes 69587, which is above 65535 and refused.
    std::uint16_t node;  // 0: refused, then 12 is typed
  } cases[] = {
      {"", "", 1},           {"   ", "   ", 1},        {" 12 ", " 12 ", 12},
      {"00007", "00007", 7}, {"65535", "65535", 65535}, {"1234567", "12345", 12345},
      // A NUL is no key: alone it leaves the text empty, between digits it is not there.
      {std::string(1, '\0'), "", 1},
      {std::string("1\0" "2", 3), "12", 12},
      {"0", "0", 0},         {"abc", "abc", 0},         {"-1", "-1", 0},
      {"+7", "+7", 0},       {"7x", "7x", 0},           {"12ab", "12ab", 0},
      {"65543", "65543", 0}, {"695871", "69587", 0},     {"1 2", "1 2", 0},
      {"#12", "#12", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.typed + "\"");
    ::unlink(outbound_path().c_str());
    const bool refused = c.node == 0;
    // A refused text brings the question back, so "12" must follow to finish the dialogue. An
    // accepted one must not have it, or the "1" would be taken as the answer to the note question.
    std::string out = run("SYSOP\r" + c.typed + "\r" + (refused ? "12\r" : "") + "nyx");
    const std::string asked_again = refused ? no_node(c.echoed) + kNodePrompt + "12" : "";
    EXPECT_EQ(out, wire(kUserPrompt + "SYSOP" + kNodePrompt + c.echoed + asked_again + kNoteQuestion +
                        kAnonymousQuestion + kSent));
    EXPECT_EQ(only_packet().header.tosys, refused ? 12 : c.node);
  }
}

TEST_F(DialogueTest, QAtTheNodeQuestionGoesBackWithNothingSent) {
  for (const std::string typed : {"Q", "q", " q "}) {
    SCOPED_TRACE(typed);
    // No "x" follows the Enter, because going back this way shows no pause. The echo keeps the
    // blanks and the case as typed, though " q " counts as Q.
    EXPECT_EQ(run("SYSOP\r" + typed + "\r"), wire(kUserPrompt + "SYSOP" + kNodePrompt + typed));
    EXPECT_FALSE(file_exists(outbound_path()));
    EXPECT_TRUE(log_.lines().empty());
  }
  // After a node that is not there, too.
  EXPECT_EQ(run("SYSOP\r99\rQ\r"), wire(kUserPrompt + "SYSOP" + kNodePrompt + "99" + no_node("99") +
                                        kNodePrompt + "Q"));
  EXPECT_FALSE(file_exists(outbound_path()));
}

TEST_F(DialogueTest, ANulTypedIntoTheUserOrTheNoteIsNoKey) {
  // The length 22 is passed because a string built from a plain literal would stop at the first
  // NUL, after "SY". It has to be changed together with the keys.
  run(std::string("SY\0SOP\r12\ryhi\0there\rnx", 22));
  Sent sent = only_packet();
  EXPECT_EQ(sent.text.alias, "SYSOP");
  EXPECT_EQ(sent.text.message, kMessagePrefix + "hithere");
  EXPECT_EQ(sent.text.from, kFromPrefix + "RED DRAGON #12 @1");
}

TEST_F(DialogueTest, ThisSystemMustBeListedToo) {
  board_.write_bbsdata_net("NET\\", {12});
  // The empty node line means node 1, which this list lacks. The message names it "1" although
  // nothing was typed or echoed, and the question is asked again.
  std::string out = run("SYSOP\r\r12\rnyx");
  EXPECT_EQ(out, wire(kUserPrompt + "SYSOP" + kNodePrompt + no_node("1") + kNodePrompt +
                             "12" + kNoteQuestion + kAnonymousQuestion + kSent));
}

TEST_F(DialogueTest, NoteHoldsSixtyCharacters) {
  std::string typed(65, 'n');
  // The five characters past sixty are neither echoed nor kept for later. Were they left in the
  // input, the first "n" would answer the anonymous question and the "y" meant for it would go to
  // the pause.
  std::string out = run("SYSOP\r12\ry" + typed + "\ryx");
  EXPECT_EQ(out, wire(kUserPrompt + "SYSOP" + kNodePrompt + "12" + kNoteQuestion +
                             kNotePrompt + std::string(60, 'n') + kAnonymousQuestion + kSent));
  EXPECT_EQ(only_packet().text.message, kMessagePrefix + std::string(60, 'n'));
}

// In the CR LF case the LF must go with the CR. Taken as a second Enter it would be an empty node
// line, which chooses this system, and the "12" would then land on the note question.
TEST_F(DialogueTest, DestinationUserLine) {
  struct Case {
    const char* name;
    std::string keys;  // the user line and what ends it
    std::string echoed, alias;
  } cases[] = {
      {"CR", "SYSOP\r", "SYSOP", "SYSOP"},
      {"LF", "SYSOP\n", "SYSOP", "SYSOP"},
      {"CR LF is one line end", "SYSOP\r\n", "SYSOP", "SYSOP"},
      {"backspace edits", "SYZ\bSOP\r", "SYZ\b \bSOP", "SYSOP"},
      {"longer than 40: rest of the line discarded", std::string(45, 'u') + "\r",
       std::string(40, 'u'), std::string(40, 'u')},
      {"number", "#1@3\r", "#1@3", "#1@3"},
  };
  // "#1@3" is not a plain user number, so it stays a name and travels whole as the alias. The node
  // still comes from the next question.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(outbound_path().c_str());
    std::string out = run(c.keys + "12\rnyx");
    EXPECT_EQ(out, wire(kUserPrompt + c.echoed + kNodePrompt + "12" + kNoteQuestion +
                               kAnonymousQuestion + kSent));
    EXPECT_EQ(only_packet().text.alias, c.alias);
  }
}

// "User Name or Number": a number (digits, 1 to 65535, '#' before them or not)
// goes as e-mail to that user number, anything else by name, spaces around
// it dropped either way.
TEST_F(DialogueTest, DestinationIsANameOrAUserNumber) {
  constexpr std::uint16_t kByName = 7, kToNumber = 2;
  struct Case {
    std::string typed;
    std::uint16_t main_type, touser;
    std::string name;  // for a gift by name
  } cases[] = {
      {"SYSOP", kByName, 0, "SYSOP"},
      {"  RED  DRAGON   ", kByName, 0, "RED  DRAGON"},
      {"2", kToNumber, 2, ""},
      {"#2", kToNumber, 2, ""},
      {"   #65535  ", kToNumber, 65535, ""},
      {"00012", kToNumber, 12, ""},
      {"1", kToNumber, 1, ""},
      // No user has these numbers, so they are names like any other text.
      {"0", kByName, 0, "0"},
      {"#0", kByName, 0, "#0"},
      {"65536", kByName, 0, "65536"},
      {"-2", kByName, 0, "-2"},
      {"+2", kByName, 0, "+2"},
      {"# 2", kByName, 0, "# 2"},
      {"##2", kByName, 0, "##2"},
      {"2 3", kByName, 0, "2 3"},
      {"2x", kByName, 0, "2x"},
      {"#", kByName, 0, "#"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("\"" + c.typed + "\"");
    ::unlink(outbound_path().c_str());
    log_ = MemoryEventLog{};
    run(c.typed + "\r12\rnnx");
    expect_one_gift(12, c.main_type, c.touser, c.name);
    Sent sent = only_packet();
    EXPECT_EQ(sent.header.fromuser, 12);
    EXPECT_EQ(sent.text.sender, "Wrenlow v1.03 on TESTNET @1");
    EXPECT_EQ(sent.text.from, kFromPrefix + "RED DRAGON #12 @1");
  }
}

// On this board a gift goes only to one of its users (#1 SAMPLE CALLER, #2
// SAMPLE SYSOP, #3 deleted, #4 inactive, #5 JOE, #12 RED DRAGON), found as
// WWIV's own e-mail finds one; any other is WWIV's "Unknown user." and the
// name again, whether this board is Enter or its own node.
TEST_F(DialogueTest, AGiftForThisBoardGoesOnlyToOneOfItsUsers) {
  const std::string asked_again = "\n\r\x03" "7Unknown user.\n\r" + kUserPrompt.substr(1);
  constexpr std::uint16_t kByName = 7, kToNumber = 2;
  struct Case {
    std::string first, node, second;  // the name refused, the node typed, the name taken
    std::uint16_t main_type, touser;
    std::string name;  // as the packet carries it, for a gift by name
  } cases[] = {
      {"NOBODY HERE", "", "red dragon", kByName, 0, "red dragon"},
      {"#99", "", "#4", kToNumber, 4, ""},  // inactive users get mail
      {"3", "", "5", kToNumber, 5, ""},     // #3 is deleted
      {"GONE AWAY", "", "JOE", kByName, 0, "JOE"},
      {"Rhys Draig", "", "Sample Sysop", kByName, 0, "Sample Sysop"},  // a real name is no handle
      {"RED", "1", "RED DRAGON", kByName, 0, "RED DRAGON"},            // nothing partial is guessed at
      {"0", "1", "12", kToNumber, 12, ""},
      // No handle is SYSOP: WWIV takes it for user #1, and so does the packet.
      {"SYSOPS", "", "sysop", kToNumber, 1, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.first + " @" + c.node);
    ::unlink(outbound_path().c_str());
    log_ = MemoryEventLog{};
    std::string out = run(c.first + "\r" + c.node + "\r" + c.second + "\rnnx");
    EXPECT_EQ(out, wire(kUserPrompt + c.first + kNodePrompt + c.node + asked_again + c.second + kNoteQuestion +
                        kAnonymousQuestion + kSent));
    expect_one_gift(1, c.main_type, c.touser, c.name);
  }
}

// Refused as often as the caller types one, until a user or nothing; a
// name for another board is that board's to match.
TEST_F(DialogueTest, AnUnknownUserIsAskedForUntilOneIsKnownOrNone) {
  const std::string asked_again = "\n\r\x03" "7Unknown user.\n\r" + kUserPrompt.substr(1);
  std::string out = run("NOBODY\r\rNOBODY ELSE\r#3\r\rx");
  EXPECT_EQ(out, wire(kUserPrompt + "NOBODY" + kNodePrompt + asked_again + "NOBODY ELSE" + asked_again + "#3" +
                      asked_again + "\n\r\x03" "7No user name or number was given, so no gift was sent.\n\r" +
                      kPause));
  EXPECT_FALSE(file_exists(outbound_path()));
  EXPECT_TRUE(log_.lines().empty());

  run("NOBODY HERE\r12\rnnx");
  EXPECT_EQ(only_packet().text.alias, "NOBODY HERE");
}

// Enter with nothing to send to is the caller's way out of a gift begun by mistake.
TEST_F(DialogueTest, NoDestinationSendsNothing) {
  const std::string told =
      "\n\r\x03" "7No user name or number was given, so no gift was sent.\n\r" + kPause;
  struct Case {
    const char* name;
    std::string keys, echoed;
  } cases[] = {
      {"Enter alone", "\r", ""},
      {"blanks only", "    \r", "    "},
      {"an arrow key only", "\x1b[A\r", ""},
      {"control bytes only", "\x01\t\x7f\r", ""},
      {"a NUL only", "\0\r"s, ""},
      {"typed and erased", "SYS\b\b\b\r", "SYS\b \b\b \b\b \b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The node question is never reached. The one key after the line is for the pause that follows
    // the message.
    EXPECT_EQ(run(c.keys + "x"), wire(kUserPrompt + c.echoed + told));
    EXPECT_FALSE(file_exists(outbound_path()));
    EXPECT_TRUE(log_.lines().empty());
  }
}

// Telnet clients end a line with CR, CR LF, CR NUL or LF alone: each is one
// Enter at the user, node and note lines and at each Y/N key.
TEST_F(DialogueTest, EveryFormOfEnterIsOneEnterAtEveryQuestion) {
  // The `s` suffix keeps the NUL of CR NUL, which a plain literal would lose.
  for (const std::string& enter : {"\r"s, "\r\n"s, "\r\0"s, "\n"s}) {
    SCOPED_TRACE(::testing::PrintToString(enter));
    ::unlink(outbound_path().c_str());
    // The second byte of a two-byte Enter must be swallowed at each step. Left over after "SYSOP",
    // it could pass for an empty node line and send the gift to node 1 instead of 12.
    std::string out = run("SYSOP" + enter + "12" + enter + "y" + "hello" + enter + "n" + "x");
    EXPECT_EQ(out, wire(kUserPrompt + "SYSOP" + kNodePrompt + "12" + kNoteQuestion + kNotePrompt + "hello" +
                        kAnonymousQuestion + kSent));
    Sent sent = only_packet();
    EXPECT_EQ(sent.header.tosys, 12);
    EXPECT_EQ(sent.text.alias, "SYSOP");
    EXPECT_EQ(sent.text.message, kMessagePrefix + "hello");
    EXPECT_EQ(sent.text.from, kFromPrefix + "RED DRAGON #12 @1");

    // Enter is "no" to the note; the key after it answers the next question.
    ::unlink(outbound_path().c_str());
    // The three Enters end the user line, choose this system and say no to the note. "y" then
    // makes the gift anonymous, which shows that no half of an Enter answered that question first.
    out = run("#5" + enter + enter + enter + "y" + "x");
    EXPECT_EQ(out, wire(kUserPrompt + "#5" + kNodePrompt + kNoteQuestion + kAnonymousQuestion + kSent));
    sent = only_packet();
    EXPECT_EQ(sent.header.tosys, 1);
    EXPECT_EQ(sent.header.touser, 5);
    EXPECT_EQ(sent.text.message, kMessagePrefix + kNoMessage);
    EXPECT_EQ(sent.text.from, kFromPrefix + kAnonymous);
  }
}

// A key sent as an escape sequence answers no question: one Up press at the
// note question must not answer both No. The answer is the key after it,
// and nothing is written for the sequence.
TEST_F(DialogueTest, AKeySentAsAnEscapeSequenceIsNoAnswer) {
  struct Case {
    const char* name;
    std::string note_keys, anonymous_keys, pause_key;
    bool noted, anonymous;
  } cases[] = {
      {"Up, then yes; Down, then no", "\x1b[Ay", "\x1b[Bn", "x", true, false},
      {"F1, then no; F2, then yes", "\x1bOPn", "\x1bOQY", "\x1b[6~", false, true},
      {"Linux console F1 and F5, Home, Delete", "\x1b[[A\x1b[Hy", "\x1b[[E\x1b[3~y", "\x1b[[B", true, true},
      {"a lone ESC, then the answer", "\x1by", "\x1bn", "\x1bx", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(outbound_path().c_str());
    // The note text is typed only where the answer is yes. After a no, "h" would go to the
    // anonymous question.
    const std::string note_typed = c.noted ? "hi\r" : "";
    std::string out = run("SYSOP\r12\r" + c.note_keys + note_typed + c.anonymous_keys + c.pause_key);
    EXPECT_EQ(out, wire(kUserPrompt + "SYSOP" + kNodePrompt + "12" + kNoteQuestion +
                        (c.noted ? kNotePrompt + "hi" : "") + kAnonymousQuestion + kSent));
    Sent sent = only_packet();
    EXPECT_EQ(sent.text.message, kMessagePrefix + (c.noted ? "hi" : kNoMessage));
    EXPECT_EQ(sent.text.from, kFromPrefix + (c.anonymous ? kAnonymous : "RED DRAGON #12 @1"));
  }
}

// What the caller types against what the packet carries: printable and code
// page 437 bytes only, a terminal's escape sequences gone whole.
TEST_F(DialogueTest, OnlyWhatTheCallerCanMeanReachesThePacket) {
  struct Case {
    const char* name;
    std::string user_keys, alias, note_keys, note;
  } cases[] = {
      {"arrow keys", "SYS\x1b[DOP", "SYSOP", "hi\x1b[A\x1bOB there", "hi there"},
      {"screen and colour sequences", "\x1b[2JSYSOP", "SYSOP", "\x1b[0;31mred\x1b[0m!", "red!"},
      {"a window title loses its ESC and BEL", "SYSOP", "SYSOP", "\x1b]0;x\x07ok", "]0;xok"},
      {"control bytes", "S\x01Y\tS\x03" "1OP", "SYS1OP", "\x03" "4red\x1a\x0c", "4red"},
      {"BS and DEL erase", "SYSOX\x7fP", "SYSOP", "ab\b\x7f" "cd", "cd"},
      {"code page 437 kept", "\x80\xe9\xff", "\x80\xe9\xff", "\xb0\xb1\xdb \x9b", "\xb0\xb1\xdb \x9b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(outbound_path().c_str());
    std::string out = run(c.user_keys + "\r12\ry" + c.note_keys + "\rnx");
    // What is dropped from the packet must not be echoed either, or a typed sequence would act on
    // the caller's own screen.
    EXPECT_EQ(out.find('\x1b'), std::string::npos);
    Sent sent = only_packet();
    EXPECT_EQ(sent.text.alias, c.alias);
    EXPECT_EQ(sent.text.message, kMessagePrefix + c.note);
  }
}

TEST_F(DialogueTest, LongAliasGivesWaySoTheSignatureLineFitsEightyBytes) {
  // The longest number and node a signature can hold, with a name far too long for it. The name is
  // what gets cut, so the reply address stays complete.
  board_.write_chain_txt("65535\r\n" + std::string(80, 'L') + "\r\n");
  config_.node_number = 65535;
  board_.write_bbsdata_net("NET\\", {12});
  run("SYSOP\r12\rnnx");
  Sent sent = only_packet();
  // 18 bytes of prefix, 14 of " #65535 @65535": 48 left for the alias.
  EXPECT_EQ(sent.text.from, kFromPrefix + std::string(48, 'L') + " #65535 @65535");
  // 80 bytes with colour codes; the packet carries each of the prefix's three as
  // a 9-byte SGR sequence.
  EXPECT_EQ(sent.text.from.size(), 80u + 3 * 7);
  EXPECT_EQ(sent.header.fromuser, 0xFFFF);

  board_.write_chain_txt("5\r\n" + std::string(56, 'S') + "\r\n");  // 62 - 6: fits exactly
  config_.node_number = 1;
  board_.write_bbsdata_net("NET\\", {12});
  ::unlink(outbound_path().c_str());
  // With " #5 @1" taking only 6 bytes, 18 of prefix and 56 of name come to exactly 80. An
  // off-by-one in the limit would cost the last "S".
  run("SYSOP\r12\rnnx");
  EXPECT_EQ(only_packet().text.from, kFromPrefix + std::string(56, 'S') + " #5 @1");
}

TEST_F(DialogueTest, TwoGiftsInOneVisitAreTwoPacketsWithTheirOwnTimestamps) {
  run("ONE\r12\rnyx");
  // The second gift is stamped earlier than the first, so neither the file names nor the order of
  // the packets can depend on the clock.
  clock_.set({{2000, 12, 31, 23, 59, 59}, 978307199});
  run("TWO\r12\rnyx");
  ASSERT_EQ(testing::outbound_files(board_.host_path("NET")).size(), 2u);
  auto packets = testing::outbound_packets(board_.host_path("NET"));
  ASSERT_TRUE(packets.has_value());
  ASSERT_EQ(packets->size(), 2u);
  auto first = testing::split_gift_text((*packets)[0], 5);
  auto second = testing::split_gift_text((*packets)[1], 5);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->alias, "ONE");
  EXPECT_EQ(first->timestamp, "03/15/01 13:45:07");
  EXPECT_EQ(second->alias, "TWO");
  EXPECT_EQ(second->timestamp, "12/31/00 23:59:59");
  EXPECT_EQ((*packets)[0].header.daten, 984663907u);
  EXPECT_EQ((*packets)[1].header.daten, 978307199u);
}

// The log names a gift as the menus do, which for some kinds is not the
// preview's header name, and the file it waits in: each gift its own.
TEST_F(DialogueTest, TheLogNamesEachGiftAsTheMenuAndItsFile) {
  struct Case {
    const char* filename;
    const char* menu_name;
    const char* file;
  } cases[] = {
      {"WLSMILEE.WLX", "Smilee Face Note", "NET\\PWRENLOW.NET"},
      {"WLCONGRT.WLX", "Congratulations", "NET\\PWRN0001.NET"},
      {"WLGETWEL.WLX", "Get Well Note", "NET\\PWRN0002.NET"},
      {"WLFLOWER.WLX", "Flowers", "NET\\PWRN0003.NET"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.filename);
    board_.write_art(c.filename, "<art>");
    log_ = MemoryEventLog{};
    MemoryTerminal terminal("SYSOP\r12\rnnx");
    network_interface(terminal, setting(), networks(), users_, c.filename);
    const std::string bytes = std::to_string(read_file(board_.host_path(c.file)).size());
    EXPECT_EQ(log_.lines(), std::vector<std::string>{"2001-03-15 13:45:07 user #12 (RED DRAGON) sent " +
                                                     std::string(c.menu_name) + " to \"SYSOP\" @12, " + bytes +
                                                     " bytes in " + c.file});
  }
}

// ---- Files that stop a gift -----------------------------------------------

std::string refusal(const std::string& reason) {
  // Starts with a form feed because these refusals come before any question has been asked. A
  // failure found after the node question is told on the same screen instead, as `asked` below
  // spells it.
  return "\f\n\r\x03" "7" + reason + "\n\r" + kPause;
}

TEST_F(DialogueTest, UnreadableFilesAreToldLoggedAndSendNothing) {
  const std::string when = "2001-03-15 13:45:07 ";
  const std::string known = when + "user #12 (RED DRAGON) could not send Flowers: ";
  const std::string chain = board_.host_path("CHAIN.TXT");
  const std::string art = board_.host_path("WRENLOW\\WLFLOWER.WLX");
  const std::string nodes = board_.host_path("NET\\BBSDATA.NET");
  const std::string asked = kUserPrompt + "SYSOP" + kNodePrompt + "12" + "\n\r\x03" "7";
  struct Case {
    const char* name;
    std::function<void(fixture::BoardFixture&)> spoil;
    std::string keys, expected, log_line;
  } cases[] = {
      {"chain file missing",
       [](fixture::BoardFixture& b) { ::unlink(b.host_path("CHAIN.TXT").c_str()); }, "x",
       refusal("Your caller record (CHAIN.TXT) cannot be read, so no gift can be sent."),
       when + "user ? could not send Flowers: cannot read the caller record CHAIN.TXT (" + chain +
           "): No such file or directory"},
      {"chain file without a number",
       [](fixture::BoardFixture& b) { b.write_chain_txt("RED DRAGON\r\n12\r\n"); }, "x",
       refusal("Your caller record (CHAIN.TXT) holds no user number, so no gift can be sent."),
       when + "user ? could not send Flowers: no user number on the first line of the caller record "
              "CHAIN.TXT (" + chain + ")"},
      {"chain file with a number no user has",
       [](fixture::BoardFixture& b) { b.write_chain_txt("70000\r\nRED DRAGON\r\n"); }, "x",
       refusal("Your caller record (CHAIN.TXT) cannot be read, so no gift can be sent."),
       when + "user ? could not send Flowers: no user number from 1 to 65535 on the first line of the "
              "caller record CHAIN.TXT (" + chain + "): it reads 70000"},
      {"art file missing",
       [](fixture::BoardFixture& b) { ::unlink(b.host_path("WRENLOW\\WLFLOWER.WLX").c_str()); },
       "x", refusal("The art for this gift cannot be opened, so it cannot be sent."),
       known + "cannot open the art .\\WRENLOW\\WLFLOWER.WLX (" + art + "): No such file or directory"},
      {"node list missing",
       [](fixture::BoardFixture& b) { ::unlink(b.host_path("NET\\BBSDATA.NET").c_str()); },
       "SYSOP\r12\rx",
       asked + "The node list (BBSDATA.NET) cannot be read, so no gift can be sent.\n\r" + kPause,
       known + "cannot read the node list NET\\BBSDATA.NET (" + nodes + "): No such file or directory"},
      {"node list empty",
       [](fixture::BoardFixture& b) { b.write_file("NET\\BBSDATA.NET", ""); },
       "SYSOP\r12\rx",
       asked + "The node list (BBSDATA.NET) holds no node, so no gift can be sent.\n\r" + kPause,
       known + "no node in the node list NET\\BBSDATA.NET (" + nodes + "): 0 bytes, no whole 68-byte record"},
      {"node list without a whole record",
       [](fixture::BoardFixture& b) { b.write_file("NET\\BBSDATA.NET", std::string(30, '\x0C')); },
       "SYSOP\r\rx",
       kUserPrompt + "SYSOP" + kNodePrompt + "\n\r\x03" "7" +
           "The node list (BBSDATA.NET) holds no node, so no gift can be sent.\n\r" + kPause,
       known + "no node in the node list NET\\BBSDATA.NET (" + nodes + "): 30 bytes, no whole 68-byte record"},
      {"the board's names missing, for a gift on this board",
       [](fixture::BoardFixture& b) { ::unlink(b.host_path("DATA\\NAMES.LST").c_str()); },
       "RED DRAGON\r\rx",
       kUserPrompt + "RED DRAGON" + kNodePrompt + "\n\r\x03" "7" +
           "This board's user list cannot be read, so no gift can be sent to a user here.\n\r" + kPause,
       known + "cannot read the user list DATA\\NAMES.LST (" + board_.host_path("DATA\\NAMES.LST") +
           "): No such file or directory"},
      {"the board's user records missing, for a user number on this board",
       [](fixture::BoardFixture& b) { ::unlink(b.host_path("DATA\\USER.LST").c_str()); },
       "#5\r1\rx",
       kUserPrompt + "#5" + kNodePrompt + "1" + "\n\r\x03" "7" +
           "This board's user list cannot be read, so no gift can be sent to a user here.\n\r" + kPause,
       known + "cannot read the user list DATA\\USER.LST (" + board_.host_path("DATA\\USER.LST") +
           "): No such file or directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    log_ = MemoryEventLog{};
    board_.write_bbsdata_net("NET\\", {1, 12});
    board_.write_chain_txt("12\r\nRED DRAGON\r\n");
    board_.write_art("WLFLOWER.WLX", "<art>");
    board_.write_user_files(users_.datadir, users_, fixture::standard_users());
    c.spoil(board_);
    EXPECT_EQ(run(c.keys), wire(c.expected));
    EXPECT_FALSE(file_exists(outbound_path()));
    EXPECT_EQ(log_.lines(), std::vector<std::string>{c.log_line});
  }
}

// The chain file the door was given (WWIV 5's %C) may be gone by the time a
// gift is chosen: the caller is told its file's name, and the log where it
// was, once.
TEST_F(DialogueTest, AChainFileGoneSinceTheStartIsToldByTheNameTheDoorWasGiven) {
  const std::string chain = board_.root() + "/e/1/temp/chain.txt";
  GiftMailSetting named = setting();
  named.chain_file = chain;
  MemoryTerminal terminal("x");
  network_interface(terminal, named, networks(), users_, "WLFLOWER.WLX");
  EXPECT_EQ(terminal.output(),
            wire(refusal("Your caller record (chain.txt) cannot be read, so no gift can be sent.")));
  EXPECT_EQ(log_.lines(), std::vector<std::string>{"2001-03-15 13:45:07 user ? could not send Flowers: cannot read "
                                                   "the caller record " + chain + ": No such file or directory"});
  EXPECT_FALSE(file_exists(outbound_path()));
}

// On WWIV 5 the node's sysop log hears of each gift too, in the same words
// as WRENLOW.LOG but without the time and the caller, which it knows.
TEST_F(DialogueTest, TheBoardsOwnLogHearsOfEachGiftSentOrNot) {
  MemoryEventLog board_log;
  GiftMailSetting with_board_log = setting();
  with_board_log.board_log = &board_log;
  MemoryTerminal sending("SYSOP\r12\rnnx");
  network_interface(sending, with_board_log, networks(), users_, "WLFLOWER.WLX");
  const std::string bytes = std::to_string(net_header_rec::kSize + only_packet().header.length);
  ::unlink(board_.host_path("WRENLOW\\WLFLOWER.WLX").c_str());
  MemoryTerminal refused("x");
  network_interface(refused, with_board_log, networks(), users_, "WLFLOWER.WLX");

  const std::string art = board_.host_path("WRENLOW\\WLFLOWER.WLX");
  const std::vector<std::string> events = {
      "sent Flowers to \"SYSOP\" @12, " + bytes + " bytes in NET\\PWRENLOW.NET",
      "could not send Flowers: cannot open the art .\\WRENLOW\\WLFLOWER.WLX (" + art + "): No such file or directory"};
  EXPECT_EQ(board_log.lines(), (std::vector<std::string>{"Wrenlow: " + events[0], "Wrenlow: " + events[1]}));
  const std::string who = "2001-03-15 13:45:07 user #12 (RED DRAGON) ";
  EXPECT_EQ(log_.lines(), (std::vector<std::string>{who + events[0], who + events[1]}));
}

TEST_F(DialogueTest, AGiftThatCannotGoOutIsToldInPlaceOfGiftmailSent) {
  // Empty files are enough to fill the directory, since a name counts as taken when its file
  // exists. The search goes from PWRENLOW.NET up to PWRN9999.NET, the last name and the one the
  // log reports.
  for (int index = 0; index < kOutboundNames; ++index)
    board_.write_file("NET\\" + outbound_name(index, false), "");
  // The shortage shows only when the packet is to be stored, so the caller answers all the
  // questions first and gets the apology where `kSent` would have been.
  std::string out = run("SYSOP\r12\rnyx");
  EXPECT_EQ(out, wire(kUserPrompt + "SYSOP" + kNodePrompt + "12" + kNoteQuestion +
                             kAnonymousQuestion +
                             not_sent("Too many gifts are waiting for the network software to take them.")));
  EXPECT_EQ(log_.lines(), std::vector<std::string>{
                              "2001-03-15 13:45:07 user #12 (RED DRAGON) could not send Flowers: cannot name "
                              "the outbound file NET\\PWRN9999.NET (" + board_.host_path("NET\\PWRN9999.NET") +
                              "): every name from PWRENLOW.NET on is taken"});
}

// A disk that fills up during the append: the log tells the system's reason.
TEST_F(DialogueTest, AFullDiskIsLoggedWithTheSystemsReason) {
  board_.write_art("WLFLOWER.WLX", std::string(200'000, '#'));
  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    ::setrlimit(RLIMIT_FSIZE, &limit);
    FileEventLog file_log(board_.root());
    MemoryTerminal terminal("SYSOP\r12\rnyx");
    GiftMailSetting on_disk{clock_, board_.root(), file_log};
    network_interface(terminal, on_disk, networks(), users_, "WLFLOWER.WLX");
    ::_exit(terminal.output().find("Sorry, your gift could not be sent.") != std::string::npos ? 0 : 1);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
  EXPECT_EQ(testing::outbound_files(board_.host_path("NET")).size(), 0u);
  EXPECT_EQ(testing::strays(board_.host_path("NET"), {"BBSDATA.NET"}), std::vector<std::string>{});
  // The file that could not be written is the gift's own, under its temporary name.
  const std::regex line(
      "2001-03-15 13:45:07 user #12 \\(RED DRAGON\\) could not send Flowers: cannot write the outbound file "
      "NET\\\\wrenlow-[a-z0-9]{6}\\.tmp \\(" + board_.host_path("NET") + "/wrenlow-[a-z0-9]{6}\\.tmp\\): "
      "File too large\n");
  const std::string log = read_file(board_.host_path("WRENLOW.LOG"));
  EXPECT_TRUE(std::regex_match(log, line)) << log;
}

TEST_F(DialogueTest, BytesFromOutsideAreLoggedPrintable) {
  board_.write_chain_txt("12\r\nRED\x7F" "DRAGON\xFF\r\n");
  run("AB1\xE9\"Q\r12\rnyx");
  EXPECT_EQ(log_.lines(), std::vector<std::string>{
                              "2001-03-15 13:45:07 user #12 (RED\\x7FDRAGON\\xFF) sent Flowers anonymously to "
                              "\"AB1\\xE9\\x22Q\" @12, 261 bytes in NET\\PWRENLOW.NET"});
}

TEST_F(DialogueTest, HangingUpAnywhereSendsNothing) {
  const std::string whole = "SYSOP\r12\ryhello\ry";
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    std::string keys = whole.substr(0, cut);
    SCOPED_TRACE(keys);
    MemoryTerminal terminal(keys);
    EXPECT_THROW(network_interface(terminal, setting(), networks(), users_, "WLFLOWER.WLX"), CallerGone);
    EXPECT_FALSE(file_exists(outbound_path()));
  }
}

}  // namespace
}  // namespace wrenlow
