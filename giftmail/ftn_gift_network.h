#pragma once
// An FTN network (fsxNet, FidoNet): gifts to a user's name at an address the
// network's nodelist lists, sent as netmail through WWIV 5's FTN exporter,
// from the caller's own name.

#include <string>

#include "config/ftn_network.h"
#include "giftmail/ftn_text.h"
#include "giftmail/gift_network.h"

namespace wrenlow {

class FtnGiftNetwork final : public GiftNetwork {
 public:
  /// `packet_config` is WRENLOW.CFG with this network's name, directory and
  /// node (its WWIV node number); `network` its FTN settings.
  FtnGiftNetwork(wl_config packet_config, FtnNetwork network);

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
  /// Its text made safe for the exporter under the network's settings.
  SendResult send(GiftMail& mail, const GiftMailSetting& setting) const override;

 private:
  FtnNetwork network_;
  FtnExportText export_text_;
};

}  // namespace wrenlow
