/*
 * Shows the caller a menu of gift kinds and, for a chosen one, its art between a header line and a
 * key prompt. The menu loop turns a key into a catalogue entry and passes that entry's file name
 * and description to the viewer. The viewer opens the art and streams it to the terminal in
 * pieces, or prints a notice when none could be shown. Nothing is kept between rounds: each view
 * opens and closes its own file.
 */
#include "screens/preview.h"

#include <vector>

#include "caller/caller.h"
#include "giftmail/art_file.h"
#include "giftmail/catalogue.h"

namespace wrenlow {

namespace {

// ---- Preview menu -----------------------------------------------------------

constexpr std::string_view kItemLines =
    "       \x03" "7[\x03" "11\x03" "7]  \x03" "1Preview Flowers                  \x03" "7[\x03" "16\x03" "7]  \x03" "1Preview Thank You Note\n\r"
    "       \x03" "7[\x03" "12\x03" "7]  \x03" "1Preview Love Note                \x03" "7[\x03" "17\x03" "7]  \x03" "1Preview Congratulations\n\r"
    "       \x03" "7[\x03" "13\x03" "7]  \x03" "1Preview Smilee Face Note         \x03" "7[\x03" "18\x03" "7]  \x03" "1Preview Holiday Note\n\r"
    "       \x03" "7[\x03" "14\x03" "7]  \x03" "1Preview Sympathy Note            \x03" "7[\x03" "19\x03" "7]  \x03" "1Preview Birthday Note\n\r"
    "       \x03" "7[\x03" "15\x03" "7]  \x03" "1Preview Friendship Note          \x03" "7[\x03" "10\x03" "7]  \x03" "1Preview Get Well Note \n\r";

void draw_preview_menu(Terminal& terminal) {
  screen_header(terminal, "Preview Menu");
  nl(terminal, 2);
  terminal.write(kItemLines);
  nl(terminal, 8);
  terminal.write("\x03" "7[\x03" "1Command  -  'Q' to Quit\x03" "7]> ");
}

// ---- Viewer -----------------------------------------------------------------

constexpr std::size_t kChunk = 64 * 1024;

constexpr std::string_view kNotInstalled =
    "\x03" "1Sorry, this gift is not installed on this board yet.\n\r";

/// The art to the caller as a packet carries it. A read error ends the art
/// where it stands; false when it came before the first byte.
bool stream_art(Terminal& terminal, ArtFile& art) {
  std::vector<unsigned char> chunk(kChunk);
  FileError error;
  // Fixed once, before the loop, as the limit for each read. With full reads, 100000 bytes of art
  // go out as 65536 and 34464, and the read at 100000 gives 0 and ends the loop.
  const std::uint64_t end = static_cast<std::uint64_t>(art.size());
  for (std::uint64_t at = 0;;) {
    std::optional<std::size_t> got = art.read(at, end, chunk, error);
    // A failure at 0 gives false; one at 65536, after a full first chunk, gives true, so no notice
    // follows art already on the screen.
    if (!got) return at > 0;
    if (*got == 0) return true;
    terminal.write(std::string_view(reinterpret_cast<const char*>(chunk.data()), *got));
    at += *got;
  }
}

}  // namespace

void view_gift(Terminal& terminal, const std::string& board_dir, std::string_view filename,
               std::string_view description) {
  ArtFile art;
  art.open(art_path(filename), board_dir);
  screen_start(terminal);
  terminal.write("\x03" "7Now Previewing ");
  terminal.write(description);
  // The art starts in the normal colour, as in the recipient's reader.
  terminal.write("...\x03" "0\n\r");
  // An empty art counts as shown, since its first read gives 0 bytes without an error.
  bool shown = art.is_open() && stream_art(terminal, art);
  art.close();
  if (!shown) terminal.write(kNotInstalled);
  pause(terminal);
}

void preview(Terminal& terminal, const std::string& board_dir) {
  for (;;) {
    draw_preview_menu(terminal);
    unsigned char selection = get_key(terminal);
    if (const GiftKind* kind = find_gift_kind(selection)) {
      view_gift(terminal, board_dir, kind->filename, kind->description);
    } else if (selection == 'Q' || selection == 'q') {
      return;
    }
  }
}

}  // namespace wrenlow
