#pragma once
// The board's own users, as WWIV's e-mail finds one: names.lst holds each
// handle with its user number, user.lst one record per user number (record 0
// unused), both in the board's data directory. Only a user who is there and
// not deleted can be sent a gift on this board.

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_failure.h"

namespace wrenlow {

/// One record of names.lst.
struct smalrec {
  static constexpr std::size_t kSize = 33;
  static constexpr std::size_t kNameOffset = 0, kNameWidth = 31;
  static constexpr std::size_t kNumberOffset = 31;

  std::string name;  // the handle, as WWIV keeps it (in upper case)
  std::uint16_t number = 0;
};

smalrec decode_smalrec(std::span<const unsigned char, smalrec::kSize> bytes);
std::array<unsigned char, smalrec::kSize> encode_smalrec(const smalrec& record);

/// Where the board keeps its users and how long its user records are: the
/// record length and the place of the inact byte are the board's settings
/// (config.json on WWIV 5, CONFIG.DAT on WWIV 4.2x), not fixed.
struct BoardUserFiles {
  std::string datadir;              // DOS form, as the board's settings give it
  std::uint16_t record_length = 0;  // userreclen
  std::uint16_t inact_offset = 0;   // inactoffset
};

/// The fields of a user.lst record the door knows, each at a fixed place.
struct userrec_fields {
  static constexpr std::size_t kNameOffset = 0, kNameWidth = 31;
  static constexpr std::size_t kRealNameOffset = 31, kRealNameWidth = 21;
  /// Bits of the inact byte: a deleted user gets no mail, an inactive one does.
  static constexpr unsigned char kDeleted = 0x01;
  static constexpr unsigned char kInactive = 0x02;
};

/// One user.lst record of `files`' length with these fields, the rest zero
/// (for sample and test boards); empty when the layout cannot hold them.
std::vector<unsigned char> encode_user_record(const BoardUserFiles& files, std::string_view name,
                                              std::string_view real_name, unsigned char inact);

struct BoardUser {
  enum class Kind {
    found,      // `number` is a user who is not deleted
    unknown,    // no such user, or a deleted one
    unreadable  // the user files cannot say: `failure`
  };
  enum class By {
    number,  // typed as a user number
    name,    // a handle of names.lst, in any letter case
    sysop    // "SYSOP", which WWIV takes for user #1 when no handle is that
  };
  Kind kind = Kind::unreadable;
  By by = By::number;
  std::uint16_t number = 0;  // found
  std::string name;          // found: the handle user.lst gives the user
  FileFailure failure;       // unreadable
};

/// The user of this board that `number` (when not 0) or else `name` names,
/// as WWIV's e-mail finds one: a number is that user's record of user.lst; a
/// name is looked up in names.lst in any letter case, and "SYSOP" that no
/// handle matches is user #1. Nothing partial is taken. A user whose record
/// is deleted, or which user.lst does not hold whole, is unknown, as WWIV
/// reads it. Both files are read anew on every call.
BoardUser find_board_user(const BoardUserFiles& files, const std::string& board_dir, std::string_view name,
                          std::uint16_t number);

}  // namespace wrenlow
