#include "giftmail/gift_network.h"

#include <algorithm>

#include "giftmail/ftn/ftn_gift_network.h"
#include "giftmail/wwivnet/wwivnet_gift_network.h"

namespace wrenlow {

GiftMailSetting GiftNetwork::on_this_network(const GiftMailSetting& setting) const {
  return GiftMailSetting{packet_config_, setting.clock,      setting.board_dir, setting.log,
                         setting.chain_file, nullptr,         setting.board_log};
}

SendResult GiftNetwork::send(GiftMail& mail, const GiftMailSetting& setting) const {
  return write_giftmail(mail, on_this_network(setting));
}

std::string program_line(std::string_view program, std::string_view net_name, std::uint16_t node) {
  return std::string(program) + " on " + std::string(net_name) + " @" + std::to_string(node);
}

GiftNetworks make_gift_networks(const wl_config& board_config, const std::vector<ServedNetwork>& served,
                                std::string_view program) {
  GiftNetworks networks;
  for (const ServedNetwork& network : served) {
    wl_config packet_config = board_config;
    packet_config.net_name = network.name;
    packet_config.net_directory = network.directory;
    packet_config.node_number = network.node_number;
    if (network.ftn)
      networks.push_back(std::make_unique<FtnGiftNetwork>(std::move(packet_config), *network.ftn));
    else
      networks.push_back(std::make_unique<WwivnetGiftNetwork>(std::move(packet_config), program));
  }
  return networks;
}

std::vector<std::string_view> words_of_each_kind(const GiftNetworks& networks,
                                                 std::string_view (GiftNetwork::*words)() const) {
  std::vector<std::string_view> each;
  for (const auto& network : networks) {
    std::string_view text = ((*network).*words)();
    if (std::find(each.begin(), each.end(), text) == each.end()) each.push_back(text);
  }
  return each;
}

std::string either_of(const std::vector<std::string_view>& words) {
  std::string text;
  for (std::size_t i = 0; i < words.size(); ++i) {
    if (i > 0) text += i + 1 == words.size() ? " or " : ", ";
    text += words[i];
  }
  return text;
}

std::string question_help(const GiftNetworks& networks) {
  std::string text(networks.front()->help_name_lines());
  if (networks.size() == 1) return text + std::string(networks.front()->help_destination_lines());
  text += "\x03" "12> You will be asked for the system the user is located on.  A gift can go\n\r"
          "\x03" "1   to any of this board's networks.  Type " +
          either_of(words_of_each_kind(networks, &GiftNetwork::help_form)) + ".\n\r";
  for (std::string_view typing : words_of_each_kind(networks, &GiftNetwork::help_typing)) text += typing;
  return text;
}

}  // namespace wrenlow
