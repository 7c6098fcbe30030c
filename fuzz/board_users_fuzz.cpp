// names.lst and user.lst of any bytes, under any layout the board's settings
// could give, looked up by any name or number. A model of WWIV's e-mail
// lookup, written from the record layouts (33-byte names.lst records, the
// handle in 31 bytes and the number after it; user.lst record N at N times
// the record length, its handle at 0 and its inact byte where the settings
// say), must agree with the door on every input.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

#include "config/board_users.h"
#include "fuzz/support/board_users_model.h"
#include "fuzz/support/fuzz_board.h"
#include "tools/fixture/board_fixture.h"

using namespace wrenlow;

namespace {

/// Up to the first NUL of `width` bytes at `at`.
std::string text_at(const std::string& bytes, std::size_t at, std::size_t width) {
  std::string text = bytes.substr(at, width);
  return text.substr(0, text.find('\0'));
}

std::uint16_t u16_at(const std::string& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(bytes[at]) |
                                    (static_cast<unsigned char>(bytes[at + 1]) << 8));
}

struct Expected {
  BoardUser::Kind kind = BoardUser::Kind::unknown;
  std::uint16_t number = 0;
  std::string handle;
  BoardUser::By by = BoardUser::By::number;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::uint8_t shape = input.ConsumeIntegral<std::uint8_t>();
  const BoardUserFiles layout{"DATA\\", input.ConsumeIntegralInRange<std::uint16_t>(0, 200),
                              input.ConsumeIntegralInRange<std::uint16_t>(0, 200)};
  const std::uint16_t number = (shape & 1) ? input.ConsumeIntegralInRange<std::uint16_t>(0, 12) : 0;
  const std::string name = input.ConsumeRandomLengthString(40);
  const std::string names_lst = input.ConsumeRandomLengthString(33 * 12);
  const std::string user_lst = input.ConsumeRemainingBytesAsString();

  const std::string& root = fuzz::fresh_board_dir();
  fixture::BoardFixture board(root);
  const bool names_there = !(shape & 2), users_there = !(shape & 4);
  if (names_there) board.write_file("DATA\\NAMES.LST", names_lst);
  if (users_there) board.write_file("DATA\\USER.LST", user_lst);
  if (!names_there && !users_there) std::filesystem::create_directory(root + "/DATA");

  // The model: a number is that record; a name the first names.lst record of
  // that handle (and a number), else SYSOP for #1, else nobody.
  Expected want;
  std::optional<std::uint16_t> record_number;
  if (number != 0) {
    record_number = number;
  } else if (!names_there) {
    want.kind = BoardUser::Kind::unreadable;
  } else {
    for (std::size_t at = 0; at + 33 <= names_lst.size() && !record_number; at += 33)
      if (u16_at(names_lst, at + 31) != 0 && fuzz::same_letters(text_at(names_lst, at, 31), name)) {
        record_number = u16_at(names_lst, at + 31);
        want.by = BoardUser::By::name;
      }
    if (!record_number && fuzz::same_letters(name, "SYSOP")) {
      record_number = 1;
      want.by = BoardUser::By::sysop;
    }
  }
  if (record_number) {
    const std::size_t length = layout.record_length;
    const std::size_t start = std::size_t{*record_number} * length;
    if (length < 31 || layout.inact_offset >= length || !users_there) {
      want.kind = BoardUser::Kind::unreadable;
    } else if (*record_number != 0 && start + length <= user_lst.size() &&
               (static_cast<unsigned char>(user_lst[start + layout.inact_offset]) & 0x01) == 0) {
      want.kind = BoardUser::Kind::found;
      want.number = *record_number;
      want.handle = text_at(user_lst, start, 31);
    }
  }

  const BoardUser user = find_board_user(layout, root, name, number);
  fuzz::require(user.kind == want.kind, "found, unknown or unreadable as WWIV's lookup says");
  if (want.kind == BoardUser::Kind::found)
    fuzz::require(user.number == want.number && user.name == want.handle && user.by == want.by,
                  "the user WWIV's lookup finds, by the way it finds them");
  if (want.kind == BoardUser::Kind::unreadable)
    fuzz::require(!user.failure.what.empty() && !user.failure.board_name.empty() && !user.failure.reason.empty(),
                  "an unreadable list says which file and why");
  return 0;
}
