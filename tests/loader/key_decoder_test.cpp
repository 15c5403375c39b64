/*
 * Feeds terminal input to the decoder and compares the resulting events as text. Each case runs
 * twice, byte by byte and in one piece, because a terminal may cut an escape sequence anywhere and
 * the events must not depend on it.
 */
#include "standins/loader/key_decoder.h"

#include <gtest/gtest.h>

namespace sw::loader {
namespace {

/// The events of an input that arrives in pieces of `piece` bytes: characters and scan codes by number.
std::string decode(std::string_view input, std::size_t piece) {
  const std::vector<KeySpelling> spellings = common_spellings();
  std::string events;
  std::string received;
  while (!input.empty() || !received.empty()) {
    // The last argument says that no more bytes will come, so a lone Esc or an unfinished sequence
    // must now be settled. A length of 0 asks for more bytes; at the end of the input it would
    // keep this loop running for ever.
    const auto [length, event] = decode_input(received, spellings, input.empty());
    received.erase(0, length);
    if (length == 0) {
      received += input.substr(0, piece);
      input.remove_prefix(std::min(piece, input.size()));
    }
    // The kind picks the letter: "a" gives "c97", F2 gives "x60" and a left click "b1".
    if (event) events += format_text("%c%d ", "cxb"[static_cast<int>(event->kind)], event -> code);
  }
  return events;
}

TEST(KeyDecoder, DecodesTheSameHoweverTheBytesArrive) {
  const struct {
    std::string_view input, events;
  } cases[] = {
      {"\x1b[H\x1bOH\x1b[1~\x1b[4~", "x71 x71 x71 x79 "},
      {"\x1b[1;3P\x1b"
       "0\x1b"
       "3\x1b[[B\x1b\t",
       "x104 x104 x61 x60 x15 "},
      {"\x1bOM\x1bOp\x1bOy\x1bOj", "c13 c48 c57 c42 "},
      {"\x01\x02\x03\x7f\x1a", "c27 c8 c26 "},
      {"\x1b\x1b\r\x1b", "c27 c27 c13 c27 "},
      {"a\x1b[200~b\x1bOXc\x1b[99;5~d\x1b[[Fe\x1b[27;5;101~f\x1b[1;2;3Ag\x1b[?1;2ch\x1b[5;17~i",
       "c97 c98 c99 c100 c101 c102 c103 c104 c105 "},
      {"\x1b"
       "e\x1bx\x1b\\\x1bé\x1b[\x1bO",
       "c27 c101 c27 c120 c27 c92 c27 c130 c27 c91 c27 c79 "},
      {"\x1b[15~\x1b[24~\x1b[1;5D\x1b[1;5A\x1bO5C\x1b[1;2P\x1b[3;3~\x1b[[E\x1b[101;3u\x1b[27;4;69~\x1b[1;7H",
       "x63 x134 x115 x141 x116 x84 x163 x63 x18 x18 x151 "},
      {"\x1b]11;rgb:0/0/0\x1b\\a\x1bP>|name\x1b\\\x1b]0;t\ab", "c97 c98 "},
      {"\x1b[12;\x1b[A\x1b[1;", "x72 "},
      {"\x1b[M !!\x1b[M#!!\x1b[<2;80;25M\x1b[<2;80;25m", "b1 b2 "},
      {"\x1b[<64;1;1M\x1b[<0;81;1M\x1b[<-1;1;1M\x1b[<0;99999999999;1M", ""},
      {"ü♥€\u00a0\xc3z\xff", "c129 c122 "},
  };
  for (const auto& c : cases) {
    // 1000 is longer than any case, so that round delivers the whole input at once.
    for (const std::size_t piece : {1, 1000}) {
      EXPECT_EQ(decode(c.input, piece), c.events) << ::testing::PrintToString(c.input);
    }
  }
}

}  // namespace
}  // namespace sw::loader
