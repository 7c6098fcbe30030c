// The one trim and the one decimal reader every board file and every typed
// answer goes through.

#include "config/text_field.h"

#include <gtest/gtest.h>

#include <string>

namespace wrenlow {
namespace {

TEST(Trimmed, CutsOnlyTheGivenBytesAtEitherEnd) {
  struct Case {
    std::string text;
    std::string_view around;
    std::string trimmed;
  } cases[] = {
      {"  Joe Bloggs  ", " ", "Joe Bloggs"},
      {"\tJoe\t", " ", "\tJoe\t"},  // spaces only, unless told
      {" \t dir = a \t", kBlanks, "dir = a"},
      {"\r\n 12 \v\f", kCSpace, "12"},
      {"   ", " ", ""},
      {"", kBlanks, ""},
      {std::string("\0 x \0", 5), " ", std::string("\0 x \0", 5)},  // a NUL is no blank
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(trimmed(c.text, c.around), c.trimmed);
  }
}

TEST(BoundedDecimal, ReadsDigitsAloneWithinTheirBounds) {
  struct Case {
    const char* digits;
    std::uint32_t least, most;
    std::optional<std::uint32_t> value;
  } cases[] = {
      {"0", 0, 65535, 0u},
      {"65535", 0, 65535, 65535u},
      {"0000003", 0, 65535, 3u},
      {"65536", 0, 65535, std::nullopt},
      {"0", 1, 65535, std::nullopt},
      {"999", 0, 999, 999u},
      {"1000", 0, 999, std::nullopt},
      // Never taken modulo anything, however long.
      {"4294967296", 0, 4294967295u, std::nullopt},
      {"18446744073709551617", 0, 4294967295u, std::nullopt},
      {"", 0, 65535, std::nullopt},
      {" 1", 0, 65535, std::nullopt},
      {"+1", 0, 65535, std::nullopt},
      {"-1", 0, 65535, std::nullopt},
      {"1a", 0, 65535, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.digits);
    EXPECT_EQ(bounded_decimal(c.digits, c.least, c.most), c.value);
  }
  EXPECT_EQ(positive_decimal16("42"), std::optional<std::uint16_t>(42));
  EXPECT_EQ(positive_decimal16("0"), std::nullopt);
  EXPECT_EQ(positive_decimal16("65536"), std::nullopt);
}

}  // namespace
}  // namespace wrenlow
