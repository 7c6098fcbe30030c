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
  /// Line 13 reads 1: the board gives this caller security level 255 (on
  /// WWIV 5 the effective level, on WWIV 4.2x the user's own).
  bool sysop = false;
};

inline constexpr std::size_t kMaxAliasLength = 80;

enum class ChainStatus { ok, unreadable, no_number, bad_number };

struct ChainRead {
  ChainStatus status = ChainStatus::unreadable;
  ChainCaller caller;   // filled when status is ok
  FileFailure failure;  // why not, when status is not ok
  bool missing = false;  // unreadable because there is no such file
};

/// The caller from the bytes of CHAIN.TXT, read as a text file: white space,
/// an optional sign and decimal digits, then, after all the white space that
/// follows, the rest of that line as the alias. `no_number` when the file
/// holds no number where the user number belongs, `bad_number` when that
/// number is no user number (1 to 65535); the failure's names are left empty.
/// Line 13, ended by LF or CR LF and without its blanks, says whether the
/// caller is the sysop.
ChainRead parse_chain_txt(std::string_view bytes);

/// What WWIV 5's chain.txt says beyond who the caller is.
struct Wwiv5ChainSettings {
  bool ansi = true;        // line 14 is 0 for a caller whose terminal has no ANSI
  std::string gfiles_dir;  // line 17, as the board wrote it
  std::string sysop_log;   // line 19: the node's sysop log, a file in gfiles_dir
};

/// Lines 14, 17 and 19 of WWIV 5's chain.txt, each line ended by LF or
/// CR LF, blanks around a value dropped. ANSI unless line 14 says 0; a line
/// that is not there gives an empty text.
Wwiv5ChainSettings parse_wwiv5_chain_settings(std::string_view bytes);

/// The same, from the chain file as read_chain_txt() finds it; nullopt when
/// it cannot be read.
std::optional<Wwiv5ChainSettings> read_wwiv5_chain_settings(const std::string& board_dir,
                                                            const std::string& chain_file = "");

/// The host path of the node's sysop log that `settings` names: the file
/// named by line 19 in the directory of line 17, which is below `board_dir`
/// unless absolute. Empty (no such log) when either line is missing, empty or
/// holds a control byte, or when line 19 is more than a file's name (a path
/// separator, a drive's colon, "..").
std::string wwiv5_sysop_log_path(const Wwiv5ChainSettings& settings, const std::string& board_dir);

/// What the caller is told when `read` gives no caller: the record's file
/// name as the door was given it, without its directory (CHAIN.TXT when none
/// was given), then why no gift can go.
std::string caller_record_refusal(const ChainRead& read);

/// Read and parse the caller's chain file: the host path `chain_file` as the
/// door was given it, or when that is empty CHAIN.TXT in `board_dir` in any
/// letter case. Missing and unreadable alike give `unreadable`.
ChainRead read_chain_txt(const std::string& board_dir, const std::string& chain_file = "");

}  // namespace wrenlow
