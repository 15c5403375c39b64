#include "forms/picture.h"

#include <algorithm>

#include "common/messages.h"
#include "common/text.h"
#include "platform/code_page.h"

namespace sw::forms {
namespace {

/// What is wrong with a picture; empty for nothing.
using Fault = std::string_view;

constexpr std::size_t longest_source = 30;
constexpr std::size_t longest_expansion = 81;
constexpr int most_repetitions = 132;
constexpr Fault too_long = "Expanded format is more than 80 characters - not allowed";

bool holds_any(std::string_view text, std::string_view set) { return text.find_first_of(set) != text.npos; }

bool repeats_any(std::string_view text, std::string_view set) {
  return std::ranges::any_of(set, [text](char c) { return std::ranges::count(text, c) > 1; });
}

Fault check_characters(std::string_view source) {
  if (source.find_first_not_of("0123456789()A,X*B+-$SZV.") != source.npos) {
    return "A character in format is invalid";
  }
  if (!holds_any(source, "AXZ9*") && !repeats_any(source, "+-$")) return "FORMAT too short";
  for (const std::string_view pair : {"+-", "Z*", ".V"}) {
    if (is_one_of(pair[0], source) && is_one_of(pair[1], source)) {
      return "Mutually exclusive characters found";
    }
  }
  return {};
}

/// Writes out the repetition that opens at `position`, which is left on its ')'.
Fault repeat(std::string_view source, std::size_t& position, std::string& expansion) {
  if (position == 0) return "() entered with no char to be repeated";
  const char repeated = source[position - 1];
  if (!is_one_of(repeated, "A,X9Z*B0+-$")) return "Cannot repeat S,.,V,+,-,B";
  const std::int64_t count = leading_number(source.substr(position + 1));
  if (count < 1 || count > most_repetitions) return "Cannot repeat character based on number in ()";
  if (expansion.size() + count > longest_expansion) return too_long;
  position = source.find(')', position);
  if (position == source.npos) return "Need closing ) on format repetition";
  expansion.append(count - 1, repeated);
  return {};
}

Fault expand(std::string_view source, std::string& expansion) {
  for (std::size_t position = 0; position < source.size(); ++position) {
    if (source[position] == 'S' && position > 0) return "S must be first character";
    if (source[position] != '(') {
      expansion += source[position];
    } else if (const Fault fault = repeat(source, position, expansion); !fault.empty()) {
      return fault;
    }
  }
  return {};
}

void locate_fraction(CompiledFormat& format) {
  std::size_t position = format.expansion.find_first_of(".V");
  if (position == std::string::npos) return;
  if (format.expansion[position] == '.') ++position;
  std::erase(format.expansion, 'V');
  format.first_fraction_position = static_cast<int>(position);
  format.fraction_digits = static_cast<int>(
      std::ranges::count_if(format.expansion.substr(position), [](char c) { return is_one_of(c, "Z*9+-"); }));
}

Fault compile(std::string_view source, CompiledFormat& format) {
  std::string& expansion = format.expansion;
  if (const Fault fault = check_characters(source); !fault.empty()) return fault;
  if (const Fault fault = expand(source, expansion); !fault.empty()) return fault;
  if (expansion.find_first_not_of('X') == std::string::npos) {
    format = {.text_format = true, .text_length = static_cast<int>(expansion.size())};
    return {};
  }
  if (repeats_any(expansion, "SV.")) return "Cannot enter S,V,+,- or . multiple times";
  locate_fraction(format);
  if (holds_any(expansion, "12345678")) return "Mix of alpha and numeric characters without use of ()";
  if (expansion.size() > longest_expansion) return too_long;
  format.is_signed = expansion.starts_with('S');
  if (format.is_signed && holds_any(expansion, "+-")) return "Can only use one of these:  S,+,-";
  return {};
}

std::string_view source_of(std::string_view picture) {
  return trimmed(until_nul(picture.substr(0, longest_source)));
}

struct DatePart {
  char letter;
  Fault misspelt;
  Fault repeated;
};

constexpr DatePart date_parts[] = {
    {'D', R"(Day must be specified by "DD", not "D")",
     "Day cannot appear more than once in a picture specification"},
    {'M', R"(Month must be specified by "MM", not "M")",
     "Month cannot appear more than once in a picture specification"},
    {'Y', R"(Year must be specified by "YY" or "YYYY")",
     "Year cannot appear more than once in a picture specification"},
};

/// Takes a day, a month, a year or a separator off the front. `seen` collects the letters.
Fault take_date_part(std::string_view& rest, std::string& seen) {
  const char letter = rest.front();
  if (is_one_of(letter, "/.- ")) {
    rest.remove_prefix(1);
    if (holds_any(rest.substr(0, 1), "MDY")) return {};
    return R"("/", ".", "-", or " " characters must be followed by "M", "D", or "Y")";
  }
  const DatePart* part = std::ranges::find(date_parts, letter, &DatePart::letter);
  if (part == std::end(date_parts)) return "Invalid date picture character";
  const std::string spelling(rest.starts_with("YYY") ? 4 : 2, letter);
  if (!rest.starts_with(spelling)) return part->misspelt;
  if (is_one_of(letter, seen)) return part->repeated;
  seen += letter;
  rest.remove_prefix(spelling.size());
  return {};
}

Fault date_picture_fault(std::string_view rest) {
  if (rest.empty()) return "Blank picture string is not valid";
  if (!is_one_of(rest.front(), "MD")) return R"(First character in picture specification must be "M" or "D")";
  std::string seen;
  Fault fault;
  while (!rest.empty() && fault.empty()) fault = take_date_part(rest, seen);
  return fault;
}

}  // namespace

std::optional<CompiledFormat> compile_format(std::string_view source) {
  std::string text = upper_case(source_of(source));
  std::erase(text, ' ');
  CompiledFormat format;
  const Fault fault = compile(text, format);
  if (fault.empty()) return format;
  show_message("FORMAT error: " + std::string(fault));
  return std::nullopt;
}

bool is_blank_picture(std::string_view picture) {
  return std::ranges::all_of(source_of(picture),
                             [](char c) { return c <= ' ' || c == platform::rubout_character; });
}

bool check_picture(std::string_view text, char type_letter) {
  if (is_blank_picture(text)) return true;
  return type_letter == date_type_letter ? check_date_picture(text) : compile_format(text).has_value();
}

bool check_date_picture(std::string_view picture) {
  const Fault fault = date_picture_fault(upper_case(trimmed(until_nul(picture))));
  if (!fault.empty()) show_message(fault);
  return fault.empty();
}

}  // namespace sw::forms
