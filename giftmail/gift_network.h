#pragma once
// A network the door sends gifts on, as the gift dialogue speaks to it. Each
// kind of network is one type of its own: it asks for the user and the system
// in its own words, keeps to its own rules for names, signs and logs a gift
// its own way and writes its own packet. The dialogue never asks which kind.

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "config/network_kind.h"
#include "giftmail/chain_file.h"
#include "giftmail/outbound.h"
#include "giftmail/packet.h"
#include "platform/file_failure.h"

namespace wrenlow {

/// The answer to the name question, as one network reads it.
struct GiftName {
  enum class Kind {
    name,     // a user to send to
    nothing,  // nothing typed: the caller's way out of a gift begun by mistake
    refused   // something this network cannot carry to a user
  };
  Kind kind = Kind::nothing;
  std::string name;               // as sent, without spaces around it; empty for a user number
  std::uint16_t user_number = 0;  // 1 to 65535 for a user number, else 0
  std::string refusal{};          // refused: why it cannot go, on a line of its own
};

/// The answer to the destination question, as one network reads it.
struct GiftReach {
  enum class Kind {
    reached,         // a system on this network, this board's own included
    not_here,        // nothing this network has: `refusal` says so, the question follows again
    back_to_menu,    // Q: the caller wants no gift after all
    cannot_confirm   // the node list cannot say: `refusal` and `failure`, no gift
  };
  Kind kind = Kind::not_here;
  bool this_board = false;   // reached: the gift stays on this board
  std::uint16_t node = 0;    // reached: the WWIV node the packet is addressed to
  std::string address;       // reached: the destination as the log shows it
  std::string system_name;   // reached: as the node list names the system; empty when unnamed
  /// reached, but only because no node list could say otherwise, and outside
  /// the part of the world the network serves: on a board with several
  /// networks, no choice.
  bool likely_elsewhere = false;
  std::string refusal;       // not_here, cannot_confirm: what the caller is told
  FileFailure failure;       // cannot_confirm: why, for the log
};

/// What a kind of network says and allows that never changes: its
/// questions, the most the caller may type at them, and the help screen's
/// words for it.
struct NetworkWords {
  /// The name question (its text after the screen's start) and the most the
  /// caller may type at it.
  std::string_view name_prompt;
  std::size_t name_limit = 0;
  /// The destination question when this network is the board's only one.
  std::string_view destination_prompt;
  std::size_t destination_limit = 0;
  /// What this network takes at a question shared by several networks
  /// ("Node Number"), and the help screen's words for it ("a node number").
  std::string_view destination_form;
  std::string_view help_form;
  /// A help line on how such a destination is typed, when the words alone
  /// do not say (colour code and line end included); empty else.
  std::string_view help_typing;
  /// The help screen's step on whom a gift goes to, when this network asks
  /// the name question: whole lines, colour codes and line ends included.
  std::string_view help_name_lines;
  /// The help screen's step on where a gift goes, when this network is the
  /// board's only one: whole lines, as help_name_lines.
  std::string_view help_destination_lines;
};

class GiftNetwork {
 public:
  virtual ~GiftNetwork() = default;
  GiftNetwork(const GiftNetwork&) = delete;
  GiftNetwork& operator=(const GiftNetwork&) = delete;

  /// The network's name as the board's network list has it.
  const std::string& name() const { return outbound_.net_name; }
  const NetworkWords& words() const { return words_; }

  /// What the network makes of an answer to the name question.
  virtual GiftName read_name(std::string_view typed) const = 0;
  /// `typed` at the destination question (nothing for this board), looked
  /// up anew in the network's node list in `board_dir`.
  virtual GiftReach reach(std::string_view typed, const std::string& board_dir) const = 0;

  /// The destination fields of `mail` for `name` at `reach`.
  virtual void address(GiftMail& mail, const GiftName& name, const GiftReach& reach) const = 0;
  /// This board as a signature names it, after the '@'.
  virtual std::string signature_node() const = 0;
  /// The packet's sender line for `caller`, or for an anonymous gift.
  virtual std::string sender_line(const ChainCaller& caller, bool anonymous) const = 0;
  /// Whom and where a gift went, as the log names them: "\"SYSOP\" @12".
  virtual std::string addressee(const GiftName& name, const GiftReach& reach) const = 0;

  /// The log's words for a gift sent to `name` at `reach`, naming this
  /// network when `naming_network`; `file` is its packet's file as the
  /// board names it. An `anonymous` gift's words say so.
  std::string sent_event(std::string_view kind, const GiftName& name, const GiftReach& reach, bool naming_network,
                         std::uint64_t packet_bytes, std::string_view file, bool anonymous) const;
  /// One packet for `mail` into this network's directory below `board_dir`,
  /// from this board's node on it.
  SendResult send(GiftMail& mail, const Clock& clock, const std::string& board_dir) const {
    return write_giftmail(mail, outbound_, clock, board_dir);
  }

 protected:
  GiftNetwork(const NetworkWords& words, Outbound outbound) : words_(words), outbound_(std::move(outbound)) {}
  /// Where and how this network's gifts go out: its name, directory and
  /// this board's node on it among them.
  const Outbound& outbound() const { return outbound_; }

 private:
  const NetworkWords& words_;
  Outbound outbound_;
};

using GiftNetworks = std::vector<std::unique_ptr<const GiftNetwork>>;

/// What `words` says on each of `networks`, each text once, in the order of
/// the networks: one per kind of network among them.
std::vector<std::string_view> words_of_each_kind(const GiftNetworks& networks,
                                                 std::string_view NetworkWords::*words);

/// The help screen's steps on whom and where a gift goes on a door serving
/// `networks`: the name question's is that of WRENLOW.CFG's network, which
/// asks it.
std::string question_help(const GiftNetworks& networks);

}  // namespace wrenlow
