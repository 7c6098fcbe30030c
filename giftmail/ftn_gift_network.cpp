/*
 * Turns a caller's two typed answers into netmail for one FTN network. read_name and reach each
 * parse an answer into a GiftName or a GiftReach, which carries the refusal text when the gift
 * cannot go. address then copies that pair into the mail, send writes it, and sent_event words the
 * same pair for the log. The network settings and the export text rule are fixed at construction,
 * and the methods only read them.
 */
#include "giftmail/ftn_gift_network.h"

#include "giftmail/ftn_destination.h"
#include "giftmail/gift_log.h"
#include "giftmail/net_header.h"

namespace wrenlow {

namespace {

constexpr std::size_t kMaxAddressText = 40;

}  // namespace

// export_text_ reads the member network_, since the parameter network has been moved from by then.
// This relies on network_ being declared before export_text_ in the class, because members are
// initialised in declaration order.
FtnGiftNetwork::FtnGiftNetwork(wl_config packet_config, FtnNetwork network)
    : GiftNetwork(std::move(packet_config)), network_(std::move(network)), export_text_(network_.pipe_codes) {}

// No number: a user number cannot reach a user on another FTN board.
std::string_view FtnGiftNetwork::name_prompt() const { return "\n\rPlease Enter User Name to Send To\n\r: "; }

// The caller sees where the To field ends, rather than a name cut unseen.
std::size_t FtnGiftNetwork::name_limit() const { return kFtnNameWidth; }

// Maps the parser's result to the dialogue's GiftName. The user number is 0 in every branch, as a
// gift here is addressed by name alone.
GiftName FtnGiftNetwork::read_name(std::string_view typed) const {
  FtnName name = ftn_name_from_text(typed);
  switch (name.kind) {
    case FtnName::Kind::name:
      return {GiftName::Kind::name, std::move(name.name), 0};
    case FtnName::Kind::refused:
      return {GiftName::Kind::refused, "", 0,
              "On " + this->name() + " a gift goes to a user's name: no number, and no #, @ or (."};
    case FtnName::Kind::too_long:
      return {GiftName::Kind::refused, "", 0,
              "On " + this->name() + " a user's name has at most " + std::to_string(kFtnNameWidth) + " characters."};
    case FtnName::Kind::nothing:
      break;
  }
  // A default GiftName has Kind::nothing, which the dialogue takes as the caller backing out.
  return {};
}

std::string_view FtnGiftNetwork::destination_prompt() const {
  return "\n\rPlease Enter Destination Address [zone:net/node] (Or press ENTER for this system)\n\r: ";
}

std::size_t FtnGiftNetwork::destination_limit() const { return kMaxAddressText; }

std::string_view FtnGiftNetwork::destination_form() const { return "Address [zone:net/node]"; }

std::string_view FtnGiftNetwork::help_form() const { return "an FTN address"; }

// The literal is split after \x03 because a hex escape takes every hex digit that follows: "\x031"
// would be the single character '1', and the colour code would be lost.
std::string_view FtnGiftNetwork::help_typing() const { return "\x03" "1   An FTN address is typed zone:net/node, with .point and @domain if needed.\n\r"; }

// The first digit after each 0x03 belongs to the colour code, so "11>" shows as "1>" in colour 1.
std::string_view FtnGiftNetwork::help_name_lines() const {
  return "\x03" "11> You will be asked for the name of the user you wish to send the gift\n\r"
         "\x03" "1   to.  Simply type the name and press ENTER.\n\r";
}

std::string_view FtnGiftNetwork::help_destination_lines() const {
  return "\x03" "12> You will be asked for the FTN address of the system the user is located\n\r"
         "\x03" "1   on, as zone:net/node (such as 21:2/100).  Press ENTER for this system.\n\r";
}

GiftReach FtnGiftNetwork::reach(std::string_view typed, const std::string& board_dir) const {
  const wl_config& config = packet_config();
  // Starts as not_here, so a branch that sets no kind, as for an unknown node, makes the dialogue
  // ask again.
  GiftReach reach;
  FtnAnswer answer = ftn_address_answer(typed, network_, config.net_directory, board_dir);
  switch (answer.kind) {
    case FtnAnswer::Kind::back_to_menu:
      reach.kind = GiftReach::Kind::back_to_menu;
      break;
    case FtnAnswer::Kind::this_board:
      // Delivered on this board by the network software, to the name alone.
      reach.kind = GiftReach::Kind::reached;
      reach.this_board = true;
      // The board's own WWIV node, not the exporter's: the packet stays here. The address below is
      // still filled in, for the log.
      reach.node = config.node_number;
      reach.address = format_ftn_address(network_.own_address);
      break;
    // With an own address in zone 21, an unlisted 1:2/3 is marked likely_elsewhere, while an
    // unlisted 21:5/6 or any listed address is not.
    case FtnAnswer::Kind::address:
      reach.kind = GiftReach::Kind::reached;
      reach.node = kFtnExportNode;
      // Formatted from the parsed address rather than from the typed text, so the mail and the log
      // carry one form of it.
      reach.address = format_ftn_address(answer.address);
      reach.system_name = std::move(answer.system_name);
      // Without a nodelist, WWIV takes an address for a network in its zone.
      reach.likely_elsewhere = answer.unlisted && answer.address.zone != network_.own_address.zone;
      break;
    // Kept apart from no_such_node: an unreadable nodelist ends the gift and passes its failure on
    // for the log, where a wrong address only repeats the question.
    case FtnAnswer::Kind::unreadable:
      reach.kind = GiftReach::Kind::cannot_confirm;
      reach.refusal = "The nodelist of " + name() + " cannot be read, so no gift can be sent.";
      reach.failure = std::move(answer.failure);
      break;
    case FtnAnswer::Kind::no_such_node:
      reach.refusal = "There is no node " + std::string(typed) + " on " + name() + ".  Please Enter a Valid Address.";
      break;
  }
  return reach;
}

// Expects a reach of kind reached. For this board the alias is the bare name, for any other system
// it also carries the address. The user number is cleared so that nothing but the name picks the
// recipient.
void FtnGiftNetwork::address(GiftMail& mail, const GiftName& name, const GiftReach& reach) const {
  mail.alias = reach.this_board ? name.name : ftn_destination_field(name.name, reach.address);
  mail.to_user_number = 0;
  mail.node = reach.node;
}

std::string FtnGiftNetwork::signature_node() const { return ftn_signature_node(network_); }

// The From field, where replies go.
std::string FtnGiftNetwork::sender_line(const ChainCaller& caller, bool anonymous) const {
  if (anonymous) return "Anonymous";
  // An empty From field would make the exporter take the date line for it.
  std::string sender = ftn_sender(caller.alias);
  // User 12 with an alias that ftn_sender leaves empty is sent as "User 12".
  return sender.empty() ? "User " + std::to_string(caller.user_number) : sender;
}

std::string FtnGiftNetwork::sent_event(std::string_view kind, const GiftName& name, const GiftReach& reach,
                                       bool naming_network, std::uint64_t packet_bytes,
                                       std::string_view file) const {
  // this->name() is needed because the parameter name hides the method.
  return ftn_gift_sent_event(kind, name.name, reach.address, naming_network ? this->name() : "", packet_bytes,
                             file);
}

SendResult FtnGiftNetwork::send(GiftMail& mail, const GiftMailSetting& setting) const {
  // Works on a setting of its own, as the caller's is const. text_rule points into this object,
  // which must therefore outlive the write.
  GiftMailSetting on_ftn = on_this_network(setting);
  on_ftn.text_rule = &export_text_;
  return write_giftmail(mail, on_ftn);
}

}  // namespace wrenlow
