/*
 * Creates a file under a random temporary name and later passes it to its real name or removes it.
 * path_ tells the two states apart: while it is set, discard deletes that file; once published it
 * is empty, and discard only closes.
 */
#include "platform/staged_file.h"

#include <random>

namespace wrenlow {

namespace {
constexpr int kNameTries = 100;
}  // namespace

StagedFile StagedFile::create(const std::string& in_directory, std::string_view prefix, std::string_view suffix,
                              FileError& error) {
  static constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  StagedFile staged;
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    std::string path = in_directory + std::string(prefix);
    for (int i = 0; i < 6; ++i) path.push_back(kLetters[pick(random)]);
    path += suffix;
    // Creating the file is itself the test that the name is free.
    staged.file_ = File::open(path, OpenFor::writing_new, error);
    if (staged.file_.is_open()) {
      staged.path_ = std::move(path);
      // Only a file known by its identity can later be told from another
      // that took its name.
      std::optional<FileIdentity> identity = staged.file_.identity(error);
      // discard leaves the file not open, which is how the caller learns of the failure.
      if (!identity) staged.discard();
      else staged.identity_ = *identity;
      return staged;
    }
    // Only a taken name is worth another draw; a missing directory would fail each time.
    if (error.kind != FileErrorKind::exists) return staged;
  }
  error = FileError{FileErrorKind::exists, "no free temporary name after " + std::to_string(kNameTries) + " tries"};
  return staged;
}

Publish StagedFile::publish_as(const std::string& target, FileError& error) {
  Publish done = rename_without_replacing(file_, path_, target, error);
  if (done == Publish::published) path_.clear();
  return done;
}

void StagedFile::discard() {
  file_.close();
  if (!path_.empty()) remove_file(path_);
  path_.clear();
}

}  // namespace wrenlow
