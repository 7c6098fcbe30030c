/*
 * Reads a directory in sorted order and parts its names by is_outbound_name: matching regular
 * files are read and walked as packets, while other names are strays unless expected. A directory
 * that cannot be opened counts as empty.
 */
#include "tests/support/outbound_dir.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <system_error>

namespace wrenlow::testing {

namespace {

/// Names in `dir` in byte order; regular files only (links followed) when `files_only`.
std::vector<std::string> names_in(const std::string& dir, bool files_only) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : std::filesystem::directory_iterator(dir, error)) {
    std::error_code kind_error;
    // The error_code form makes a link without a target count as no regular file instead of
    // throwing.
    if (files_only && !entry.is_regular_file(kind_error)) continue;
    names.push_back(entry.path().filename().string());
  }
  // The directory iterator promises no order; sorting makes packet positions dependable for the
  // tests.
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace

bool is_outbound_name(const std::string& name) {
  // The star may stand for nothing, so the shortest match is "p.net", five characters.
  if (name.size() < 5) return false;
  // tolower is undefined for negative values, which plain char can give for high bytes.
  auto lower = [](char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); };
  std::string folded;
  std::transform(name.begin(), name.end(), std::back_inserter(folded), lower);
  return folded.front() == 'p' && folded.ends_with(".net");
}

std::vector<OutboundFile> outbound_files(const std::string& dir) {
  std::vector<OutboundFile> files;
  for (const std::string& name : names_in(dir, true)) {
    if (!is_outbound_name(name)) continue;
    std::ifstream in(dir + "/" + name, std::ios::binary);
    files.push_back({name, std::string(std::istreambuf_iterator<char>(in), {})});
  }
  return files;
}

std::optional<std::vector<WalkedPacket>> outbound_packets(const std::string& dir) {
  std::vector<WalkedPacket> all;
  for (const OutboundFile& file : outbound_files(dir)) {
    auto packets = walk_packets(file.bytes);
    // One file cut short voids the whole result, so it cannot pass for a shorter list.
    if (!packets) return std::nullopt;
    all.insert(all.end(), packets->begin(), packets->end());
  }
  return all;
}

std::vector<std::string> strays(const std::string& dir, const std::vector<std::string>& expected) {
  std::vector<std::string> left;
  // Passing false lets directories and dangling links show up as strays too.
  for (const std::string& name : names_in(dir, false))
    if (!is_outbound_name(name) && std::find(expected.begin(), expected.end(), name) == expected.end())
      left.push_back(name);
  return left;
}

}  // namespace wrenlow::testing
