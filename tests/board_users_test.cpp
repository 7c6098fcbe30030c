// The board's users as WWIV's e-mail finds them: names.lst and user.lst,
// written here byte by byte at their offsets.

#include "config/board_users.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "tests/support/run_door.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using namespace std::string_literals;
using testing::make_temp_dir;

// ---- The files, from their layouts --------------------------------------------

/// One names.lst record: the handle in 31 bytes, NUL-filled, then the
/// number, little-endian.
std::string name_record(std::string_view handle, std::uint16_t number) {
  std::string record(33, '\0');
  record.replace(0, handle.size(), handle);
  record[31] = static_cast<char>(number & 0xFF);
  record[32] = static_cast<char>(number >> 8);
  return record;
}

struct UserRecord {
  std::string handle;     // at 0
  std::string real_name;  // at 31
  unsigned char inact = 0;
};

/// user.lst of records of `length` bytes with the inact byte at `inact_at`,
/// record 0 all zero and record N the Nth of `users`.
std::string user_lst(std::size_t length, std::size_t inact_at, const std::vector<UserRecord>& users) {
  std::string bytes(length, '\0');
  for (const UserRecord& user : users) {
    std::string record(length, '\0');
    record.replace(0, user.handle.size(), user.handle);
    record.replace(31, user.real_name.size(), user.real_name);
    record[inact_at] = static_cast<char>(user.inact);
    bytes += record;
  }
  return bytes;
}

TEST(NamesLst, RecordFieldsAreAtTheirOffsets) {
  const std::string bytes = name_record("RED DRAGON", 0x1234);
  smalrec record = decode_smalrec(std::span<const unsigned char, 33>(
      reinterpret_cast<const unsigned char*>(bytes.data()), 33));
  EXPECT_EQ(record.name, "RED DRAGON");
  EXPECT_EQ(record.number, 0x1234);
  auto encoded = encode_smalrec({"JOE", 0x0102});
  EXPECT_EQ(std::string(encoded.begin(), encoded.end()), name_record("JOE", 0x0102));

  // A handle that fills its field has no NUL: it ends at the field's end.
  std::string full(31, 'A');
  full += "\x05\x00"s;
  EXPECT_EQ(decode_smalrec(std::span<const unsigned char, 33>(reinterpret_cast<const unsigned char*>(full.data()), 33))
                .name,
            std::string(31, 'A'));
}

TEST(UserLst, FixturesWriteTheRecordAtItsOffsets) {
  const BoardUserFiles layout{"DATA\\", 100, 60};
  std::vector<unsigned char> record = encode_user_record(layout, "JOE", "Joe Bloggs", 0x02);
  EXPECT_EQ(std::string(record.begin(), record.end()), user_lst(100, 60, {{"JOE", "Joe Bloggs", 0x02}}).substr(100));
  // The inact byte cannot lie inside the two names, nor past the record.
  EXPECT_TRUE(encode_user_record({"DATA\\", 100, 40}, "JOE", "", 0).empty());
  EXPECT_TRUE(encode_user_record({"DATA\\", 100, 100}, "JOE", "", 0).empty());
}

// ---- Finding a user -----------------------------------------------------------

class BoardUsers : public ::testing::Test {
 protected:
  BoardUsers() : board_(make_temp_dir()) {
    // 1 SAMPLE CALLER; 2 deleted; 3 inactive; 4 RED DRAGON, whose real name
    // is Rhys Draig; 5 deleted but still in a stale names.lst.
    write_users({{"SAMPLE CALLER", "Sam Caller"},
                 {"GONE AWAY", "Gwen", 0x01},
                 {"QUIET ONE", "Ida", 0x02},
                 {"RED DRAGON", "Rhys Draig"},
                 {"STALE", "Stan", 0x03}});
    board_.write_file("DATA\\NAMES.LST", name_record("QUIET ONE", 3) + name_record("RED DRAGON", 4) +
                                             name_record("SAMPLE CALLER", 1) + name_record("STALE", 5));
  }
  void write_users(const std::vector<UserRecord>& users) {
    board_.write_file("DATA\\USER.LST", user_lst(layout_.record_length, layout_.inact_offset, users));
  }
  BoardUser find(std::string_view name, std::uint16_t number = 0) {
    return find_board_user(layout_, board_.root(), name, number);
  }

  fixture::BoardFixture board_;
  BoardUserFiles layout_{"DATA\\", 120, 77};
};

TEST_F(BoardUsers, TakesOnlyAUserWhoIsThereAndNotDeleted) {
  struct Case {
    const char* name;
    std::uint16_t number;
    BoardUser::Kind kind;
    std::uint16_t found = 0;
    BoardUser::By by = BoardUser::By::number;
    const char* handle = "";
  } cases[] = {
      {"", 1, BoardUser::Kind::found, 1, BoardUser::By::number, "SAMPLE CALLER"},
      {"", 4, BoardUser::Kind::found, 4, BoardUser::By::number, "RED DRAGON"},
      {"", 3, BoardUser::Kind::found, 3, BoardUser::By::number, "QUIET ONE"},  // inactive users get mail
      {"", 2, BoardUser::Kind::unknown},                                        // deleted
      {"", 5, BoardUser::Kind::unknown},
      {"", 6, BoardUser::Kind::unknown},  // past the end of user.lst
      {"", 65535, BoardUser::Kind::unknown},
      {"RED DRAGON", 0, BoardUser::Kind::found, 4, BoardUser::By::name, "RED DRAGON"},
      {"red Dragon", 0, BoardUser::Kind::found, 4, BoardUser::By::name, "RED DRAGON"},
      {"quiet one", 0, BoardUser::Kind::found, 3, BoardUser::By::name, "QUIET ONE"},
      {"Rhys Draig", 0, BoardUser::Kind::unknown},  // a real name is not what WWIV's e-mail matches
      {"RED", 0, BoardUser::Kind::unknown},         // nor part of a handle
      {"RED DRAGONS", 0, BoardUser::Kind::unknown},
      {"GONE AWAY", 0, BoardUser::Kind::unknown},  // deleted, so out of names.lst
      {"STALE", 0, BoardUser::Kind::unknown},      // in names.lst, deleted in user.lst
      {"NOBODY HERE", 0, BoardUser::Kind::unknown},
      {"#99", 0, BoardUser::Kind::unknown},
      {"SYSOP", 0, BoardUser::Kind::found, 1, BoardUser::By::sysop, "SAMPLE CALLER"},
      {"Sysop", 0, BoardUser::Kind::found, 1, BoardUser::By::sysop, "SAMPLE CALLER"},
      {"SYSOPS", 0, BoardUser::Kind::unknown},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " #" + std::to_string(c.number));
    BoardUser user = find(c.name, c.number);
    EXPECT_EQ(user.kind, c.kind);
    if (c.kind != BoardUser::Kind::found) continue;
    EXPECT_EQ(user.number, c.found);
    EXPECT_EQ(user.by, c.by);
    EXPECT_EQ(user.name, c.handle);
  }
}

TEST_F(BoardUsers, SysopIsUserOneOnlyWhenNoHandleIsSysopAndUserOneIsThere) {
  board_.write_file("DATA\\NAMES.LST", name_record("RED DRAGON", 4) + name_record("SYSOP", 3));
  BoardUser user = find("sysop");
  EXPECT_EQ(user.kind, BoardUser::Kind::found);
  EXPECT_EQ(user.number, 3);
  EXPECT_EQ(user.by, BoardUser::By::name);

  board_.write_file("DATA\\NAMES.LST", name_record("RED DRAGON", 4));
  write_users({{"SAMPLE CALLER", "", 0x01}, {"X", ""}});
  EXPECT_EQ(find("SYSOP").kind, BoardUser::Kind::unknown);
}

// WWIV reads a record the file does not hold whole as a deleted one; a piece
// of a names.lst record at its end names nobody.
TEST_F(BoardUsers, WhatTheFilesHoldOnlyInPartIsNobody) {
  std::string users = user_lst(layout_.record_length, layout_.inact_offset, {{"SAMPLE CALLER", ""}, {"RED DRAGON", ""}});
  users.resize(users.size() - 1);
  board_.write_file("DATA\\USER.LST", users);
  EXPECT_EQ(find("", 1).kind, BoardUser::Kind::found);
  EXPECT_EQ(find("", 2).kind, BoardUser::Kind::unknown);

  board_.write_file("DATA\\NAMES.LST", name_record("SAMPLE CALLER", 1) + name_record("RED DRAGON", 2).substr(0, 32));
  EXPECT_EQ(find("SAMPLE CALLER").kind, BoardUser::Kind::found);
  EXPECT_EQ(find("RED DRAGON").kind, BoardUser::Kind::unknown);
  board_.write_file("DATA\\NAMES.LST", "");
  EXPECT_EQ(find("SAMPLE CALLER").kind, BoardUser::Kind::unknown);
}

// A board of many users: names.lst is read past its first pieces.
TEST_F(BoardUsers, FindsTheLastOfManyUsers) {
  std::string names;
  std::vector<UserRecord> users;
  for (int i = 1; i <= 5000; ++i) {
    names += name_record("USER " + std::to_string(i), static_cast<std::uint16_t>(i));
    users.push_back({"USER " + std::to_string(i), ""});
  }
  board_.write_file("DATA\\NAMES.LST", names);
  write_users(users);
  BoardUser user = find("user 5000");
  EXPECT_EQ(user.kind, BoardUser::Kind::found);
  EXPECT_EQ(user.number, 5000);
  EXPECT_EQ(find("", 5000).name, "USER 5000");
  EXPECT_EQ(find("user 5001").kind, BoardUser::Kind::unknown);
}

TEST_F(BoardUsers, AListThatCannotBeReadIsSaidSoNotGuessed) {
  board_.write_file("DATA\\NAMES.LST", "");
  ::unlink(board_.host_path("DATA\\NAMES.LST").c_str());
  BoardUser user = find("RED DRAGON");
  EXPECT_EQ(user.kind, BoardUser::Kind::unreadable);
  EXPECT_EQ(user.failure.what, "cannot read the user list");
  EXPECT_EQ(user.failure.board_name, "DATA\\NAMES.LST");
  EXPECT_EQ(user.failure.host_path, board_.host_path("DATA\\NAMES.LST"));
  EXPECT_FALSE(user.failure.reason.empty());
  // A number needs user.lst alone.
  EXPECT_EQ(find("", 4).kind, BoardUser::Kind::found);

  ::unlink(board_.host_path("DATA\\USER.LST").c_str());
  user = find("", 4);
  EXPECT_EQ(user.kind, BoardUser::Kind::unreadable);
  EXPECT_EQ(user.failure.board_name, "DATA\\USER.LST");
}

TEST_F(BoardUsers, ALayoutNoRecordCanHaveReadsNothing) {
  for (BoardUserFiles layout : {BoardUserFiles{"DATA\\", 0, 0}, BoardUserFiles{"DATA\\", 120, 120},
                                BoardUserFiles{"DATA\\", 30, 10}}) {
    SCOPED_TRACE(std::to_string(layout.record_length) + "/" + std::to_string(layout.inact_offset));
    BoardUser user = find_board_user(layout, board_.root(), "RED DRAGON", 0);
    EXPECT_EQ(user.kind, BoardUser::Kind::unreadable);
    EXPECT_EQ(user.failure.board_name, "DATA\\USER.LST");
    EXPECT_NE(user.failure.reason.find("user records of " + std::to_string(layout.record_length) + " bytes"),
              std::string::npos)
        << user.failure.reason;
  }
}

}  // namespace
}  // namespace wrenlow
