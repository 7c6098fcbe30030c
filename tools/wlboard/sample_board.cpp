#include "tools/wlboard/sample_board.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

#include "giftmail/catalogue.h"
#include "tools/fixture/board_fixture.h"

namespace wrenlow::wlboard {

namespace {

namespace fs = std::filesystem;

const std::vector<net_networks_rec> kSampleNetworks = {
    {"TansyNet", "NETS\\TANSY\\", 7},
    {"WrenNet", "NETS\\WREN\\", 42},
};

std::string upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string read_whole(const fs::path& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream contents;
  contents << in.rdbuf();
  ok = static_cast<bool>(in) || in.eof();
  return contents.str();
}

}  // namespace

const std::vector<unsigned> kSampleNodes = {1, 7, 12, 42, 100, 4051};

SampleResult write_sample_board(const SampleOptions& options) {
  SampleResult result;
  std::error_code error;
  fs::create_directories(options.board_dir, error);
  if (error) {
    result.error = "cannot create " + options.board_dir + ": " + error.message();
    return result;
  }
  try {
    fixture::BoardFixture board(options.board_dir);
    std::vector<std::uint16_t> nodes(kSampleNodes.begin(), kSampleNodes.end());
    board.write_standard_board(kSampleNetworks, nodes);

    // The art: every *.WLX found, under the upper-case name the door asks for.
    std::vector<std::string> copied;
    for (fs::directory_iterator it(options.art_dir, error), end; !error && it != end; it.increment(error)) {
      std::string name = upper(it->path().filename().string());
      if (!it->is_regular_file() || name.size() < 4 || name.substr(name.size() - 4) != ".WLX") continue;
      bool read_ok = false;
      std::string art = read_whole(it->path(), read_ok);
      if (!read_ok) {
        result.notes.push_back("could not read " + it->path().string() + "; not copied");
        continue;
      }
      board.write_art(name, art);
      copied.push_back(name);
    }
    if (error)
      result.notes.push_back("no art copied: cannot read " + options.art_dir + ": " + error.message());
    else
      for (const GiftKind& kind : gift_catalogue)
        if (std::find(copied.begin(), copied.end(), kind.filename) == copied.end())
          result.notes.push_back("no art for " + std::string(kind.description) + " (" +
                                 std::string(kind.filename) + ")");

    std::string config_path = board.host_path("WRENLOW.CFG");
    if (options.configured) {
      board.write_wrenlow_cfg(fixture::standard_wl_config(kSampleNetworks.front()));
    } else if (fs::remove(config_path, error)) {
      result.notes.push_back("removed the old WRENLOW.CFG, so the first run is the set-up");
    }
  } catch (const std::exception& failure) {
    result.error = failure.what();
    return result;
  }
  result.ok = true;
  return result;
}

}  // namespace wrenlow::wlboard
