#pragma once
// How start-up reads one of the board's own files and, when it cannot, says
// so to the one starting the door: "Unable to open NAME." and where it looked.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/dos_path.h"
#include "platform/files.h"
#include "platform/terminal.h"

namespace wrenlow {

/// More than any board's JSON holds; a file larger than this is no settings file.
inline constexpr std::size_t kJsonReadLimit = 4 * 1024 * 1024;

/// "Looked for it at PATH: REASON", the line after an "Unable to open";
/// `dos_path` names it where `path` could not be resolved.
std::string looked_at(const HostPath& path, std::string_view dos_path, const std::string& reason);

/// One of WWIV 5's JSON files, `name` at `path`, read whole and parsed by
/// `parse`; nullopt once its fatal message is written.
template <typename Parse>
auto read_json_file(Terminal& terminal, std::string_view name, const HostPath& path, std::string_view dos_path,
                    Parse parse) -> decltype(parse(std::string_view()).value) {
  BoardFileRead file = read_board_file(path.path, kJsonReadLimit);
  if (!file.bytes) {
    terminal.write("\nUnable to open " + std::string(name) + ".\n" + looked_at(path, dos_path, file.reason));
    return std::nullopt;
  }
  const std::vector<unsigned char>& bytes = *file.bytes;
  auto read = parse(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
  if (!read.value) terminal.write("\n" + read.error + ".\n");
  return std::move(read.value);
}

}  // namespace wrenlow
