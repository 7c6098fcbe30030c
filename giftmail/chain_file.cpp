#include "giftmail/chain_file.h"

#include "caller/printable_bytes.h"
#include "config/text_field.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

namespace {

// More than any board writes; what lies past it is never looked at.
constexpr std::size_t kChainReadLimit = 64 * 1024;

// A number far too long for any user is shown only so far in the log.
constexpr std::size_t kShownDigits = 12;

/// The host path of the chain file: as given, or CHAIN.TXT in the board
/// directory in any letter case.
HostPath chain_path(const std::string& board_dir, const std::string& chain_file) {
  if (!chain_file.empty()) return HostPath{true, chain_file, ""};
  return resolve_dos_path("CHAIN.TXT", board_dir);
}

/// A line no board writes: it holds a byte below 0x20 (a NUL, a lone CR) or DEL.
bool has_control_byte(std::string_view text) {
  for (char c : text)
    if (static_cast<unsigned char>(c) < 0x20 || c == '\x7F') return true;
  return false;
}

/// Line `number` (from 1) of a chain file, without its blanks; empty when
/// the file has fewer lines.
std::string_view chain_line(std::string_view bytes, std::size_t number) {
  for (std::size_t line = 1; line < number; ++line) {
    std::size_t end = bytes.find('\n');
    if (end == std::string_view::npos) return {};
    bytes.remove_prefix(end + 1);
  }
  return trimmed(bytes.substr(0, bytes.find('\n')), kCSpace);
}

}  // namespace

Wwiv5ChainSettings parse_wwiv5_chain_settings(std::string_view bytes) {
  Wwiv5ChainSettings settings;
  std::size_t line_number = 1;
  while (!bytes.empty() && line_number <= 19) {
    std::size_t end = bytes.find('\n');
    std::string_view line = trimmed(bytes.substr(0, end), kCSpace);
    bytes.remove_prefix(end == std::string_view::npos ? bytes.size() : end + 1);
    if (line_number == 14) settings.ansi = line != "0";
    if (line_number == 17) settings.gfiles_dir = std::string(line);
    if (line_number == 19) settings.sysop_log = std::string(line);
    ++line_number;
  }
  return settings;
}

std::optional<Wwiv5ChainSettings> read_wwiv5_chain_settings(const std::string& board_dir,
                                                            const std::string& chain_file) {
  HostPath path = chain_path(board_dir, chain_file);
  if (!path.ok) return std::nullopt;
  FileError error;
  auto bytes = read_file_start(path.path, kChainReadLimit, error);
  if (!bytes) return std::nullopt;
  return parse_wwiv5_chain_settings(std::string_view(reinterpret_cast<const char*>(bytes->data()), bytes->size()));
}

std::string wwiv5_sysop_log_path(const Wwiv5ChainSettings& settings, const std::string& board_dir) {
  const std::string& name = settings.sysop_log;
  // A file's name and nothing more: the chain file must not be able to send
  // the lines anywhere but that directory.
  if (settings.gfiles_dir.empty() || name.empty() || name == "." || has_control_byte(settings.gfiles_dir) ||
      has_control_byte(name) || name.find_first_of("/\\:") != std::string::npos ||
      name.find("..") != std::string::npos)
    return {};
  HostPath path = resolve_dos_path(join_dos_path(settings.gfiles_dir, name), board_dir);
  return path.ok ? path.path : std::string();
}

ChainRead parse_chain_txt(std::string_view bytes) {
  ChainRead result;
  std::size_t at = 0;
  while (at < bytes.size() && is_c_space(bytes[at])) ++at;
  const std::size_t number_start = at;
  const bool negative = at < bytes.size() && bytes[at] == '-';
  if (at < bytes.size() && (bytes[at] == '+' || bytes[at] == '-')) ++at;
  const std::size_t digits_start = at;
  while (at < bytes.size() && bytes[at] >= '0' && bytes[at] <= '9') ++at;
  if (at == digits_start) {
    result.status = ChainStatus::no_number;
    result.failure.what = "no user number on the first line of the caller record";
    return result;
  }
  std::optional<std::uint16_t> number = positive_decimal16(bytes.substr(digits_start, at - digits_start));
  if (negative || !number) {
    std::string_view written = bytes.substr(number_start, at - number_start);
    result.status = ChainStatus::bad_number;
    result.failure.what = "no user number from 1 to 65535 on the first line of the caller record";
    result.failure.reason = "it reads " + (written.size() > kShownDigits
                                               ? std::string(written.substr(0, kShownDigits)) + "..."
                                               : std::string(written));
    return result;
  }
  ChainCaller& caller = result.caller;
  caller.user_number = *number;

  while (at < bytes.size() && is_c_space(bytes[at])) ++at;
  std::size_t end = bytes.find('\n', at);
  std::string_view line = bytes.substr(at, end == std::string_view::npos ? bytes.npos : end - at);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // A C string ends at its NUL; the alias is text, not a record of bytes.
  std::size_t nul = line.find('\0');
  if (nul != std::string_view::npos) line = line.substr(0, nul);
  if (line.size() > kMaxAliasLength) line = line.substr(0, kMaxAliasLength);
  caller.alias = std::string(line);
  caller.sysop = chain_line(bytes, 13) == "1";
  result.status = ChainStatus::ok;
  return result;
}

std::string caller_record_refusal(const ChainRead& read) {
  // The file's name alone: the path the board gave (on WWIV 5 a whole path
  // below the board) is the sysop's, and the log has it.
  const std::string name = last_path_component(read.failure.board_name);
  const std::string record =
      name.empty() ? "Your caller record" : "Your caller record (" + printable_bytes(name, Backslashes::kept) + ")";
  // A number that is no user's cannot sign a gift: as bad as no record at all.
  return record + (read.status == ChainStatus::no_number ? " holds no user number" : " cannot be read") +
         ", so no gift can be sent.";
}

ChainRead read_chain_txt(const std::string& board_dir, const std::string& chain_file) {
  ChainRead result;
  result.failure.what = "cannot read the caller record";
  std::string host_path = chain_file;
  if (chain_file.empty()) {
    result.failure.board_name = "CHAIN.TXT";
    HostPath path = resolve_dos_path("CHAIN.TXT", board_dir);
    if (!path.ok) {
      result.failure.reason = path.error;
      return result;
    }
    host_path = path.path;
  } else {
    result.failure.board_name = chain_file;
  }
  result.failure.host_path = host_path;
  FileError error;
  auto bytes = read_file_start(host_path, kChainReadLimit, error);
  if (!bytes) {
    result.failure.reason = error.reason;
    result.missing = error.kind == FileErrorKind::not_found;
    return result;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  ChainRead parsed = parse_chain_txt(text);
  if (parsed.status != ChainStatus::ok) {
    parsed.failure.board_name = std::move(result.failure.board_name);
    parsed.failure.host_path = std::move(host_path);
  }
  return parsed;
}

}  // namespace wrenlow
