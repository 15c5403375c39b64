#include "standins/converters/converters.h"

#include <array>

#include "common/files.h"
#include "common/layout.h"
#include "platform/code_page.h"
#include "platform/file.h"

namespace sw::converters {
namespace {

/// What the printers that take their commands as plain text are sent.
constexpr std::array<std::string_view, 4> text_commands{"ReSeTrEsEtReSeT", "^PY^-", "^IOL^-^PN^-",
                                                        "^IS10^-^PN^-"};

/// A PCL command runs up to a capital, and one that ends in W is followed by as many bytes of a font as its
/// last number says. Any other command is one character, which for the line spacing has a byte behind it.
std::size_t escape_length(std::string_view text) {
  if (slice(text, 1, 1) == "A") return 3;
  if (text.size() < 2 || !is_one_of(text[1], "&()*")) return 2;
  const std::size_t last = text.find_first_of("@ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  if (last == text.npos) return text.size();
  const std::size_t number = text.find_last_not_of("0123456789", last - 1) + 1;
  return last + 1 + (text[last] == 'W' ? parse_unsigned(text.substr(number, last - number)).value_or(0) : 0);
}

/// Of the printer code that the text starts with; 0 for none.
std::size_t code_length(std::string_view text) {
  if (text.front() == platform::escape_character) return escape_length(text);
  for (const std::string_view command : text_commands) {
    if (text.starts_with(command)) return command.size();
  }
  return text.front() < ' ' && !is_one_of(text.front(), "\t\n\f\r") ? 1 : 0;
}

std::string without_printer_codes(std::string_view text) {
  std::string plain;
  while (!text.empty()) {
    const std::size_t length = code_length(text);
    if (length == 0) plain += text.front();
    text = slice(text, std::max<std::size_t>(length, 1));
  }
  return plain;
}

}  // namespace

int glyphwarp(platform::Arguments arguments) {
  if (arguments.size() != 4) return platform::refuse_usage();
  return copy_file(arguments[1], arguments[2]) == Status::ok ? converted : not_converted;
}

int lexmorph(platform::Arguments arguments) {
  if (arguments.size() != 3) return platform::refuse_usage();
  // While the source is open, it can't be replaced as its own target.
  const platform::File source(arguments[1], platform::OpenMode::read);
  const auto text = platform::read_file(arguments[1]);
  if (!text) return not_converted;
  platform::File target(arguments[2], platform::OpenMode::create);
  return target.write(without_printer_codes(*text)) && target.close_synced() ? converted : not_converted;
}

}  // namespace sw::converters
