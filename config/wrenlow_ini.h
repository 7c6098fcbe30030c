#pragma once
// WRENLOW.INI: the networks gifts go out on, beside WRENLOW.CFG, as plain
// text a sysop can read and edit. The set-up writes it when there is more to
// keep than WRENLOW.CFG's 338 bytes hold: further networks, or the kind and
// address of WRENLOW.CFG's own network when that is an FTN one. Without it,
// the door serves WRENLOW.CFG's network alone.
//
// One section a network, named as the board's network list names it:
//
//   [fsxnet]
//   type = fido
//   dir = net/fsxnet/
//   sysnum = 1
//   fido_address = 21:2/999@fsxnet
//
// "type" is the network's kind, as networks.json names it; a kind's own keys
// (an FTN network's "fido_address") are given for a network of that kind only. Lines starting with ';' or '#' and blank
// lines are comments; spaces around a key or value do not count; a line may
// end in LF or CR LF, a UTF-8 byte order mark may start the file, and a
// Ctrl-Z ends it.

#include <any>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/network_kind.h"

namespace wrenlow {

inline constexpr std::string_view kWrenlowIni = "WRENLOW.INI";
/// Far more than any board's networks take; a larger file is no such file.
inline constexpr std::size_t kWrenlowIniLimit = 64 * 1024;

struct IniNetwork {
  std::string name;
  std::string dir;
  std::uint16_t sysnum = 0;
  const NetworkKind* kind = nullptr;
  /// What the section's own keys of its kind record, as its kind reads them.
  std::any recorded{};
};

/// Whether `text` can be a section's name or a value: not empty, no line end
/// and no space or tab at either end, as those would not read back the same.
bool fits_wrenlow_ini(std::string_view text);

/// The whole file: a comment saying what it is, then a section a network,
/// in order. Every name and dir must fit, and every network have its kind.
std::string encode_wrenlow_ini(const std::vector<IniNetwork>& networks);

struct IniRead {
  std::optional<std::vector<IniNetwork>> networks;  // in file order
  /// Why not, to follow "WRENLOW.INI ": "line 7: ...", or "holds no network".
  std::string error;
};

/// The networks of the file's text, of the `kinds`. A line that is neither
/// comment, section nor known key, a key given twice or before any section,
/// a value that is not one, a section without its keys or with another
/// kind's, a name given twice, a NUL byte, a CR that ends no line, or no
/// section at all makes the whole file none. Nothing after a Ctrl-Z (0x1A)
/// is read.
IniRead parse_wrenlow_ini(std::string_view text, const NetworkKinds& kinds);

}  // namespace wrenlow
