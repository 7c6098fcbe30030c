// WRENLOW.INI as a sysop's editor may leave it: any bytes. What reads as a
// list of networks is checked against the file's own rules, and written out
// again it reads back as the same list.

#include <cstdint>
#include <string_view>

#include "config/wrenlow_ini.h"
#include "fuzz/support/fuzz_board.h"

using namespace wrenlow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  IniRead read = parse_wrenlow_ini(text);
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

  IniRead again = parse_wrenlow_ini(encode_wrenlow_ini(*read.networks));
  fuzz::require(again.networks && again.networks->size() == read.networks->size(), "a written list reads back");
  for (std::size_t i = 0; i < read.networks->size(); ++i) {
    const IniNetwork& was = (*read.networks)[i];
    const IniNetwork& is = (*again.networks)[i];
    fuzz::require(was.name == is.name && was.dir == is.dir && was.sysnum == is.sysnum &&
                      was.fido_address.has_value() == is.fido_address.has_value(),
                  "the same networks");
    if (was.fido_address)
      fuzz::require(format_ftn_address(*was.fido_address) == format_ftn_address(*is.fido_address),
                    "the same addresses");
  }
  return 0;
}
