#include "giftmail/dialogue.h"

#include <functional>
#include <optional>

#include "caller/caller.h"
#include "giftmail/catalogue.h"
#include "giftmail/chain_file.h"
#include "giftmail/check_node.h"
#include "giftmail/destination.h"
#include "giftmail/ftn_destination.h"
#include "giftmail/gift_log.h"
#include "giftmail/node_text.h"
#include "giftmail/outbound.h"
#include "platform/signal_hold.h"

namespace wrenlow {

namespace {

constexpr std::size_t kMaxDestinationUser = 40;
constexpr std::size_t kMaxNodeText = 5;
constexpr std::size_t kMaxAddressText = 40;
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

/// Alias, user number and this node (its node number, or its FTN address);
/// the alias gives way so the line stays within its 80 bytes and the number
/// and node stay whole.
std::string signature(const ChainCaller& caller, std::string_view this_node) {
  std::string number_and_node = " #" + std::to_string(caller.user_number) + " @" + std::string(this_node);
  std::size_t room = kMaxSignatureLine - kFromPrefix.size() - number_and_node.size();
  return caller.alias.substr(0, room) + number_and_node;
}

/// The menus' name for the kind whose art is `filename`.
std::string_view kind_name(std::string_view filename) {
  for (const GiftKind& kind : gift_catalogue)
    if (kind.filename == filename) return kind.menu_name;
  return filename;
}

/// The node asked for is not on the network; the node question follows again.
void tell_no_node(Terminal& terminal, std::string_view node, std::string_view net_name) {
  screen_start(terminal);
  terminal.write("\n\rThere is no Node @" + std::string(node) + " on " + std::string(net_name) +
                 ".  Please Enter a Valid Node Number.\n\r");
}

constexpr std::string_view kUserPrompt = "\n\rPlease Enter User Name or Number to Send To\n\r: ";
constexpr std::string_view kNoDestination = "No user name or number was given, so no gift was sent.";

// ---- On an FTN network ---------------------------------------------------------

/// Where an FTN gift goes, and how the log names it.
struct FtnWhere {
  std::string name;
  std::string address;  // as the log shows it
};

/// The user's name, asked again until it is one a netmail can be addressed
/// to, and the address, asked again until the network has it. Fills `mail`'s
/// node and destination field; nullopt when no gift is to be sent.
std::optional<FtnWhere> ask_ftn_destination(Terminal& terminal, const GiftMailSetting& setting,
                                            const FtnNetwork& network, GiftMail& mail,
                                            const std::function<void(const FileFailure&)>& log_failure) {
  const wl_config& config = setting.wrenlow_config;
  FtnWhere where;
  for (;;) {
    terminal.write(kUserPrompt);
    FtnName name = ftn_name_from_text(wl_gets(terminal, kMaxDestinationUser));
    if (name.kind == FtnName::Kind::nothing) {
      refuse(terminal, kNoDestination);
      return std::nullopt;
    }
    if (name.kind == FtnName::Kind::name) {
      where.name = std::move(name.name);
      break;
    }
    terminal.write("\n\r\x03" "7On " + config.net_name +
                   " a gift goes to a user's name: no number, and no #, @ or (.\n\r");
  }

  for (;;) {
    terminal.write("\n\rPlease Enter Destination Address [zone:net/node] (Or press ENTER for this system)\n\r: ");
    const std::string typed = wl_gets(terminal, kMaxAddressText);
    FtnAnswer answer = ftn_address_answer(typed, network, config.net_directory, setting.board_dir);
    switch (answer.kind) {
      case FtnAnswer::Kind::back_to_menu:
        return std::nullopt;
      case FtnAnswer::Kind::this_board:
        // Delivered on this board by the network software, to the name alone.
        mail.node = config.node_number;
        mail.alias = where.name;
        where.address = format_ftn_address(network.own_address);
        return where;
      case FtnAnswer::Kind::address:
        mail.node = kFtnExportNode;
        mail.alias = ftn_destination_field(where.name, answer.address);
        where.address = format_ftn_address(answer.address);
        return where;
      case FtnAnswer::Kind::unreadable:
        log_failure(answer.failure);
        refuse(terminal, "The nodelist of " + config.net_name + " cannot be read, so no gift can be sent.");
        return std::nullopt;
      case FtnAnswer::Kind::no_such_node:
        screen_start(terminal);
        terminal.write("\n\rThere is no node " + typed + " on " + config.net_name +
                       ".  Please Enter a Valid Address.\n\r");
        break;
    }
  }
}

}  // namespace

void network_interface(Terminal& terminal, const GiftMailSetting& setting,
                       std::string_view filename) {
  const wl_config& config = setting.wrenlow_config;
  const std::string_view kind = kind_name(filename);
  auto log_event = [&](const LocalTime& when, const ChainCaller* caller, const std::string& event) {
    setting.log.append(gift_log_line(when, caller, event));
    if (setting.board_log) setting.board_log->append(board_log_line(event));
  };
  auto log_failure = [&](const ChainCaller* caller, const FileFailure& failure) {
    log_event(setting.clock.now().local, caller, gift_failed_event(kind, failure));
  };

  ChainRead chain = read_chain_txt(setting.board_dir, setting.chain_file);
  if (chain.status != ChainStatus::ok) {
    log_failure(nullptr, chain.failure);
    screen_start(terminal);
    refuse(terminal, caller_record_refusal(chain));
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
  std::optional<FtnWhere> ftn_where;
  if (setting.ftn) {
    ftn_where = ask_ftn_destination(terminal, setting, *setting.ftn, mail,
                                    [&](const FileFailure& failure) { log_failure(&caller, failure); });
    if (!ftn_where) return;
  } else {
    terminal.write(kUserPrompt);
    Destination destination = destination_from_text(wl_gets(terminal, kMaxDestinationUser));
    if (!destination.given()) {  // Enter alone: the caller's way out of a gift begun by mistake
      refuse(terminal, kNoDestination);
      return;
    }
    mail.alias = std::move(destination.alias);
    mail.to_user_number = destination.user_number;

    for (;;) {
      terminal.write(
          "\n\rPlease Enter Destination System [Node Number] (Or press ENTER for this system)\n\r@");
      const std::string dest_system = wl_gets(terminal, kMaxNodeText);
      const NodeAnswer answer = node_from_text(dest_system, config.node_number);
      if (answer.kind == NodeAnswer::Kind::back_to_menu) return;
      if (answer.kind == NodeAnswer::Kind::not_a_node) {
        tell_no_node(terminal, dest_system, config.net_name);
        continue;
      }
      mail.node = answer.node;
      NodeLookup found = check_node(config, setting.board_dir, mail.node);
      if (found.result == NodeCheck::listed) break;
      if (found.result != NodeCheck::not_listed) {  // a list that can confirm no node at all
        log_failure(&caller, found.failure);
        refuse(terminal, found.result == NodeCheck::empty
                             ? "The node list (BBSDATA.NET) holds no node, so no gift can be sent."
                             : "The node list (BBSDATA.NET) cannot be read, so no gift can be sent.");
        return;
      }
      tell_no_node(terminal, std::to_string(mail.node), config.net_name);
    }
  }

  terminal.write("\n\rDo you wish to enter a short note to add to your gift (Y/N)?");
  std::string note(kNoMessage);
  if (is_yes(get_key(terminal))) {
    terminal.write("\n\rPlease Enter A Short (60 Characters) Message\n\r:");
    note = wl_gets(terminal, kMaxNote);
  }
  mail.message = std::string(kMessagePrefix) + note;

  terminal.write("\n\rDo you wish to remain anonymous (Y/N)?");
  if (is_yes(get_key(terminal))) {
    mail.from_user = 0;
    mail.from = std::string(kFromPrefix) + std::string(kAnonymous);
    if (setting.ftn) mail.sender_line = "Anonymous";
  } else {
    mail.from_user = caller.user_number;
    const std::string this_node =
        setting.ftn ? ftn_signature_node(*setting.ftn) : std::to_string(config.node_number);
    mail.from = std::string(kFromPrefix) + signature(caller, this_node);
    if (setting.ftn) mail.sender_line = ftn_sender(caller.alias);
  }

  SendResult sent;
  {
    // A hang-up while the gift goes out ends the door only once the log
    // has heard of it.
    SignalHold hold;
    sent = write_giftmail(mail, setting);
    if (sent.sent && ftn_where)
      log_event(sent.at.local, &caller,
                ftn_gift_sent_event(kind, ftn_where->name, ftn_where->address, sent.packet_bytes,
                                    sent.board_name));
    else if (sent.sent)
      log_event(sent.at.local, &caller,
                gift_sent_event(kind, mail.alias, mail.to_user_number, mail.node, sent.packet_bytes,
                                sent.board_name));
    else
      log_failure(&caller, sent.failure);
  }

  nl(terminal, 1);
  nl(terminal, 2);
  center(terminal, sent.sent ? "Giftmail Sent" : "Sorry, your gift could not be sent.", 7);
  pause(terminal);
}

}  // namespace wrenlow
