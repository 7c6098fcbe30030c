// WRENLOW.INI as a sysop's editor may leave it: any bytes. A model of the
// file's rules, written apart from the parser, says which texts are such a
// file and which networks each holds; the parser refusing a good file or
// taking a bad one is a finding. Written out again, a list reads back as the
// same networks.

#include <cstdint>
#include <string_view>

#include "config/wrenlow_ini.h"
#include "fuzz/support/fuzz_board.h"
#include "fuzz/support/ini_model.h"
#include "giftmail/network_kinds.h"

using namespace wrenlow;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto expected = fuzz::model_wrenlow_ini(text);
  IniRead read = parse_wrenlow_ini(text, network_kinds());
  fuzz::require(read.networks.has_value() == read.error.empty(), "a list or a reason, never both");
  fuzz::require(!read.networks || expected, "no list from a text the file's rules refuse");
  fuzz::require(read.networks || !expected, "a list from every text the file's rules take");
  if (!read.networks) return 0;

  fuzz::require(read.networks->size() == expected->size(), "every section a network");
  for (std::size_t i = 0; i < expected->size(); ++i) {
    const IniNetwork& network = (*read.networks)[i];
    const fuzz::ModelNetwork& want = (*expected)[i];
    fuzz::require(network.name == want.name && network.dir == want.dir && network.sysnum == want.sysnum,
                  "each network's name, dir and sysnum as its section gives them");
  }
  // Kind and address as the file written from the list holds them.
  const std::string written = encode_wrenlow_ini(*read.networks);
  const auto written_networks = fuzz::model_wrenlow_ini(written);
  fuzz::require(written_networks && fuzz::same_networks(*written_networks, *expected),
                "a written list holds the networks that were read");
  IniRead again = parse_wrenlow_ini(written, network_kinds());
  fuzz::require(again.networks && again.networks->size() == expected->size(), "a written list reads back");
  return 0;
}
