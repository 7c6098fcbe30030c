#pragma once
// Which kind of gift a packet is. Every kind's packet has the same title, so
// only its art tells: the listing compares the packet's art, by its length
// and a 64-bit FNV-1a fingerprint, with each of the board's ten art files as
// the door sends them (giftmail/art_file.h: no SAUCE record, stand-ins for
// the bytes a reader acts on; giftmail/wwiv_reader_text.h: as WWIV's reader
// needs them).

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "giftmail/catalogue.h"

namespace wrenlow::wlboard {

/// Length and FNV-1a of art fed in pieces, taken as every network carries
/// it: the SGR resets an FTN gift opens with (and any the art opens with)
/// left out, and each byte the FTN text changes (giftmail/ftn_text.h) and a
/// NUL counted as what it becomes, so one drawing matches on every network.
class ArtFingerprint {
 public:
  void add(std::string_view bytes);
  std::uint64_t size() const;
  std::uint64_t value() const;

 private:
  void count(std::string_view bytes);

  bool opening_ = true;   // still among the resets the art begins with
  std::string held_;      // the start of what may be one more reset
  std::uint64_t size_ = 0;
  std::uint64_t hash_ = 14695981039346656037ULL;
};

struct KnownArt {
  const GiftKind* kind;
  std::uint64_t size;
  std::uint64_t fingerprint;
};

/// The board's art as it is now. Art changed since a gift was sent no
/// longer tells that gift's kind.
struct BoardArt {
  std::string dir;              // the art directory read
  std::vector<KnownArt> files;  // each kind whose art file could be read
  std::string problem;          // why no kind can be told, when `files` is empty
};

/// The catalogue's art files in `art_dir`, their names in any letter case.
BoardArt read_board_art(const std::string& art_dir);

/// The art directory of the board that `path` (a network directory or an
/// outbound file) belongs to: WRENLOW, in any letter case, in the nearest
/// directory from `path` up that holds CONFIG.DAT or config.json. A
/// BoardArt with the problem when there is none.
BoardArt find_board_art(const std::string& path);

/// The menu names of the kinds whose art has this fingerprint, " or "
/// between them (two kinds may share one drawing); empty for none.
std::string kinds_with_art(const BoardArt& art, const ArtFingerprint& fingerprint);

}  // namespace wrenlow::wlboard
