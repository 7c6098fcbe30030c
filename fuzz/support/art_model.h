#pragma once
// An art file as a gift must show and send it, for the whole-visit fuzzers,
// and art files as ANSI editors save them.

#include <cstddef>
#include <string>
#include <string_view>

namespace wrenlow::fuzz {

/// The bytes of an art file that a gift shows and sends. An ANSI editor's
/// trailer is no art: the 128-byte SAUCE record that ends the file (it
/// begins "SAUCE00"), the comment block before it ("COMNT" and the number of
/// 64-byte lines the record's byte 104 gives) and the Ctrl-Z before them;
/// nor is Ctrl-Z padding after the record, or a Ctrl-Z that ends a file
/// without one. Only the file's last 20 KiB are looked at for these, so a
/// longer run of Ctrl-Zs is art up to them. Each byte a reader acts on shows
/// as its stand-in (tests/support/reader_art_model.h), a NUL as a space.
std::string art_as_sent(std::string_view file);

/// `art` as an ANSI editor saves it: a Ctrl-Z, `comment_lines` lines of
/// comment ("COMNT" and 64 bytes each, when there are any), a SAUCE record
/// that says there are `said_lines` of them, then `padding` Ctrl-Zs.
std::string with_sauce(std::string_view art, int comment_lines, unsigned char said_lines, std::size_t padding);

}  // namespace wrenlow::fuzz
