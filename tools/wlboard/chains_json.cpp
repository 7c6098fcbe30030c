#include "tools/wlboard/chains_json.h"

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>

#include "config/wwiv5_document.h"
#include "platform/letter_case.h"
#include "caller/printable_bytes.h"

namespace wrenlow::wlboard {

namespace {

using nlohmann::json;

// ---- The layout ----------------------------------------------------------------

enum class FieldKind { text, boolean, whole_number, user_numbers, exec_mode, dir };

struct ChainField {
  std::string_view key;
  FieldKind kind;
};

// Every field of a chain, in the order WWIV 5 writes them.
constexpr ChainField kChainFields[] = {
    {"filename", FieldKind::text},
    {"description", FieldKind::text},
    {"exec_mode", FieldKind::exec_mode},
    {"dir", FieldKind::dir},
    {"ansi", FieldKind::boolean},
    {"local_only", FieldKind::boolean},
    {"multi_user", FieldKind::boolean},
    {"acs", FieldKind::text},
    {"regby", FieldKind::user_numbers},
    {"usage", FieldKind::whole_number},
    {"local_console_cp437", FieldKind::boolean},
    {"pause", FieldKind::boolean},
};

constexpr std::string_view kExecModes[] = {"none", "DOS", "FOSSIL", "STDIO", "NETFOSS", "SOCK_PORT", "SOCK_UNIX"};

/// What is wrong with `value` as a field of `kind`; empty when nothing.
std::string field_fault(const json& value, FieldKind kind) {
  switch (kind) {
    case FieldKind::text:
      return value.is_string() ? "" : "is not a text";
    case FieldKind::boolean:
      return value.is_boolean() ? "" : "is not true or false";
    case FieldKind::whole_number:
      return value.is_number_integer() ? "" : "is not a whole number";
    case FieldKind::user_numbers:
      return value.is_array() && std::all_of(value.begin(), value.end(),
                                             [](const json& user) { return user.is_number_integer(); })
                 ? ""
                 : "is not a list of user numbers";
    case FieldKind::exec_mode:
      return value.is_string() && std::find(std::begin(kExecModes), std::end(kExecModes),
                                            value.get_ref<const std::string&>()) != std::end(kExecModes)
                 ? ""
                 : "is not one of \"none\", \"DOS\", \"FOSSIL\", \"STDIO\", \"NETFOSS\", \"SOCK_PORT\", \"SOCK_UNIX\"";
    case FieldKind::dir:
      return value.is_string() && (value == "bbs" || value == "temp") ? "" : "is not \"bbs\" or \"temp\"";
  }
  return {};
}

/// Each chain's command line (its filename) in file order; nullopt, with
/// `error` filled, when `document` is not chains.json's layout.
std::optional<std::vector<std::string>> chain_command_lines(const json& document, std::string_view file_name,
                                                            std::string& error) {
  const std::string where = std::string(file_name) + ": ";
  auto version = document.find("version");
  if (version == document.end()) {
    error = where + "\"version\" is missing";
    return std::nullopt;
  }
  if (!version->is_number_integer() || *version != 1) {
    error = where + "\"version\" is not 1, the only layout wlboard knows";
    return std::nullopt;
  }
  auto chains = document.find("chains");
  if (chains == document.end() || !chains->is_array()) {
    error = where + "\"chains\" is " + (chains == document.end() ? "missing" : "not a list");
    return std::nullopt;
  }
  std::vector<std::string> command_lines;
  for (std::size_t index = 0; index < chains->size(); ++index) {
    const json& chain = (*chains)[index];
    const std::string at = where + "\"chains\"[" + std::to_string(index) + "]";
    if (!chain.is_object()) {
      error = at + " is not an object";
      return std::nullopt;
    }
    for (const ChainField& field : kChainFields) {
      auto value = chain.find(field.key);
      if (value == chain.end()) {
        if (field.key != "filename") continue;  // the board takes its default
        error = at + ".\"filename\" is missing";
        return std::nullopt;
      }
      if (std::string fault = field_fault(*value, field.kind); !fault.empty()) {
        error = at + ".\"" + std::string(field.key) + "\" " + fault;
        return std::nullopt;
      }
    }
    command_lines.push_back(wwiv5_text(chain["filename"].get_ref<const std::string&>()));
  }
  return command_lines;
}

// ---- Where the chains are in the text ----------------------------------------------
// The text has been read as JSON by now; these only find the bytes.

struct Span {
  std::size_t begin = 0;
  std::size_t end = 0;
};

std::size_t after_space(std::string_view text, std::size_t at) {
  while (at < text.size() && (text[at] == ' ' || text[at] == '\t' || text[at] == '\n' || text[at] == '\r')) ++at;
  return at;
}

/// Where the value that starts at `at` ends.
std::size_t value_end(std::string_view text, std::size_t at) {
  if (at >= text.size()) return at;
  if (text[at] == '"') {
    for (++at; at < text.size() && text[at] != '"'; ++at)
      if (text[at] == '\\') ++at;
    return at + 1;
  }
  if (text[at] == '{' || text[at] == '[') {
    int depth = 0;
    while (at < text.size()) {
      const char c = text[at];
      if (c == '"') {
        at = value_end(text, at);
        continue;
      }
      if (c == '{' || c == '[') ++depth;
      if (c == '}' || c == ']') --depth;
      ++at;
      if (depth == 0) break;
    }
    return at;
  }
  while (at < text.size() && std::string_view(",]} \t\r\n").find(text[at]) == std::string_view::npos) ++at;
  return at;
}

/// A JSON string's value as bytes: escapes decoded (\u as UTF-8), every
/// other byte as it is, as WWIV 5's reader takes it.
std::string string_value(std::string_view token) {
  std::string value;
  auto hex4 = [&token](std::size_t at) {
    std::uint32_t unit = 0;
    for (std::size_t i = at; i < at + 4 && i < token.size(); ++i) {
      const char c = token[i];
      unit = unit * 16 + static_cast<std::uint32_t>(c <= '9' ? c - '0' : (c | 0x20) - 'a' + 10);
    }
    return unit;
  };
  for (std::size_t at = 1; at + 1 < token.size(); ++at) {
    if (token[at] != '\\') {
      value += token[at];
      continue;
    }
    const char escaped = token[++at];
    if (escaped != 'u') {
      const std::string_view from = "\"\\/bfnrt", to = "\"\\/\b\f\n\r\t";
      const std::size_t which = from.find(escaped);
      value += which == std::string_view::npos ? escaped : to[which];  // no other escape passes the parser
      continue;
    }
    std::uint32_t point = hex4(at + 1);
    at += 4;
    if (point >= 0xD800 && point < 0xDC00 && token.substr(at + 1, 2) == "\\u") {
      point = 0x10000 + ((point - 0xD800) << 10) + (hex4(at + 3) - 0xDC00);
      at += 6;
    }
    if (point < 0x80) {
      value += static_cast<char>(point);
    } else if (point < 0x800) {
      value += static_cast<char>(0xC0 | (point >> 6));
      value += static_cast<char>(0x80 | (point & 0x3F));
    } else if (point < 0x10000) {
      value += static_cast<char>(0xE0 | (point >> 12));
      value += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      value += static_cast<char>(0x80 | (point & 0x3F));
    } else {
      value += static_cast<char>(0xF0 | (point >> 18));
      value += static_cast<char>(0x80 | ((point >> 12) & 0x3F));
      value += static_cast<char>(0x80 | ((point >> 6) & 0x3F));
      value += static_cast<char>(0x80 | (point & 0x3F));
    }
  }
  return value;
}

/// Why `text` (valid JSON) cannot be edited safely when an object in it
/// gives a key twice: WWIV 5's reader takes the first copy, wlboard's the
/// last, so the two would see different chains. Empty when none is.
std::string key_given_twice(std::string_view text, std::string_view file_name) {
  struct Level {
    bool object = false;
    std::map<std::string, std::size_t> keys;  // each key, with its line
  };
  std::vector<Level> levels;  // a list of its own, not the call stack: a file may nest deep
  bool key_next = false;
  std::size_t line = 1;
  for (std::size_t at = 0; at < text.size(); ++at) {
    const char c = text[at];
    if (c == '\n') ++line;
    if (c == '{' || c == '[') {
      levels.push_back({c == '{', {}});
      key_next = c == '{';
    } else if (c == '}' || c == ']') {
      if (!levels.empty()) levels.pop_back();
      key_next = false;
      if (levels.empty()) break;  // the document ends here, as its parser reads it
    } else if (c == ',') {
      key_next = !levels.empty() && levels.back().object;
    } else if (c == '"') {
      const std::size_t end = value_end(text, at);
      if (key_next) {
        const std::string key = string_value(text.substr(at, end - at));
        auto [there, is_new] = levels.back().keys.emplace(key, line);
        if (!is_new)
          return std::string(file_name) + ": the key " + wrenlow::quoted(key) + " is given twice in one object, " +
                 (there->second == line ? "on line " + std::to_string(line)
                                        : "on lines " + std::to_string(there->second) + " and " + std::to_string(line)) +
                 ", and WWIV reads only the first";
        key_next = false;
      }
      at = end - 1;
    }
  }
  return {};
}

struct ChainsList {
  std::size_t open = 0;   // its '['
  std::size_t close = 0;  // its ']'
  std::vector<Span> chains;
};

/// The list of the top-level "chains" (the last such key, as the parser
/// takes it).
ChainsList find_chains(std::string_view text) {
  ChainsList list;
  std::size_t at = after_space(text, 0) + 1;  // past the document's '{'
  for (;;) {
    at = after_space(text, at);
    if (at >= text.size() || text[at] == '}') break;
    const std::size_t key_end = value_end(text, at);
    const json key = json::parse(std::string(text.substr(at, key_end - at)), nullptr, /*allow_exceptions=*/false);
    at = after_space(text, after_space(text, key_end) + 1);  // past the ':'
    const std::size_t end = value_end(text, at);
    if (key.is_string() && key == "chains") {
      list = ChainsList{at, end - 1, {}};
      for (std::size_t item = after_space(text, at + 1); item < end - 1 && text[item] != ']';) {
        const std::size_t item_end = value_end(text, item);
        list.chains.push_back({item, item_end});
        item = after_space(text, item_end);
        if (item < text.size() && text[item] == ',') item = after_space(text, item + 1);
      }
    }
    at = after_space(text, end);
    if (at < text.size() && text[at] == ',') ++at;
  }
  return list;
}

/// The whitespace that starts the line holding `at`.
std::string indent_of_line(std::string_view text, std::size_t at) {
  std::size_t start = text.rfind('\n', at);
  start = start == std::string_view::npos ? 0 : start + 1;
  std::size_t end = start;
  while (end < text.size() && (text[end] == ' ' || text[end] == '\t')) ++end;
  return std::string(text.substr(start, end - start));
}

/// `bytes` as a JSON string as WWIV 5's writer puts one: the quote, the
/// backslash and control bytes escaped, every other byte as it is, so code
/// page 437 reads back as the same bytes.
std::string json_string(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string text = "\"";
  for (char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (c) {
      case '"': text += "\\\""; break;
      case '\\': text += "\\\\"; break;
      case '\b': text += "\\b"; break;
      case '\f': text += "\\f"; break;
      case '\n': text += "\\n"; break;
      case '\r': text += "\\r"; break;
      case '\t': text += "\\t"; break;
      default:
        if (byte < 0x20) {
          text += "\\u00";
          text += kHex[byte >> 4];
          text += kHex[byte & 0x0F];
        } else {
          text += c;
        }
    }
  }
  return text + "\"";
}

/// `chain` as WWIV 5 lays a chain out, its fields one step past `indent`.
std::string chain_text(const Chain& chain, const std::string& indent, std::string_view line_end) {
  const std::string field_indent = indent + "    ";
  std::string regby = "[]";
  if (!chain.regby.empty()) {
    regby = "[" + std::string(line_end);
    for (std::size_t i = 0; i < chain.regby.size(); ++i)
      regby += field_indent + "    " + std::to_string(chain.regby[i]) + (i + 1 < chain.regby.size() ? "," : "") +
               std::string(line_end);
    regby += field_indent + "]";
  }
  auto flag = [](bool on) -> std::string { return on ? "true" : "false"; };
  const std::string values[] = {
      json_string(chain.filename),   json_string(chain.description),
      json_string(chain.exec_mode),  chain.run_in_temp_dir ? "\"temp\"" : "\"bbs\"",
      flag(chain.ansi),              flag(chain.local_only),
      flag(chain.multi_user),        json_string(chain.acs),
      regby,                         std::to_string(chain.usage),
      flag(chain.local_console_cp437), flag(chain.pause),
  };
  static_assert(std::size(values) == std::size(kChainFields));
  std::string text = "{" + std::string(line_end);
  for (std::size_t i = 0; i < std::size(kChainFields); ++i)
    text += field_indent + "\"" + std::string(kChainFields[i].key) + "\": " + values[i] +
            (i + 1 < std::size(kChainFields) ? "," : "") + std::string(line_end);
  return text + indent + "}";
}

/// Why WWIV 5 cannot read `text` when it starts with a byte order mark, as
/// Notepad saves one (WWIV's reader takes the mark for the JSON's first
/// byte, and falls back to chains.dat); empty when it does not.
std::string byte_order_mark(std::string_view text, std::string_view file_name) {
  const bool utf8 = text.starts_with("\xEF\xBB\xBF");
  if (!utf8 && !text.starts_with("\xFF\xFE") && !text.starts_with("\xFE\xFF")) return {};
  return std::string(file_name) + (utf8 ? " starts with a UTF-8 byte order mark" : " is in UTF-16") +
         ", and WWIV cannot read the file as it is: save it as UTF-8 without a byte order mark";
}

/// The chains' command lines, each where it is in the text; nullopt, with
/// `edit` told why, when the text is not chains.json.
std::optional<std::vector<std::string>> read_chains(std::string_view text, std::string_view file_name,
                                                    ChainsEdit& edit) {
  edit.error = byte_order_mark(text, file_name);
  if (!edit.error.empty()) return std::nullopt;
  std::optional<json> document = parse_wwiv5_document(text, file_name, edit.error);
  if (!document) return std::nullopt;
  edit.error = key_given_twice(text, file_name);
  if (!edit.error.empty()) return std::nullopt;
  std::optional<std::vector<std::string>> command_lines = chain_command_lines(*document, file_name, edit.error);
  if (!command_lines) return std::nullopt;
  // Never an edit in the wrong place: the text's chains must be the parser's.
  if (find_chains(text).chains.size() != command_lines->size()) {
    edit.error = std::string(file_name) + ": the chains' places in the text cannot be told";
    return std::nullopt;
  }
  edit.ok = true;
  return command_lines;
}

}  // namespace

bool runs_wrenlow(std::string_view command_line) {
  // The program the chain starts, or the door a `wlboard remote --door`
  // starts: a sysop's own chain that merely names wrenlow is not ours.
  bool program = true, after_door = false;
  for (std::size_t at = 0; at < command_line.size();) {
    const std::size_t end = std::min(command_line.find_first_of(" \t", at), command_line.size());
    std::string_view word = command_line.substr(at, end - at);
    at = end + 1;
    if (word.empty()) continue;
    while (!word.empty() && (word.front() == '"' || word.front() == '\'')) word.remove_prefix(1);
    while (!word.empty() && (word.back() == '"' || word.back() == '\'')) word.remove_suffix(1);
    const bool starts_door = program || after_door;
    program = false;
    after_door = word == "--door";
    if (!starts_door) continue;
    const std::size_t slash = word.find_last_of("/\\");
    if (slash != std::string_view::npos) word.remove_prefix(slash + 1);
    if (same_ignoring_case(word, "wrenlow") || same_ignoring_case(word, "wrenlow.exe")) return true;
  }
  return false;
}

ChainsEdit add_wrenlow_chain(std::string_view text, std::string_view file_name, std::string_view command) {
  ChainsEdit edit;
  std::optional<std::vector<std::string>> command_lines = read_chains(text, file_name, edit);
  if (!command_lines) return edit;
  edit.text = std::string(text);
  for (const std::string& line : *command_lines)
    if (runs_wrenlow(line)) edit.wrenlow_chains.push_back(line);
  if (!edit.wrenlow_chains.empty()) return edit;

  const ChainsList list = find_chains(text);
  const std::string_view line_end = text.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  const std::string outer = indent_of_line(text, list.open);
  const std::string inner = outer + "    ";
  const std::string chain = chain_text(wrenlow_chain(command), inner, line_end);
  if (list.chains.empty()) {
    edit.text = std::string(text.substr(0, list.open + 1)) + std::string(line_end) + inner + chain +
                std::string(line_end) + outer + std::string(text.substr(list.close));
  } else {
    const std::size_t last_end = list.chains.back().end;
    edit.text = std::string(text.substr(0, last_end)) + "," + std::string(line_end) + inner + chain +
                std::string(text.substr(last_end));
  }
  return edit;
}

ChainsEdit remove_wrenlow_chains(std::string_view text, std::string_view file_name) {
  ChainsEdit edit;
  std::optional<std::vector<std::string>> command_lines = read_chains(text, file_name, edit);
  if (!command_lines) return edit;
  edit.text = std::string(text);
  // From the last to the first, so the chains before each stay where they were.
  for (std::size_t index = command_lines->size(); index-- > 0;) {
    if (!runs_wrenlow((*command_lines)[index])) continue;
    edit.wrenlow_chains.insert(edit.wrenlow_chains.begin(), (*command_lines)[index]);
    const ChainsList list = find_chains(edit.text);
    const Span chain = list.chains[index];
    if (list.chains.size() == 1)
      edit.text.erase(list.open + 1, list.close - list.open - 1);
    else if (index + 1 < list.chains.size())
      edit.text.erase(chain.begin, list.chains[index + 1].begin - chain.begin);  // with its comma
    else
      edit.text.erase(list.chains[index - 1].end, chain.end - list.chains[index - 1].end);  // with the comma before
  }
  return edit;
}

Chain wrenlow_chain(std::string_view command) {
  Chain chain;
  chain.filename = std::string(command);
  chain.description = "Wrenlow gift mail";
  chain.exec_mode = "STDIO";
  chain.acs = "user.sl >= 10";
  return chain;
}

std::string chains_json_text(const std::vector<Chain>& chains) {
  std::string text = "{\n    \"version\": 1,\n    \"chains\": [";
  for (std::size_t i = 0; i < chains.size(); ++i)
    text += (i == 0 ? "\n        " : ",\n        ") + chain_text(chains[i], "        ", "\n");
  return text + (chains.empty() ? "]\n}\n" : "\n    ]\n}\n");
}

std::string new_chains_json(std::string_view command) { return chains_json_text({wrenlow_chain(command)}); }

}  // namespace wrenlow::wlboard
