/*
 * Turns a byte stream into a grid of cells as an ANSI terminal would draw it. feed() is a small
 * state machine: glyphs go to put(), while a CSI sequence collects its parameters until the final
 * byte hands them to csi(), which moves the cursor, erases or changes the current attribute. The
 * state outlives a call, so a sequence may be split between two feeds. Cells come into being only
 * when at() is asked for them, so the cursor may stand beyond the stored grid and the erasing and
 * reading code checks sizes first.
 */
#include "tests/support/screen_model.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace wrenlow::testing {

namespace {

constexpr std::size_t kColumns = 80;

// ANSI orders colours black, red, green, yellow, blue, magenta, cyan,
// white; DOS orders them black, blue, green, cyan, red, magenta, brown, grey.
constexpr std::uint8_t kDosOfAnsi[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// An empty field becomes -1: "1;;31" gives 1, -1, 31, and an empty string gives a single -1, so
// the result is never empty.
std::vector<int> numbers(const std::string& parameters) {
  std::vector<int> out;
  std::size_t at = 0;
  for (;;) {
    const std::size_t semicolon = parameters.find(';', at);
    const std::string one = parameters.substr(at, semicolon == std::string::npos ? std::string::npos : semicolon - at);
    out.push_back(one.empty() ? -1 : std::atoi(one.c_str()));
    if (semicolon == std::string::npos) return out;
    at = semicolon + 1;
  }
}

// Mask 0x70 is the background; a space shows no foreground, so its other bits do not count.
bool blank(const Cell& cell) { return cell.glyph == ' ' && (cell.attribute & 0x70) == 0; }

}  // namespace

Cell& ScreenModel::at(std::size_t row, std::size_t column) {
  // Growing fills the gap with default cells, grey spaces on black. It may also move the storage,
  // so use the returned reference before the next call.
  if (cells_.size() <= row) cells_.resize(row + 1);
  if (cells_[row].size() <= column) cells_[row].resize(column + 1);
  return cells_[row][column];
}

void ScreenModel::put(unsigned char glyph) {
  at(row_, column_) = Cell{glyph, attribute_};
  // The wrap comes as soon as the 80th glyph is written, not with the next one. A CR LF after a
  // full line therefore leaves an empty row.
  if (++column_ == kColumns) {
    column_ = 0;
    ++row_;
  }
}

void ScreenModel::csi(char final_byte) {
  const std::vector<int> n = numbers(parameters_);
  // A missing, empty or zero parameter counts as 1, so ESC [ A and ESC [ 0 A both move up one row.
  auto count = [&n](std::size_t i) { return i < n.size() && n[i] > 0 ? static_cast<std::size_t>(n[i]) : 1u; };
  switch (final_byte) {
    case 'm':
      // Parameters apply from left to right, and an empty one resets as 0 does. "0;1;31" gives
      // 0x07, then 0x0F, then (0x0F & 0xF8) | 4 = 0x0C, bright red.
      for (int p : n) {
        if (p <= 0) attribute_ = 0x07;
        else if (p == 1) attribute_ |= 0x08;
        else if (p == 22) attribute_ &= 0xF7;
        else if (p == 5) attribute_ |= 0x80;
        else if (p == 25) attribute_ &= 0x7F;
        else if (p >= 30 && p <= 37) attribute_ = static_cast<std::uint8_t>((attribute_ & 0xF8) | kDosOfAnsi[p - 30]);
        else if (p == 39) attribute_ = static_cast<std::uint8_t>((attribute_ & 0xF8) | 7);
        else if (p >= 40 && p <= 47)
          attribute_ = static_cast<std::uint8_t>((attribute_ & 0x8F) | (kDosOfAnsi[p - 40] << 4));
        else if (p == 49) attribute_ &= 0x8F;
      }
      break;
    case 'A':
      // Rows and columns are unsigned, so the comparison comes before the subtraction; a move past
      // the edge stops at 0.
      row_ = row_ > count(0) ? row_ - count(0) : 0;
      break;
    case 'B':
      row_ += count(0);
      break;
    case 'C':
      column_ = std::min(kColumns - 1, column_ + count(0));
      break;
    case 'D':
      column_ = column_ > count(0) ? column_ - count(0) : 0;
      break;
    case 'H':
    case 'f':
      // Positions in the sequence start at 1. As count() never gives 0, taking 1 away cannot wrap
      // around.
      row_ = count(0) - 1;
      column_ = std::min(kColumns, count(1)) - 1;
      break;
    case 'J':
      if (!n.empty() && n[0] == 2) {
        cells_.clear();
        row_ = column_ = 0;
      } else {
        // Erased cells are dropped rather than overwritten, as rows() and text() treat missing
        // cells as blank. The size checks keep resize() from growing the grid here.
        if (row_ < cells_.size()) {
          if (cells_[row_].size() > column_) cells_[row_].resize(column_);
          cells_.resize(row_ + 1);
        }
      }
      break;
    case 'K':
      if (row_ < cells_.size() && cells_[row_].size() > column_) cells_[row_].resize(column_);
      break;
    case 's':
      saved_row_ = row_;
      saved_column_ = column_;
      break;
    case 'u':
      row_ = saved_row_;
      column_ = saved_column_;
      break;
    default:
      break;
  }
}

void ScreenModel::feed(std::string_view bytes) {
  for (char c : bytes) {
    const unsigned char byte = static_cast<unsigned char>(c);
    if (escape_ == Escape::escape) {
      // Only '[' opens a sequence. After any other byte the ESC is forgotten and that byte goes on
      // to the switch below as an ordinary one.
      escape_ = byte == '[' ? Escape::csi : Escape::none;
      parameters_.clear();
      if (escape_ == Escape::csi) continue;
    } else if (escape_ == Escape::csi) {
      if (byte >= 0x40 && byte <= 0x7E) {
        escape_ = Escape::none;
        csi(c);
      } else {
        parameters_.push_back(c);
      }
      continue;
    }
    switch (byte) {
      case 0x00:
      case 0x07:
        break;
      case 0x08:
        if (column_ > 0) --column_;
        break;
      case 0x09:
        // Tab stops lie 8 columns apart: from column 10, (10 / 8 + 1) * 8 = 16. From column 72 on
        // the cursor stops at 79.
        column_ = std::min(kColumns - 1, (column_ / 8 + 1) * 8);
        break;
      case 0x0A:
        ++row_;
        break;
      case 0x0C:
        cells_.clear();
        row_ = column_ = 0;
        break;
      case 0x0D:
        column_ = 0;
        break;
      case 0x1B:
        escape_ = Escape::escape;
        break;
      default:
        put(byte);
    }
  }
}

std::vector<std::vector<Cell>> ScreenModel::rows(std::size_t first) const {
  std::vector<std::vector<Cell>> out;
  for (std::size_t r = first; r < cells_.size(); ++r) {
    // The trimming and masking work on a copy, so comparing a screen does not change it.
    std::vector<Cell> row = cells_[r];
    while (!row.empty() && blank(row.back())) row.pop_back();
    for (Cell& cell : row)
      if (cell.glyph == ' ') cell.attribute &= 0x70;  // a space shows its background only
    out.push_back(std::move(row));
  }
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

std::string ScreenModel::text(std::size_t row) const {
  std::string out;
  if (row < cells_.size())
    for (const Cell& cell : cells_[row]) out.push_back(static_cast<char>(cell.glyph));
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

std::string describe(const std::vector<std::vector<Cell>>& rows) {
  std::string out;
  for (const auto& row : rows) {
    // No attribute equals -1, so each row that has cells starts with its code, even when the
    // colour continues from the row above.
    int attribute = -1;
    for (const Cell& cell : row) {
      if (cell.attribute != attribute) {
        char code[8];
        std::snprintf(code, sizeof code, "{%02X}", cell.attribute);
        out += code;
        attribute = cell.attribute;
      }
      out.push_back(static_cast<char>(cell.glyph));
    }
    out += "|\n";
  }
  return out;
}

}  // namespace wrenlow::testing
