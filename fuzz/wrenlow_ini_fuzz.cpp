// WRENLOW.INI as a sysop's editor may leave it: any bytes. What reads as a
// list of networks is checked against the file's own rules, and written out
// again it reads back as the same list.

#include <cstdint>
#include <string_view>

#include "config/ftn/ftn_kind.h"
#include "config/wrenlow_ini.h"
#include "fuzz/support/fuzz_board.h"
#include "giftmail/network_kinds.h"

using namespace wrenlow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  IniRead read = parse_wrenlow_ini(text, network_kinds());
  fuzz::require(read.networks.has_value() == read.error.empty(), "a list or a reason, never both");
  if (!read.networks) return 0;
  fuzz::require(!read.networks->empty(), "a list holds a network");
  // A Ctrl-Z ends the file as DOS editors end one: nothing after it counts.
  const std::string_view before_ctrl_z = text.substr(0, text.find('\x1A'));
  fuzz::require(before_ctrl_z.find('\0') == std::string_view::npos, "no NUL in a list");
  for (const IniNetwork& network : *read.networks) {
    fuzz::require(fits_wrenlow_ini(network.name) && fits_wrenlow_ini(network.dir), "names and dirs fit the file");
    fuzz::require(before_ctrl_z.find(network.name) != std::string_view::npos &&
                      before_ctrl_z.find(network.dir) != std::string_view::npos,
                  "names and dirs come from before any Ctrl-Z");
  }

  IniRead again = parse_wrenlow_ini(encode_wrenlow_ini(*read.networks), network_kinds());
  fuzz::require(again.networks && again.networks->size() == read.networks->size(), "a written list reads back");
  for (std::size_t i = 0; i < read.networks->size(); ++i) {
    const IniNetwork& was = (*read.networks)[i];
    const IniNetwork& is = (*again.networks)[i];
    const FtnAddress* was_address = recorded_ftn_address(was.recorded);
    const FtnAddress* is_address = recorded_ftn_address(is.recorded);
    fuzz::require(was.name == is.name && was.dir == is.dir && was.sysnum == is.sysnum && was.kind == is.kind &&
                      (was_address != nullptr) == (is_address != nullptr),
                  "the same networks");
    if (was_address)
      fuzz::require(format_ftn_address(*was_address) == format_ftn_address(*is_address), "the same addresses");
  }
  return 0;
}
