/*
 * Clears unfinished gifts from each served network's directory and logs every outcome. The DOS
 * directory is resolved to a host path for the removal, while the log keeps the board's own name
 * for each file.
 */
#include "giftmail/leftover_gifts.h"

#include "giftmail/gift_log.h"
#include "giftmail/outbound.h"
#include "platform/dos_path.h"
#include "caller/printable_bytes.h"
#include "platform/staged_file.h"

namespace wrenlow {

std::string leftover_removed_event(std::string_view file, std::uint64_t bytes) {
  return "removed " + printable_bytes(file, Backslashes::kept) + ", " + std::to_string(bytes) +
         " bytes of a gift a door left unfinished";
}

std::string leftover_kept_event(std::string_view file, std::string_view reason) {
  return "could not remove " + printable_bytes(file, Backslashes::kept) + ", a gift a door left unfinished: " +
         printable_bytes(reason);
}

void remove_leftover_gifts(const std::vector<ServedNetwork>& networks, const std::string& board_dir,
                           const LocalTime& now, EventLog& log) {
  for (const ServedNetwork& network : networks) {
    // A name in the directory, resolved, gives the directory with this
    // host's separator after it.
    const HostPath inside = resolve_dos_path(join_dos_path(network.directory, kTemporaryPrefix), board_dir);
    if (!inside.ok) continue;  // a gift there is refused, and says why
    const std::string in_directory = directory_part(inside.path);
    // The prefix and suffix confine the removal to gift temporaries, so finished packets in the
    // same directory stay.
    for (const AbandonedFile& file : remove_abandoned_files(in_directory, kTemporaryPrefix, kTemporarySuffix)) {
      const std::string board_name = join_dos_path(network.directory, file.name);
      // The timestamp is put on directly instead of through gift_log_line, because no caller is
      // tied to a leftover and the line would otherwise say "user ?".
      log.append(log_timestamp(now) + " " +
                 (file.removed ? leftover_removed_event(board_name, file.bytes)
                               : leftover_kept_event(board_name, file.reason)));
    }
  }
}

}  // namespace wrenlow
