/*
 * Makes files under random temporary names, renames them into place, and later clears out
 * leftovers recognised by the same name pattern. create() and named_as_staged() share kLetters and
 * kRandomLetters, so changing either can leave files named the old way unrecognised. Between the
 * steps path_ carries ownership: while it is non-empty, discard() removes that file, and
 * publish_as() empties it on success.
 */
#include "platform/staged_file.h"

#include <random>

#include "platform/directory.h"

namespace wrenlow {

namespace {
constexpr int kNameTries = 100;
constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
constexpr std::size_t kRandomLetters = 6;

bool named_as_staged(std::string_view name, std::string_view prefix, std::string_view suffix) {
  // The exact length comes first, so prefix and suffix cannot overlap and the substr below stays
  // in range: a 4-byte prefix and a 4-byte suffix need a name of 14 bytes.
  if (name.size() != prefix.size() + kRandomLetters + suffix.size() || !name.starts_with(prefix) ||
      !name.ends_with(suffix))
    return false;
  return name.substr(prefix.size(), kRandomLetters).find_first_not_of(kLetters) == std::string_view::npos;
}
}  // namespace

StagedFile StagedFile::create(const std::string& in_directory, std::string_view prefix, std::string_view suffix,
                              FileError& error) {
  std::random_device seed;
  std::mt19937 random(seed());
  std::uniform_int_distribution<std::size_t> pick(0, kLetters.size() - 1);
  StagedFile staged;
  for (int attempt = 0; attempt < kNameTries; ++attempt) {
    std::string path = in_directory + std::string(prefix);
    for (std::size_t i = 0; i < kRandomLetters; ++i) path.push_back(kLetters[pick(random)]);
    path += suffix;
    staged.file_ = File::open(path, OpenFor::writing_marked, error);
    if (staged.file_.is_open()) {
      staged.path_ = std::move(path);
      // Only a file known by its identity can later be told from another
      // that took its name.
      std::optional<FileIdentity> identity = staged.file_.identity(error);
      // path_ is already set here, so discard() can remove the new file; the caller gets a
      // StagedFile that is not open.
      if (!identity) staged.discard();
      else staged.identity_ = *identity;
      return staged;
    }
    // Only a taken name is worth another draw; other failures go back at once with their own
    // error.
    if (error.kind != FileErrorKind::exists) return staged;
  }
  error = FileError{FileErrorKind::exists, "no free temporary name after " + std::to_string(kNameTries) + " tries"};
  return staged;
}

Publish StagedFile::publish_as(const std::string& target, FileError& error) {
  Publish done = rename_without_replacing(file_, path_, target, error);
  // After name_taken or failed the path stays, so the caller can try another target or let the
  // destructor remove the file.
  if (done == Publish::published) path_.clear();
  return done;
}

void StagedFile::discard() {
  file_.close();
  if (!path_.empty()) remove_file(path_);
  path_.clear();
}

std::vector<AbandonedFile> remove_abandoned_files(const std::string& in_directory, std::string_view prefix,
                                                  std::string_view suffix) {
  std::vector<AbandonedFile> found;
  for (const std::string& name : list_directory(in_directory).names) {
    if (!named_as_staged(name, prefix, suffix)) continue;
    AbandonedFile file;
    file.name = name;
    FileError error;
    const Abandoned done = remove_if_abandoned(in_directory + name, file.bytes, error);
    // A directory, link or device under such a name is no StagedFile's.
    if (done == Abandoned::being_written || done == Abandoned::gone ||
        (done == Abandoned::failed && error.kind == FileErrorKind::not_a_file))
      continue;
    file.removed = done == Abandoned::removed;
    file.reason = error.reason;
    found.push_back(std::move(file));
  }
  return found;
}

}  // namespace wrenlow
