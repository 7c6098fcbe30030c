#pragma once
// A caller's screen as a code-page-437 ANSI terminal draws it: cells of a
// glyph and a DOS attribute, a cursor, the SGR colours and the cursor moves
// ANSI art uses. Rows grow downwards without scrolling, so two streams can be
// compared cell for cell however long the art.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace wrenlow::testing {

struct Cell {
  unsigned char glyph = ' ';
  std::uint8_t attribute = 0x07;  // grey on black, the terminal's own colours
  bool operator==(const Cell&) const = default;
};

class ScreenModel {
 public:
  /// Bytes as the terminal gets them. BEL and NUL show nothing, BS, TAB, CR
  /// and LF move the cursor, FF clears the screen, ESC starts a sequence;
  /// every other byte is a glyph, written at the cursor, which then moves
  /// on and past column 80 to the next row's start.
  void feed(std::string_view bytes);

  /// The rows from `first` on, each without its trailing blanks; a blank is
  /// a space on a black background. No trailing empty rows.
  std::vector<std::vector<Cell>> rows(std::size_t first = 0) const;
  /// The glyphs of row `row`, without trailing spaces.
  std::string text(std::size_t row) const;
  std::size_t cursor_row() const { return row_; }

 private:
  void put(unsigned char glyph);
  void csi(char final_byte);
  Cell& at(std::size_t row, std::size_t column);

  std::vector<std::vector<Cell>> cells_;
  std::size_t row_ = 0, column_ = 0, saved_row_ = 0, saved_column_ = 0;
  std::uint8_t attribute_ = 0x07;
  enum class Escape { none, escape, csi } escape_ = Escape::none;
  std::string parameters_;
};

/// Rows as text for a failure message: each cell's glyph, and where the
/// attribute changes, {hex}.
std::string describe(const std::vector<std::vector<Cell>>& rows);

}  // namespace wrenlow::testing
