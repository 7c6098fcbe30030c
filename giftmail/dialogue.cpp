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

// The literals are split after \x03 because a hex escape takes in every hex digit that follows:
// written together, \x037 would be one character.
constexpr std::string_view kMessagePrefix = "\x03" "7[\x03" "1Message\x03" "7]:  ";
constexpr std::string_view kFromPrefix = "\x03" "7[\x03" "1From   \x03" "7]:  ";
constexpr std::string_view kNoMessage = "\x03" "7<No Message Attached>";
constexpr std::string_view kAnonymous = "\x03" "7<Anonymous>";

/// Alias, user number and this node (its node number, or its FTN address);
/// the alias gives way so the line stays within its 80 bytes and the number
/// and node stay whole.
std::string signature(const ChainCaller& caller, std::string_view this_node) {
  std::string number_and_node = " #" + std::to_string(caller.user_number) + " @" + std::string(this_node);
  // The prefix takes 18 bytes, which leaves 62. For user 12 on 21:2/100 the tail " #12 @21:2/100"
  // takes 14, so the alias may keep 48.
  std::size_t room = kMaxSignatureLine - kFromPrefix.size() - number_and_node.size();
  return caller.alias.substr(0, room) + number_and_node;
}

/// The menus' name for the kind whose art is `filename`.
std::string_view kind_name(std::string_view filename) {
  for (const GiftKind& kind : gift_catalogue)
    if (kind.filename == filename) return kind.menu_name;
  // A name outside the catalogue stands for itself, so the log still tells which art was meant.
  return filename;
}

/// The caller's note, when the caller wants one; else the words for none.
std::string ask_note(Terminal& terminal) {
  terminal.write("\n\rDo you wish to enter a short note to add to your gift (Y/N)?");
  if (!is_yes(get_key(terminal))) return std::string(kNoMessage);
  terminal.write("\n\rPlease Enter A Short (60 Characters) Message\n\r:");
  return wl_gets(terminal, kMaxNote);
}

/// Who `mail` is from, as `network` names the caller, or nobody.
void sign(GiftMail& mail, const GiftNetwork& network, const ChainCaller& caller, bool anonymous) {
  mail.from_user = anonymous ? 0 : caller.user_number;
  mail.from = std::string(kFromPrefix) + (anonymous ? std::string(kAnonymous) : signature(caller, network.signature_node()));
  mail.sender_line = network.sender_line(caller, anonymous);
}

/// What the sysop's logs hear of one gift of `kind`: WRENLOW.LOG, and the
/// board's own where it has one.
struct GiftLog {
  const GiftMailSetting& setting;
  std::string_view kind;

  void event(const LocalTime& when, const ChainCaller* caller, const std::string& event) const {
    setting.log.append(gift_log_line(when, caller, event));
    if (setting.board_log) setting.board_log->append(board_log_line(event));
  }
  void failure(const ChainCaller* caller, const FileFailure& failure) const {
    event(setting.clock.now().local, caller, gift_failed_event(kind, failure));
  }
};

/// `mail` sent on the chosen network, and logged, naming the network when
/// `naming_network` and saying when the gift is `anonymous`.
SendResult send_and_log(GiftMail& mail, const ChosenDestination& chosen, bool naming_network, bool anonymous,
                        const ChainCaller& caller, const GiftLog& log) {
  // A hang-up while the gift goes out ends the door only once the log has
  // heard of it.
  SignalHold hold;
  const GiftNetwork& network = *chosen.network;
  SendResult sent = network.send(mail, log.setting.clock, log.setting.board_dir);
  if (sent.sent)
    log.event(sent.at.local, &caller,
              network.sent_event(log.kind, chosen.name, chosen.reach, naming_network, sent.packet_bytes,
                                 sent.board_name, anonymous));
  else
    log.failure(&caller, sent.failure);
  return sent;
}

}  // namespace

void network_interface(Terminal& terminal, const GiftMailSetting& setting, const GiftNetworks& networks,
                       const BoardUserFiles& users, std::string_view filename) {
  const GiftLog log{setting, kind_name(filename)};
  ChainRead chain = read_chain_txt(setting.board_dir, setting.chain_file);
  if (chain.status != ChainStatus::ok) {
    log.failure(nullptr, chain.failure);
    screen_start(terminal);
    refuse(terminal, caller_record_refusal(chain));
    return;
  }
  const ChainCaller& caller = chain.caller;

  GiftMail mail;
  if (!mail.infile.open(art_path(filename), setting.board_dir)) {
    log.failure(&caller, mail.infile.failure());
    screen_start(terminal);
    refuse(terminal, "The art for this gift cannot be opened, so it cannot be sent.");
    return;
  }
  mail.file_size = mail.infile.size();

  screen_start(terminal);
  std::optional<ChosenDestination> chosen = ask_destination(
      terminal, networks, users, setting.board_dir, [&](const FileFailure& failure) { log.failure(&caller, failure); });
  if (!chosen) return;
  const GiftNetwork& network = *chosen->network;
  network.address(mail, chosen->name, chosen->reach);

  mail.message = std::string(kMessagePrefix) + ask_note(terminal);
  terminal.write("\n\rDo you wish to remain anonymous (Y/N)?");
  const bool anonymous = is_yes(get_key(terminal));
  sign(mail, network, caller, anonymous);

  // Where a board has several networks, the log says which one.
  const SendResult sent = send_and_log(mail, *chosen, networks.size() > 1, anonymous, caller, log);
  nl(terminal, 1);
  nl(terminal, 2);
  center(terminal, sent.sent ? "Giftmail Sent" : "Sorry, your gift could not be sent.", 7);
  if (sent.refusal.empty())
    pause(terminal);
  else
    refuse(terminal, sent.refusal);
}

}  // namespace wrenlow
