#include "giftmail/chain_file.h"

#include "giftmail/decimal16.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow {

namespace {

// More than any board writes; what lies past it is never looked at.
constexpr std::size_t kChainReadLimit = 64 * 1024;

}  // namespace

std::optional<ChainCaller> parse_chain_txt(std::string_view bytes) {
  Decimal16 number = read_decimal16(bytes);
  if (!number.has_digits) return std::nullopt;
  ChainCaller caller;
  caller.user_number = static_cast<std::int16_t>(number.value);

  std::size_t at = number.end;
  while (at < bytes.size() && is_c_space(bytes[at])) ++at;
  std::size_t end = bytes.find('\n', at);
  std::string_view line = bytes.substr(at, end == std::string_view::npos ? bytes.npos : end - at);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  // A C string ends at its NUL; the alias is text, not a record of bytes.
  std::size_t nul = line.find('\0');
  if (nul != std::string_view::npos) line = line.substr(0, nul);
  if (line.size() > kMaxAliasLength) line = line.substr(0, kMaxAliasLength);
  caller.alias = std::string(line);
  return caller;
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
    return result;
  }
  std::string_view text(reinterpret_cast<const char*>(bytes->data()), bytes->size());
  auto caller = parse_chain_txt(text);
  if (!caller) {
    result.status = ChainStatus::no_number;
    result.failure.what = "no user number on the first line of the caller record";
    result.failure.reason = "";
    return result;
  }
  result.status = ChainStatus::ok;
  result.caller = std::move(*caller);
  return result;
}

}  // namespace wrenlow
