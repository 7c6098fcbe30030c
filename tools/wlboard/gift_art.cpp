/*
 * Tells a gift's kind by comparing fingerprints of its art with those of the board's own art
 * files. find_board_art climbs from a path to the nearest board and hands its art directory to
 * read_board_art, which feeds each catalogue file through an ArtFingerprint in chunks.
 * kinds_with_art then looks up a finished fingerprint among the results. A match needs both sides
 * to have gone through the same ArtFingerprint normalisation.
 */
#include "tools/wlboard/gift_art.h"

#include <algorithm>
#include <filesystem>
#include <vector>

#include "config/board.h"
#include "giftmail/art_file.h"
#include "giftmail/ftn/ftn_text.h"
#include "giftmail/wwiv_reader_text.h"
#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow::wlboard {

namespace {

constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

}  // namespace

// A reset may be split between two pieces, so bytes wait in held_ until they can no longer begin
// one. An empty held_ also counts as a possible start, so a piece that ends exactly on a reset
// keeps the opening going.
void ArtFingerprint::add(std::string_view bytes) {
  if (!opening_) return count(bytes);
  held_.append(bytes);
  while (held_.starts_with(kFtnTextOpening)) held_.erase(0, kFtnTextOpening.size());
  if (kFtnTextOpening.starts_with(held_)) return;  // may yet be one more reset
  opening_ = false;
  count(held_);
  held_.clear();
}

void ArtFingerprint::count(std::string_view bytes) {
  for (unsigned char c : bytes) {
    if (c == '\0') c = kNulStandIn;
    if (c == '|') c = static_cast<unsigned char>(kFtnPipeStandIn);
    if (c == 0x8D) c = static_cast<unsigned char>(kFtnSoftReturnStandIn);
    hash_ ^= c;
    hash_ *= kFnvPrime;
  }
  size_ += bytes.size();
}

std::uint64_t ArtFingerprint::size() const { return size_ + held_.size(); }

std::uint64_t ArtFingerprint::value() const {
  // Counting on a copy leaves the held bytes in place, so add may still be called afterwards.
  ArtFingerprint whole = *this;  // what is held is art after all
  whole.count(whole.held_);
  return whole.hash_;
}

BoardArt read_board_art(const std::string& art_dir) {
  BoardArt art;
  art.dir = art_dir;
  std::vector<unsigned char> buffer(64 * 1024 + 1);
  for (const GiftKind& kind : gift_catalogue) {
    ArtFile file;
    FileError error;
    if (!file.open(std::string(kind.filename), art_dir)) continue;
    const std::optional<std::uint64_t> end = file.art_end(error);
    if (!end) continue;
    // As a packet carries it: each chunk read with the byte after it, which
    // WWIV's reader's rules may need.
    ArtFingerprint fingerprint;
    std::uint64_t at = 0;
    std::optional<std::size_t> got;
    std::optional<char> before;
    std::string for_reader;
    while ((got = file.read(at, *end, buffer, error)) && *got > 0) {
      // The last byte of a full buffer is only looked at: of 65537 bytes read, 65536 are taken and
      // the next read starts at the 65537th.
      const std::size_t taken = std::min(*got, buffer.size() - 1);
      const std::string_view bytes(reinterpret_cast<const char*>(buffer.data()), taken);
      std::optional<char> next;
      if (*got > taken) next = static_cast<char>(buffer[taken]);
      for_reader.clear();
      fingerprint.add(reader_art(bytes, before, next, for_reader) ? std::string_view(for_reader) : bytes);
      before = bytes.back();
      at += taken;
    }
    // A read that failed midway leaves got empty, and the partial fingerprint is dropped.
    if (got) art.files.push_back({&kind, fingerprint.size(), fingerprint.value()});
  }
  if (art.files.empty()) art.problem = "no art file of the ten can be read in " + art_dir;
  return art;
}

BoardArt find_board_art(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path dir = fs::absolute(path, error);
  if (error) return BoardArt{{}, {}, "cannot tell where " + path + " is"};
  // A file, or a path that is not there, starts the search from its parent.
  if (!fs::is_directory(dir, error)) dir = dir.parent_path();
  for (;;) {
    const std::string here = dir.string();
    if (which_board(here)) {
      HostPath art_dir = resolve_dos_path("WRENLOW", here);
      if (!art_dir.ok || !path_exists(art_dir.path))
        return BoardArt{{}, {}, "the board in " + here + " has no WRENLOW directory"};
      return read_board_art(art_dir.path);
    }
    // The root is its own parent, which ends the climb.
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return BoardArt{{}, {}, "no board (CONFIG.DAT or config.json) in or above " + path + "; --art names the art"};
}

std::string kinds_with_art(const BoardArt& art, const ArtFingerprint& fingerprint) {
  std::string names;
  for (const KnownArt& known : art.files) {
    if (known.size != fingerprint.size() || known.fingerprint != fingerprint.value()) continue;
    if (!names.empty()) names += " or ";
    names += known.kind->menu_name;
  }
  return names;
}

}  // namespace wrenlow::wlboard
