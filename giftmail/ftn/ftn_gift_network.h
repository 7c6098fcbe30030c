#pragma once
// An FTN network (fsxNet, FidoNet): gifts to a user's name at an address the
// network's nodelist lists, sent as netmail through WWIV 5's FTN exporter,
// from the caller's own name.

#include <cstdint>
#include <string>
#include <string_view>

#include "config/ftn/ftn_network.h"
#include "giftmail/ftn/ftn_text.h"
#include "giftmail/gift_network.h"

namespace wrenlow {

/// "\"Joe\" at 21:2/100": whom and where, `address` as the log shows it.
std::string ftn_addressee(std::string_view to_user, std::string_view address);

class FtnGiftNetwork final : public GiftNetwork {
 public:
  /// The network `name` in `directory`, where this board is WWIV node
  /// `node`; `network` its FTN settings.
  FtnGiftNetwork(const std::string& name, const std::string& directory, std::uint16_t node, FtnNetwork network);

  GiftName read_name(std::string_view typed) const override;
  GiftReach reach(std::string_view typed, const std::string& board_dir) const override;
  void address(GiftMail& mail, const GiftName& name, const GiftReach& reach) const override;
  std::string signature_node() const override;
  std::string sender_line(const ChainCaller& caller, bool anonymous) const override;
  std::string addressee(const GiftName& name, const GiftReach& reach) const override;

 private:
  FtnNetwork network_;
  /// The packet's text made safe for the exporter under the network's settings.
  FtnExportText export_text_;
};

}  // namespace wrenlow
