/*
 * These functions take keys from one shared CallerKeys in the order the prompts ask for them, so
 * each read must match one prompt or the later answers shift. Running out of keys ends the walk at
 * whatever depth it happens. The rest turns note and signature text into the lines a packet
 * carries.
 */
#include "fuzz/support/caller_keys.h"

#include "caller/colour_ansi.h"

namespace wrenlow::fuzz {

namespace {
bool is_yes(unsigned char key) { return key == 'Y' || key == 'y'; }
}  // namespace

void walk_visit(CallerKeys& keys, const std::function<bool(char digit)>& gift) {
  auto pause = [&] { return keys.pause(); };
  auto preview = [&] {
    for (;;) {
      std::optional<unsigned char> key = keys.key();
      if (!key) return false;
      if (*key == 'Q' || *key == 'q') return true;
      // A previewed digit costs one more pause, and other keys are passed over.
      if (*key >= '0' && *key <= '9' && !pause()) return false;
    }
  };

  if (!pause()) return;  // the welcome
  for (;;) {
    std::optional<unsigned char> key = keys.key();
    if (!key || *key == 'Q' || *key == 'q') return;
    bool going_on = true;
    if (*key >= '0' && *key <= '9')
      going_on = gift(static_cast<char>(*key));
    else if (*key == 'P' || *key == 'p')
      going_on = preview();
    else if (*key == 'H' || *key == 'h' || *key == 'A' || *key == 'a')
      going_on = pause();
    if (!going_on) return;
  }
}

std::optional<NoteAndName> note_and_name(CallerKeys& keys) {
  NoteAndName answers;
  std::optional<unsigned char> note = keys.key();
  if (!note) return std::nullopt;
  // The literal is split after \x03 because the 7 would otherwise be read as part of the hex
  // escape.
  answers.note = "\x03" "7<No Message Attached>";
  if (is_yes(*note)) {
    // Enter alone gives an empty note here, which replaces the no-message text.
    std::optional<std::string> typed = keys.line(60);
    if (!typed) return std::nullopt;
    answers.note = *typed;
  }
  std::optional<unsigned char> anonymous = keys.key();
  if (!anonymous) return std::nullopt;
  answers.anonymous = is_yes(*anonymous);
  return answers;
}

std::string as_sgr(std::string_view line) {
  std::string kept, out;
  for (char c : line)
    if (c != '\r' && c != '\n' && c != '\0') kept.push_back(c);
  ColourToAnsi to_ansi;
  to_ansi.translate(kept, out);
  // finish() must come after translate(), since it closes what the translated text left pending.
  return out + to_ansi.finish();
}

std::string note_line(std::string_view note) {
  return as_sgr("\x03" "7[\x03" "1Message\x03" "7]:  " + std::string(note));
}

std::string signature_line(std::string_view signature) {
  return as_sgr("\x03" "7[\x03" "1From   \x03" "7]:  " + std::string(signature));
}

}  // namespace wrenlow::fuzz
