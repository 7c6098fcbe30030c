#include "giftmail/dialogue.h"

#include "caller/caller.h"
#include "giftmail/catalogue.h"
#include "giftmail/chain_file.h"
#include "giftmail/destination_question.h"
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

}  // namespace

void network_interface(Terminal& terminal, const GiftMailSetting& setting, const GiftNetworks& networks,
                       const BoardUserFiles& users, std::string_view filename) {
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
  std::optional<ChosenDestination> chosen = ask_destination(
      terminal, networks, users, setting.board_dir, [&](const FileFailure& failure) { log_failure(&caller, failure); });
  if (!chosen) return;
  const GiftNetwork& network = *chosen->network;
  network.address(mail, chosen->name, chosen->reach);

  terminal.write("\n\rDo you wish to enter a short note to add to your gift (Y/N)?");
  std::string note(kNoMessage);
  if (is_yes(get_key(terminal))) {
    terminal.write("\n\rPlease Enter A Short (60 Characters) Message\n\r:");
    note = wl_gets(terminal, kMaxNote);
  }
  mail.message = std::string(kMessagePrefix) + note;

  terminal.write("\n\rDo you wish to remain anonymous (Y/N)?");
  const bool anonymous = is_yes(get_key(terminal));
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
      // Where a board has several networks, the log says which one.
      log_event(sent.at.local, &caller,
                network.sent_event(kind, chosen->name, chosen->reach, networks.size() > 1, sent.packet_bytes,
                                   sent.board_name));
    else
      log_failure(&caller, sent.failure);
  }

  nl(terminal, 1);
  nl(terminal, 2);
  center(terminal, sent.sent ? "Giftmail Sent" : "Sorry, your gift could not be sent.", 7);
  if (sent.refusal.empty())
    pause(terminal);
  else
    refuse(terminal, sent.refusal);
}

}  // namespace wrenlow
