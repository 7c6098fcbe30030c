/*
 * Works out what an export would make of a packet's text, using string handling alone.
 * networkf_export cuts the fields off the front in order, sends the message through networkf_lines
 * first, and passes all but the date to networkf_bytes. Those passes share one stopped flag that
 * is set but never cleared, so a stop in an early field still shows at the end.
 */
#include "tests/support/networkf_model.h"

namespace wrenlow::testing {

std::string networkf_bytes(std::string_view text, const FtnPipeCodes& pipe_codes, bool& stopped) {
  // 0x8D goes before the codes are read, so one lying inside a code cannot hide it: `|`, 0x8D,
  // `#1` is read as `|#1`.
  std::string kept;
  for (char c : text)
    if (c != '\x8D') kept.push_back(c);
  std::string out;
  for (std::size_t at = 0; at < kept.size(); ++at) {
    if (kept[at] == '\x03') {
      // A code cut off by the end reads as NUL, which is no digit, so a final 0x03 stops the
      // export when heart codes are on.
      const char colour = at + 1 < kept.size() ? kept[at + 1] : '\0';
      ++at;  // the heart and the byte after it, whatever it is
      if (!pipe_codes.wwiv_heart_color_codes) continue;
      if (colour < '0' || colour > '9') {
        stopped = true;
        return out;
      }
      out += std::string("|0") + colour;
    } else if (kept[at] != '|') {
      out.push_back(kept[at]);
    } else if (!pipe_codes.allow_any_pipe_codes) {
      at += 2;  // the `|` and the two bytes after it, as many as there are
    } else if (pipe_codes.wwiv_pipe_color_codes && at + 1 < kept.size() && kept[at + 1] == '#') {
      const char colour = at + 2 < kept.size() ? kept[at + 2] : '\0';
      if (colour < '0' || colour > '9') {
        stopped = true;
        return out;
      }
      out += networkf_colour(colour);
      at += 2;
    } else {
      out.push_back('|');
    }
  }
  return out;
}

std::string networkf_lines(std::string_view message) {
  std::string out;
  std::string kept;
  for (char c : message)
    if (c != '\n') kept.push_back(c);
  std::string_view rest = kept;
  while (!rest.empty()) {
    const std::size_t end = rest.find('\r');
    std::string line(rest.substr(0, end));
    const bool ended = end != std::string_view::npos;
    rest.remove_prefix(ended ? end + 1 : rest.size());
    if (line.starts_with('\x04')) {
      if (line.size() < 2 || line[1] < '1' || line[1] > '9') continue;  // the line and its end
      line.erase(0, 2);
    }
    if (line.starts_with('\x02')) line.erase(0, 1);
    if (line.ends_with('\x01')) line.pop_back();
    out += line;
    if (ended) out += '\r';
  }
  return out;
}

FtnExport networkf_export(std::string_view text, const FtnPipeCodes& pipe_codes) {
  FtnExport exported;
  // Without its separator a field takes all the rest, and the later ones come out empty.
  auto take = [&text](std::string_view end) {
    const std::size_t found = text.find(end);
    std::string field(text.substr(0, found));
    text.remove_prefix(found == std::string_view::npos ? text.size() : found + end.size());
    return field;
  };
  using namespace std::string_view_literals;
  exported.to = networkf_bytes(take("\0"sv), pipe_codes, exported.stopped);
  exported.subject = networkf_bytes(take("\0"sv), pipe_codes, exported.stopped);
  exported.from = networkf_bytes(take("\r\n"), pipe_codes, exported.stopped);
  exported.date = take("\r\n");
  const std::size_t first = text.find_first_not_of("\r\n");
  text.remove_prefix(first == std::string_view::npos ? text.size() : first);
  // Lines first: in networkf_bytes a 0x03 can swallow a CR, which would join two lines before
  // their rules ran.
  exported.text = networkf_bytes(networkf_lines(take("\0"sv)), pipe_codes, exported.stopped);
  return exported;
}

}  // namespace wrenlow::testing
