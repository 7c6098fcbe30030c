#pragma once
// A WWIVnet network: gifts to a user's name or number on a node its node
// list (BBSDATA.NET) holds, sent as WWIV e-mail under the door's own name.

#include <string>

#include "giftmail/gift_network.h"

namespace wrenlow {

class WwivnetGiftNetwork final : public GiftNetwork {
 public:
  /// `packet_config` is WRENLOW.CFG with this network's name, directory and
  /// node; `program` the door's name and version.
  WwivnetGiftNetwork(wl_config packet_config, std::string_view program);

  std::string_view name_prompt() const override;
  std::size_t name_limit() const override;
  GiftName read_name(std::string_view typed) const override;
  std::string_view destination_prompt() const override;
  std::size_t destination_limit() const override;
  std::string_view destination_form() const override;
  std::string_view help_form() const override;
  std::string_view help_typing() const override;
  std::string_view help_name_lines() const override;
  std::string_view help_destination_lines() const override;
  GiftReach reach(std::string_view typed, const std::string& board_dir) const override;
  void address(GiftMail& mail, const GiftName& name, const GiftReach& reach) const override;
  std::string signature_node() const override;
  std::string sender_line(const ChainCaller& caller, bool anonymous) const override;
  std::string sent_event(std::string_view kind, const GiftName& name, const GiftReach& reach,
                         bool naming_network, std::uint64_t packet_bytes,
                                 std::string_view file) const override;

 private:
  std::string sender_line_;
};

}  // namespace wrenlow
