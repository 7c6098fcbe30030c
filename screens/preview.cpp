#include "screens/preview.h"

#include <span>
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

/// Every byte of `art` to the caller, in file order. A read error ends the
/// art where it stands; false when it came before the first byte.
bool stream_art(Terminal& terminal, File& art) {
  std::vector<unsigned char> chunk(kChunk);
  bool read_any = false;
  FileError error;
  for (;;) {
    std::optional<std::size_t> got = art.read(chunk, error);
    if (!got) return read_any;
    if (*got == 0) return true;
    terminal.write(std::string_view(reinterpret_cast<const char*>(chunk.data()), *got));
    read_any = true;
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
  terminal.write("...\n\r");
  bool shown = art.is_open() && stream_art(terminal, art.file());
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
