/*
 * Describes a network kind with no settings of its own: the methods that read or write such
 * settings give back empty values, any ini key is refused with an error, and one shared object
 * serves every call.
 */
#include "config/wwivnet/wwivnet_kind.h"

namespace wrenlow {

namespace {

class WwivnetKind final : public NetworkKind {
 public:
  WwivnetKind() {
    type = "wwivnet";
    title = "WWIVnet";
    record_type = net_networks_rec::kTypeWwivnet;
    whole_in_wrenlow_cfg = true;
  }

  std::any json_settings(const nlohmann::json&) const override { return {}; }

  std::optional<NetworkOffer> offer(const ListedNetwork& listed, std::string&) const override {
    // The node number alone makes the offer, so sysnum 12 gives "@12"; the error text stays
    // untouched.
    return NetworkOffer{"@" + std::to_string(listed.record.sysnum)};
  }

  // It has no keys of its own to read.
  std::optional<std::any> read_ini_value(std::string_view, std::string_view, std::string& error) const override {
    error = "no key of a WWIVnet network";
    return std::nullopt;
  }
  std::any recorded_from_ini(const IniValues&) const override { return {}; }
  std::string ini_lines(const std::any&) const override { return {}; }

  std::string recorded_words(const std::any&) const override { return "wwivnet"; }
  std::string listed_words(const ListedNetwork&, std::string_view) const override { return "wwivnet"; }
  bool can_send(const ListedNetwork&) const override { return true; }
  // This optional holds an empty any, which is not the same as nullopt: a result is present, with
  // nothing in it.
  std::optional<std::any> serve(const ListedNetwork&, const std::any*) const override { return std::any{}; }
};

}  // namespace

const NetworkKind& wwivnet_kind() {
  // Built on the first call and kept until the program exits, so pointers to it stay valid
  // meanwhile.
  static const WwivnetKind kind;
  return kind;
}

}  // namespace wrenlow
