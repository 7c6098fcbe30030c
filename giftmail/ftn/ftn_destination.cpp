/*
 * Turns what the caller types into a checked name and address, and those into the fields the
 * exporter splits again. A name holding one of kCutBytes is refused, while the same bytes are
 * silently dropped from the sender's alias. The address answer passes through parsing, the network
 * check and the comparison with the board's own address before the nodelist is opened, so the
 * earlier answers need no file.
 */
#include "giftmail/ftn/ftn_destination.h"

#include "config/text_field.h"
#include "giftmail/ftn/nodelist.h"

namespace wrenlow {

namespace {

bool all_digits(std::string_view text) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

constexpr std::string_view kCutBytes = "#@(";

}  // namespace

FtnName ftn_name_from_text(std::string_view typed) {
  std::string_view name = trimmed(typed);
  if (name.empty()) return {};
  // Both "12" and "#12" stop here, while "R2D2" passes. The test for cut bytes below would let
  // "12" through.
  if (all_digits(name.starts_with('#') ? name.substr(1) : name)) return {FtnName::Kind::refused, ""};
  if (name.find_first_of(kCutBytes) != std::string_view::npos) return {FtnName::Kind::refused, ""};
  if (name.size() > kFtnNameWidth) return {FtnName::Kind::too_long, ""};
  return {FtnName::Kind::name, std::string(name)};
}

FtnAnswer ftn_address_answer(std::string_view typed, const FtnNetwork& network,
                             const std::string& net_directory, const std::string& board_dir) {
  FtnAnswer answer;
  std::string_view text = trimmed(typed);
  if (text.empty()) {
    answer.kind = FtnAnswer::Kind::this_board;
    return answer;
  }
  if (text == "Q" || text == "q") {
    answer.kind = FtnAnswer::Kind::back_to_menu;
    return answer;
  }
  std::optional<FtnAddress> address = parse_ftn_address(text);
  // The kind is still no_such_node, its default, for text that does not parse and for another
  // network's address.
  if (!address || !on_network(network, *address)) return answer;
  answer.address = *address;
  const FtnAddress& own = network.own_address;
  // A missing point counts as point 0, so 21:2/100 and 21:2/100.0 are the same system. The domain
  // is not compared.
  if (address->zone == own.zone && address->net == own.net && address->node == own.node &&
      address->point.value_or(0) == own.point.value_or(0)) {
    // Sent to its own address, the exporter would only mail it to itself.
    answer.kind = FtnAnswer::Kind::this_board;
    return answer;
  }

  NodelistLookup lookup = check_nodelist(net_directory, board_dir, network.nodelist_base, *address);
  switch (lookup.result) {
    case NodelistCheck::listed:
      answer.kind = FtnAnswer::Kind::address;
      answer.system_name = std::move(lookup.system_name);
      break;
    case NodelistCheck::none:
      answer.kind = FtnAnswer::Kind::address;
      answer.unlisted = true;
      break;
    case NodelistCheck::not_listed:
      answer.kind = FtnAnswer::Kind::no_such_node;
      break;
    case NodelistCheck::unreadable:
      answer.kind = FtnAnswer::Kind::unreadable;
      answer.failure = lookup.failure;
      break;
  }
  return answer;
}

std::string ftn_destination_field(std::string_view name, std::string_view address) {
  return std::string(name) + " (" + std::string(address) + ")";
}

std::string ftn_sender(std::string_view alias) {
  std::string kept;
  for (char c : alias)
    if (kCutBytes.find(c) == std::string_view::npos && c != '\r' && c != '\n') kept.push_back(c);
  // The inner trim keeps outer spaces from using up the width, and the outer one removes a space
  // the cut may leave at the end. The result can be empty.
  return std::string(trimmed(trimmed(kept).substr(0, kFtnNameWidth)));
}

std::string ftn_signature_node(const FtnNetwork& network) {
  FtnAddress own = network.own_address;
  own.domain.clear();
  return format_ftn_address(own);
}

}  // namespace wrenlow
