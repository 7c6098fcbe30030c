#include "giftmail/dialogue.h"

#include "caller/caller.h"
#include "giftmail/catalogue.h"
#include "giftmail/chain_file.h"
#include "giftmail/check_node.h"
#include "giftmail/gift_log.h"
#include "giftmail/node_text.h"
#include "giftmail/outbound.h"
#include "platform/signal_hold.h"

namespace wrenlow {

namespace {

constexpr std::size_t kMaxDestinationUser = 40;
constexpr std::size_t kMaxNodeText = 5;
constexpr std::size_t kMaxNote = 60;
constexpr std::size_t kMaxSignatureLine = 80;

constexpr std::string_view kMessagePrefix = "\x03" "7[\x03" "1Message\x03" "7]:  ";
constexpr std::string_view kFromPrefix = "\x03" "7[\x03" "1From   \x03" "7]:  ";
constexpr std::string_view kNoMessage = "\x03" "7<No Message Attached>";
constexpr std::string_view kAnonymous = "\x03" "7<Anonymous>";

/// A reason no gift can go out: said on a line of its own, then the pause.
void refuse(Terminal& terminal, std::string_view reason) {
  terminal.write("\n\r\x03" "7");
  terminal.write(reason);
  terminal.write("\n\r");
  pause(terminal);
}

/// Alias, user number and this node; the alias gives way so the line stays
/// within its 80 bytes and the number and node stay whole.
std::string signature(const ChainCaller& caller, std::uint16_t node_number) {
  std::string number_and_node =
      " #" + std::to_string(caller.user_number) + " @" + std::to_string(node_number);
  std::size_t room = kMaxSignatureLine - kFromPrefix.size() - number_and_node.size();
  return caller.alias.substr(0, room) + number_and_node;
}

/// The catalogue's name for the kind whose art is `filename`.
std::string_view kind_name(std::string_view filename) {
  for (const GiftKind& kind : gift_catalogue)
    if (kind.filename == filename) return kind.description;
  return filename;
}

}  // namespace

void network_interface(Terminal& terminal, const GiftMailSetting& setting,
                       std::string_view filename) {
  const wl_config& config = setting.wrenlow_config;
  const std::string_view kind = kind_name(filename);
  auto log_failure = [&](const ChainCaller* caller, const FileFailure& failure) {
    setting.log.append(gift_failed_line(setting.clock.now().local, caller, kind, failure));
  };

  ChainRead chain = read_chain_txt(setting.board_dir, setting.chain_file);
  if (chain.status == ChainStatus::unreadable) {
    log_failure(nullptr, chain.failure);
    screen_start(terminal);
    refuse(terminal, "Your caller record (CHAIN.TXT) cannot be read, so no gift can be sent.");
    return;
  }
  if (chain.status == ChainStatus::no_number) {
    log_failure(nullptr, chain.failure);
    screen_start(terminal);
    refuse(terminal, "Your caller record (CHAIN.TXT) holds no user number, so no gift can be sent.");
    return;
  }
  const ChainCaller& caller = chain.caller;

  GiftMail mail;
  if (!mail.infile.open(art_path(filename), setting.board_dir)) {
    log_failure(&caller, mail.infile.failure());
    screen_start(terminal);
    refuse(terminal, "The art for this gift cannot be opened, so it cannot be sent.");
    return;
  }
  mail.file_size = mail.infile.size();

  screen_start(terminal);
  terminal.write("\n\rPlease Enter User Name or Number to Send To\n\r: ");
  mail.alias = wl_gets(terminal, kMaxDestinationUser);

  for (;;) {
    terminal.write(
        "\n\rPlease Enter Destination System [Node Number] (Or press ENTER for this system)\n\r@");
    std::string dest_system = wl_gets(terminal, kMaxNodeText);
    mail.node = node_from_text(dest_system, config.node_number);
    NodeLookup found = check_node(config, setting.board_dir, mail.node);
    if (found.result == NodeCheck::listed) break;
    if (found.result != NodeCheck::not_listed) {  // a list that can confirm no node at all
      log_failure(&caller, found.failure);
      refuse(terminal, found.result == NodeCheck::empty
                           ? "The node list (BBSDATA.NET) holds no node, so no gift can be sent."
                           : "The node list (BBSDATA.NET) cannot be read, so no gift can be sent.");
      return;
    }
    screen_start(terminal);
    terminal.write("\n\rThere is no Node @" + std::to_string(mail.node) + " on " + config.net_name +
                   ".  Please Enter a Valid Node Number.\n\r");
  }

  terminal.write("\n\rDo you wish to enter a short note to add to your gift (Y/N)?");
  std::string note(kNoMessage);
  if (is_yes(terminal.getch())) {
    terminal.write("\n\rPlease Enter A Short (60 Characters) Message\n\r:");
    note = wl_gets(terminal, kMaxNote);
  }
  mail.message = std::string(kMessagePrefix) + note;

  terminal.write("\n\rDo you wish to remain anonymous (Y/N)?");
  if (is_yes(terminal.getch())) {
    mail.from_user = 0;
    mail.from = std::string(kFromPrefix) + std::string(kAnonymous);
  } else {
    mail.from_user = caller.user_number;
    mail.from = std::string(kFromPrefix) + signature(caller, config.node_number);
  }

  SendResult sent;
  {
    // A hang-up while the gift goes out ends the door only once the log
    // has heard of it.
    SignalHold hold;
    sent = write_giftmail(mail, setting);
    if (sent.sent)
      setting.log.append(
          gift_sent_line(sent.at.local, &caller, kind, mail.alias, mail.node, sent.packet_bytes));
    else
      log_failure(&caller, sent.failure);
  }

  nl(terminal, 1);
  nl(terminal, 2);
  center(terminal, sent.sent ? "Giftmail Sent" : "Sorry, your gift could not be sent.", 7);
  pause(terminal);
}

}  // namespace wrenlow
