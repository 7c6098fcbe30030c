/*
 * Turns what a caller types into a gift's recipient and node on a WWIVnet network, and words the
 * questions that ask for them. The base class holds the configuration, and reach reads the
 * network's name and node from it through packet_config(). read_name sorts the recipient into a
 * name or a number, and reach looks the typed node up in the node list. address and sent_event
 * then use both results as they stand; reach sets the node for a listed one alone, so they belong
 * after Kind::reached.
 */
#include "giftmail/wwivnet_gift_network.h"

#include "giftmail/check_node.h"
#include "giftmail/destination.h"
#include "giftmail/gift_log.h"
#include "giftmail/node_text.h"

namespace wrenlow {

namespace {

constexpr std::size_t kMaxDestinationUser = 40;
constexpr std::size_t kMaxNodeText = 5;

}  // namespace

// The parameter is moved into the base, which is initialised before any member, so the sender line
// must read the configuration through this->packet_config(): the plain name would mean the
// parameter, already moved from.
WwivnetGiftNetwork::WwivnetGiftNetwork(wl_config packet_config, std::string_view program)
    : GiftNetwork(std::move(packet_config)),
      sender_line_(program_line(program, this->packet_config().net_name, this->packet_config().node_number)) {}

std::string_view WwivnetGiftNetwork::name_prompt() const {
  // The views these methods return point at string literals, which last as long as the program, so
  // a caller may keep them.
  return "\n\rPlease Enter User Name or Number to Send To\n\r: ";
}

std::size_t WwivnetGiftNetwork::name_limit() const { return kMaxDestinationUser; }

// Every name or number typed can go: WWIV matches it on the destination board.
GiftName WwivnetGiftNetwork::read_name(std::string_view typed) const {
  Destination destination = destination_from_text(typed);
  // Reached by a blank answer, which has neither a name nor a number.
  if (!destination.given()) return {};
  return {GiftName::Kind::name, std::move(destination.alias), destination.user_number};
}

std::string_view WwivnetGiftNetwork::destination_prompt() const {
  return "\n\rPlease Enter Destination System [Node Number] (Or press ENTER for this system)\n\r@";
}

std::size_t WwivnetGiftNetwork::destination_limit() const { return kMaxNodeText; }

std::string_view WwivnetGiftNetwork::destination_form() const { return "Node Number"; }

std::string_view WwivnetGiftNetwork::help_form() const { return "a node number"; }

std::string_view WwivnetGiftNetwork::help_typing() const { return {}; }

std::string_view WwivnetGiftNetwork::help_name_lines() const {
  // \x03 is closed off in its own literal, or the hex escape would swallow the digits that follow
  // it.
  return "\x03" "11> You will be asked for the user's name or number you wish to send the gift\n\r"
         "\x03" "1   to.  Simply type the name or number and press ENTER.\n\r";
}

std::string_view WwivnetGiftNetwork::help_destination_lines() const {
  return "\x03" "12> You will be asked for the system number the user is located on.  This is\n\r"
         "\x03" "1   the network node number of the system you wish to send the gift to.\n\r";
}

GiftReach WwivnetGiftNetwork::reach(std::string_view typed, const std::string& board_dir) const {
  const wl_config& config = packet_config();
  GiftReach reach;
  // Sets the refusal but not the kind, so the result keeps the default kind of a new GiftReach.
  auto no_node = [&](std::string_view node) {
    reach.refusal = "There is no Node @" + std::string(node) + " on " + config.net_name +
                    ".  Please Enter a Valid Node Number.";
    return reach;
  };
  const NodeAnswer answer = node_from_text(typed, config.node_number);
  if (answer.kind == NodeAnswer::Kind::back_to_menu) {
    reach.kind = GiftReach::Kind::back_to_menu;
    return reach;
  }
  // There is no number to name here, so the refusal repeats the caller's own text.
  if (answer.kind == NodeAnswer::Kind::not_a_node) return no_node(typed);

  NodeLookup found = check_node(config, board_dir, answer.node);
  switch (found.result) {
    case NodeCheck::listed:
      reach.kind = GiftReach::Kind::reached;
      // True for ENTER and for this board's number typed out, as both arrive here as the same
      // node.
      reach.this_board = answer.node == config.node_number;
      reach.node = answer.node;
      reach.address = "@" + std::to_string(answer.node);
      reach.system_name = std::move(found.system_name);
      return reach;
    case NodeCheck::not_listed:
      return no_node(std::to_string(answer.node));
    case NodeCheck::empty:  // a list that can confirm no node at all
    case NodeCheck::unreadable:
      // Neither case says anything about the node itself, so the refusal blames the list, and the
      // failure goes along to tell why.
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
  // One of the two names the recipient: a gift by number has an empty alias, a gift by name has
  // number 0.
  mail.alias = name.name;
  mail.to_user_number = name.user_number;
  mail.node = reach.node;
}

std::string WwivnetGiftNetwork::signature_node() const { return std::to_string(packet_config().node_number); }

// The door's own name, anonymous or not: replies cannot reach a name on
// another WWIVnet board anyway.
std::string WwivnetGiftNetwork::sender_line(const ChainCaller&, bool) const { return sender_line_; }

std::string WwivnetGiftNetwork::sent_event(std::string_view kind, const GiftName& name, const GiftReach& reach,
                                           bool naming_network, std::uint64_t packet_bytes,
                                           std::string_view file) const {
  // The parameter `name` hides the method of that name, so this-> is needed to get the network's
  // name.
  return gift_sent_event(kind, name.name, name.user_number, reach.node, naming_network ? this->name() : "",
                         packet_bytes, file);
}

}  // namespace wrenlow
