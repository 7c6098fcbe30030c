#pragma once
// WWIV 5 keeps the board's settings in JSON: config.json in the board's main
// directory and networks.json in its data directory. These read the few
// values the door needs from their text. Texts come out as the file's bytes,
// whether the board wrote UTF-8 or its own code page (CP437); no failure of
// the JSON library escapes as an exception.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "config/host_records.h"
#include "config/network_kind.h"

namespace wrenlow {

/// What a JSON file gave: its values, or why not, naming the file and the key
/// (`error` is then a sentence without its full stop).
template <typename Value>
struct JsonRead {
  std::optional<Value> value;
  std::string error;
};

/// The board's name, phone, sysop and data directory from config.json:
/// {"config": {"systemname": ..., "systemphone": ..., "sysopname": ...,
/// "datadir": ...}}, and user.lst's layout from its "userreclen" and
/// "inactoffset" (WWIV 5's 1024 and 576 when left out, 0 when no number).
/// The other fields of the record stay empty.
JsonRead<configrec> parse_config_json(std::string_view text);

/// The networks of networks.json of the `kinds` ({"networks": [{"type":
/// "wwivnet", "name": ..., "dir": ..., "sysnum": ...}, ...]}) in file order,
/// each with what its kind reads of it besides; networks of other types
/// are passed over.
JsonRead<std::vector<ListedNetwork>> parse_networks_json(std::string_view text, const NetworkKinds& kinds);

}  // namespace wrenlow
