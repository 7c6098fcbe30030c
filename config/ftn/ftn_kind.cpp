#include "config/ftn/ftn_kind.h"

#include <nlohmann/json.hpp>

#include "caller/printable_bytes.h"
#include "config/wwiv5_document.h"
#include "platform/terminal.h"

namespace wrenlow {

namespace {

using nlohmann::json;

constexpr std::string_view kAddressKey = "fido_address";

/// The board's FTN network as the door would serve it, when its own address
/// is one WWIV reads and, when recorded, the same.
std::optional<FtnNetwork> same_ftn_network(const FtnSettings& settings, std::string_view net_name,
                                           const FtnAddress* was) {
  std::optional<FtnNetwork> network = make_ftn_network(settings, net_name);
  if (!network || !was) return network;
  const std::string_view was_domain = was->domain.empty() ? net_name : std::string_view(was->domain);
  if (!same_ftn_node(*was, network->own_address) || !same_ftn_domain(was_domain, network->domain))
    return std::nullopt;
  return network;
}

class FtnKind final : public NetworkKind {
 public:
  FtnKind() {
    type = "fido";
    title = "FTN";
    record_type = net_networks_rec::kTypeFido;
    whole_in_wrenlow_cfg = false;  // WRENLOW.CFG has no room for the address
    ini_keys = {kAddressKey};
    needs_from_list = "FTN address";
  }

  // An address or nodelist base that is missing or no text stays empty, and
  // the set-up says why such a network is not offered. A pipe code switch
  // left out is on; one that is neither true nor false is taken the way
  // that keeps the more `|` from the exporter: as if it dropped them all.
  // The heart code switch is off when left out, as WWIV 5 sets it; unclear,
  // it is taken as on, under which the exporter stops on more.
  std::any json_settings(const json& entry) const override {
    FtnSettings settings;
    auto fido = entry.find("fido");
    if (fido == entry.end() || !fido->is_object()) return settings;
    auto text = [&](std::string_view key) {
      auto found = fido->find(key);
      return found != fido->end() && found->is_string() ? until_nul(wwiv5_text(found->get<std::string>()))
                                                         : std::string();
    };
    auto switch_on = [&](std::string_view key, bool unclear, bool left_out = true) {
      auto found = fido->find(key);
      if (found == fido->end()) return left_out;
      return found->is_boolean() ? found->get<bool>() : unclear;
    };
    settings.fido_address = text(kAddressKey);
    settings.nodelist_base = text("nodelist_base");
    settings.pipe_codes.allow_any_pipe_codes = switch_on("allow_any_pipe_codes", false);
    settings.pipe_codes.wwiv_pipe_color_codes = switch_on("wwiv_pipe_color_codes", true);
    settings.pipe_codes.wwiv_heart_color_codes = switch_on("wwiv_heart_color_codes", true, false);
    return settings;
  }

  // Offered only where WWIV can read the board's own address.
  std::optional<NetworkOffer> offer(const ListedNetwork& listed, std::string& why) const override {
    const FtnSettings* settings = listed_ftn_settings(listed);
    if (!settings) return std::nullopt;  // NETWORKS.DAT's FTN networks carry no WWIV packets
    std::optional<FtnNetwork> network = make_ftn_network(*settings, listed.record.name);
    if (!network) {
      why = "its \"fido_address\" in networks.json, \"" + printable_bytes(settings->fido_address) +
            "\", is no ZONE:NET/NODE address";
      return std::nullopt;
    }
    return NetworkOffer{format_ftn_address(network->own_address), network->own_address};
  }

  std::optional<std::any> read_ini_value(std::string_view, std::string_view value, std::string& error) const override {
    std::optional<FtnAddress> address = parse_ftn_address(value);
    if (!address) {
      error = "\"fido_address\" is no ZONE:NET/NODE address WWIV reads as written";
      return std::nullopt;
    }
    return *address;
  }

  std::any recorded_from_ini(const IniValues& values) const override {
    return std::any_cast<FtnAddress>(values.find(kAddressKey)->second);
  }

  std::string ini_lines(const std::any& recorded) const override {
    return std::string(kAddressKey) + " = " + format_ftn_address(*recorded_ftn_address(recorded)) + "\n";
  }

  std::string recorded_words(const std::any& recorded) const override {
    return "fido " + format_ftn_address(*recorded_ftn_address(recorded));
  }

  std::string listed_words(const ListedNetwork& listed, std::string_view file) const override {
    const FtnSettings* settings = listed_ftn_settings(listed);
    if (!settings) return "fido, with no FTN address in " + std::string(file);
    if (std::optional<FtnAddress> own = parse_ftn_address(settings->fido_address))
      return "fido " + format_ftn_address(*own);
    return "fido, its \"fido_address\" " + wrenlow::quoted(settings->fido_address) + " no address WWIV can read";
  }

  // An FTN network can be sent on only where the list gives its address.
  bool can_send(const ListedNetwork& listed) const override { return listed_ftn_settings(listed) != nullptr; }

  std::optional<std::any> serve(const ListedNetwork& listed, const std::any* recorded) const override {
    const FtnSettings* settings = listed_ftn_settings(listed);
    if (!settings) return std::nullopt;
    std::optional<FtnNetwork> network =
        same_ftn_network(*settings, listed.record.name, recorded ? recorded_ftn_address(*recorded) : nullptr);
    if (!network) return std::nullopt;
    return std::any(std::move(*network));
  }
};

}  // namespace

const NetworkKind& ftn_kind() {
  static const FtnKind kind;
  return kind;
}

const FtnSettings* listed_ftn_settings(const ListedNetwork& listed) {
  return std::any_cast<FtnSettings>(&listed.settings);
}

const FtnAddress* recorded_ftn_address(const std::any& recorded) { return std::any_cast<FtnAddress>(&recorded); }

const FtnNetwork* served_ftn_network(const std::any& settings) { return std::any_cast<FtnNetwork>(&settings); }

}  // namespace wrenlow
