/*
 * Carries a gift's name and address from the caller's answers into the mail fields of an FTN
 * network. read_name and reach turn the typed text into a GiftName and a GiftReach, with a refusal
 * text where the caller needs one. address and addressee then build on those two results, so they
 * expect a name that was accepted and a place that was reached. The network's settings, held in
 * network_, serve the address check, the signature and the rewriting of the text.
 */
#include "giftmail/ftn/ftn_gift_network.h"

#include "caller/printable_bytes.h"
#include "giftmail/ftn/ftn_destination.h"
#include "giftmail/net_header.h"

namespace wrenlow {

namespace {

constexpr std::size_t kMaxAddressText = 40;

// No number at the name question: a user number cannot reach a user on
// another FTN board. The caller sees where the To field ends, rather than a
// name cut unseen.
constexpr NetworkWords kWords{
    .name_prompt = "\n\rPlease Enter User Name to Send To\n\r: ",
    .name_limit = kFtnNameWidth,
    .destination_prompt =
        "\n\rPlease Enter Destination Address [zone:net/node] (Or press ENTER for this system)\n\r: ",
    .destination_limit = kMaxAddressText,
    .destination_form = "Address [zone:net/node]",
    .help_form = "an FTN address",
    .help_typing = "\x03" "1   An FTN address is typed zone:net/node, with .point and @domain if needed.\n\r",
    .help_name_lines =
        "\x03" "11> You will be asked for the name of the user you wish to send the gift\n\r"
        "\x03" "1   to.  Simply type the name and press ENTER.\n\r",
    .help_destination_lines =
        "\x03" "12> You will be asked for the FTN address of the system the user is located\n\r"
        "\x03" "1   on, as zone:net/node (such as 21:2/100).  Press ENTER for this system.\n\r",
};

}  // namespace

std::string ftn_addressee(std::string_view to_user, std::string_view address) {
  return quoted(to_user) + " at " + printable_bytes(address, Backslashes::kept);
}

// The packet's text goes the exporter's way.
FtnGiftNetwork::FtnGiftNetwork(const std::string& name, const std::string& directory, std::uint16_t node,
                               FtnNetwork network)
    : GiftNetwork(kWords, Outbound{name, directory, node, {}, &export_text_}),
      network_(std::move(network)),
      export_text_(network_.pipe_codes) {}

GiftName FtnGiftNetwork::read_name(std::string_view typed) const {
  // This local hides the method name(), which is why the messages below call this->name().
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
    // An empty answer leaves the switch and returns a default GiftName, without a refusal text.
    case FtnName::Kind::nothing:
      break;
  }
  return {};
}

GiftReach FtnGiftNetwork::reach(std::string_view typed, const std::string& board_dir) const {
  const Outbound& config = outbound();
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
      // The node is the board's own, so the packet does not go to the exporter. The address is
      // filled in all the same, because addressee prints it for local gifts too.
      reach.node = config.node_number;
      reach.address = format_ftn_address(network_.own_address);
      break;
    // Both a listed address and one taken for want of a nodelist arrive here. With the board in
    // zone 21 and no nodelist, 1:2/3 is marked likely_elsewhere and 21:2/3 is not.
    case FtnAnswer::Kind::address:
      reach.kind = GiftReach::Kind::reached;
      // Every address beyond this board shares this one node number. The real destination travels
      // in the text field that address() writes.
      reach.node = kFtnExportNode;
      reach.address = format_ftn_address(answer.address);
      reach.system_name = std::move(answer.system_name);
      // Without a nodelist, WWIV takes an address for a network in its zone.
      reach.likely_elsewhere = answer.unlisted && answer.address.zone != network_.own_address.zone;
      break;
    case FtnAnswer::Kind::unreadable:
      reach.kind = GiftReach::Kind::cannot_confirm;
      reach.refusal = "The nodelist of " + name() + " cannot be read, so no gift can be sent.";
      reach.failure = std::move(answer.failure);
      break;
    // The kind keeps its default here, and the refusal repeats the answer as typed, with any
    // spaces around it.
    case FtnAnswer::Kind::no_such_node:
      reach.refusal = "There is no node " + std::string(typed) + " on " + name() + ".  Please Enter a Valid Address.";
      break;
  }
  return reach;
}

void FtnGiftNetwork::address(GiftMail& mail, const GiftName& name, const GiftReach& reach) const {
  // The alias field holds the destination: "Joe" on this board, "Joe (21:2/100)" elsewhere. A name
  // with its own "(" would spoil that form, and read_name has refused it.
  mail.alias = reach.this_board ? name.name : ftn_destination_field(name.name, reach.address);
  // The user is found by name, since read_name accepts no number.
  mail.to_user_number = 0;
  mail.node = reach.node;
}

std::string FtnGiftNetwork::signature_node() const { return ftn_signature_node(network_); }

// The From field, where replies go.
std::string FtnGiftNetwork::sender_line(const ChainCaller& caller, bool anonymous) const {
  if (anonymous) return "Anonymous";
  // An empty From field would make the exporter take the date line for it.
  std::string sender = ftn_sender(caller.alias);
  // An alias made up of nothing but "#", "@", "(" and spaces ends up empty, and user 12 then signs
  // as "User 12".
  return sender.empty() ? "User " + std::to_string(caller.user_number) : sender;
}

std::string FtnGiftNetwork::addressee(const GiftName& name, const GiftReach& reach) const {
  return ftn_addressee(name.name, reach.address);
}

}  // namespace wrenlow
