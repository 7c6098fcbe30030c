#pragma once
// Text from a packet shown on the sysop's terminal: with its colour and its
// code page 437 letters where the terminal shows them, and as plain ASCII
// with no escape code everywhere else (a pipe, a file, a dumb terminal).

#include <string>
#include <string_view>

namespace wrenlow::wlboard {

struct TextStyle {
  bool colour = false;  // ANSI SGR colour sequences pass through
  bool utf8 = false;    // CP437 letters become their UTF-8 characters
};

/// What wlboard knows of where its standard output goes.
struct OutputFacts {
  bool terminal = false;
  std::string term;      // $TERM
  std::string no_color;  // $NO_COLOR
  std::string locale;    // the first of $LC_ALL, $LC_CTYPE, $LANG that is set and not empty
};

/// Colour on a terminal whose TERM is set and not "dumb", unless NO_COLOR is
/// set; UTF-8 on a terminal whose locale names UTF-8. Neither elsewhere.
TextStyle style_for(const OutputFacts& facts);

/// The facts of this process's standard output and environment.
OutputFacts standard_output_facts();

/// `bytes` as text on one line in `style`: ANSI SGR sequences kept, and the
/// colour reset at the end, with colour, or else left out; bytes from 0x80
/// as CP437 letters in UTF-8, or else as \xNN; control bytes and any other
/// escape sequence shown as ^C and \xNN, backslashes doubled.
std::string styled_text(std::string_view bytes, TextStyle style);

}  // namespace wrenlow::wlboard
