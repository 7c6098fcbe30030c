#pragma once
// A WWIVnet network: gifts to a user's name or number on a node its node
// list (BBSDATA.NET) holds, sent as WWIV e-mail under the door's own name.

#include <cstdint>
#include <string>
#include <string_view>

#include "giftmail/gift_network.h"

namespace wrenlow {

/// "Wrenlow v1.03 on NET @NODE": the sender line of a WWIVnet gift, with
/// `program` the door's name and version.
std::string program_line(std::string_view program, std::string_view net_name, std::uint16_t node);

/// "\"SYSOP\" @12", or "user #2 @12" for a gift to a user number (not 0).
std::string wwivnet_addressee(std::string_view to_user, std::uint16_t to_user_number, std::uint16_t node);

class WwivnetGiftNetwork final : public GiftNetwork {
 public:
  /// The network `name` in `directory`, where this board is node `node`;
  /// `program` is the door's name and version.
  WwivnetGiftNetwork(const std::string& name, const std::string& directory, std::uint16_t node,
                     std::string_view program);

  GiftName read_name(std::string_view typed) const override;
  GiftReach reach(std::string_view typed, const std::string& board_dir) const override;
  void address(GiftMail& mail, const GiftName& name, const GiftReach& reach) const override;
  std::string signature_node() const override;
  std::string sender_line(const ChainCaller& caller, bool anonymous) const override;
  std::string addressee(const GiftName& name, const GiftReach& reach) const override;

 private:
  std::string sender_line_;
};

}  // namespace wrenlow
