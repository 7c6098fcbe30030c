// The built door on WWIV 4.2x and WWIV 5 boards: a gift for this board goes
// only to one of its users, read from the board's own user files as its
// settings lay them out.

#include <gtest/gtest.h>
#include <unistd.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/packet_walk.h"
#include "tests/support/run_door.h"
#include "tests/support/wire.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow {
namespace {

using testing::file_exists;
using testing::make_temp_dir;
using testing::read_file;
using testing::run_door;

const std::string kUnknown = "\n\r\x03" "7Unknown user.\n\r";
const std::string kNoUserList = "This board's user list cannot be read, so no gift can be sent to a user here.";

/// The one packet's header in `outbound`, or none.
std::optional<net_header_rec> only_header(const std::string& outbound) {
  auto packets = testing::walk_packets(read_file(outbound));
  if (!packets || packets->size() != 1) return std::nullopt;
  return packets->front().header;
}

// ---- WWIV 4.2x: CONFIG.DAT's userreclen and inactoffset -------------------------

class Wwiv4BoardUsers : public ::testing::Test {
 protected:
  Wwiv4BoardUsers() : board_(make_temp_dir()) {
    board_.write_configured_board({"TESTNET", "NET\\", 1}, {1, 12});
    board_.write_art("WLFLOWER.WLX", "<art>");
  }
  std::string outbound() const { return board_.host_path("NET\\PWRENLOW.NET"); }
  /// CONFIG.DAT as the standard board's, user.lst laid out as `layout` says.
  void lay_out(const BoardUserFiles& config_dat, const BoardUserFiles& user_lst) {
    configrec record = decode_configrec(as_bytes(read_file(board_.host_path("CONFIG.DAT"))));
    record.userreclen = config_dat.record_length;
    record.inactoffset = config_dat.inact_offset;
    board_.write_config_dat(record);
    board_.write_user_files("DATA\\", user_lst, fixture::standard_users());
  }
  static std::span<const unsigned char> as_bytes(const std::string& text) {
    return {reinterpret_cast<const unsigned char*>(text.data()), text.size()};
  }
  fixture::BoardFixture board_;
};

// Flowers for NOBODY HERE, then #12, on this board: refused, then sent. The
// standard board's records are 700 bytes with the inact byte at 321; read as
// WWIV 5's 1024 and 576, #12 would be past the end, and refused.
TEST_F(Wwiv4BoardUsers, TheLayoutIsConfigDats) {
  struct Case {
    const char* name;
    BoardUserFiles config_dat, user_lst;
    bool sent;
  } cases[] = {
      {"CONFIG.DAT's own", {"", 700, 321}, {"DATA\\", 700, 321}, true},
      {"another length", {"", 1100, 1000}, {"DATA\\", 1100, 1000}, true},
      {"the records shorter than CONFIG.DAT says", {"", 1024, 576}, {"DATA\\", 700, 321}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(outbound().c_str());
    lay_out(c.config_dat, c.user_lst);
    testing::DoorRun run = run_door(board_.root(), "x1NOBODY HERE\r\r#12\rnnxq");
    EXPECT_NE(run.output.find(testing::wire(kUnknown)), std::string::npos) << run.output;
    std::optional<net_header_rec> header = only_header(outbound());
    EXPECT_EQ(header.has_value(), c.sent);
    if (!header) continue;
    EXPECT_EQ(header->tosys, 1);
    EXPECT_EQ(header->touser, 12);
  }
}

// A CONFIG.DAT cut short before the layout, or user files that are not
// there: no gift on this board, the caller told so and the sysop why; a gift
// for another board still goes.
TEST_F(Wwiv4BoardUsers, UserFilesThatCannotBeReadSendNothingHere) {
  const std::string names = board_.host_path("DATA\\NAMES.LST");
  ::unlink(names.c_str());
  testing::DoorRun run = run_door(board_.root(), "x1RED DRAGON\r\rxq");
  EXPECT_NE(run.output.find(testing::wire("\n\r\x03" "7" + kNoUserList + "\n\r")), std::string::npos) << run.output;
  EXPECT_FALSE(file_exists(outbound()));
  const std::string log = read_file(board_.host_path("WRENLOW.LOG"));
  EXPECT_NE(log.find("user #1 (SAMPLE CALLER) could not send Flowers: cannot read the user list DATA\\NAMES.LST "
                     "(./DATA/NAMES.LST): No such file or directory\n"),
            std::string::npos)
      << log;

  board_.write_file("CONFIG.DAT", read_file(board_.host_path("CONFIG.DAT")).substr(0, 5313));
  board_.write_user_files("DATA\\", fixture::standard_user_files(), fixture::standard_users());
  run = run_door(board_.root(), "x1#12\r\rxq");
  EXPECT_NE(run.output.find(kNoUserList), std::string::npos) << run.output;
  EXPECT_FALSE(file_exists(outbound()));

  run_door(board_.root(), "x1NOBODY HERE\r12\rnnxq");
  std::optional<net_header_rec> header = only_header(outbound());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->tosys, 12);
}

// ---- WWIV 5: config.json, or WWIV 5's own layout --------------------------------

class Wwiv5BoardUsers : public ::testing::Test {
 protected:
  Wwiv5BoardUsers() : board_(make_temp_dir(), fixture::NameCase::Lower) {
    const std::vector<fixture::Wwiv5Network> networks = fixture::standard_wwiv5_networks();
    board_.write_wwiv5_board(networks, {1, 12, 42});
    board_.write_wrenlow_cfg(fixture::wwiv5_wl_config(networks[0]));
    board_.write_file_as_named("WRENLOW/WLFLOWER.WLX", "<art>");
  }
  testing::DoorRun visit(const std::string& keys) {
    testing::DoorOptions options;
    options.args = {board_.root() + "/e/1/temp/chain.txt"};
    return run_door(board_.root(), keys, options);
  }
  std::string outbound() const { return board_.root() + "/net/wrennet/pwrenlow.net"; }
  fixture::BoardFixture board_;
};

TEST_F(Wwiv5BoardUsers, TheLayoutIsConfigJsonsOrWwiv5sOwn) {
  struct Case {
    const char* name;
    std::optional<std::pair<int, int>> in_config_json;  // userreclen, inactoffset
    BoardUserFiles user_lst;
    bool sent;
  } cases[] = {
      {"config.json silent: WWIV 5's own", std::nullopt, {"data", 1024, 576}, true},
      {"config.json silent, records of another length", std::nullopt, {"data", 700, 321}, false},
      {"config.json's own", std::pair{700, 321}, {"data", 700, 321}, true},
      {"config.json's, no number", std::pair{-1, 321}, {"data", 1024, 576}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink(outbound().c_str());
    nlohmann::json config = nlohmann::json::parse(read_file(board_.root() + "/config.json"));
    config["config"].erase("userreclen");
    config["config"].erase("inactoffset");
    if (c.in_config_json) {
      config["config"]["userreclen"] = c.in_config_json->first;
      config["config"]["inactoffset"] = c.in_config_json->second;
    }
    board_.write_file_as_named("config.json", config.dump(4));
    board_.write_wwiv5_user_files("data", c.user_lst, fixture::standard_users());
    testing::DoorRun run = visit("x1#12\r\rnnxq");
    std::optional<net_header_rec> header = only_header(outbound());
    EXPECT_EQ(header.has_value(), c.sent) << run.output;
    if (header) {
      EXPECT_EQ(header->tosys, 42);
      EXPECT_EQ(header->touser, 12);
    }
  }
}

// A known handle in other letter case goes by the name typed; SYSOP, which
// no handle is, goes to user #1 by number.
TEST_F(Wwiv5BoardUsers, AKnownHandleInAnyCaseAndSysopAreTaken) {
  visit("x1Red Dragon\r\rnnxq");
  std::string packet = read_file(outbound());
  std::optional<net_header_rec> header = only_header(outbound());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->touser, 0);
  EXPECT_EQ(packet.substr(net_header_rec::kSize, 11), std::string("Red Dragon\0", 11));

  ::unlink(outbound().c_str());
  testing::DoorRun run = visit("x1Nobody\r\rSYSOP\rnnxq");
  EXPECT_NE(run.output.find("Unknown user."), std::string::npos) << run.output;
  header = only_header(outbound());
  ASSERT_TRUE(header);
  EXPECT_EQ(header->touser, 1);
  EXPECT_EQ(header->tosys, 42);
}

}  // namespace
}  // namespace wrenlow
