/*
 * The text is read line by line into the Keys of the section that is open, each value being
 * checked as it is stored. A section becomes a ModelNetwork through whole() only when the next
 * header or the end of the text closes it. One broken rule anywhere refuses the whole text with
 * nullopt, so no partial list comes back.
 */
#include "fuzz/support/ini_model.h"

#include <set>

#include "fuzz/support/address_model.h"

namespace wrenlow::fuzz {

namespace {

std::string_view without_blanks(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::uint16_t> model_sysnum(std::string_view digits) {
  if (digits.empty() || digits.find_first_not_of("0123456789") != std::string_view::npos) return std::nullopt;
  const std::size_t first = digits.find_first_not_of('0');
  if (first == std::string_view::npos) return 0;
  // "0065535" has five digits left and passes, "65536" fails the range check below, and six or
  // more stop here before std::stoul could overflow.
  if (digits.size() - first > 5) return std::nullopt;
  const unsigned long value = std::stoul(std::string(digits.substr(first)));
  if (value > 65535) return std::nullopt;
  return static_cast<std::uint16_t>(value);
}

struct Keys {
  std::optional<std::string> type, dir, sysnum, fido_address;
};

// The address must be there exactly when the type is "fido". The numbers can be dereferenced
// without a check because model_wrenlow_ini stores only values that model_sysnum accepted.
std::optional<ModelNetwork> whole(const std::string& name, const Keys& keys) {
  if (!keys.type || !keys.dir || !keys.sysnum) return std::nullopt;
  const bool fido = *keys.type == "fido";
  if (fido != keys.fido_address.has_value()) return std::nullopt;
  ModelNetwork network{name, fido, *keys.dir, 0, std::nullopt};
  network.sysnum = *model_sysnum(*keys.sysnum);
  if (fido) network.fido_address = model_address(*keys.fido_address);
  return network;
}

}  // namespace

std::optional<std::vector<ModelNetwork>> model_wrenlow_ini(std::string_view text) {
  // The cut comes before the NUL check, so a NUL after the Ctrl-Z refuses nothing. Without a
  // Ctrl-Z, find gives npos and the whole text stays.
  text = text.substr(0, text.find('\x1A'));
  if (text.find('\0') != std::string_view::npos) return std::nullopt;
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  std::vector<ModelNetwork> networks;
  std::set<std::string> names;
  std::optional<std::string> section;
  Keys keys;
  while (!text.empty()) {
    const std::size_t lf = text.find('\n');
    std::string_view line = text.substr(0, lf);
    text.remove_prefix(lf == std::string_view::npos ? text.size() : lf + 1);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    line = without_blanks(line);
    if (line.empty() || line[0] == ';' || line[0] == '#') continue;
    // One CR before the LF is already gone, so "dir=x\r\r\n" is refused here. Comment lines were
    // skipped above and may hold a CR.
    if (line.find('\r') != std::string_view::npos) return std::nullopt;

    if (line[0] == '[') {
      if (line.size() < 2 || line.back() != ']') return std::nullopt;
      std::string name(line.substr(1, line.size() - 2));
      // Names are compared byte for byte, so "[A]" and "[a]" are two sections, while "[ a]" and a
      // repeated "[a]" are refused.
      if (name.empty() || without_blanks(name) != name || !names.insert(name).second) return std::nullopt;
      // The section before this header is closed first, as its keys are about to be cleared.
      if (section) {
        std::optional<ModelNetwork> network = whole(*section, keys);
        if (!network) return std::nullopt;
        networks.push_back(std::move(*network));
      }
      section = std::move(name);
      keys = {};
      continue;
    }

    // The first '=' splits the line, so "dir=a=b" gives the value "a=b".
    const std::size_t equals = line.find('=');
    if (equals == std::string_view::npos || !section) return std::nullopt;
    const std::string_view key = without_blanks(line.substr(0, equals));
    const std::string value(without_blanks(line.substr(equals + 1)));
    std::optional<std::string>* slot = key == "type"           ? &keys.type
                                       : key == "dir"          ? &keys.dir
                                       : key == "sysnum"       ? &keys.sysnum
                                       : key == "fido_address" ? &keys.fido_address
                                                               : nullptr;
    // An unknown key, or one already given in this section, refuses the text, even when the
    // repeated value is the same.
    if (!slot || slot->has_value()) return std::nullopt;
    const bool fits = key == "type"     ? value == "wwivnet" || value == "fido"
                      : key == "dir"    ? !value.empty()
                      : key == "sysnum" ? model_sysnum(value).has_value()
                                        : model_address(value).has_value();
    if (!fits) return std::nullopt;
    *slot = value;
  }
  // A text of blank lines and comments alone ends here, as at least one section is needed.
  if (!section) return std::nullopt;
  std::optional<ModelNetwork> last = whole(*section, keys);
  if (!last) return std::nullopt;
  networks.push_back(std::move(*last));
  return networks;
}

// Order counts: the same networks listed in another order are not the same.
bool same_networks(const std::vector<ModelNetwork>& a, const std::vector<ModelNetwork>& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (a[i].name != b[i].name || a[i].fido != b[i].fido || a[i].dir != b[i].dir || a[i].sysnum != b[i].sysnum ||
        a[i].fido_address.has_value() != b[i].fido_address.has_value())
      return false;
    if (a[i].fido_address && !same_address(*a[i].fido_address, *b[i].fido_address)) return false;
  }
  return true;
}

}  // namespace wrenlow::fuzz
