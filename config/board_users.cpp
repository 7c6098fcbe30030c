/*
 * Looks up a board user by number or handle and encodes the records such a lookup reads.
 * find_board_user turns a handle into a number through names.lst, then takes the answer from that
 * number's record in user.lst, so a listed handle still counts as unknown if its record is deleted
 * or missing. Failures to open or read travel back in a FileFailure inside the BoardUser, apart
 * from the plain answer that there is no such user. Nothing is kept between calls.
 */
#include "config/board_users.h"

#include <algorithm>
#include <optional>

#include "config/byte_fields.h"
#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/letter_case.h"

namespace wrenlow {

namespace {

// Whole records per read of names.lst (about 64 KiB): a board of 65,535
// users takes a few dozen reads.
constexpr std::size_t kNamesPerRead = 1985;

constexpr std::string_view kSysop = "SYSOP";

// The kind needs no setting, because a new BoardUser starts as unreadable.
BoardUser unreadable(FileFailure failure) {
  BoardUser user;
  user.failure = std::move(failure);
  return user;
}

BoardUser unknown() {
  BoardUser user;
  user.kind = BoardUser::Kind::unknown;
  return user;
}

/// The board file `name` in the data directory, opened for reading; not
/// open, with `failure` filled, when it cannot be.
File open_user_file(const BoardUserFiles& files, const std::string& board_dir, std::string_view name,
                    FileFailure& failure) {
  // Filled in before anything can fail, and left so on success, so a caller whose later read fails
  // has only to add the reason.
  failure.what = "cannot read the user list";
  failure.board_name = join_dos_path(files.datadir, name);
  HostPath path = resolve_dos_path(failure.board_name, board_dir);
  if (!path.ok) {
    failure.reason = path.error;
    return {};
  }
  failure.host_path = path.path;
  FileError error;
  File file = File::open(path.path, OpenFor::reading, error);
  if (!file.is_open()) failure.reason = error.reason;
  return file;
}

/// The number names.lst gives the handle `name` in any letter case: 0 when
/// no record has it, nullopt (with `failure`) when the file cannot be read.
std::optional<std::uint16_t> listed_number(const BoardUserFiles& files, const std::string& board_dir,
                                           std::string_view name, FileFailure& failure) {
  File list = open_user_file(files, board_dir, "NAMES.LST", failure);
  if (!list.is_open()) return std::nullopt;
  constexpr std::size_t kRecord = smalrec::kSize;
  std::vector<unsigned char> buffer(kRecord * kNamesPerRead);
  std::size_t have = 0;  // bytes in buffer, not yet compared
  FileError error;
  for (;;) {
    // Reads go in behind the piece carried over from the last round. That piece is always shorter
    // than one record, so there is room left in the buffer and a count of 0 means the end of the
    // file, not a full buffer.
    std::optional<std::size_t> got = list.read(std::span(buffer).subspan(have), error);
    if (!got) {
      failure.reason = error.reason;
      return std::nullopt;
    }
    if (*got == 0) return 0;  // what is left is a piece of a record, no name
    have += *got;
    // Rounds down to whole records: with 100 bytes in hand, 99 are compared as three records of 33
    // and 1 byte is carried over.
    const std::size_t whole = have / kRecord * kRecord;
    for (std::size_t at = 0; at < whole; at += kRecord) {
      smalrec record = decode_smalrec(std::span<const unsigned char, kRecord>(buffer.data() + at, kRecord));
      // A record numbered 0 is passed over even if its name matches, since 0 is this function's
      // answer for no match. The first match in file order wins.
      if (record.number != 0 && same_ignoring_case(record.name, name)) return record.number;
    }
    // Moves the unfinished record to the front, where the next read completes it.
    std::copy(buffer.begin() + static_cast<std::ptrdiff_t>(whole), buffer.begin() + static_cast<std::ptrdiff_t>(have),
              buffer.begin());
    have -= whole;
  }
}

/// User `number` as user.lst has it, found (with its handle) or unknown.
BoardUser user_record(const BoardUserFiles& files, const std::string& board_dir, std::uint16_t number) {
  FileFailure failure;
  // Both values come from the board's settings, and these tests keep the name field and the inact
  // byte inside the record buffer used below.
  if (files.record_length < userrec_fields::kNameWidth || files.inact_offset >= files.record_length) {
    failure.what = "cannot read the user list";
    failure.board_name = join_dos_path(files.datadir, "USER.LST");
    failure.reason = "the board's settings give user records of " + std::to_string(files.record_length) +
                     " bytes with the inact byte at " + std::to_string(files.inact_offset) +
                     ", which no user record can be";
    return unreadable(std::move(failure));
  }
  File list = open_user_file(files, board_dir, "USER.LST", failure);
  if (!list.is_open()) return unreadable(std::move(failure));
  // Starts as zeros, so a record cut short could show a clear deleted bit; the length read is
  // therefore tested before the inact byte is looked at.
  std::vector<unsigned char> record(files.record_length);
  FileError error;
  // Record 0 takes up space in the file, so user 3 with 700-byte records starts at byte 2100. The
  // cast widens the product to 64 bits, as 65535 times 65535 does not fit a 32-bit int.
  std::optional<std::size_t> got =
      list.read_at(static_cast<std::uint64_t>(number) * files.record_length, record, error);
  if (!got) {
    failure.reason = error.reason;
    return unreadable(std::move(failure));
  }
  // Past the end of the file, or cut short there: WWIV reads it as deleted.
  if (number == 0 || *got < record.size() || (record[files.inact_offset] & userrec_fields::kDeleted) != 0)
    return unknown();
  BoardUser user;
  user.kind = BoardUser::Kind::found;
  user.number = number;
  // The handle comes from the record, not from what was typed, so the caller sees the board's own
  // spelling.
  user.name = get_text(record, userrec_fields::kNameOffset, userrec_fields::kNameWidth);
  return user;
}

}  // namespace

smalrec decode_smalrec(std::span<const unsigned char, smalrec::kSize> bytes) {
  return {get_text(bytes, smalrec::kNameOffset, smalrec::kNameWidth), get_u16(bytes, smalrec::kNumberOffset)};
}

std::array<unsigned char, smalrec::kSize> encode_smalrec(const smalrec& record) {
  std::array<unsigned char, smalrec::kSize> bytes{};
  // A handle longer than 30 bytes is cut, since the 31-byte field keeps its last byte for the NUL.
  put_text(bytes, smalrec::kNameOffset, smalrec::kNameWidth, record.name);
  put_u16(bytes, smalrec::kNumberOffset, record.number);
  return bytes;
}

std::vector<unsigned char> encode_user_record(const BoardUserFiles& files, std::string_view name,
                                              std::string_view real_name, unsigned char inact) {
  // The two names fill bytes 0 to 51, so the inact byte must lie at 52 or later, or writing it
  // would overwrite part of a name.
  constexpr std::size_t kFixedFields = userrec_fields::kRealNameOffset + userrec_fields::kRealNameWidth;
  if (files.record_length < kFixedFields || files.inact_offset >= files.record_length ||
      files.inact_offset < kFixedFields)
    return {};
  std::vector<unsigned char> bytes(files.record_length);
  put_text(bytes, userrec_fields::kNameOffset, userrec_fields::kNameWidth, name);
  put_text(bytes, userrec_fields::kRealNameOffset, userrec_fields::kRealNameWidth, real_name);
  bytes[files.inact_offset] = inact;
  return bytes;
}

BoardUser find_board_user(const BoardUserFiles& files, const std::string& board_dir, std::string_view name,
                          std::uint16_t number) {
  // A number wins over any name and never touches names.lst; the result keeps the default
  // By::number.
  if (number != 0) return user_record(files, board_dir, number);
  FileFailure failure;
  std::optional<std::uint16_t> listed = listed_number(files, board_dir, name, failure);
  if (!listed) return unreadable(std::move(failure));
  BoardUser::By by = BoardUser::By::name;
  // Only a failed lookup gets here, so a real handle SYSOP keeps its own number. User 1 must still
  // pass the record check below.
  if (*listed == 0) {
    if (!same_ignoring_case(name, kSysop)) return unknown();
    listed = 1;
    by = BoardUser::By::sysop;
  }
  BoardUser user = user_record(files, board_dir, *listed);
  // Set whatever the outcome, so even an unknown or unreadable result tells how the number was
  // reached.
  user.by = by;
  return user;
}

}  // namespace wrenlow
