#include "tests/support/emulated.h"

#include <fstream>
#include <sstream>

namespace wrenlow::testing {

namespace {

#ifdef WRENLOW_TEST_EMULATOR
// The emulator, then its options, each ended by '|'.
constexpr const char* kEmulator = WRENLOW_TEST_EMULATOR;
#else
constexpr const char* kEmulator = "";
#endif

// An ELF file's magic and its e_machine, or "" for any other file.
std::string elf_machine(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  char header[20] = {};
  file.read(header, sizeof header);
  if (file.gcount() != sizeof header || std::string(header, 4) != "\x7f" "ELF") return "";
  return std::string(header + 18, 2);
}

// A program built for the machine the tests themselves are built for; the
// emulator reports the tests' own program as theirs, not its own. The
// build machine's programs (the shell, env, cmake) need no emulator.
bool is_like_the_tests(const std::string& path) {
  static const std::string ours = elf_machine("/proc/self/exe");
  const std::string machine = elf_machine(path);
  return !machine.empty() && machine == ours;
}

}  // namespace

std::vector<std::string> program_words(const std::string& program) {
  std::vector<std::string> words;
  if (*kEmulator != '\0' && is_like_the_tests(program)) {
    std::istringstream list(kEmulator);
    for (std::string word; std::getline(list, word, '|');) words.push_back(word);
  }
  words.push_back(program);
  return words;
}

std::string program_command(const std::string& program) {
  std::string command;
  for (const std::string& word : program_words(program)) {
    std::string quoted;
    for (char c : word) quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    command += (command.empty() ? "'" : " '") + quoted + "'";
  }
  return command;
}

}  // namespace wrenlow::testing
