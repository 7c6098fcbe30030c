#pragma once
// CHAIN.TXT: the board's note of who the caller is. Line 1 holds the user
// number, the next line that holds anything the alias.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_failure.h"

namespace wrenlow {

struct ChainCaller {
  std::int16_t user_number = 0;
  std::string alias;  // at most kMaxAliasLength bytes, never a line end
};

inline constexpr std::size_t kMaxAliasLength = 80;

/// The caller from the bytes of CHAIN.TXT, read as a text file: white space,
/// an optional sign and decimal digits (kept to 16 bits), then, after all the
/// white space that follows, the rest of that line as the alias. Nullopt when
/// the file holds no number where the user number belongs.
std::optional<ChainCaller> parse_chain_txt(std::string_view bytes);

enum class ChainStatus { ok, unreadable, no_number };

struct ChainRead {
  ChainStatus status = ChainStatus::unreadable;
  ChainCaller caller;   // filled when status is ok
  FileFailure failure;  // why not, when status is not ok
};

/// Read and parse the caller's chain file: the host path `chain_file` as the
/// door was given it, or when that is empty CHAIN.TXT in `board_dir` in any
/// letter case. Missing and unreadable alike give `unreadable`.
ChainRead read_chain_txt(const std::string& board_dir, const std::string& chain_file = "");

}  // namespace wrenlow
