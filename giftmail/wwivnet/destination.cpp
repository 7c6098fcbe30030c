/*
 * Tries the trimmed answer as a number first; what fails keeps its '#', so "#0" is a name.
 */
#include "giftmail/wwivnet/destination.h"

#include "config/text_field.h"

namespace wrenlow {

Destination destination_from_text(std::string_view typed) {
  std::string_view name = trimmed(typed);
  std::string_view digits = name.starts_with('#') ? name.substr(1) : name;
  if (auto number = positive_decimal16(digits)) return {"", *number};
  return {std::string(name), 0};
}

}  // namespace wrenlow
