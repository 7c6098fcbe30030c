/*
 * Decides how packet bytes may appear on standard output and rewrites them to suit. The terminal
 * flag and environment strings are gathered into facts, style_for reduces these to two switches,
 * and styled_text applies the switches in a single pass over the bytes. Only styled_text handles
 * packet bytes, and it keeps no state between calls.
 */
#include "tools/wlboard/terminal_text.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "caller/printable_bytes.h"
#include "platform/files.h"
#include "tools/wlboard/cp437.h"

namespace wrenlow::wlboard {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  // An unset variable becomes an empty string, since std::string must not be built from null; an
  // empty NO_COLOR therefore leaves colour on.
  return value ? value : "";
}

bool names_utf8(std::string locale) {
  std::transform(locale.begin(), locale.end(), locale.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return locale.find("utf-8") != std::string::npos || locale.find("utf8") != std::string::npos;
}

/// The length of the SGR sequence (ESC [ digits and semicolons m) at the
/// start of `text`, or 0 when there is none.
std::size_t sgr_length(std::string_view text) {
  if (text.size() < 3 || text[0] != '\x1b' || text[1] != '[') return 0;
  std::size_t at = 2;
  while (at < text.size() && (std::isdigit(static_cast<unsigned char>(text[at])) || text[at] == ';')) ++at;
  // Another final letter or a cut-off sequence gives 0, so its ESC stays in the plain run; ESC [ 1
  // ; 3 1 m gives 7.
  return at < text.size() && text[at] == 'm' ? at + 1 : 0;
}

}  // namespace

TextStyle style_for(const OutputFacts& facts) {
  TextStyle style;
  style.colour = facts.terminal && !facts.term.empty() && facts.term != "dumb" && facts.no_color.empty();
  style.utf8 = facts.terminal && names_utf8(facts.locale);
  return style;
}

OutputFacts standard_output_facts() {
  OutputFacts facts;
  facts.terminal = standard_output_is_terminal();
  facts.term = environment("TERM");
  facts.no_color = environment("NO_COLOR");
  for (const char* name : {"LC_ALL", "LC_CTYPE", "LANG"}) {
    facts.locale = environment(name);
    if (!facts.locale.empty()) break;
  }
  return facts;
}

std::string styled_text(std::string_view bytes, TextStyle style) {
  std::string out;
  bool coloured = false;
  // For a, ESC[31m, b: the run "a" ends at 1, the sequence takes 5 bytes, and the next run starts
  // at 6.
  std::size_t plain_from = 0;  // the run of bytes shown by printable_bytes
  auto end_plain_run = [&](std::size_t at) {
    out += printable_bytes(bytes.substr(plain_from, at - plain_from));
  };
  for (std::size_t at = 0; at < bytes.size();) {
    const unsigned char c = static_cast<unsigned char>(bytes[at]);
    if (const std::size_t sgr = sgr_length(bytes.substr(at))) {
      end_plain_run(at);
      if (style.colour) out.append(bytes.substr(at, sgr));
      coloured = coloured || style.colour;
      at += sgr;
      plain_from = at;
    } else if (c >= 0x80 && style.utf8) {
      end_plain_run(at);
      append_cp437_as_utf8(c, out);
      plain_from = ++at;
    } else {
      ++at;
    }
  }
  // The loop flushes a run only when something interrupts it, so the tail is still pending here.
  end_plain_run(bytes.size());
  if (coloured) out += "\x1b[0m";
  return out;
}

}  // namespace wrenlow::wlboard
