// WWIV 5's chains.json holding whatever the fuzzer makes: Wrenlow's chain
// added and taken out again. Adding and removing read the same texts as
// chains.json; an added chain is one more chain, the others unchanged, and
// taking it out gives the text back byte for byte (but for the spacing of a
// list that was empty); after removing, no chain runs the door.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/wwiv5_document.h"
#include "fuzz/support/fuzz_board.h"
#include "tools/wlboard/chains_json.h"

using namespace wrenlow;
using namespace wrenlow::wlboard;

namespace {

nlohmann::json chains_of(std::string_view text) {
  std::string error;
  std::optional<nlohmann::json> document = parse_wwiv5_document(text, "chains.json", error);
  fuzz::require(document.has_value(), "an edited chains.json is JSON");
  return (*document)["chains"];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const ChainsEdit added = add_wrenlow_chain(text, "chains.json", "./wrenlow %C");
  const ChainsEdit removed = remove_wrenlow_chains(text, "chains.json");
  fuzz::require(added.ok == removed.ok, "adding and removing read the same files");
  if (!added.ok) {
    fuzz::require(!added.error.empty() && !removed.error.empty(), "a refused file is told why");
    return 0;
  }
  const nlohmann::json before = chains_of(text);

  if (added.wrenlow_chains.empty()) {
    const nlohmann::json after = chains_of(added.text);
    fuzz::require(after.size() == before.size() + 1, "one chain is added");
    for (std::size_t i = 0; i < before.size(); ++i) fuzz::require(after[i] == before[i], "the other chains stay");
    fuzz::require(after.back()["filename"] == "./wrenlow %C", "the chain added runs the door");
    const ChainsEdit back = remove_wrenlow_chains(added.text, "chains.json");
    fuzz::require(back.ok && back.wrenlow_chains == std::vector<std::string>{"./wrenlow %C"},
                  "the chain added is the one taken out");
    fuzz::require(back.text == text || before.empty(), "taking it out gives the file back");
  } else {
    fuzz::require(added.text == text, "a board whose chain runs the door is left alone");
  }

  fuzz::require(removed.wrenlow_chains.empty() == added.wrenlow_chains.empty(), "both find the door's chains");
  const ChainsEdit again = add_wrenlow_chain(removed.text, "chains.json", "./wrenlow %C");
  fuzz::require(again.ok && again.wrenlow_chains.empty(), "after removing, no chain runs the door");
  fuzz::require(chains_of(removed.text).size() == before.size() - removed.wrenlow_chains.size(),
                "only the door's chains are taken out");
  return 0;
}
