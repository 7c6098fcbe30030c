// WRENLOW.INI: the networks beside WRENLOW.CFG's, as the set-up writes them
// and as a sysop may have edited them.

#include "config/wrenlow_ini.h"

#include <gtest/gtest.h>

#include "config/ftn/ftn_kind.h"
#include "config/wwivnet/wwivnet_kind.h"
#include "giftmail/network_kinds.h"

namespace wrenlow {
namespace {

// All parsing in these tests goes through here with the whole table from network_kinds(), so the
// kinds a section may name are the ones the program itself hands out.
IniRead read_ini(std::string_view text) { return parse_wrenlow_ini(text, network_kinds()); }

// Compared byte for byte with what the encoder puts at the head of the file, so a change of
// wording there must be made here too. It ends in a single line end; the blank line after it
// belongs to the first section, whose expected text starts with "\n[".
const std::string kComment =
    "; Wrenlow sends gifts on each network below, WRENLOW.CFG's among them.\n"
    "; At every start each one must be on the board as written here, or the\n"
    "; door stops and says what differs. Delete this file to send gifts on\n"
    "; WRENLOW.CFG's network alone, or WRENLOW.CFG to run the set-up again.\n";

TEST(WrenlowIni, IsWrittenAsASectionANetworkAfterItsComment) {
  // The node numbers cover both ends of the range, 0 and 65535, and the third network has bytes
  // above 0x7F in its name and backslashes in its directory. The address is dereferenced
  // unchecked, so it must be one that parse_ftn_address accepts.
  std::vector<IniNetwork> networks = {
      {"TESTNET", "net/testnet/", 1, &wwivnet_kind()},
      {"fsxnet", "net/fsxnet/", 0, &ftn_kind(), *parse_ftn_address(" 021:2/999.0@fsxnet")},
      {"Wr\x82nN\x82t", "NETS\\WREN\\", 65535, &wwivnet_kind()},
  };
  // The address is written from its parsed form: " 021:2/999.0@fsxnet" loses its leading space and
  // zero but keeps the point .0. Only the fido section gets a fido_address line.
  EXPECT_EQ(encode_wrenlow_ini(networks), kComment +
                                              "\n[TESTNET]\ntype = wwivnet\ndir = net/testnet/\nsysnum = 1\n"
                                              "\n[fsxnet]\ntype = fido\ndir = net/fsxnet/\nsysnum = 0\n"
                                              "fido_address = 21:2/999.0@fsxnet\n"
                                              "\n[Wr\x82nN\x82t]\ntype = wwivnet\ndir = NETS\\WREN\\\nsysnum = 65535\n");

  IniRead read = read_ini(encode_wrenlow_ini(networks));
  // An ASSERT, since the lines below dereference the list; on failure the parser's own message is
  // printed.
  ASSERT_TRUE(read.networks) << read.error;
  ASSERT_EQ(read.networks->size(), 3u);
  for (std::size_t i = 0; i < networks.size(); ++i) {
    const IniNetwork& got = (*read.networks)[i];
    EXPECT_EQ(got.name, networks[i].name);
    EXPECT_EQ(got.dir, networks[i].dir);
    EXPECT_EQ(got.sysnum, networks[i].sysnum);
    // Kinds are compared by address, so each kind function must hand back the same object on every
    // call.
    EXPECT_EQ(got.kind, networks[i].kind);
    // Null for a network that records no FTN address, as with the two wwivnet ones here. Both
    // sides must agree on that before the address itself is compared.
    const FtnAddress* address = recorded_ftn_address(got.recorded);
    ASSERT_EQ(address != nullptr, recorded_ftn_address(networks[i].recorded) != nullptr);
    if (address) {
      EXPECT_EQ(format_ftn_address(*address), "21:2/999.0@fsxnet");
    }
  }
}

// As a sysop's editor may leave it: CR LF, tabs, no spaces around '=', other
// comments, no line end at the end, keys in any order.
TEST(WrenlowIni, ReadsTheFileAsASysopMayHaveEditedIt) {
  IniRead read = read_ini(
      "# mine\r\n\r\n  [ARPANET]  \r\nsysnum=7\r\n\tdir =\tnet/arpa net/ \r\n; off\r\ntype=wwivnet\r\n"
      "[fsx]\nfido_address = 21:2/999@fsxnet\ntype = fido\ndir = f/\nsysnum = 0000003");
  ASSERT_TRUE(read.networks) << read.error;
  ASSERT_EQ(read.networks->size(), 2u);
  EXPECT_EQ((*read.networks)[0].name, "ARPANET");
  // Blanks around a value are trimmed, but the one inside "net/arpa net/" is part of the
  // directory.
  EXPECT_EQ((*read.networks)[0].dir, "net/arpa net/");
  EXPECT_EQ((*read.networks)[0].sysnum, 7);
  EXPECT_EQ((*read.networks)[0].kind, &wwivnet_kind());
  EXPECT_FALSE(recorded_ftn_address((*read.networks)[0].recorded));
  EXPECT_EQ((*read.networks)[1].name, "fsx");
  // Written as 0000003: leading zeros neither change the number nor make it too long.
  EXPECT_EQ((*read.networks)[1].sysnum, 3);
  EXPECT_EQ((*read.networks)[1].kind, &ftn_kind());
  ASSERT_TRUE(recorded_ftn_address((*read.networks)[1].recorded));
  EXPECT_EQ(recorded_ftn_address((*read.networks)[1].recorded)->node, 999);
}

// Windows editors (Notepad among them) may start a file they save as UTF-8
// with a byte order mark.
TEST(WrenlowIni, ReadsAFileSavedWithAByteOrderMark) {
  // The mark stands before a comment on purpose: left in place, it would keep the line from
  // starting with ';' and the read would fail.
  IniRead read = read_ini("\xEF\xBB\xBF; mine\r\n[ARPANET]\r\ntype = wwivnet\r\ndir = net/arpanet/\r\nsysnum = 7\r\n");
  ASSERT_TRUE(read.networks) << read.error;
  ASSERT_EQ(read.networks->size(), 1u);
  EXPECT_EQ((*read.networks)[0].name, "ARPANET");
  // Only at the start: elsewhere those bytes are a name's own.
  read = read_ini("[A]\ntype = wwivnet\ndir = a/\nsysnum = 1\n\xEF\xBB\xBF[B]\n");
  EXPECT_EQ(read.error, "line 5: neither [NETWORK] nor KEY = VALUE");
}

// Old DOS editors end a text file with a Ctrl-Z, some padding it out to a
// whole block after it: the file ends at the first one.
TEST(WrenlowIni, ACtrlZEndsTheFile) {
  // Has no line end of its own, so that a case can put the Ctrl-Z straight after the 7, where it
  // must not become part of the number.
  const std::string arpanet = "[ARPANET]\r\ntype = wwivnet\r\ndir = net/arpanet/\r\nsysnum = 7";
  struct Case {
    const char* name;
    // A std::string and not a char pointer, because the padded case holds a NUL that would cut a C
    // string short.
    std::string text;
  } cases[] = {
      {"after the last line end", arpanet + "\r\n\x1A"},
      {"right after the last value", arpanet + "\x1A"},
      {"padded after it, a NUL and a bad line included", arpanet + "\r\n\x1A\x1A\x1A" + std::string("\0", 1) + "junk\n[B]\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IniRead read = read_ini(c.text);
    ASSERT_TRUE(read.networks) << read.error;
    ASSERT_EQ(read.networks->size(), 1u);
    EXPECT_EQ((*read.networks)[0].name, "ARPANET");
    EXPECT_EQ((*read.networks)[0].dir, "net/arpanet/");
    EXPECT_EQ((*read.networks)[0].sysnum, 7);
  }
  // What comes after it is not read, keys a section needs included.
  IniRead read = read_ini("[A]\ntype = wwivnet\n\x1A" "dir = a/\nsysnum = 1\n");
  // The literal above is split after \x1A because the d of "dir" is a hex digit and would be taken
  // into the escape.
  EXPECT_FALSE(read.networks);
  // Both dir and sysnum are missing by then; dir is the one reported, at the line of the section's
  // header.
  EXPECT_EQ(read.error, "line 1: [A] has no \"dir\"");
}

TEST(WrenlowIni, AnythingElseIsNoListOfNetworksAndSaysWhereAndWhy) {
  const std::string arpanet = "[ARPANET]\ntype = wwivnet\ndir = net/arpanet/\nsysnum = 7\n";
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"", "holds no network"},
      {"; only a comment\n\n", "holds no network"},
      {arpanet + "[ARPANET]\ntype = wwivnet\ndir = x/\nsysnum = 8\n", "line 5: [ARPANET] is named twice"},
      {"type = wwivnet\n" + arpanet, "line 1: \"type\" comes before the first [NETWORK]"},
      {arpanet + "dir = again/\n", "line 5: \"dir\" is given twice"},
      {arpanet + "sysnum = 7\n", "line 5: \"sysnum\" is given twice"},
      {arpanet + "type = fido\n", "line 5: \"type\" is given twice"},
      {arpanet + "node = 7\n", "line 5: \"node\" is no key of a network (type, dir, sysnum, fido_address)"},
      {arpanet + "just words\n", "line 5: neither [NETWORK] nor KEY = VALUE"},
      {"[ARPANET\n", "line 1: a network's name is written [NAME]"},
      {"[]\n", "line 1: the name between [ and ] is empty or starts or ends with a space"},
      {"[ X]\n", "line 1: the name between [ and ] is empty or starts or ends with a space"},
      {"[A]\ntype = WWIVnet\n", "line 2: \"type\" is neither wwivnet nor fido"},
      {"[A]\ndir =\n", "line 2: \"dir\" is empty"},
      {"[A]\nsysnum = 65536\n", "line 2: \"sysnum\" is not a node number from 0 to 65535"},
      {"[A]\nsysnum = -1\n", "line 2: \"sysnum\" is not a node number from 0 to 65535"},
      {"[A]\nsysnum = 99999999999999999999\n", "line 2: \"sysnum\" is not a node number from 0 to 65535"},
      {"[A]\nsysnum = 7x\n", "line 2: \"sysnum\" is not a node number from 0 to 65535"},
      {"[A]\nsysnum =\n", "line 2: \"sysnum\" is not a node number from 0 to 65535"},
      {"[A]\nfido_address = 21:2/999@fsx.net\n",
       "line 2: \"fido_address\" is no ZONE:NET/NODE address WWIV reads as written"},
      {"[A]\ndir = a/\nsysnum = 1\n", "line 1: [A] has no \"type\""},
      {"[A]\ntype = wwivnet\nsysnum = 1\n[B]\n", "line 1: [A] has no \"dir\""},
      {"[A]\ntype = wwivnet\ndir = a/\n", "line 1: [A] has no \"sysnum\""},
      {"[A]\ntype = fido\ndir = a/\nsysnum = 1\n", "line 1: [A] is fido and has no \"fido_address\""},
      {"[A]\ntype = wwivnet\ndir = a/\nsysnum = 1\nfido_address = 1:2/3\n",
       "line 1: [A] is wwivnet, where \"fido_address\" has no place"},
      {arpanet + std::string("; a\0b\n", 6), "holds a NUL byte, so it is no text file"},
      {"[A]\r\ntype = wwivnet\r\ndir = a/\rb/\r\nsysnum = 1\r\n", "line 3: a CR that ends no line"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    IniRead read = read_ini(c.text);
    // One fault withholds the whole list: even where a complete [ARPANET] comes first, no networks
    // are returned.
    EXPECT_FALSE(read.networks);
    EXPECT_EQ(read.error, c.error);
  }
}

// A text fits if it survives as a name or value: " fsxnet" would come back trimmed and "fsx\nnet"
// would break over two lines, while inner spaces and high bytes are kept.
TEST(WrenlowIni, ATextFitsWhenItReadsBackTheSame) {
  struct Case {
    std::string text;
    bool fits;
  } cases[] = {
      {"fsxnet", true},     {"net/arpa net/", true}, {"Wr\x82nN\x82t", true}, {"", false},
      {" fsxnet", false},   {"fsxnet\t", false},     {"fsx\nnet", false},     {"fsx\rnet", false},
  };
  for (const Case& c : cases) EXPECT_EQ(fits_wrenlow_ini(c.text), c.fits) << c.text;
}

}  // namespace
}  // namespace wrenlow
