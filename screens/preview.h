#pragma once
// The gift preview: a menu of the ten kinds, and the viewer that shows one
// kind's art as the caller would receive it.

#include <string>
#include <string_view>

#include "platform/terminal.h"

namespace wrenlow {

/// The preview menu: a digit shows that kind's art, Q or q returns, any other
/// key draws the menu again. Art is read below `board_dir`.
void preview(Terminal& terminal, const std::string& board_dir);

/// Header line naming `description`, the art of the file `filename` as a
/// gift carries it (or a line saying the gift is not installed), then the
/// key prompt. Reads the file in chunks, so its size costs no memory.
void view_gift(Terminal& terminal, const std::string& board_dir, std::string_view filename,
               std::string_view description);

}  // namespace wrenlow
