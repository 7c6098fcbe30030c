#pragma once
// A kind of network (WWIVnet, FTN) as config/ meets it, one value each: how
// the board's list of networks holds one, how the set-up offers it, what
// WRENLOW.INI keeps of it and what the start-up check compares. The rest of
// config/ passes a network on without asking which kind it is; a kind's own
// settings travel as std::any, and only that kind reads them. The kinds are
// registered in one list (giftmail/network_kinds) and handed down.

#include <any>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "config/host_records.h"

namespace wrenlow {

class NetworkKind;
using NetworkKinds = std::vector<const NetworkKind*>;

/// A network of the board's list (networks.json, or NETWORKS.DAT), of a kind
/// that can carry gifts or of none.
struct ListedNetwork {
  net_networks_rec record;
  const NetworkKind* kind = nullptr;  // none: a kind that carries no gifts
  /// What the list says of it beyond its record, as its kind reads it;
  /// empty when the list says nothing more (NETWORKS.DAT never does).
  std::any settings{};
};

/// How the set-up offers a network: this board's address on it ("@42",
/// "21:2/999@fsxnet"), and what WRENLOW.INI keeps of it.
struct NetworkOffer {
  std::string board_address;
  std::any recorded{};
};

/// One WRENLOW.INI section's keys of a kind's own, read: key and value.
using IniValues = std::map<std::string, std::any, std::less<>>;

class NetworkKind {
 public:
  virtual ~NetworkKind() = default;

  /// The "type" networks.json and WRENLOW.INI give it ("wwivnet", "fido").
  std::string_view type;
  /// How the start-up check names it to the sysop ("WWIVnet", "FTN").
  std::string_view title;
  /// NETWORKS.DAT's type byte for it.
  std::uint8_t record_type = 0;
  /// WRENLOW.CFG alone holds all a network of this kind needs.
  bool whole_in_wrenlow_cfg = false;
  /// Its own keys in a WRENLOW.INI section, every one required.
  std::vector<std::string_view> ini_keys;
  /// What only the board's list tells of such a network, for the sysop
  /// when the list cannot be read ("FTN address"); empty when it can be
  /// served as the door's files record it.
  std::string_view needs_from_list;

  /// What networks.json says of such a network beyond its record.
  virtual std::any json_settings(const nlohmann::json& entry) const = 0;

  /// The network as the set-up offers it; nullopt when it cannot be, with
  /// `why` saying so when the sysop should hear it (else empty).
  virtual std::optional<NetworkOffer> offer(const ListedNetwork& listed, std::string& why) const = 0;

  /// `value` of one of its ini_keys read; nullopt with `error` saying why not.
  virtual std::optional<std::any> read_ini_value(std::string_view key, std::string_view value,
                                                 std::string& error) const = 0;
  /// What a section of this kind records, from its own keys, all given.
  virtual std::any recorded_from_ini(const IniValues& values) const = 0;
  /// The lines of its own keys for what is `recorded`, each ended by LF.
  virtual std::string ini_lines(const std::any& recorded) const = 0;

  /// How the check's sentences give what the door's files record:
  /// "wwivnet", "fido 21:2/999@fsxnet".
  virtual std::string recorded_words(const std::any& recorded) const = 0;
  /// How they give a listed network of this kind, its list being `file`.
  virtual std::string listed_words(const ListedNetwork& listed, std::string_view file) const = 0;
  /// A gift can go out on `listed` as the list gives it.
  virtual bool can_send(const ListedNetwork& listed) const = 0;
  /// The kind's own settings of the network to serve, from `listed`, when it
  /// can carry a gift and agrees with `recorded` (null when the door's files
  /// do not say); nullopt when not.
  virtual std::optional<std::any> serve(const ListedNetwork& listed, const std::any* recorded) const = 0;
};

/// The kind of `kinds` whose type is `type`; null when none.
const NetworkKind* kind_of_type(const NetworkKinds& kinds, std::string_view type);
/// The kind of `kinds` of NETWORKS.DAT's type byte `record_type`; null when none.
const NetworkKind* kind_of_record(const NetworkKinds& kinds, std::uint8_t record_type);
/// The kind a network recorded by WRENLOW.CFG alone is taken for when the
/// board's list cannot tell: the first that WRENLOW.CFG holds whole.
const NetworkKind* wrenlow_cfg_kind(const NetworkKinds& kinds);

/// "A", "A or B", "A, B or C".
std::string either_of(const std::vector<std::string_view>& words);

}  // namespace wrenlow
