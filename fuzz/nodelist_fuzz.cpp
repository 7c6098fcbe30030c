// An FTN network's nodelist files, laid out from the input: several
// <base>.<NNN> files (and names that only look like one) with years of
// modification that may wrap past a new year, each holding a piece of the
// input's text. The nodelist check must read the newest and answer for the
// address sought as a model of the nodelist format does; the text read whole
// or cut anywhere lists the same addresses.

#include <fuzzer/FuzzedDataProvider.h>
#include <utime.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <tuple>
#include <vector>

#include "fuzz/support/fuzz_board.h"
#include "fuzz/support/nodelist_model.h"
#include "giftmail/ftn/nodelist.h"
#include "tools/fixture/board_fixture.h"

using namespace wrenlow;

namespace {

using fuzz::Address;
using fuzz::model_listed;

// ---- The files ------------------------------------------------------------------

/// Seconds since 1970 at noon on 1 July of `year`, UTC: that year in any time zone.
std::time_t midsummer(int year) {
  // Days from 1970-01-01 to 1 July of `year` (proleptic Gregorian).
  const int y = year - 1;
  const long days_before_year = 365L * (year - 1970) + (y / 4 - 1969 / 4) - (y / 100 - 1969 / 100) +
                                (y / 400 - 1969 / 400);
  const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
  const long days_to_july = 181 + (leap ? 1 : 0);
  return static_cast<std::time_t>((days_before_year + days_to_july) * 86400L + 12 * 3600L);
}

struct LaidOutFile {
  std::string name;
  std::string text;
  int year;
  std::optional<unsigned> number;  // when the name is <base>.<NNN>
  bool directory;
};

// An empty base names no nodelist at all.
constexpr std::array<std::string_view, 5> kBases = {"NODELIST", "nodelist", "NodeList", "FIDONET", ""};

std::string three_digits(unsigned number) {
  std::string digits = std::to_string(number);
  return std::string(3 - digits.size(), '0') + digits;
}

bool lists(std::string_view first, std::string_view second, const Address& address) {
  NodelistScan scan(static_cast<std::uint16_t>(std::get<0>(address)), static_cast<std::uint16_t>(std::get<1>(address)),
                    static_cast<std::uint16_t>(std::get<2>(address)));
  scan.feed(first);
  scan.feed(second);
  scan.finish();
  return scan.listed();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  const std::string_view base = kBases[input.ConsumeIntegralInRange<std::size_t>(0, kBases.size() - 1)];
  const auto file_count = input.ConsumeIntegralInRange<std::size_t>(0, 5);
  struct Shape {
    unsigned number;
    int year;
    unsigned form;
    std::size_t cut;
  };
  std::vector<Shape> shapes;
  for (std::size_t i = 0; i < file_count; ++i)
    shapes.push_back({input.ConsumeIntegralInRange<unsigned>(0, 999), input.ConsumeIntegralInRange<int>(1995, 2035),
                      input.ConsumeIntegralInRange<unsigned>(0, 7), input.ConsumeIntegral<std::uint16_t>()});
  const auto pick = input.ConsumeIntegral<std::uint16_t>();
  const auto sought_by = input.ConsumeIntegralInRange<unsigned>(0, 2);
  const Address arbitrary{input.ConsumeIntegral<std::uint16_t>(), input.ConsumeIntegral<std::uint16_t>(),
                          input.ConsumeIntegral<std::uint16_t>()};
  const auto cut_at = input.ConsumeIntegral<std::uint16_t>();
  const std::string text = input.ConsumeRemainingBytesAsString();

  // The address sought: any, one the text lists, or one it names at all.
  const std::set<Address> listed = model_listed(text);
  Address sought = arbitrary;
  if (sought_by == 1 && !listed.empty()) sought = *std::next(listed.begin(), pick % listed.size());
  const std::set<Address> named = model_listed(text, true);
  if (sought_by == 2 && !named.empty()) sought = *std::next(named.begin(), pick % named.size());

  const std::size_t cut = cut_at % (text.size() + 1);
  const bool whole = lists(text, {}, sought);
  fuzz::require(whole == (listed.count(sought) == 1), "the scan lists what the nodelist format lists");
  fuzz::require(lists(std::string_view(text).substr(0, cut), std::string_view(text).substr(cut), sought) == whole,
                "the cut changes nothing");

  // The files: each holds the text from its own cut on, so each lists its
  // own addresses. Forms 0 to 2 are <base>.<NNN> in some letter case; the
  // others only look like it, or are a directory of that name.
  fixture::BoardFixture board(fuzz::fresh_board_dir());
  std::filesystem::create_directories(board.root() + "/NET");
  std::vector<LaidOutFile> files;
  for (const Shape& shape : shapes) {
    LaidOutFile file{std::string(base) + "." + three_digits(shape.number), text.substr(shape.cut % (text.size() + 1)),
                     shape.year, shape.number, false};
    switch (shape.form) {
      case 1: std::transform(file.name.begin(), file.name.end(), file.name.begin(), ::tolower); break;
      case 2: std::transform(file.name.begin(), file.name.end(), file.name.begin(), ::toupper); break;
      case 3: file.directory = true; break;
      case 4: file.name = std::string(base) + "." + std::to_string(shape.number % 100); file.number.reset(); break;
      case 5: file.name += "0"; file.number.reset(); break;
      case 6: file.name = std::string(base) + "X." + three_digits(shape.number); file.number.reset(); break;
      case 7: file.name = std::string(base) + ".Z" + three_digits(shape.number).substr(1); file.number.reset(); break;
      default: break;
    }
    if (base.empty()) file.number.reset();
    // A board holds one file of a number, not two that differ in letter case.
    const bool number_taken = file.number && std::any_of(files.begin(), files.end(), [&](const LaidOutFile& other) {
                                return other.number == file.number;
                              });
    const std::string path = board.root() + "/NET/" + file.name;
    std::error_code ignored;
    if (number_taken || std::filesystem::exists(path, ignored)) continue;
    if (file.directory)
      std::filesystem::create_directory(path);
    else
      board.write_file_as_named("NET/" + file.name, file.text);
    const utimbuf times{midsummer(file.year), midsummer(file.year)};
    fuzz::require(::utime(path.c_str(), &times) == 0, "the file's year is set");
    files.push_back(std::move(file));
  }

  // The newest: the latest year of modification, and the highest number in it.
  const LaidOutFile* newest = nullptr;
  for (const LaidOutFile& file : files)
    if (file.number && !file.directory &&
        (!newest || std::tie(file.year, *file.number) > std::tie(newest->year, *newest->number)))
      newest = &file;

  FtnAddress address{static_cast<std::uint16_t>(std::get<0>(sought)), static_cast<std::uint16_t>(std::get<1>(sought)),
                     static_cast<std::uint16_t>(std::get<2>(sought)), std::nullopt, ""};
  const NodelistLookup lookup = check_nodelist("NET\\", board.root(), base, address);
  if (base.empty()) {
    fuzz::require(lookup.result == NodelistCheck::none, "no base named is no nodelist");
    return 0;
  }
  if (!newest) {
    // A nodelist named but not there confirms no address.
    fuzz::require(lookup.result == NodelistCheck::unreadable && lookup.failure.what == "cannot find the nodelist",
                  "a base without a <base>.<NNN> file is a nodelist that cannot be found");
    return 0;
  }
  const bool in_newest = model_listed(newest->text).count(sought) == 1;
  fuzz::require(lookup.result == (in_newest ? NodelistCheck::listed : NodelistCheck::not_listed),
                "the newest nodelist is the one read");
  return 0;
}
