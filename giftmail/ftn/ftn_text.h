#pragma once
// A gift's text as it must reach WWIV 5's FTN exporter (networkf) to arrive
// as the caller and the art wrote it. The exporter skips every CR and LF that
// follows the date line, takes some `|` as the start of a code, and removes
// every 0x8D (FTN's soft line end).

#include <optional>
#include <string>
#include <string_view>

#include "config/ftn/ftn_network.h"
#include "giftmail/packet.h"

namespace wrenlow {

/// Opens the text after the date line: an SGR reset shows nothing, and the
/// art's leading empty lines, which now follow it, are kept.
inline constexpr std::string_view kFtnTextOpening = "\x1B[0m";

/// CP437's vertical line, which looks like the `|` it stands for.
inline constexpr char kFtnPipeStandIn = '\xB3';
/// CP437's i acute, the nearest glyph to the i grave (0x8D) it stands for.
inline constexpr char kFtnSoftReturnStandIn = '\xA1';

/// `text` with every byte the exporter would change replaced by one that
/// looks the same, byte for byte as long:
/// - a `|` that the exporter takes as a code becomes 0xB3. With
///   allow_any_pipe_codes false that is every `|`; otherwise a `|` followed
///   by `#`, whatever wwiv_pipe_color_codes says, since with it off nothing
///   tells that such a `|` is passed on, and one read as a colour stops
///   every FTN export of the board when no digit follows;
/// - 0x8D becomes 0xA1.
/// `next` is the byte that follows `text` in the message, none at its end.
std::string ftn_text(std::string_view text, const FtnPipeCodes& pipe_codes,
                     std::optional<char> next = std::nullopt);

/// The packet's text rule on an FTN network: kFtnTextOpening, then ftn_text.
class FtnExportText final : public PacketTextRule {
 public:
  explicit FtnExportText(FtnPipeCodes pipe_codes) : pipe_codes_(pipe_codes) {}
  std::string_view opening() const override { return kFtnTextOpening; }
  std::string rewrite(std::string_view text, std::optional<char> next) const override {
    return ftn_text(text, pipe_codes_, next);
  }

 private:
  FtnPipeCodes pipe_codes_;
};

}  // namespace wrenlow
