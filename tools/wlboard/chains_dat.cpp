/*
 * Pairs the two record files by index: chains_from_dat decodes record i of each and chain_of
 * merges them, deriving the mode and access condition from bits and numbers. A chain past the end
 * of chains.reg gets a null registration, so its regby, usage and age limits stay unset.
 */
#include "tools/wlboard/chains_dat.h"

#include <bit>
#include <string>

#include "tools/wlboard/chain_records.h"

namespace wrenlow::wlboard {

namespace {

using File = chainfilerec_422;
using Reg = chainregrec_422;

// The first match wins, so the order matters: 0x0A (kStdio and kNoDos) gives STDIO, 0x00 gives DOS
// and 0x02 gives none.
std::string exec_mode(std::uint8_t ansir) {
  if (ansir & File::kFossil) return "FOSSIL";
  if (ansir & File::kStdio) return "STDIO";
  if (!(ansir & File::kNoDos)) return "DOS";
  return "none";
}

/// The conditions that apply, joined as WWIV 5's ACS joins them.
std::string acs(const File& file, const Reg* reg) {
  // With minage 18, maxage 255, ar 0x0005 and sl 20 this gives "user.age >= 18 && user.ar == 'C'
  // && user.sl >= 20"; an age of 0 or 255 sets no limit.
  std::string joined;
  auto add = [&joined](const std::string& condition) { joined += (joined.empty() ? "" : " && ") + condition; };
  if (reg && reg->minage != 0 && reg->minage != 255) add("user.age >= " + std::to_string(reg->minage));
  if (reg && reg->maxage != 0 && reg->maxage != 255) add("user.age <= " + std::to_string(reg->maxage));
  // AR flags are the letters A to P, one bit each; the highest set one counts.
  if (file.ar != 0) add(std::string("user.ar == '") + static_cast<char>('A' + std::bit_width(file.ar) - 1) + "'");
  if (file.sl > 0) add("user.sl >= " + std::to_string(file.sl));
  return joined;
}

Chain chain_of(const File& file, const Reg* reg) {
  Chain chain;
  chain.filename = file.filename;
  chain.description = file.description;
  chain.exec_mode = exec_mode(file.ansir);
  chain.run_in_temp_dir = file.ansir & File::kTempDir;
  chain.ansi = file.ansir & File::kAnsi;
  chain.local_only = file.ansir & File::kLocalOnly;
  chain.multi_user = file.ansir & File::kMultiUser;
  chain.acs = acs(file, reg);
  if (reg) {
    // Zero and negative slots are skipped, so regby can hold fewer than five users.
    for (std::int16_t user : reg->regby)
      if (user > 0) chain.regby.push_back(user);
    chain.usage = reg->usage;
  }
  return chain;
}

}  // namespace

DatChains chains_from_dat(std::span<const unsigned char> dat, std::span<const unsigned char> reg) {
  DatChains made;
  const std::size_t count = dat.size() / File::kSize;
  const std::size_t registrations = reg.size() / Reg::kSize;
  made.dat_left_over = dat.size() % File::kSize;
  made.reg_left_over = reg.size() % Reg::kSize;
  for (std::size_t i = 0; i < count; ++i) {
    const File file = decode_chainfilerec_422(dat.subspan(i * File::kSize).first<File::kSize>());
    if (i < registrations) {
      const Reg registration = decode_chainregrec_422(reg.subspan(i * Reg::kSize).first<Reg::kSize>());
      made.chains.push_back(chain_of(file, &registration));
      // Ends as the smaller of the two record counts, since registrations beyond the last chain
      // are not read.
      ++made.registered;
    } else {
      made.chains.push_back(chain_of(file, nullptr));
    }
  }
  return made;
}

}  // namespace wrenlow::wlboard
