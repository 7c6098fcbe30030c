#include "platform/letter_case.h"

#include <gtest/gtest.h>

namespace wrenlow {
namespace {

TEST(SameIgnoringCase, AsciiLettersOnly) {
  struct Case {
    std::string_view a, b;
    bool same;
  } cases[] = {
      {"NODELIST", "nodelist", true},
      {"BbsData.Net", "bbsdata.NET", true},
      {"", "", true},
      {"PWRENLOW.NET", "PWRENLOW.NE", false},  // a prefix is not the same name
      {"Zone", "Zona", false},
      {"@", "`", false},    // 0x40 and 0x60 differ by the case bit but are no letters
      {"[", "{", false},
      {"\x8E", "\x84", false},  // CP437's A and a with umlaut: bytes, not letters here
      {std::string_view("A\0B", 3), std::string_view("a\0b", 3), true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(same_ignoring_case(c.a, c.b), c.same) << c.a << " / " << c.b;
    EXPECT_EQ(same_ignoring_case(c.b, c.a), c.same) << c.b << " / " << c.a;
  }
}

}  // namespace
}  // namespace wrenlow
