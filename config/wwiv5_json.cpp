#include "config/wwiv5_json.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "caller/printable_bytes.h"
#include "config/wwiv5_document.h"
#include "platform/terminal.h"

namespace wrenlow {

namespace {

using nlohmann::json;

/// The member `key` of `object`, which must be there and of the kind `is_kind`
/// accepts; otherwise `error` says what is wrong with it at `where`.
const json* member(const json& object, std::string_view key, bool (json::*is_kind)() const noexcept,
                   std::string_view kind, const std::string& where, std::string& error) {
  const std::string name = where + quoted(key);
  auto found = object.find(key);
  if (found == object.end()) {
    error = name + " is missing";
    return nullptr;
  }
  if (!((*found).*is_kind)()) {
    error = name + " is not " + std::string(kind);
    return nullptr;
  }
  return &*found;
}

/// A text value as the board's C code would see it: up to a NUL inside it.
std::optional<std::string> text_member(const json& object, std::string_view key, const std::string& where,
                                       std::string& error) {
  const json* value = member(object, key, &json::is_string, "a text", where, error);
  if (!value) return std::nullopt;
  return until_nul(wwiv5_text(value->get_ref<const std::string&>()));
}

// WWIV 5's own user records, where config.json does not say otherwise.
constexpr std::uint16_t kWwiv5Userreclen = 1024;
constexpr std::uint16_t kWwiv5Inactoffset = 576;

/// A number of user.lst's layout: `fixed` when config.json leaves it out,
/// and 0, which no layout has, when it is there but no number from 0 to
/// 65535; gifts on this board are then refused, not sent on a guess.
std::uint16_t layout_number(const json& settings, std::string_view key, std::uint16_t fixed) {
  auto found = settings.find(key);
  if (found == settings.end()) return fixed;
  if (!found->is_number_unsigned() || found->get<std::uint64_t>() > 65535) return 0;
  return static_cast<std::uint16_t>(found->get<std::uint64_t>());
}

}  // namespace

JsonRead<configrec> parse_config_json(std::string_view text) {
  JsonRead<configrec> read;
  std::optional<json> document = parse_wwiv5_document(text, "config.json", read.error);
  if (!document) return read;
  const json* settings = member(*document, "config", &json::is_object, "an object", "config.json: ", read.error);
  if (!settings) return read;

  const std::string where = "config.json: \"config\".";
  configrec record;
  struct Field {
    std::string_view key;
    std::string configrec::*text;
  };
  for (const Field& field : {Field{"systemname", &configrec::systemname},
                             Field{"systemphone", &configrec::systemphone},
                             Field{"sysopname", &configrec::sysopname},
                             Field{"datadir", &configrec::datadir}}) {
    std::optional<std::string> value = text_member(*settings, field.key, where, read.error);
    if (!value) return read;
    record.*field.text = std::move(*value);
  }
  record.userreclen = layout_number(*settings, "userreclen", kWwiv5Userreclen);
  record.inactoffset = layout_number(*settings, "inactoffset", kWwiv5Inactoffset);
  read.value = std::move(record);
  return read;
}

JsonRead<std::vector<ListedNetwork>> parse_networks_json(std::string_view text, const NetworkKinds& kinds) {
  JsonRead<std::vector<ListedNetwork>> read;
  std::optional<json> document = parse_wwiv5_document(text, "networks.json", read.error);
  if (!document) return read;
  const json* networks =
      member(*document, "networks", &json::is_array, "a list", "networks.json: ", read.error);
  if (!networks) return read;

  std::vector<ListedNetwork> gift_networks;
  for (std::size_t index = 0; index < networks->size(); ++index) {
    const json& network = (*networks)[index];
    const std::string at = "networks.json: \"networks\"[" + std::to_string(index) + "]";
    if (!network.is_object()) {
      read.error = at + " is not an object";
      return read;
    }
    const std::string where = at + ".";
    std::optional<std::string> type = text_member(network, "type", where, read.error);
    if (!type) return read;
    const NetworkKind* kind = kind_of_type(kinds, *type);
    if (!kind) continue;  // Internet e-mail and news carry no gifts

    net_networks_rec record;
    std::optional<std::string> name = text_member(network, "name", where, read.error);
    if (!name) return read;
    std::optional<std::string> dir = text_member(network, "dir", where, read.error);
    if (!dir) return read;
    const json* sysnum = member(network, "sysnum", &json::is_number_integer, "a whole number", where, read.error);
    if (!sysnum) return read;
    if (sysnum->is_number_unsigned() ? sysnum->get<std::uint64_t>() > 65535 : sysnum->get<std::int64_t>() < 0) {
      read.error = where + "\"sysnum\" is not a node number from 0 to 65535";
      return read;
    }
    record.name = std::move(*name);
    record.dir = std::move(*dir);
    record.sysnum = static_cast<std::uint16_t>(sysnum->get<std::uint64_t>());
    record.type = kind->record_type;
    gift_networks.push_back({std::move(record), kind, kind->json_settings(network)});
  }
  read.value = std::move(gift_networks);
  return read;
}

}  // namespace wrenlow
