#pragma once
// WWIV 5's JSON files as the board writes them: read without looking at the
// encoding, so a board upgraded from 4.2x may hold code page 437 bytes that
// are not UTF-8. These parse such a file and give its texts back as the
// file's own bytes; no failure of the JSON library escapes as an exception.

#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace wrenlow {

/// The JSON object in a WWIV 5 file's `bytes`; nullopt, with `error` saying
/// what is wrong and where ("<file> is not valid JSON (at byte 12)"), when
/// it holds none.
std::optional<nlohmann::json> parse_wwiv5_document(std::string_view bytes, std::string_view file,
                                                   std::string& error);

/// A text of such a document (a string value or key) as the file's bytes.
std::string wwiv5_text(std::string_view text);

}  // namespace wrenlow
