/*
 * Forks a child that creates a staged file, writes the bytes and then sleeps with the file open.
 * The child sends the file's name through a pipe only after the write succeeded, so the
 * constructor waits for that moment or for the child's failure.
 */
#include "tests/support/staged_writer.h"

#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/staged_file.h"

namespace wrenlow::testing {

StagedWriter::StagedWriter(const std::string& dir, std::string_view prefix, std::string_view suffix,
                           std::string_view bytes) {
  int told[2];
  if (::pipe(told) != 0) return;
  pid_ = ::fork();
  if (pid_ == 0) {
    ::close(told[0]);
    FileError error;
    StagedFile file = StagedFile::create(dir + "/", prefix, suffix, error);
    if (!file.is_open() || !file.file().write_all(bytes, error)) ::_exit(1);
    const std::string& path = file.path();
    const std::string own = path.substr(path.find_last_of('/') + 1);
    if (::write(told[1], own.data(), own.size()) != static_cast<ssize_t>(own.size())) ::_exit(1);
    ::close(told[1]);
    for (;;) ::pause();
  }
  ::close(told[1]);
  char got[256];
  // A child that exits early closes the last write end, so read() returns 0 and the name stays
  // empty.
  const ssize_t size = pid_ > 0 ? ::read(told[0], got, sizeof got) : -1;
  ::close(told[0]);
  if (size > 0) name_.assign(got, static_cast<std::size_t>(size));
}

void StagedWriter::kill() {
  if (pid_ <= 0) return;
  ::kill(pid_, SIGKILL);
  int status = 0;
  ::waitpid(pid_, &status, 0);
  // Makes the destructor's call after an explicit kill() a no-op.
  pid_ = -1;
}

}  // namespace wrenlow::testing
