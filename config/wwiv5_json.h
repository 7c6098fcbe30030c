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

#include "config/ftn_network.h"
#include "config/host_records.h"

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

/// A network of networks.json that a gift can travel on: a WWIVnet network,
/// or an FTN one with its settings.
struct JsonNetwork {
  net_networks_rec record;
  std::optional<FtnSettings> ftn;  // for "type": "fido"
};

/// The WWIVnet and FTN networks of networks.json ({"networks": [{"type":
/// "wwivnet", "name": ..., "dir": ..., "sysnum": ...}, {"type": "fido", ...,
/// "fido": {"fido_address": ..., "nodelist_base": ..., "allow_any_pipe_codes":
/// ..., "wwiv_pipe_color_codes": ...}}, ...]}) in file order; networks of
/// other types are passed over. An address or nodelist base that is missing
/// or no text reads as empty; a pipe code switch left out is true, and one
/// that is not true or false reads as the setting under which the exporter
/// takes more `|` as codes (allow_any_pipe_codes false,
/// wwiv_pipe_color_codes true).
JsonRead<std::vector<JsonNetwork>> parse_networks_json(std::string_view text);

}  // namespace wrenlow
