#pragma once
// Where a gift waits for the network software: a file of its own in the
// network directory, PWRENLOW.NET, or PWRN0001.NET to PWRN9999.NET while that
// name is taken. The network software takes any p*.net it finds, reads it and
// deletes it, so a gift's file gets its name only once it is whole, and never
// a name already in use: nothing is ever added to a file it may have read.

#include <cstdint>
#include <string>
#include <string_view>

#include "giftmail/packet.h"
#include "platform/clock.h"
#include "platform/file_failure.h"

namespace wrenlow {

/// A gift's file is named so while it is written: no p*.net pattern matches
/// it, in any letter case. Six letters or digits go between the two.
inline constexpr std::string_view kTemporaryPrefix = "wrenlow-";
inline constexpr std::string_view kTemporarySuffix = ".tmp";

/// How many names a gift's file can have: PWRENLOW.NET and PWRN0001.NET to
/// PWRN9999.NET.
inline constexpr int kOutboundNames = 10000;

/// Name number `index` (0 to 9999): "PWRENLOW.NET", then "PWRN0001.NET" on;
/// in lower case when the board names its files in lower case.
std::string outbound_name(int index, bool lower_case);

/// Whether the board names its files in lower case, judged by `file_name`, a
/// board file's name as found on the disk ("bbsdata.net", "BBSDATA.NET").
bool named_in_lower_case(std::string_view file_name);

/// What the outbound needs of the network a gift goes out on.
struct Outbound {
  std::string net_name;       // as the gift's title names it
  std::string net_directory;  // DOS form, below the board directory
  std::uint16_t node_number = 0;  // this board's node on the network: the packet's sender
  /// A file of the network directory whose name on the disk shows in which
  /// letter case the board names its files; empty, or not there: the
  /// directory's own name shows it.
  std::string_view case_file{};
  /// How the network's own software needs the text written; null where it
  /// takes every byte as it is.
  const PacketTextRule* text_rule = nullptr;
};

struct SendResult {
  bool sent = false;
  std::uint64_t packet_bytes = 0;  // header and text, when sent
  ClockReading at;                 // the moment the packet carries, when sent
  std::string file;                // host path of the gift's file, when sent
  std::string board_name;          // the same as the board names it: network directory and name
  FileFailure failure;             // why not, when not sent
  /// Why not in the caller's words, without the board's paths; empty when
  /// no reason is known.
  std::string refusal;
};

/// Sends one packet for `mail`: the network directory opened for syncing
/// first (nothing is written where that fails), then the packet written and
/// synced under a temporary name there that no p*.net matches, `length`
/// counting the text bytes actually written, then given the first free
/// outbound name, never replacing anything, and the directory synced. Sent
/// only then; on any failure nothing of the gift is left in the directory,
/// and no file but the gift's own is ever removed. The hang-up signals are
/// held meanwhile. The art file is closed on return.
/// `clock` gives the moment the packet carries.
SendResult write_giftmail(GiftMail& mail, const Outbound& outbound, const Clock& clock, const std::string& board_dir);

}  // namespace wrenlow
