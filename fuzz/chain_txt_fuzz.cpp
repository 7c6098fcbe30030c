// CHAIN.TXT of any content, parsed and read from a real file, and what
// WWIV 5's lines of it say about the caller's terminal and the sysop log.

#include <cstdint>
#include <string>
#include <string_view>

#include "fuzz/support/fuzz_board.h"
#include "giftmail/chain_file.h"
#include "tools/fixture/board_fixture.h"

using namespace wrenlow;

namespace {

bool is_space(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

struct Expected {
  ChainStatus status = ChainStatus::no_number;
  std::string number;  // the user number's digits, without leading zeros, when ok
};

/// The first line's number as the caller record must be read: white space, an
/// optional sign, digits; only 1 to 65535 without a minus is a user.
Expected expected_number(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size() && is_space(text[at])) ++at;
  const bool negative = at < text.size() && text[at] == '-';
  if (at < text.size() && (text[at] == '+' || text[at] == '-')) ++at;
  const std::size_t start = at;
  while (at < text.size() && text[at] >= '0' && text[at] <= '9') ++at;
  if (at == start) return {};
  std::string_view digits = text.substr(start, at - start);
  digits.remove_prefix(std::min(digits.find_first_not_of('0'), digits.size()));
  const bool in_range = !digits.empty() && (digits.size() < 5 || (digits.size() == 5 && digits <= "65535"));
  if (negative || !in_range) return {ChainStatus::bad_number, {}};
  return {ChainStatus::ok, std::string(digits)};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view text(reinterpret_cast<const char*>(data), size);
  const ChainRead parsed = parse_chain_txt(text);
  const Expected expected = expected_number(text);
  fuzz::require(parsed.status == expected.status, "no number, a number no user has, or a user");
  if (parsed.status == ChainStatus::ok) {
    fuzz::require(std::to_string(parsed.caller.user_number) == expected.number, "the user number as written");
    const std::string& alias = parsed.caller.alias;
    fuzz::require(alias.size() <= kMaxAliasLength, "alias fits its field");
    fuzz::require(alias.find('\n') == std::string::npos && alias.find('\0') == std::string::npos,
                  "alias holds no line end and no NUL");
    fuzz::require(alias.empty() || !is_space(alias.front()), "alias starts after the white space");
    fuzz::require(text.find(alias) != std::string_view::npos, "alias comes from the file");
  } else {
    fuzz::require(!parsed.failure.what.empty(), "a failure says what is wrong");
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
  fuzz::require(read.status == parsed.status, "file reads as parsed");
  if (parsed.status == ChainStatus::ok) fuzz::require(read.caller.alias == parsed.caller.alias, "file alias as parsed");
  return 0;
}
