// The node as typed, turned into a node, a way back, or no node at all.

#include "giftmail/wwivnet/node_text.h"

#include <gtest/gtest.h>

namespace wrenlow {
namespace {

// Runs a table of typed texts through node_from_text and checks each answer's kind, and its number
// where the answer is a node.
TEST(NodeFromText, TakesOnlyANodeNumberWrittenInDigits) {
  // No text in the table spells 4, so an answer of 4 comes from this default, expected for empty
  // or all-space input.
  constexpr std::uint16_t kThisNode = 4;
  using Kind = NodeAnswer::Kind;
  struct Case {
    const char* text;
    Kind kind;
    // Cut to 16 bits, 65543 would become 7, a believable node, so range must be checked before
    // narrowing.
    std::uint16_t node;
  } cases[] = {
      {"", Kind::node, kThisNode},    {"   ", Kind::node, kThisNode}, {"12", Kind::node, 12},
      {"  7", Kind::node, 7},         {"7  ", Kind::node, 7},         {" 12 ", Kind::node, 12},
      {"00012", Kind::node, 12},      {"1", Kind::node, 1},           {"65535", Kind::node, 65535},
      {"Q", Kind::back_to_menu, 0},   {"q", Kind::back_to_menu, 0},   {" q  ", Kind::back_to_menu, 0},
      {"0", Kind::not_a_node, 0},     {"00000", Kind::not_a_node, 0}, {"65536", Kind::not_a_node, 0},
      {"65543", Kind::not_a_node, 0}, {"69587", Kind::not_a_node, 0}, {"99999", Kind::not_a_node, 0},
      {"-1", Kind::not_a_node, 0},    {"+9", Kind::not_a_node, 0},    {"7x", Kind::not_a_node, 0},
      {"abc", Kind::not_a_node, 0},   {"1 2", Kind::not_a_node, 0},   {"#12", Kind::not_a_node, 0},
      {"qq", Kind::not_a_node, 0},    {"Q1", Kind::not_a_node, 0},    {"\xb3" "1", Kind::not_a_node, 0},
  };
  for (const Case& c : cases) {
    // The quotes make blank and padded texts visible in a failure.
    SCOPED_TRACE(std::string("\"") + c.text + "\"");
    NodeAnswer answer = node_from_text(c.text, kThisNode);
    EXPECT_EQ(answer.kind, c.kind);
    // Other rows hold 0 only as filler.
    if (c.kind == Kind::node) {
      EXPECT_EQ(answer.node, c.node);
    }
  }
}

}  // namespace
}  // namespace wrenlow
