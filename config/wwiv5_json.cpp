#include "config/wwiv5_json.h"

#include <cstdint>
#include <nlohmann/json.hpp>

#include "platform/printable_bytes.h"
#include "platform/terminal.h"

namespace wrenlow {

namespace {

using nlohmann::json;

// ---- The board's bytes, whatever their code page ----------------------------
// WWIV 5 reads its JSON without looking at the encoding, so a board upgraded
// from 4.2x may hold code page 437 bytes that are not UTF-8. Each byte from
// 0x80 up is carried through the parser as one private code point of its own
// (U+10FF80 to U+10FFFF) and turned back into that byte in every text read,
// so CP437 and UTF-8 alike come out byte for byte, and an escape such as
// \u00e9 still means what JSON says.

constexpr std::uint32_t kRawByteBase = 0x10FF00;
constexpr std::size_t kRawByteLength = 4;  // UTF-8 bytes of one such code point

void append_raw_byte(std::string& out, unsigned char byte) {
  const std::uint32_t point = kRawByteBase | byte;
  out.push_back(static_cast<char>(0xF0 | (point >> 18)));
  out.push_back(static_cast<char>(0x80 | ((point >> 12) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | ((point >> 6) & 0x3F)));
  out.push_back(static_cast<char>(0x80 | (point & 0x3F)));
}

std::string bytes_as_utf8(std::string_view bytes) {
  std::string out;
  out.reserve(bytes.size());
  for (char c : bytes) {
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x80)
      out.push_back(c);
    else
      append_raw_byte(out, byte);
  }
  return out;
}

/// A text the parser gave back, each carried byte turned back into itself.
std::string utf8_as_bytes(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t at = 0; at < text.size();) {
    auto lead = static_cast<unsigned char>(text[at]);
    if (lead == 0xF4 && at + kRawByteLength <= text.size()) {
      auto b1 = static_cast<unsigned char>(text[at + 1]);
      auto b2 = static_cast<unsigned char>(text[at + 2]);
      auto b3 = static_cast<unsigned char>(text[at + 3]);
      std::uint32_t point = ((lead & 0x07u) << 18) | ((b1 & 0x3Fu) << 12) | ((b2 & 0x3Fu) << 6) | (b3 & 0x3Fu);
      if ((point & ~0xFFu) == kRawByteBase && point >= (kRawByteBase | 0x80)) {
        out.push_back(static_cast<char>(point & 0xFF));
        at += kRawByteLength;
        continue;
      }
    }
    out.push_back(text[at++]);
  }
  return out;
}

/// The parser counts bytes of the carried text from 1; this is the same
/// place counted in the file's own bytes.
std::size_t file_byte(std::string_view bytes, std::size_t carried_byte) {
  std::size_t carried = 0;
  for (std::size_t at = 0; at < bytes.size(); ++at) {
    carried += static_cast<unsigned char>(bytes[at]) < 0x80 ? 1 : kRawByteLength;
    if (carried_byte <= carried) return at + 1;
  }
  return bytes.size() + (carried_byte - carried);
}

// ---- The document ------------------------------------------------------------

/// Where and why a text stops being JSON the parser can hold.
class FailureSpot : public json::json_sax_t {
 public:
  bool null() override { return true; }
  bool boolean(bool) override { return true; }
  bool number_integer(json::number_integer_t) override { return true; }
  bool number_unsigned(json::number_unsigned_t) override { return true; }
  bool number_float(json::number_float_t, const json::string_t&) override { return true; }
  bool string(json::string_t&) override { return true; }
  bool binary(json::binary_t&) override { return true; }
  bool start_object(std::size_t) override { return true; }
  bool key(json::string_t&) override { return true; }
  bool end_object() override { return true; }
  bool start_array(std::size_t) override { return true; }
  bool end_array() override { return true; }
  bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& failure) override {
    byte = position;
    too_large = dynamic_cast<const json::out_of_range*>(&failure) != nullptr;
    return false;
  }

  std::size_t byte = 0;
  bool too_large = false;  // a number beyond what a double holds
};

/// The document, or what is wrong with it and where. Nothing the library
/// reports escapes as an exception.
std::optional<json> parse_document(std::string_view bytes, std::string_view file, std::string& error) {
  const std::string text = bytes_as_utf8(bytes);
  try {
    json document = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (document.is_object()) return document;
    if (!document.is_discarded()) {
      error = std::string(file) + " does not hold a JSON object";
      return std::nullopt;
    }
    FailureSpot spot;
    json::sax_parse(text, &spot);
    error = std::string(file) + " is not valid JSON (" + (spot.too_large ? "a number too large, " : "") +
            "at byte " + std::to_string(file_byte(bytes, spot.byte)) + ")";
  } catch (const json::exception&) {
    error = std::string(file) + " is not valid JSON";
  }
  return std::nullopt;
}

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
  return until_nul(utf8_as_bytes(value->get_ref<const std::string&>()));
}

/// An FTN network's "fido" settings; an address or nodelist base that is
/// missing or no text stays empty, and the set-up says why such a network is
/// not offered. The pipe code switches are on when left out.
FtnSettings ftn_settings(const json& network) {
  FtnSettings settings;
  auto fido = network.find("fido");
  if (fido == network.end() || !fido->is_object()) return settings;
  auto text = [&](std::string_view key) {
    auto found = fido->find(key);
    return found != fido->end() && found->is_string() ? until_nul(utf8_as_bytes(found->get<std::string>()))
                                                       : std::string();
  };
  // A switch that is neither true nor false is taken the way that keeps the
  // more `|` from the exporter: as if it dropped them all.
  auto switch_on = [&](std::string_view key, bool unclear) {
    auto found = fido->find(key);
    if (found == fido->end()) return true;
    return found->is_boolean() ? found->get<bool>() : unclear;
  };
  settings.fido_address = text("fido_address");
  settings.nodelist_base = text("nodelist_base");
  settings.pipe_codes.allow_any_pipe_codes = switch_on("allow_any_pipe_codes", false);
  settings.pipe_codes.wwiv_pipe_color_codes = switch_on("wwiv_pipe_color_codes", true);
  return settings;
}

}  // namespace

JsonRead<configrec> parse_config_json(std::string_view text) {
  JsonRead<configrec> read;
  std::optional<json> document = parse_document(text, "config.json", read.error);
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
  read.value = std::move(record);
  return read;
}

JsonRead<std::vector<JsonNetwork>> parse_networks_json(std::string_view text) {
  JsonRead<std::vector<JsonNetwork>> read;
  std::optional<json> document = parse_document(text, "networks.json", read.error);
  if (!document) return read;
  const json* networks =
      member(*document, "networks", &json::is_array, "a list", "networks.json: ", read.error);
  if (!networks) return read;

  std::vector<JsonNetwork> gift_networks;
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
    if (*type != "wwivnet" && *type != "fido") continue;  // Internet e-mail and news carry no gifts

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
    std::optional<FtnSettings> ftn;
    if (*type == "fido") {
      record.type = net_networks_rec::kTypeFido;
      ftn = ftn_settings(network);
    }
    gift_networks.push_back({std::move(record), std::move(ftn)});
  }
  read.value = std::move(gift_networks);
  return read;
}

}  // namespace wrenlow
