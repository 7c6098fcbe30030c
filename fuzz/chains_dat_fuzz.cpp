// WWIV 4.2x's chains.dat and chains.reg holding whatever the fuzzer makes
// (the first two bytes say how many of the rest are chains.dat's): the
// chains.json written from them is read back as chains.json with one chain
// a whole record, every text its record's bytes to the first NUL, and
// Wrenlow's chain added after them and taken out again byte for byte.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "config/wwiv5_document.h"
#include "fuzz/support/fuzz_board.h"
#include "tools/wlboard/chain_records.h"
#include "tools/wlboard/chains_dat.h"
#include "tools/wlboard/chains_json.h"

using namespace wrenlow;
using namespace wrenlow::wlboard;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  const std::span<const std::uint8_t> rest(data + 2, size - 2);
  const std::size_t dat_size = std::min<std::size_t>(rest.size(), data[0] | (data[1] << 8));
  const std::span<const std::uint8_t> dat = rest.first(dat_size), reg = rest.subspan(dat_size);

  const DatChains made = chains_from_dat(dat, reg);
  const std::size_t count = dat.size() / chainfilerec_422::kSize;
  fuzz::require(made.chains.size() == count, "one chain a whole record");
  fuzz::require(made.dat_left_over == dat.size() % chainfilerec_422::kSize, "the bytes left over are told");
  fuzz::require(made.registered == std::min(count, reg.size() / chainregrec_422::kSize),
                "a registration for each chain that has one");
  for (std::size_t i = 0; i < count; ++i) {
    const std::span<const std::uint8_t> record = dat.subspan(i * chainfilerec_422::kSize, chainfilerec_422::kSize);
    fuzz::require_text_field(record, 0, 81, made.chains[i].filename, "the filename is its field");
    fuzz::require_text_field(record, 81, 81, made.chains[i].description, "the description is its field");
    fuzz::require(made.chains[i].regby.size() <= 5, "at most five registered users");
  }

  const std::string text = chains_json_text(made.chains);
  std::string error;
  std::optional<nlohmann::json> document = parse_wwiv5_document(text, "chains.json", error);
  fuzz::require(document.has_value(), "the file written is JSON");
  const nlohmann::json& chains = (*document)["chains"];
  fuzz::require(chains.size() == count, "every chain is written");
  for (std::size_t i = 0; i < count; ++i) {
    fuzz::require(wwiv5_text(chains[i]["filename"].get<std::string>()) == made.chains[i].filename,
                  "the filename reads back as its bytes");
    fuzz::require(wwiv5_text(chains[i]["description"].get<std::string>()) == made.chains[i].description,
                  "the description reads back as its bytes");
    fuzz::require(chains[i]["acs"].get<std::string>() == made.chains[i].acs, "the ACS reads back");
  }

  const ChainsEdit added = add_wrenlow_chain(text, "chains.json", "./wrenlow %C");
  fuzz::require(added.ok, "the file written is chains.json as wlboard reads it");
  if (added.wrenlow_chains.empty()) {
    const ChainsEdit removed = remove_wrenlow_chains(added.text, "chains.json");
    fuzz::require(removed.ok && removed.text == text, "taking the chain out gives the file back");
  }
  return 0;
}
