#pragma once
// Bytes from outside shown on one line of plain text.

#include <string>
#include <string_view>

namespace wrenlow {

/// Whether a backslash is shown as two, so that every \xNN is an escape, or
/// as itself, so that DOS paths read as the board writes them.
enum class Backslashes { doubled, kept };

/// 0x03 as ^C, other control bytes and bytes from 0x7F up as \xNN: the result
/// never holds a line end or a control byte.
std::string printable_bytes(std::string_view bytes, Backslashes backslashes = Backslashes::doubled);

/// `bytes` shown so (backslashes kept) between double quotes, a quote inside
/// as \x22: a name in a message or a log line, where it begins and ends.
std::string quoted(std::string_view bytes);

}  // namespace wrenlow
