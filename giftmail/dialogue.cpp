#include "giftmail/dialogue.h"

#include <functional>
#include <optional>

#include "caller/caller.h"
#include "giftmail/catalogue.h"
#include "giftmail/chain_file.h"
#include "giftmail/gift_log.h"
#include "platform/signal_hold.h"

namespace wrenlow {

namespace {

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

/// The catalogue's name for the kind whose art is `filename`.
std::string_view kind_name(std::string_view filename) {
  for (const GiftKind& kind : gift_catalogue)
    if (kind.filename == filename) return kind.description;
  return filename;
}

constexpr std::string_view kNoDestination = "No user name or number was given, so no gift was sent.";

/// A gift's user and system, as the caller chose them.
struct Chosen {
  GiftName name;
  GiftReach reach;
};

/// The user's name, asked again until `network` can carry it, and the
/// system, asked again until the network has it. Nullopt when no gift is to
/// be sent (the caller said so, or the node list cannot confirm anything).
std::optional<Chosen> ask_destination(Terminal& terminal, const GiftNetwork& network, const std::string& board_dir,
                                      const std::function<void(const FileFailure&)>& log_failure) {
  Chosen chosen;
  for (;;) {
    terminal.write(network.name_prompt());
    chosen.name = network.read_name(wl_gets(terminal, network.name_limit()));
    if (chosen.name.kind == GiftName::Kind::nothing) {
      refuse(terminal, kNoDestination);
      return std::nullopt;
    }
    if (chosen.name.kind == GiftName::Kind::name) break;
    terminal.write("\n\r\x03" "7" + network.name_refusal() + "\n\r");
  }

  for (;;) {
    terminal.write(network.destination_prompt());
    chosen.reach = network.reach(wl_gets(terminal, network.destination_limit()), board_dir);
    switch (chosen.reach.kind) {
      case GiftReach::Kind::reached:
        return chosen;
      case GiftReach::Kind::back_to_menu:
        return std::nullopt;
      case GiftReach::Kind::cannot_confirm:
        log_failure(chosen.reach.failure);
        refuse(terminal, chosen.reach.refusal);
        return std::nullopt;
      case GiftReach::Kind::not_here:
        screen_start(terminal);
        terminal.write("\n\r" + chosen.reach.refusal + "\n\r");
        break;
    }
  }
}

}  // namespace

void network_interface(Terminal& terminal, const GiftMailSetting& setting, const GiftNetworks& networks,
                       std::string_view filename) {
  const std::string_view kind = kind_name(filename);
  auto log_event = [&](const LocalTime& when, const ChainCaller* caller, const std::string& event) {
    setting.log.append(gift_log_line(when, caller, event));
    if (setting.board_log) setting.board_log->append(board_log_line(event));
  };
  auto log_failure = [&](const ChainCaller* caller, const FileFailure& failure) {
    log_event(setting.clock.now().local, caller, gift_failed_event(kind, failure));
  };

  ChainRead chain = read_chain_txt(setting.board_dir, setting.chain_file);
  // A number that is no user's cannot sign a gift: as bad as no record at all.
  if (chain.status == ChainStatus::unreadable || chain.status == ChainStatus::bad_number) {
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
  const GiftNetwork& network = *networks.front();
  std::optional<Chosen> chosen = ask_destination(terminal, network, setting.board_dir,
                                                 [&](const FileFailure& failure) { log_failure(&caller, failure); });
  if (!chosen) return;
  network.address(mail, chosen->name, chosen->reach);

  terminal.write("\n\rDo you wish to enter a short note to add to your gift (Y/N)?");
  std::string note(kNoMessage);
  if (is_yes(terminal.getch())) {
    terminal.write("\n\rPlease Enter A Short (60 Characters) Message\n\r:");
    note = wl_gets(terminal, kMaxNote);
  }
  mail.message = std::string(kMessagePrefix) + note;

  terminal.write("\n\rDo you wish to remain anonymous (Y/N)?");
  const bool anonymous = is_yes(terminal.getch());
  mail.from_user = anonymous ? 0 : caller.user_number;
  mail.from = std::string(kFromPrefix) + (anonymous ? std::string(kAnonymous) : signature(caller, network.signature_node()));
  mail.sender_line = network.sender_line(caller, anonymous);

  SendResult sent;
  {
    // A hang-up while the gift goes out ends the door only once the log
    // has heard of it.
    SignalHold hold;
    sent = network.send(mail, setting);
    if (sent.sent)
      log_event(sent.at.local, &caller, network.sent_event(kind, chosen->name, chosen->reach, sent.packet_bytes));
    else
      log_failure(&caller, sent.failure);
  }

  nl(terminal, 1);
  nl(terminal, 2);
  center(terminal, sent.sent ? "Giftmail Sent" : "Sorry, your gift could not be sent.", 7);
  pause(terminal);
}

}  // namespace wrenlow
