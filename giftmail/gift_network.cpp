#include "giftmail/gift_network.h"

#include <algorithm>

#include "giftmail/ftn_gift_network.h"
#include "giftmail/wwivnet_gift_network.h"

namespace wrenlow {

SendResult GiftNetwork::send(GiftMail& mail, const GiftMailSetting& setting) const {
  const GiftMailSetting on_this_network{packet_config_,     setting.program_name, setting.clock,
                                        setting.board_dir,  setting.log,          setting.chain_file,
                                        setting.board_log};
  return write_giftmail(mail, on_this_network);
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

std::string destination_help(const GiftNetworks& networks) {
  if (networks.size() == 1) return std::string(networks.front()->help_lines());
  // Each kind's words once, in the order the networks come.
  std::vector<const GiftNetwork*> kinds;
  for (const auto& network : networks)
    if (std::none_of(kinds.begin(), kinds.end(),
                     [&](const GiftNetwork* seen) { return seen->help_form() == network->help_form(); }))
      kinds.push_back(network.get());
  std::string forms;
  std::string typing;
  for (std::size_t i = 0; i < kinds.size(); ++i) {
    if (i > 0) forms += i + 1 == kinds.size() ? " or " : ", ";
    forms += kinds[i]->help_form();
    typing += kinds[i]->help_typing();
  }
  return "\x03" "12> You will be asked for the system the user is located on.  A gift can go\n\r"
         "\x03" "1   to any of this board's networks.  Type " + forms + ".\n\r" + typing;
}

}  // namespace wrenlow
