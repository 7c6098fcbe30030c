/*
 * Joins what several networks say into one log event or help screen. Texts are compared by
 * content, so two networks of one kind contribute their words once.
 */
#include "giftmail/gift_network.h"

#include <algorithm>

#include "giftmail/gift_log.h"

namespace wrenlow {

std::string GiftNetwork::sent_event(std::string_view kind, const GiftName& name, const GiftReach& reach,
                                    bool naming_network, std::uint64_t packet_bytes, std::string_view file,
                                    bool anonymous) const {
  // The derived network composes the addressee; an empty network name leaves out the " on ..."
  // part.
  return gift_sent_event(kind, addressee(name, reach), naming_network ? this->name() : "", packet_bytes, file,
                         anonymous);
}

std::vector<std::string_view> words_of_each_kind(const GiftNetworks& networks,
                                                 std::string_view NetworkWords::*words) {
  // These are views into each network's NetworkWords, not copies, so those texts must outlive the
  // result.
  std::vector<std::string_view> each;
  for (const auto& network : networks) {
    std::string_view text = network->words().*words;
    if (std::find(each.begin(), each.end(), text) == each.end()) each.push_back(text);
  }
  return each;
}

std::string question_help(const GiftNetworks& networks) {
  // front() requires at least one network; an empty list is undefined behaviour.
  const NetworkWords& first = networks.front()->words();
  std::string text(first.help_name_lines);
  // A lone network explains its destination in full, while several share a step listing every
  // accepted form.
  if (networks.size() == 1) return text + std::string(first.help_destination_lines);
  text += "\x03" "12> You will be asked for the system the user is located on.  A gift can go\n\r"
          "\x03" "1   to any of this board's networks.  Type " +
          either_of(words_of_each_kind(networks, &NetworkWords::help_form)) + ".\n\r";
  for (std::string_view typing : words_of_each_kind(networks, &NetworkWords::help_typing)) text += typing;
  return text;
}

}  // namespace wrenlow
