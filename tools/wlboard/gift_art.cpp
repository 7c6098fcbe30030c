#include "tools/wlboard/gift_art.h"

#include <array>
#include <filesystem>
#include <fstream>

#include "platform/dos_path.h"
#include "platform/files.h"

namespace wrenlow::wlboard {

namespace {

constexpr std::uint64_t kFnvPrime = 1099511628211ULL;

/// The board file `name` in `dir`, in any letter case, when it is there.
bool holds(const std::string& dir, std::string_view name) {
  HostPath path = resolve_dos_path(name, dir);
  return path.ok && path_exists(path.path);
}

}  // namespace

void ArtFingerprint::add(std::string_view bytes) {
  for (unsigned char c : bytes) {
    hash_ ^= c;
    hash_ *= kFnvPrime;
  }
}

BoardArt read_board_art(const std::string& art_dir) {
  BoardArt art;
  art.dir = art_dir;
  std::array<char, 65536> buffer{};
  for (const GiftKind& kind : gift_catalogue) {
    HostPath path = resolve_dos_path(kind.filename, art_dir);
    if (!path.ok) continue;
    std::ifstream in(path.path, std::ios::binary);
    if (!in) continue;
    ArtFingerprint fingerprint;
    std::uint64_t size = 0;
    while (in.read(buffer.data(), buffer.size()) || in.gcount() > 0) {
      const auto got = static_cast<std::size_t>(in.gcount());
      fingerprint.add(std::string_view(buffer.data(), got));
      size += got;
    }
    if (in.bad()) continue;
    art.files.push_back({&kind, size, fingerprint.value()});
  }
  if (art.files.empty()) art.problem = "no art file of the ten can be read in " + art_dir;
  return art;
}

BoardArt find_board_art(const std::string& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path dir = fs::absolute(path, error);
  if (error) return BoardArt{{}, {}, "cannot tell where " + path + " is"};
  if (!fs::is_directory(dir, error)) dir = dir.parent_path();
  for (;;) {
    const std::string here = dir.string();
    if (holds(here, "CONFIG.DAT") || holds(here, "config.json")) {
      HostPath art_dir = resolve_dos_path("WRENLOW", here);
      if (!art_dir.ok || !path_exists(art_dir.path))
        return BoardArt{{}, {}, "the board in " + here + " has no WRENLOW directory"};
      return read_board_art(art_dir.path);
    }
    if (dir == dir.parent_path()) break;
    dir = dir.parent_path();
  }
  return BoardArt{{}, {}, "no board (CONFIG.DAT or config.json) in or above " + path + "; --art names the art"};
}

std::string kinds_with_art(const BoardArt& art, std::uint64_t size, std::uint64_t fingerprint) {
  std::string names;
  for (const KnownArt& known : art.files) {
    if (known.size != size || known.fingerprint != fingerprint) continue;
    if (!names.empty()) names += " or ";
    names += known.kind->menu_name;
  }
  return names;
}

}  // namespace wrenlow::wlboard
