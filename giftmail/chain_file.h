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
  std::uint16_t user_number = 0;  // 1 to 65535
  std::string alias;  // at most kMaxAliasLength bytes, never a line end
};

inline constexpr std::size_t kMaxAliasLength = 80;

enum class ChainStatus { ok, unreadable, no_number, bad_number };

struct ChainRead {
  ChainStatus status = ChainStatus::unreadable;
  ChainCaller caller;   // filled when status is ok
  FileFailure failure;  // why not, when status is not ok
};

/// The caller from the bytes of CHAIN.TXT, read as a text file: white space,
/// an optional sign and decimal digits, then, after all the white space that
/// follows, the rest of that line as the alias. `no_number` when the file
/// holds no number where the user number belongs, `bad_number` when that
/// number is no user number (1 to 65535); the failure's names are left empty.
ChainRead parse_chain_txt(std::string_view bytes);

/// Read and parse the caller's chain file: the host path `chain_file` as the
/// door was given it, or when that is empty CHAIN.TXT in `board_dir` in any
/// letter case. Missing and unreadable alike give `unreadable`.
ChainRead read_chain_txt(const std::string& board_dir, const std::string& chain_file = "");

}  // namespace wrenlow
