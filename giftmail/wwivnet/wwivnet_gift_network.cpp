/*
 * Turns what a caller types into a gift's recipient and node on a WWIVnet network. The prompts,
 * limits and help go to the base class as one constant table, beside the network's name, directory
 * and node, which reach reads back through outbound(). read_name sorts the recipient into a name
 * or a number, and reach looks the typed node up in the node list. address and addressee then take
 * reach.node as it stands; reach sets it for a listed node alone, so they belong after a result of
 * Kind::reached.
 */
#include "giftmail/wwivnet/wwivnet_gift_network.h"

#include "caller/printable_bytes.h"
#include "giftmail/wwivnet/check_node.h"
#include "giftmail/wwivnet/destination.h"
#include "giftmail/wwivnet/node_text.h"

namespace wrenlow {

namespace {

constexpr std::size_t kMaxDestinationUser = 40;
// Room for the five digits of the largest node, 65535.
constexpr std::size_t kMaxNodeText = 5;

// Each \x03 stands in a literal of its own because a hex escape takes in all hex digits after it:
// joined to "11>", it would be read as \x0311.
constexpr NetworkWords kWords{
    .name_prompt = "\n\rPlease Enter User Name or Number to Send To\n\r: ",
    .name_limit = kMaxDestinationUser,
    .destination_prompt = "\n\rPlease Enter Destination System [Node Number] (Or press ENTER for this system)\n\r@",
    .destination_limit = kMaxNodeText,
    .destination_form = "Node Number",
    .help_form = "a node number",
    .help_typing = {},
    .help_name_lines =
        "\x03" "11> You will be asked for the user's name or number you wish to send the gift\n\r"
        "\x03" "1   to.  Simply type the name or number and press ENTER.\n\r",
    .help_destination_lines =
        "\x03" "12> You will be asked for the system number the user is located on.  This is\n\r"
        "\x03" "1   the network node number of the system you wish to send the gift to.\n\r",
};

}  // namespace

std::string program_line(std::string_view program, std::string_view net_name, std::uint16_t node) {
  return std::string(program) + " on " + std::string(net_name) + " @" + std::to_string(node);
}

std::string wwivnet_addressee(std::string_view to_user, std::uint16_t to_user_number, std::uint16_t node) {
  // The number decides the form, and `to_user` is read only when it is 0.
  const std::string user = to_user_number != 0 ? "user #" + std::to_string(to_user_number) : quoted(to_user);
  return user + " @" + std::to_string(node);
}

WwivnetGiftNetwork::WwivnetGiftNetwork(const std::string& name, const std::string& directory, std::uint16_t node,
                                       std::string_view program)
    : GiftNetwork(kWords, Outbound{name, directory, node, kNodeList, nullptr}),
      sender_line_(program_line(program, name, node)) {}

// Every name or number typed can go: WWIV matches it on the destination board.
GiftName WwivnetGiftNetwork::read_name(std::string_view typed) const {
  Destination destination = destination_from_text(typed);
  if (!destination.given()) return {};
  // Kind::name covers a number too: the alias is then empty, and user_number is not 0.
  return {GiftName::Kind::name, std::move(destination.alias), destination.user_number};
}

GiftReach WwivnetGiftNetwork::reach(std::string_view typed, const std::string& board_dir) const {
  const Outbound& config = outbound();
  GiftReach reach;
  // Fills in the refusal and leaves reach.kind at its default, so it must run before anything else
  // sets the kind.
  auto no_node = [&](std::string_view node) {
    reach.refusal = "There is no Node @" + std::string(node) + " on " + config.net_name +
                    ".  Please Enter a Valid Node Number.";
    return reach;
  };
  // ENTER alone gives this board's own node, which still goes through the list below and is
  // refused if the list lacks it.
  const NodeAnswer answer = node_from_text(typed, config.node_number);
  if (answer.kind == NodeAnswer::Kind::back_to_menu) {
    reach.kind = GiftReach::Kind::back_to_menu;
    return reach;
  }
  if (answer.kind == NodeAnswer::Kind::not_a_node) return no_node(typed);

  NodeLookup found = check_node(config.net_directory, board_dir, answer.node);
  switch (found.result) {
    case NodeCheck::listed:
      reach.kind = GiftReach::Kind::reached;
      reach.this_board = answer.node == config.node_number;
      reach.node = answer.node;
      reach.address = "@" + std::to_string(answer.node);
      reach.system_name = std::move(found.system_name);
      return reach;
    case NodeCheck::not_listed:
      // Names the node looked up, not the text typed, which is empty after ENTER.
      return no_node(std::to_string(answer.node));
    case NodeCheck::empty:  // a list that can confirm no node at all
    case NodeCheck::unreadable:
      // Kept apart from a wrong node, since typing another number would not help; the file failure
      // travels with the refusal.
      reach.kind = GiftReach::Kind::cannot_confirm;
      reach.refusal = found.result == NodeCheck::empty
                          ? "The node list (BBSDATA.NET) holds no node, so no gift can be sent."
                          : "The node list (BBSDATA.NET) cannot be read, so no gift can be sent.";
      reach.failure = std::move(found.failure);
      return reach;
  }
  return reach;
}

void WwivnetGiftNetwork::address(GiftMail& mail, const GiftName& name, const GiftReach& reach) const {
  mail.alias = name.name;
  mail.to_user_number = name.user_number;
  mail.node = reach.node;
}

std::string WwivnetGiftNetwork::signature_node() const { return std::to_string(outbound().node_number); }

// The door's own name, anonymous or not: replies cannot reach a name on
// another WWIVnet board anyway.
std::string WwivnetGiftNetwork::sender_line(const ChainCaller&, bool) const { return sender_line_; }

std::string WwivnetGiftNetwork::addressee(const GiftName& name, const GiftReach& reach) const {
  return wwivnet_addressee(name.name, name.user_number, reach.node);
}

}  // namespace wrenlow
