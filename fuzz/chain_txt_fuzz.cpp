// CHAIN.TXT of any content, parsed and read from a real file, and what
// WWIV 5's lines of it say about the caller's terminal and the sysop log.

#include <cstdint>
#include <string_view>

#include "fuzz/support/fuzz_board.h"
#include "giftmail/chain_file.h"
#include "tools/fixture/board_fixture.h"

using namespace wrenlow;

namespace {

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

/// The user number as the board's 16-bit reading gives it, or nullopt.
std::optional<std::int16_t> expected_number(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && is_space(text[at])) ++at;
  int sign = 1;
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) sign = text[at++] == '-' ? -1 : 1;
  if (at >= text.size() || text[at] < '0' || text[at] > '9') return std::nullopt;
  std::uint32_t value = 0;
  for (; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at)
    value = (value * 10 + static_cast<std::uint32_t>(text[at] - '0')) % 65536;
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(sign < 0 ? (65536 - value) % 65536 : value));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<ChainCaller> caller = parse_chain_txt(text);
  std::optional<std::int16_t> number = expected_number(text);
  fuzz::require(caller.has_value() == number.has_value(), "a number is found exactly when there is one");
  if (caller) {
    fuzz::require(caller->user_number == *number, "user number wraps to 16 bits");
    const std::string& alias = caller->alias;
    fuzz::require(alias.size() <= kMaxAliasLength, "alias fits its field");
    fuzz::require(alias.find('\n') == std::string::npos && alias.find('\0') == std::string::npos,
                  "alias holds no line end and no NUL");
    fuzz::require(alias.empty() || !is_space(alias.front()), "alias starts after the white space");
    fuzz::require(text.find(alias) != std::string_view::npos, "alias comes from the file");
  }

  // What WWIV 5's lines 14, 17 and 19 say: the sysop log, when there is one,
  // is line 19 as a plain file name in line 17's directory.
  Wwiv5ChainSettings settings = parse_wwiv5_chain_settings(text);
  const std::string& name = settings.sysop_log;
  const std::string log_path = wwiv5_sysop_log_path(settings, fuzz::fresh_board_dir());
  if (!log_path.empty()) {
    fuzz::require(name.find_first_of("/\\:") == std::string::npos && name.find("..") == std::string::npos &&
                      name.find('\0') == std::string::npos,
                  "the sysop log is named by a plain file name");
    fuzz::require(log_path.ends_with("/" + name), "the sysop log is the file line 19 names");
  }

  fixture::BoardFixture board(fuzz::fresh_board_dir());
  board.write_chain_txt(text);
  ChainRead read = read_chain_txt(board.root());
  fuzz::require(read.status == (caller ? ChainStatus::ok : ChainStatus::no_number), "file reads as parsed");
  if (caller) fuzz::require(read.caller.alias == caller->alias, "file alias as parsed");
  return 0;
}
