/*
 * Turns a whole escape sequence into the scan code of a PC key with its modifiers.
 * modified_key_event reads the Linux console's function keys itself and gives the rest to parse,
 * which splits off the numbers and the last byte. scan_code_of chooses a table by these, and
 * with_modifiers or alt_letter picks the code. A failure at any step travels up as an empty
 * optional and ends as no event. Nothing is remembered between calls.
 */
#include "standins/loader/modified_keys.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <vector>

namespace sw::loader {
namespace {

using platform::InputEvent;

/// The scan codes of a key alone, with Shift, with Ctrl and with Alt. Shift leaves the grey keys as they are.
struct ScanCodes {
  std::uint8_t plain, shift, control, alt;
};

// The row for F1 is at index 0, so F5 is function_keys[4]. The last two rows don't continue the
// runs of the first ten.
constexpr std::array<ScanCodes, 12> function_keys{{{59, 84, 94, 104},
                                                   {60, 85, 95, 105},
                                                   {61, 86, 96, 106},
                                                   {62, 87, 97, 107},
                                                   {63, 88, 98, 108},
                                                   {64, 89, 99, 109},
                                                   {65, 90, 100, 110},
                                                   {66, 91, 101, 111},
                                                   {67, 92, 102, 112},
                                                   {68, 93, 103, 113},
                                                   {133, 135, 137, 139},
                                                   {134, 136, 138, 140}}};
constexpr ScanCodes up{72, 72, 141, 152};
constexpr ScanCodes down{80, 80, 145, 160};
constexpr ScanCodes right{77, 77, 116, 157};
constexpr ScanCodes left{75, 75, 115, 155};
constexpr ScanCodes home{71, 71, 119, 151};
constexpr ScanCodes end{79, 79, 117, 159};
constexpr ScanCodes insert{82, 82, 146, 162};
constexpr ScanCodes del{83, 83, 147, 163};
constexpr ScanCodes page_up{73, 73, 132, 153};
constexpr ScanCodes page_down{81, 81, 118, 161};

/// By the letter that ends "\x1b[1;mX" or "\x1bOX".
constexpr std::pair<char, ScanCodes> lettered_keys[] = {
    {'A', up},
    {'B', down},
    {'C', right},
    {'D', left},
    {'H', home},
    {'F', end},
    {'P', function_keys[0]},
    {'Q', function_keys[1]},
    {'R', function_keys[2]},
    {'S', function_keys[3]},
};

/// By the number of "\x1b[n;m~".
constexpr std::pair<int, ScanCodes> numbered_keys[] = {
    {1, home},
    {2, insert},
    {3, del},
    {4, end},
    {5, page_up},
    {6, page_down},
    {7, home},
    {8, end},
    {11, function_keys[0]},
    {12, function_keys[1]},
    {13, function_keys[2]},
    {14, function_keys[3]},
    {15, function_keys[4]},
    {17, function_keys[5]},
    {18, function_keys[6]},
    {19, function_keys[7]},
    {20, function_keys[8]},
    {21, function_keys[9]},
    {23, function_keys[10]},
    {24, function_keys[11]},
};

/// The letters by their keys' places on the PC's keyboard, from the first scan code of each row.
constexpr std::pair<std::string_view, std::uint8_t> letter_rows[] = {
    {"qwertyuiop", 16}, {"asdfghjkl", 30}, {"zxcvbnm", 44}};

/// The terminal's number for the modifiers is one more than the sum of these.
constexpr int shift_held = 1;
constexpr int alt_held = 2;
constexpr int control_held = 4;
constexpr int meta_held = 8;
// A 5 from the terminal is Ctrl alone, as 5 - 1 = 4. The highest number is 16, for all four
// modifiers: 1 + 2 + 4 + 8, and one more.
constexpr int no_modifier = 1;
constexpr int most_modifiers = 16;

/// The introducer's second byte, the numbers between it and the last byte, and that last byte.
struct Sequence {
  char introducer = '\0';
  // Empty for "\x1b[A"; 1 and 5 for "\x1b[1;5D".
  std::vector<int> numbers;
  char last = '\0';
};

// The first byte isn't looked at, so the caller must pass text that starts with an escape.
std::optional<Sequence> parse(std::string_view text) {
  constexpr std::size_t most_numbers = 3;
  if (text.size() < 3 || (text[1] != '[' && text[1] != 'O')) return std::nullopt;
  Sequence sequence{text[1], {}, text.back()};
  // Leaves out the two bytes in front and the last one: "\x1b[1;5D" has 6 bytes, and the 3 from
  // the third on are "1;5".
  for (std::string_view rest = text.substr(2, text.size() - 3); !rest.empty();) {
    const std::string_view part = rest.substr(0, rest.find(';'));
    int number = 0;
    const auto [parsed_up_to, error] = std::from_chars(part.data(), part.data() + part.size(), number);
    // An empty number, one too large for an int, one with other characters in it, or a fourth
    // number spoils the whole sequence.
    if (part.empty() || error != std::errc() || parsed_up_to != part.data() + part.size() ||
        sequence.numbers.size() == most_numbers) {
      return std::nullopt;
    }
    sequence.numbers.push_back(number);
    // Also removes the semicolon. The last number has none, and std::min then keeps the removal
    // within the view.
    rest.remove_prefix(std::min(part.size() + 1, rest.size()));
  }
  return sequence;
}

// Key is deduced from the table and from the argument, so the two must agree exactly: a char for
// the letters, an int for the numbers.
template <class Key, std::size_t size>
std::optional<ScanCodes> find_key(const std::pair<Key, ScanCodes> (&keys)[size], Key key) {
  const auto found = std::ranges::find(keys, key, &std::pair<Key, ScanCodes>::first);
  return found == std::end(keys) ? std::nullopt : std::optional(found->second);
}

// The PC has one code for a key however many modifiers are held, so Alt or Meta wins over Ctrl,
// and Ctrl over Shift. A 6 means 5 held, which is Ctrl and Shift, and gives the Ctrl code. An
// empty `codes` from find_key passes through as none.
std::optional<std::uint8_t> with_modifiers(std::optional<ScanCodes> codes, int modifiers) {
  if (!codes || modifiers < no_modifier || modifiers > most_modifiers) return std::nullopt;
  const int held = modifiers - 1;
  if ((held & (alt_held | meta_held)) != 0) return codes->alt;
  if ((held & control_held) != 0) return codes->control;
  return (held & shift_held) != 0 ? codes->shift : codes->plain;
}

// Gives a code only with Alt or Meta held; Shift and Ctrl beside them change nothing. For 101 and
// 3, 'e' is at place 2 of the row that starts at 16, so the code is 18.
std::optional<std::uint8_t> alt_letter(int character, int modifiers) {
  const int held = modifiers - 1;
  if (modifiers < no_modifier || modifiers > most_modifiers || (held & (alt_held | meta_held)) == 0) {
    return std::nullopt;
  }
  const char letter = character >= 'A' && character <= 'Z' ? static_cast<char>(character - 'A' + 'a')
                                                           : static_cast<char>(character);
  for (const auto& [letters, first] : letter_rows) {
    const std::size_t place = letters.find(letter);
    // The cast to char drops the higher bits, so without this bound 357, which is 256 + 101, would
    // pass for 'e'.
    if (character < 0x80 && place != std::string_view::npos) return first + place;
  }
  return std::nullopt;
}

std::optional<std::uint8_t> scan_code_of(const Sequence& sequence) {
  constexpr int other_key = 27;  ///< Of xterm's "\x1b[27;m;c~", for a key that has no sequence of its own.
  const std::vector<int>& n = sequence.numbers;
  const bool one_or_two = n.size() == 1 || n.size() == 2;
  const int modifiers = n.size() >= 2 ? n[1] : no_modifier;
  // The count is tested before n[0] is read, since `n` may be empty.
  if (sequence.last == 'u') return one_or_two ? alt_letter(n[0], modifiers) : std::nullopt;
  // This form puts the modifiers before the character, the reverse of the form that ends with 'u'.
  if (sequence.last == '~' && n.size() == 3 && n[0] == other_key) return alt_letter(n[2], n[1]);
  if (sequence.last == '~') {
    return one_or_two ? with_modifiers(find_key(numbered_keys, n[0]), modifiers) : std::nullopt;
  }
  // "\x1bOX" or "\x1bOmX"; "\x1b[X" or "\x1b[1;mX".
  const std::optional<ScanCodes> key = find_key(lettered_keys, sequence.last);
  // The single number here is the modifiers: "\x1bO2P" is Shift with F1, code 85. After '[' the
  // modifiers come second, and the first number must be 1.
  if (sequence.introducer == 'O') {
    return n.size() <= 1 ? with_modifiers(key, n.empty() ? no_modifier : n[0]) : std::nullopt;
  }
  return n.empty() || (n.size() == 2 && n[0] == 1) ? with_modifiers(key, modifiers) : std::nullopt;
}

}  // namespace

std::optional<InputEvent> modified_key_event(std::string_view sequence) {
  constexpr std::string_view console_function_key = "\x1b[[";  ///< Of the Linux console, for F1 to F5.
  std::optional<std::uint8_t> code;
  // Needs its own branch, because parse would take the second bracket for a malformed number.
  if (sequence.size() == console_function_key.size() + 1 && sequence.starts_with(console_function_key)) {
    const char letter = sequence.back();
    // 'E' gives row 4, whose plain code is 63. A later letter leaves `code` empty.
    if (letter >= 'A' && letter <= 'E') code = function_keys[letter - 'A'].plain;
  } else if (const auto parsed = parse(sequence)) {
    code = scan_code_of(*parsed);
  }
  return code ? std::optional(InputEvent{InputEvent::Kind::extended_key, *code}) : std::nullopt;
}

}  // namespace sw::loader
