// The node as typed, turned into a node number.

#include "giftmail/node_text.h"

#include <gtest/gtest.h>

namespace wrenlow {
namespace {

TEST(NodeFromText, ConvertsAsTheNodeQuestionReadsIt) {
  constexpr std::uint16_t kThisNode = 4;
  struct Case {
    const char* text;
    std::uint16_t node;
  } cases[] = {
      {"", kThisNode}, {"12", 12},      {"0", 0},         {"abc", 0},      {" ", 0},
      {"-1", 65535},   {"12ab", 12},    {"  7", 7},       {"+9", 9},       {"-", 0},
      {"65535", 65535}, {"65536", 0},   {"99999", 34463}, {"-0", 0},       {"1 2", 1},
      {"\t3", 3},      {"--1", 0},      {"00012", 12},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(node_from_text(c.text, kThisNode), c.node);
  }
}

}  // namespace
}  // namespace wrenlow
