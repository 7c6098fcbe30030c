#include "config/wrenlow_ini.h"

#include <algorithm>

#include "caller/printable_bytes.h"
#include "config/text_field.h"

namespace wrenlow {

namespace {

// Each line starts with ';' so that the reader skips it.
constexpr std::string_view kHeader =
    "; Wrenlow sends gifts on each network below, WRENLOW.CFG's among them.\n"
    "; At every start each one must be on the board as written here, or the\n"
    "; door stops and says what differs. Delete this file to send gifts on\n"
    "; WRENLOW.CFG's network alone, or WRENLOW.CFG to run the set-up again.\n";

std::string at_line(std::size_t line) { return "line " + std::to_string(line) + ": "; }

// ---- One section -------------------------------------------------------------

/// One section as read so far: which keys it had, and on which line it began.
struct Section {
  IniNetwork network;
  std::size_t line = 0;
  bool has_dir = false;
  bool has_sysnum = false;
  IniValues own;  // the keys of a kind's own, whichever kind's
};

/// Why the section is not a whole network of its kind; empty when it is.
std::string section_problem(const Section& section) {
  const std::string where = at_line(section.line) + "[" + printable_bytes(section.network.name) + "] ";
  const NetworkKind* kind = section.network.kind;
  if (!kind) return where + "has no \"type\"";
  if (!section.has_dir) return where + "has no \"dir\"";
  if (!section.has_sysnum) return where + "has no \"sysnum\"";
  const std::string type(kind->type);
  for (std::string_view key : kind->ini_keys)
    if (!section.own.contains(key)) return where + "is " + type + " and has no " + quoted(key);
  for (const auto& [key, value] : section.own)
    if (std::find(kind->ini_keys.begin(), kind->ini_keys.end(), key) == kind->ini_keys.end())
      return where + "is " + type + ", where " + quoted(key) + " has no place";
  return "";
}

/// The kind of `kinds` whose own key `key` is; null when none.
const NetworkKind* key_owner(const NetworkKinds& kinds, std::string_view key) {
  for (const NetworkKind* kind : kinds)
    if (std::find(kind->ini_keys.begin(), kind->ini_keys.end(), key) != kind->ini_keys.end()) return kind;
  return nullptr;
}

/// "(type, dir, sysnum, fido_address)": every key a section may have.
std::string every_key(const NetworkKinds& kinds) {
  std::string keys = "(type, dir, sysnum";
  for (const NetworkKind* kind : kinds)
    for (std::string_view key : kind->ini_keys) keys += ", " + std::string(key);
  return keys + ")";
}

/// "neither wwivnet nor fido": what "type" may be.
std::string neither_type(const NetworkKinds& kinds) {
  std::string types = "neither";
  for (std::size_t i = 0; i < kinds.size(); ++i) types += (i == 0 ? " " : " nor ") + std::string(kinds[i]->type);
  return types;
}

/// One KEY = VALUE line of `section` read; false with `error` (after
/// "line N: ") when it is no key of a network or no value of its key.
bool read_key(Section& section, std::string_view key, std::string_view value, const NetworkKinds& kinds,
              std::string& error) {
  auto given_twice = [&](bool given) {
    if (given) error = quoted(key) + " is given twice";
    return given;
  };
  if (key == "type") {
    if (given_twice(section.network.kind != nullptr)) return false;
    section.network.kind = kind_of_type(kinds, value);
    if (!section.network.kind) error = "\"type\" is " + neither_type(kinds);
    return section.network.kind != nullptr;
  }
  if (key == "dir") {
    if (given_twice(section.has_dir)) return false;
    if (value.empty()) {
      error = "\"dir\" is empty";
      return false;
    }
    section.network.dir = std::string(value);
    section.has_dir = true;
    return true;
  }
  if (key == "sysnum") {
    if (given_twice(section.has_sysnum)) return false;
    std::optional<std::uint32_t> sysnum = bounded_decimal(value, 0, 65535);
    if (!sysnum) {
      error = "\"sysnum\" is not a node number from 0 to 65535";
      return false;
    }
    section.network.sysnum = static_cast<std::uint16_t>(*sysnum);
    section.has_sysnum = true;
    return true;
  }
  const NetworkKind* owner = key_owner(kinds, key);
  if (!owner) {
    error = quoted(key) + " is no key of a network " + every_key(kinds);
    return false;
  }
  if (given_twice(section.own.contains(key))) return false;
  std::optional<std::any> read = owner->read_ini_value(key, value, error);
  if (!read) return false;
  section.own.emplace(std::string(key), std::move(*read));
  return true;
}

// ---- The file ------------------------------------------------------------------

/// The file as it is read: the networks so far and the section being read.
class IniReader {
 public:
  explicit IniReader(const NetworkKinds& kinds) : kinds_(kinds) {}

  /// One line, without its line end; false with `error` when it makes the
  /// file none.
  bool take(std::string_view line, std::size_t number, std::string& error) {
    line = trimmed(line, kBlanks);
    if (line.empty() || line.front() == ';' || line.front() == '#') return true;
    const std::string where = at_line(number);
    if (line.find('\r') != std::string_view::npos) {
      error = where + "a CR that ends no line";  // no name or dir holds one
      return false;
    }
    if (line.front() == '[') return open_section(line, number, error);
    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      error = where + "neither [NETWORK] nor KEY = VALUE";
      return false;
    }
    const std::string_view key = trimmed(line.substr(0, equals), kBlanks);
    if (!section_) {
      error = where + quoted(key) + " comes before the first [NETWORK]";
      return false;
    }
    if (read_key(*section_, key, trimmed(line.substr(equals + 1), kBlanks), kinds_, error)) return true;
    error = where + error;
    return false;
  }

  /// The networks once the last line is taken; nullopt with `error` else.
  std::optional<std::vector<IniNetwork>> finish(std::string& error) {
    if (!close_section(error)) return std::nullopt;
    if (networks_.empty()) {
      error = "holds no network";
      return std::nullopt;
    }
    return std::move(networks_);
  }

 private:
  bool open_section(std::string_view line, std::size_t number, std::string& error) {
    const std::string where = at_line(number);
    if (line.size() < 2 || line.back() != ']') {
      error = where + "a network's name is written [NAME]";
      return false;
    }
    if (!close_section(error)) return false;
    std::string name(line.substr(1, line.size() - 2));
    if (!fits_wrenlow_ini(name)) {
      error = where + "the name between [ and ] is empty or starts or ends with a space";
      return false;
    }
    bool named_before = std::any_of(networks_.begin(), networks_.end(),
                                    [&](const IniNetwork& network) { return network.name == name; });
    if (named_before) {
      error = where + "[" + printable_bytes(name) + "] is named twice";
      return false;
    }
    section_.emplace();
    section_->network.name = std::move(name);
    section_->line = number;
    return true;
  }

  bool close_section(std::string& error) {
    if (!section_) return true;
    error = section_problem(*section_);
    if (!error.empty()) return false;
    IniNetwork& network = section_->network;
    network.recorded = network.kind->recorded_from_ini(section_->own);
    networks_.push_back(std::move(network));
    section_.reset();
    return true;
  }

  const NetworkKinds& kinds_;
  std::vector<IniNetwork> networks_;
  std::optional<Section> section_;
};

}  // namespace

bool fits_wrenlow_ini(std::string_view text) {
  return !text.empty() && text.find_first_of("\r\n") == std::string_view::npos && trimmed(text, kBlanks) == text;
}

std::string encode_wrenlow_ini(const std::vector<IniNetwork>& networks) {
  std::string text(kHeader);
  for (const IniNetwork& network : networks) {
    text += "\n[" + network.name + "]\n";
    text += "type = " + std::string(network.kind->type) + "\n";
    text += "dir = " + network.dir + "\n";
    text += "sysnum = " + std::to_string(network.sysnum) + "\n";
    text += network.kind->ini_lines(network.recorded);
  }
  return text;
}

IniRead parse_wrenlow_ini(std::string_view text, const NetworkKinds& kinds) {
  IniRead read;
  // Old DOS editors end a text file with a Ctrl-Z, and may pad it out after.
  text = text.substr(0, text.find('\x1A'));
  if (text.find('\0') != std::string_view::npos) {
    read.error = "holds a NUL byte, so it is no text file";
    return read;
  }
  // The byte order mark a Windows editor may put before a UTF-8 file's text.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  IniReader reader(kinds);
  std::size_t line_number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++line_number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    if (!reader.take(line, line_number, read.error)) return read;
  }
  read.networks = reader.finish(read.error);
  return read;
}

}  // namespace wrenlow
