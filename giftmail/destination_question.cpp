#include "giftmail/destination_question.h"

#include <algorithm>
#include <vector>

#include "caller/caller.h"
#include "config/text_field.h"

namespace wrenlow {

namespace {

constexpr std::string_view kNoDestination = "No user name or number was given, so no gift was sent.";
constexpr std::string_view kNoUserList = "This board's user list cannot be read, so no gift can be sent to a user here.";

/// Reads the name question's answer on `network` and, while the network
/// refuses it, says why and asks again. False when nothing was typed.
bool ask_name(Terminal& terminal, const GiftNetwork& network, GiftName& name) {
  for (;;) {
    if (name.kind == GiftName::Kind::nothing) {
      refuse(terminal, kNoDestination);
      return false;
    }
    if (name.kind == GiftName::Kind::name) return true;
    terminal.write("\n\r\x03" "7" + name.refusal + "\n\r");
    terminal.write(network.words().name_prompt);
    name = network.read_name(wl_gets(terminal, network.words().name_limit));
  }
}

/// A gift for this board goes to one of its users, found as WWIV's own
/// e-mail finds one; while the name is none, WWIV's words and the name
/// again. False when no gift is to be sent: nothing typed, or a user list
/// that cannot say (told, and logged).
bool ask_board_user(Terminal& terminal, const GiftNetwork& network, const BoardUserFiles& users,
                    const std::string& board_dir, GiftName& name,
                    const std::function<void(const FileFailure&)>& log_failure) {
  for (;;) {
    BoardUser user = find_board_user(users, board_dir, name.name, name.user_number);
    switch (user.kind) {
      case BoardUser::Kind::found:
        // network2 matches no "SYSOP" to user #1: the gift names the user
        // as the board does, by number, and by handle where only a name goes.
        if (user.by == BoardUser::By::sysop) {
          name.user_number = user.number;
          if (!user.name.empty()) name.name = std::move(user.name);
        }
        return true;
      case BoardUser::Kind::unreadable:
        log_failure(user.failure);
        refuse(terminal, kNoUserList);
        return false;
      case BoardUser::Kind::unknown:
        break;
    }
    terminal.write("\n\r\x03" "7Unknown user.\n\r");
    terminal.write(network.words().name_prompt);
    name = network.read_name(wl_gets(terminal, network.words().name_limit));
    if (!ask_name(terminal, network, name)) return false;
  }
}

/// What a destination nobody has leads to: the screen cleared, the reason,
/// then the question again.
void tell_not_here(Terminal& terminal, std::string_view reason) {
  screen_start(terminal);
  terminal.write("\n\r" + std::string(reason) + "\n\r");
}

/// A reach that can confirm nothing: logged and told; no gift.
void tell_cannot_confirm(Terminal& terminal, const GiftReach& reach,
                         const std::function<void(const FileFailure&)>& log_failure) {
  log_failure(reach.failure);
  refuse(terminal, reach.refusal);
}

/// A board file's text as one line the caller can read.
std::string shown_name(std::string_view name) {
  std::string shown;
  for (unsigned char c : name)
    if (c >= 0x20 && c != 0x7F) shown.push_back(static_cast<char>(c));
  return shown;
}

/// WWIV's question which network: one line per network, numbered from 1,
/// with the destination's system name, then Q. A number picks; Q gives up.
/// Keys that can be no network's number, arrow and function keys among
/// them, are not taken.
std::optional<std::size_t> which_network(Terminal& terminal, const std::vector<const GiftNetwork*>& viable,
                                         const std::vector<GiftReach>& reaches) {
  terminal.write("\n\r\n\r");
  for (std::size_t i = 0; i < viable.size(); ++i) {
    std::string line = std::to_string(i + 1) + ") " + shown_name(viable[i]->name());
    if (!reaches[i].system_name.empty()) line += " (" + shown_name(reaches[i].system_name) + ")";
    terminal.write(line + "\n\r");
  }
  terminal.write("Q) Quit\n\r\n\r(Q=Quit) Which network (number): ");

  std::string digits;
  for (;;) {
    const unsigned char key = get_key(terminal);
    if ((key == 'Q' || key == 'q') && digits.empty()) {
      terminal.write("Q\n\r");
      return std::nullopt;
    }
    if (key >= '0' && key <= '9') {
      const std::size_t value = std::stoul(digits + static_cast<char>(key));
      if (value == 0 || value > viable.size()) continue;
      digits.push_back(static_cast<char>(key));
      terminal.write(std::string(1, static_cast<char>(key)));
      if (value * 10 > viable.size()) {  // no further digit could make a network's number
        terminal.write("\n\r");
        return value - 1;
      }
    } else if (key == '\r' && !digits.empty()) {
      terminal.write("\n\r");
      return std::stoul(digits) - 1;
    } else if ((key == '\b' || key == 0x7F) && !digits.empty()) {
      digits.pop_back();
      terminal.write("\b \b");
    }
  }
}

std::optional<ChosenDestination> ask_on_one(Terminal& terminal, const GiftNetwork& network,
                                            const BoardUserFiles& users, const std::string& board_dir,
                                            const std::function<void(const FileFailure&)>& log_failure) {
  ChosenDestination chosen{&network, {}, {}};
  terminal.write(network.words().name_prompt);
  chosen.name = network.read_name(wl_gets(terminal, network.words().name_limit));
  if (!ask_name(terminal, network, chosen.name)) return std::nullopt;
  for (;;) {
    terminal.write(network.words().destination_prompt);
    chosen.reach = network.reach(wl_gets(terminal, network.words().destination_limit), board_dir);
    switch (chosen.reach.kind) {
      case GiftReach::Kind::reached:
        if (chosen.reach.this_board &&
            !ask_board_user(terminal, network, users, board_dir, chosen.name, log_failure))
          return std::nullopt;
        return chosen;
      case GiftReach::Kind::back_to_menu:
        return std::nullopt;
      case GiftReach::Kind::cannot_confirm:
        tell_cannot_confirm(terminal, chosen.reach, log_failure);
        return std::nullopt;
      case GiftReach::Kind::not_here:
        tell_not_here(terminal, chosen.reach.refusal);
        break;
    }
  }
}

/// The question every network reads, each kind's words once: "Node Number
/// or Address [zone:net/node]".
std::string shared_destination_prompt(const GiftNetworks& networks) {
  return "\n\rPlease Enter Destination " + either_of(words_of_each_kind(networks, &NetworkWords::destination_form)) +
         "\n\r(Or press ENTER for this system)\n\r: ";
}

enum class SharedReach { chosen, ask_again, no_gift };

/// `typed` (a destination, not Enter) looked up on every network: the one
/// that has it, or the one the caller picks of several, goes in `chosen`.
SharedReach reach_on_several(Terminal& terminal, const GiftNetworks& networks, const std::string& typed,
                             const std::string& board_dir,
                             const std::function<void(const FileFailure&)>& log_failure, ChosenDestination& chosen) {
  std::vector<const GiftNetwork*> viable;
  std::vector<GiftReach> reaches;
  std::vector<GiftReach> unconfirmed;
  bool back = false;
  for (const auto& network : networks) {
    GiftReach reach = network->reach(typed, board_dir);
    if (reach.kind == GiftReach::Kind::back_to_menu) back = true;
    if (reach.kind == GiftReach::Kind::cannot_confirm) unconfirmed.push_back(reach);
    if (reach.kind != GiftReach::Kind::reached || reach.likely_elsewhere) continue;
    viable.push_back(network.get());
    reaches.push_back(std::move(reach));
  }
  if (back) return SharedReach::no_gift;
  // Logged even when another network has the destination: on the network
  // that cannot say, the node may be another system the caller meant.
  for (const GiftReach& reach : unconfirmed) log_failure(reach.failure);
  if (viable.empty() && !unconfirmed.empty()) {
    refuse(terminal, unconfirmed.front().refusal);
    return SharedReach::no_gift;
  }
  if (viable.empty()) {
    tell_not_here(terminal, "There is no node " + std::string(trimmed(typed)) + " on any of this board's networks.");
    return SharedReach::ask_again;
  }
  std::optional<std::size_t> picked = 0;
  if (viable.size() > 1) picked = which_network(terminal, viable, reaches);
  if (!picked) return SharedReach::no_gift;
  chosen.network = viable[*picked];
  chosen.reach = std::move(reaches[*picked]);
  return SharedReach::chosen;
}

std::optional<ChosenDestination> ask_on_several(Terminal& terminal, const GiftNetworks& networks,
                                                const BoardUserFiles& users, const std::string& board_dir,
                                                const std::function<void(const FileFailure&)>& log_failure) {
  const GiftNetwork& first = *networks.front();
  terminal.write(first.words().name_prompt);
  const std::string typed_name = wl_gets(terminal, first.words().name_limit);
  if (first.read_name(typed_name).kind == GiftName::Kind::nothing) {
    refuse(terminal, kNoDestination);
    return std::nullopt;
  }

  const std::string prompt = shared_destination_prompt(networks);
  std::size_t longest = 0;
  for (const auto& network : networks) longest = std::max(longest, network->words().destination_limit);
  ChosenDestination chosen;
  for (;;) {
    terminal.write(prompt);
    const std::string typed = wl_gets(terminal, longest);
    if (trimmed(typed).empty()) {
      // This board, on WRENLOW.CFG's network.
      chosen.network = &first;
      chosen.reach = first.reach(typed, board_dir);
    } else {
      SharedReach reached = reach_on_several(terminal, networks, typed, board_dir, log_failure, chosen);
      if (reached == SharedReach::no_gift) return std::nullopt;
      if (reached == SharedReach::ask_again) continue;
    }
    if (chosen.reach.kind == GiftReach::Kind::reached) break;
    if (chosen.reach.kind == GiftReach::Kind::cannot_confirm) {
      tell_cannot_confirm(terminal, chosen.reach, log_failure);
      return std::nullopt;
    }
    tell_not_here(terminal, chosen.reach.refusal);
  }

  // The name as the chosen network reads it.
  chosen.name = chosen.network->read_name(typed_name);
  if (!ask_name(terminal, *chosen.network, chosen.name)) return std::nullopt;
  if (chosen.reach.this_board &&
      !ask_board_user(terminal, *chosen.network, users, board_dir, chosen.name, log_failure))
    return std::nullopt;
  return chosen;
}

}  // namespace

void refuse(Terminal& terminal, std::string_view reason) {
  terminal.write("\n\r\x03" "7");
  terminal.write(reason);
  terminal.write("\n\r");
  pause(terminal);
}

std::optional<ChosenDestination> ask_destination(Terminal& terminal, const GiftNetworks& networks,
                                                 const BoardUserFiles& users, const std::string& board_dir,
                                                 const std::function<void(const FileFailure&)>& log_failure) {
  if (networks.size() == 1) return ask_on_one(terminal, *networks.front(), users, board_dir, log_failure);
  return ask_on_several(terminal, networks, users, board_dir, log_failure);
}

}  // namespace wrenlow
