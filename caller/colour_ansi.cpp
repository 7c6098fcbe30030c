/*
 * Turns WWIV colour codes and form feeds into ANSI, or drops the colour codes, as bytes go out to
 * a terminal. set_caller_stream picks the mode and gives the terminal a ColourTranslation, which
 * hands each piece to its ColourToAnsi. The only state that changes between pieces is whether a
 * 0x03 still waits for its digit, so pieces must arrive in order and finish must come last.
 */
#include "caller/colour_ansi.h"

namespace wrenlow {

namespace {

constexpr char kColourCode = '\x03';
constexpr std::string_view kClearScreen = "\x1b[2J\x1b[H";

// DOS orders colours black, blue, green, cyan, red, magenta, brown, grey;
// ANSI orders them black, red, green, yellow, blue, magenta, cyan, white.
constexpr std::array<char, 8> kAnsiDigitOfDosColour = {'0', '4', '2', '6', '1', '5', '3', '7'};

}  // namespace

// Attribute 31 (0x1F) has bit 3 set, foreground 7 and background 1, and so gives ESC[0;1;37;44m.
std::string sgr_for_dos_attribute(std::uint8_t attribute) {
  std::string sgr = "\x1b[0";
  if (attribute & 0x08) sgr += ";1";
  if (attribute & 0x80) sgr += ";5";
  sgr += ";3";
  sgr += kAnsiDigitOfDosColour[attribute & 0x07];
  // Background 0 needs no code of its own, as the leading 0 has already reset it.
  if (int background = (attribute >> 4) & 0x07; background != 0) {
    sgr += ";4";
    sgr += kAnsiDigitOfDosColour[static_cast<std::size_t>(background)];
  }
  sgr += 'm';
  return sgr;
}

void ColourToAnsi::translate(std::string_view chunk, std::string& out) {
  for (char c : chunk) {
    if (colour_code_open_) {
      colour_code_open_ = false;
      if (c >= '0' && c <= '9') {
        if (colours_ == Colours::ansi) out += sgr_for_dos_attribute(kDefaultColours[static_cast<std::size_t>(c - '0')]);
        continue;
      }
      out.push_back(kColourCode);  // not a colour code: the 0x03 goes on as it came
    }
    // The byte after a failed code is tested here too: in 0x03 0x03 1 the first 0x03 is sent on
    // and the second opens a code.
    if (c == kColourCode)
      colour_code_open_ = true;
    else if (c == '\f' && colours_ == Colours::ansi)
      out += kClearScreen;
    else
      out.push_back(c);
  }
}

std::string ColourToAnsi::finish() {
  if (!colour_code_open_) return {};
  colour_code_open_ = false;
  return std::string(1, kColourCode);
}

namespace {

class ColourTranslation final : public StreamTranslation {
 public:
  explicit ColourTranslation(ColourToAnsi::Colours colours) : colour_(colours) {}
  void translate(std::string_view piece, std::string& out) override { colour_.translate(piece, out); }
  std::string finish() override {
    std::string rest = colour_.finish();
    if (colour_.colours() == ColourToAnsi::Colours::ansi) rest += kSgrReset;
    return rest;
  }

 private:
  ColourToAnsi colour_;
};

}  // namespace

void set_caller_stream(Terminal& terminal, CallerStream stream) {
  if (stream == CallerStream::colour_codes) return;
  terminal.set_translation(std::make_unique<ColourTranslation>(
      stream == CallerStream::plain ? ColourToAnsi::Colours::left_out : ColourToAnsi::Colours::ansi));
}

}  // namespace wrenlow
