/*
 * Builds log text and writes nothing itself. The event functions word what happened, and
 * gift_log_line or board_log_line then puts the prefix of its log in front. Names, paths and
 * reasons pass through shown on the way, but a finished event or addressee is appended as it
 * comes, so whoever composes one must already have made its bytes printable.
 */
#include "giftmail/gift_log.h"

#include <cstdio>

#include "caller/printable_bytes.h"

namespace wrenlow {

namespace {

// Backslashes are kept so that a DOS path reads as NET\PWRN0003.NET.
std::string shown(std::string_view bytes) { return printable_bytes(bytes, Backslashes::kept); }

// The leading space is part of the result, so a gift on an unnamed network leaves no gap in its
// line.
std::string on_network(std::string_view network) {
  return network.empty() ? std::string() : " on " + shown(network);
}

}  // namespace

std::string caller_named(const ChainCaller* caller) {
  if (!caller) return "user ?";
  return "user #" + std::to_string(caller->user_number) + " (" + shown(caller->alias) + ")";
}

std::string log_timestamp(const LocalTime& moment) {
  // The usual result is 19 characters and a NUL; snprintf cuts anything longer than the buffer.
  // Zero padding gives 2031-04-05 06:07:08, so lines sort by time as plain text.
  char text[64];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d", moment.year, moment.month, moment.day,
                moment.hour, moment.minute, moment.second);
  return text;
}

namespace {

/// ", 299 bytes in NET\PWRN0003.NET": what a sent gift's line ends with, so
/// the sysop can find the gift among those waiting.
std::string packet_and_file(std::uint64_t packet_bytes, std::string_view file) {
  return ", " + std::to_string(packet_bytes) + " bytes in " + shown(file);
}

/// "sent Flowers to ", or "sent Flowers anonymously to ".
std::string sent_to(std::string_view kind, bool anonymous) {
  return "sent " + shown(kind) + (anonymous ? " anonymously" : "") + " to ";
}

}  // namespace

std::string gift_sent_event(std::string_view kind, std::string_view addressee, std::string_view network,
                            std::uint64_t packet_bytes, std::string_view file, bool anonymous) {
  // For Flowers to user #2 @12 on fsxnet this gives "sent Flowers to user #2 @12 on fsxnet, 299
  // bytes in NET\PWRN0003.NET".
  return sent_to(kind, anonymous) + std::string(addressee) + on_network(network) + packet_and_file(packet_bytes, file);
}

namespace {

/// "<what> <board name> (<host path>): <reason>", each part there when known.
std::string failure_text(const FileFailure& failure) {
  std::string text = failure.what + " " + shown(failure.board_name);
  // The host path is added only where it tells more than the board name: NET\A.NET found at
  // /bbs/net/a.net shows both, a file given by its path shows it once.
  if (!failure.host_path.empty() && failure.host_path != failure.board_name)
    text += " (" + shown(failure.host_path) + ")";
  if (!failure.reason.empty()) text += ": " + shown(failure.reason);
  return text;
}

}  // namespace

std::string gift_failed_event(std::string_view kind, const FileFailure& failure) {
  return "could not send " + shown(kind) + ": " + failure_text(failure);
}

std::string visit_refused_event(const FileFailure& failure) { return "could not start: " + failure_text(failure); }

std::string gift_log_line(const LocalTime& moment, const ChainCaller* caller, std::string_view event) {
  // The event follows the caller directly, which is why events begin with a verb, as in "user #12
  // (RED DRAGON) could not start: ...".
  return log_timestamp(moment) + " " + caller_named(caller) + " " + std::string(event);
}

std::string board_log_line(std::string_view event) { return "Wrenlow: " + std::string(event); }

std::string set_up_refused_event() {
  return "was refused the set-up: Wrenlow is not set up yet, and only the sysop (security level 255) or a run "
         "from a shell with no chain file may set it up";
}

// The report may hold text from outside, so it is made printable to stay on one log line.
std::string start_stopped_event(std::string_view report) { return "stopped at start-up: " + shown(report); }

std::string unexpected_error_event(std::string_view what) { return "stopped on an unexpected error: " + shown(what); }

}  // namespace wrenlow
