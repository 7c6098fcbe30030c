#pragma once
// Which texts are WRENLOW.INI files, and which networks they hold, modelled
// from the file's rules as a sysop is told them, apart from the door's parser:
//
// - a Ctrl-Z ends the file, as old DOS editors end one: nothing after it counts;
// - no NUL before that; a UTF-8 byte order mark may come first;
// - lines end in LF, or CR LF; the last may end in neither;
// - spaces and tabs around a line, a key or a value do not count;
// - an empty line, or one starting ';' or '#', is a comment, whatever it holds;
// - "[NAME]" starts a network's section: NAME not empty, no space or tab at
//   either end, and no two sections named alike;
// - every other line is "KEY = VALUE" within a section, with each of "type"
//   (wwivnet or fido), "dir" (not empty), "sysnum" (0 to 65535 in digits) and
//   "fido_address" (an address WWIV reads) at most once, and no other key;
// - each section has type, dir and sysnum, and fido_address exactly when its
//   type is fido;
// - a CR anywhere else, and a file with no section, make it no such file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/ftn/ftn_address.h"

namespace wrenlow::fuzz {

struct ModelNetwork {
  std::string name;
  bool fido = false;
  std::string dir;
  std::uint16_t sysnum = 0;
  std::optional<FtnAddress> fido_address;
};

/// The networks of `text` in file order, or nullopt when it is no WRENLOW.INI.
std::optional<std::vector<ModelNetwork>> model_wrenlow_ini(std::string_view text);

bool same_networks(const std::vector<ModelNetwork>& a, const std::vector<ModelNetwork>& b);

}  // namespace wrenlow::fuzz
