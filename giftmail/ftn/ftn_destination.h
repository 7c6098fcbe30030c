#pragma once
// Where a gift goes on an FTN network: the user's name and the address as the
// caller types them, and the fields WWIV 5's FTN exporter reads them from.

#include <string>
#include <string_view>

#include "config/ftn/ftn_address.h"
#include "config/ftn/ftn_network.h"
#include "platform/file_failure.h"

namespace wrenlow {

/// An FTN To or From field holds this many characters.
inline constexpr std::size_t kFtnNameWidth = 35;

struct FtnName {
  enum class Kind {
    name,     // `name` is the one to send to
    nothing,  // nothing typed
    refused,  // a number, or a name WWIV's exporter would cut at one of its bytes
    too_long  // longer than the To field holds: the exporter would cut it short
  };
  Kind kind = Kind::nothing;
  std::string name;
};

/// Spaces around the answer do not count. Digits alone, with or without a
/// leading '#', are a user number, which cannot reach a user on another FTN
/// board; a name holding '#', '@' or '(' would reach the exporter cut at that
/// byte. A name longer than an FTN To field holds would be cut short too:
/// asked at a question of another network's length, it can be typed.
FtnName ftn_name_from_text(std::string_view typed);

struct FtnAnswer {
  enum class Kind {
    this_board,    // nothing typed, or this board's own address
    address,       // `address`, on this network and, when it has a nodelist, in it
    no_such_node,  // no address, another network's, or one the nodelist lacks
    back_to_menu,  // Q: the caller wants no gift after all
    unreadable     // the nodelist cannot be read, so no address can be confirmed
  };
  Kind kind = Kind::no_such_node;
  FtnAddress address;
  bool unlisted = false;    // an address taken for want of a nodelist to ask
  FileFailure failure;      // why, when unreadable
  std::string system_name;  // as the nodelist names the system, when listed there
};

/// The answer to the address question on `network`, whose directory is the DOS
/// path `net_directory` below `board_dir`. The newest nodelist is read anew on
/// every call; for a point, its node must be listed.
FtnAnswer ftn_address_answer(std::string_view typed, const FtnNetwork& network,
                             const std::string& net_directory, const std::string& board_dir);

/// "NAME (ADDRESS)", `address` as format_ftn_address writes it: the destination field from which the exporter takes the
/// To name and the address.
std::string ftn_destination_field(std::string_view name, std::string_view address);

/// The caller's alias as an FTN From field, where replies are sent: without
/// '#', '@' and '(', at which the exporter would cut it, without a CR or LF
/// (a caller record's line can hold a CR), which the sender line cannot
/// carry, and no longer than the field holds.
std::string ftn_sender(std::string_view alias);

/// The board's address as its signature names it: no domain, as a node.
std::string ftn_signature_node(const FtnNetwork& network);

}  // namespace wrenlow
