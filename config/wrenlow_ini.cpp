#include "config/wrenlow_ini.h"

#include <algorithm>

#include "platform/printable_bytes.h"

namespace wrenlow {

namespace {

constexpr std::string_view kHeader =
    "; Wrenlow sends gifts on each network below, WRENLOW.CFG's among them.\n"
    "; At every start each one must be on the board as written here, or the\n"
    "; door stops and says what differs. Delete this file to send gifts on\n"
    "; WRENLOW.CFG's network alone, or WRENLOW.CFG to run the set-up again.\n";

bool is_blank(char c) { return c == ' ' || c == '\t'; }

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && is_blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && is_blank(text.back())) text.remove_suffix(1);
  return text;
}

std::optional<std::uint16_t> sysnum_from(std::string_view text) {
  if (text.empty()) return std::nullopt;
  unsigned value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + static_cast<unsigned>(c - '0');
    if (value > 65535) return std::nullopt;  // also stops any overflow
  }
  return static_cast<std::uint16_t>(value);
}

/// One section as read so far: which keys it had, and on which line it began.
struct Section {
  IniNetwork network;
  std::size_t line = 0;
  std::optional<std::string> type;
  bool has_dir = false;
  bool has_sysnum = false;
};

std::string at_line(std::size_t line) { return "line " + std::to_string(line) + ": "; }

/// Why the section is not a whole network; empty when it is.
std::string section_problem(const Section& section) {
  const std::string where = at_line(section.line) + "[" + printable_bytes(section.network.name) + "] ";
  if (!section.type) return where + "has no \"type\"";
  if (!section.has_dir) return where + "has no \"dir\"";
  if (!section.has_sysnum) return where + "has no \"sysnum\"";
  if (*section.type == "fido" && !section.network.fido_address) return where + "is fido and has no \"fido_address\"";
  if (*section.type == "wwivnet" && section.network.fido_address)
    return where + "is wwivnet, where \"fido_address\" has no place";
  return "";
}

}  // namespace

bool fits_wrenlow_ini(std::string_view text) {
  return !text.empty() && text.find_first_of("\r\n") == std::string_view::npos && !is_blank(text.front()) &&
         !is_blank(text.back());
}

std::string encode_wrenlow_ini(const std::vector<IniNetwork>& networks) {
  std::string text(kHeader);
  for (const IniNetwork& network : networks) {
    text += "\n[" + network.name + "]\n";
    text += network.fido_address ? "type = fido\n" : "type = wwivnet\n";
    text += "dir = " + network.dir + "\n";
    text += "sysnum = " + std::to_string(network.sysnum) + "\n";
    if (network.fido_address) text += "fido_address = " + format_ftn_address(*network.fido_address) + "\n";
  }
  return text;
}

IniRead parse_wrenlow_ini(std::string_view text) {
  IniRead read;
  // Old DOS editors end a text file with a Ctrl-Z, and may pad it out after.
  text = text.substr(0, text.find('\x1A'));
  if (text.find('\0') != std::string_view::npos) {
    read.error = "holds a NUL byte, so it is no text file";
    return read;
  }
  // The byte order mark a Windows editor may put before a UTF-8 file's text.
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<IniNetwork> networks;
  std::optional<Section> section;
  auto close_section = [&]() -> bool {
    if (!section) return true;
    read.error = section_problem(*section);
    if (!read.error.empty()) return false;
    networks.push_back(std::move(section->network));
    section.reset();
    return true;
  };

  std::size_t line_number = 0;
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++line_number;
    if (line.ends_with('\r')) line.remove_suffix(1);
    line = trimmed(line);
    if (line.empty() || line.front() == ';' || line.front() == '#') continue;
    const std::string where = at_line(line_number);
    if (line.find('\r') != std::string_view::npos) {
      read.error = where + "a CR that ends no line";  // no name or dir holds one
      return read;
    }

    if (line.front() == '[') {
      if (line.size() < 2 || line.back() != ']') {
        read.error = where + "a network's name is written [NAME]";
        return read;
      }
      if (!close_section()) return read;
      std::string name(line.substr(1, line.size() - 2));
      if (!fits_wrenlow_ini(name)) {
        read.error = where + "the name between [ and ] is empty or starts or ends with a space";
        return read;
      }
      bool named_before = std::any_of(networks.begin(), networks.end(),
                                      [&](const IniNetwork& network) { return network.name == name; });
      if (named_before) {
        read.error = where + "[" + printable_bytes(name) + "] is named twice";
        return read;
      }
      section.emplace();
      section->network.name = std::move(name);
      section->line = line_number;
      continue;
    }

    std::size_t equals = line.find('=');
    if (equals == std::string_view::npos) {
      read.error = where + "neither [NETWORK] nor KEY = VALUE";
      return read;
    }
    const std::string key(trimmed(line.substr(0, equals)));
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (!section) {
      read.error = where + quoted(key) + " comes before the first [NETWORK]";
      return read;
    }
    auto given_twice = [&](bool given) {
      if (given) read.error = where + quoted(key) + " is given twice";
      return given;
    };
    if (key == "type") {
      if (given_twice(section->type.has_value())) return read;
      if (value != "wwivnet" && value != "fido") {
        read.error = where + "\"type\" is neither wwivnet nor fido";
        return read;
      }
      section->type = std::string(value);
    } else if (key == "dir") {
      if (given_twice(section->has_dir)) return read;
      if (value.empty()) {
        read.error = where + "\"dir\" is empty";
        return read;
      }
      section->network.dir = std::string(value);
      section->has_dir = true;
    } else if (key == "sysnum") {
      if (given_twice(section->has_sysnum)) return read;
      std::optional<std::uint16_t> sysnum = sysnum_from(value);
      if (!sysnum) {
        read.error = where + "\"sysnum\" is not a node number from 0 to 65535";
        return read;
      }
      section->network.sysnum = *sysnum;
      section->has_sysnum = true;
    } else if (key == "fido_address") {
      if (given_twice(section->network.fido_address.has_value())) return read;
      section->network.fido_address = parse_ftn_address(value);
      if (!section->network.fido_address) {
        read.error = where + "\"fido_address\" is no ZONE:NET/NODE address WWIV reads as written";
        return read;
      }
    } else {
      read.error = where + quoted(key) + " is no key of a network (type, dir, sysnum, fido_address)";
      return read;
    }
  }
  if (!close_section()) return read;
  if (networks.empty()) {
    read.error = "holds no network";
    return read;
  }
  read.networks = std::move(networks);
  return read;
}

}  // namespace wrenlow
