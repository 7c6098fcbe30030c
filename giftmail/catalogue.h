#pragma once
// The ten kinds of gift. Each is chosen by the same digit on the main menu
// and on the preview menu, and is the whole of its art file.

#include <array>
#include <string>
#include <string_view>

namespace wrenlow {

struct GiftKind {
  char digit;
  std::string_view filename;     // 8.3 name in the art directory
  std::string_view description;  // shown in the preview's header line
  /// As both menus name it, after "Send " and "Preview ": the name the
  /// sysop's log and the packet listing give a gift by.
  std::string_view menu_name;
};

/// In menu order: digits 1 to 9, then 0.
inline constexpr std::array<GiftKind, 10> gift_catalogue{{
    {'1', "WLFLOWER.WLX", "Flowers", "Flowers"},
    {'2', "WLLOVENT.WLX", "Love Note", "Love Note"},
    {'3', "WLSMILEE.WLX", "Smilee Face", "Smilee Face Note"},
    {'4', "WLSYMPAT.WLX", "Sympathy Note", "Sympathy Note"},
    {'5', "WLFRIEND.WLX", "Friendship Note", "Friendship Note"},
    {'6', "WLTHANKY.WLX", "Thank You Note", "Thank You Note"},
    {'7', "WLCONGRT.WLX", "Congratulations Note", "Congratulations"},
    {'8', "WLHOLDAY.WLX", "Holiday Note", "Holiday Note"},
    {'9', "WLBIRTHD.WLX", "Birthday Note", "Birthday Note"},
    {'0', "WLGETWEL.WLX", "Get Well", "Get Well Note"},
}};

/// The kind a key selects, or nullptr when the key is no digit.
inline const GiftKind* find_gift_kind(unsigned char key) {
  for (const GiftKind& kind : gift_catalogue)
    if (static_cast<unsigned char>(kind.digit) == key) return &kind;
  return nullptr;
}

/// The DOS path of a kind's art file, relative to the board directory.
inline std::string art_path(std::string_view filename) {
  return ".\\WRENLOW\\" + std::string(filename);
}

}  // namespace wrenlow
