/*
 * Plays a user who reads the screen and presses keys at random, with a bias towards what makes
 * sense there. The text page becomes plain lines, the habits are searched for one whose texts are
 * shown, and one of its choices is expanded through the vocabulary into a phrase of key bytes. If
 * no habit is taken, the phrase is a mouse click. Monkey keeps the phrase between calls and hands
 * out one stroke at a time, so the screen is consulted for a new phrase only when the old one is
 * used up.
 */
#include "fuzz/monkey.h"

#include <algorithm>
#include <map>

#include "common/layout.h"
#include "common/text.h"
#include "platform/video.h"
#include "standins/loader/key_decoder.h"

namespace sw::fuzz {
namespace {

// Each row of the screen text ends in a newline, which counts when an offset is turned into a row
// and column.
constexpr std::size_t line_length = platform::text_columns + 1;

// Choices are parted by bars, and one that is given twice is twice as likely. In a choice, {name} stands for
// one of the choices of that name.
const std::map<std::string_view, std::string_view> vocabulary{
    {"f1", "\x1bOP"},
    {"f3", "\x1bOR"},
    {"f4", "\x1bOS"},
    {"esc", "\x03"},
    {"up", "\x1bOA"},
    {"down", "\x1bOB"},
    {"move", "{down}|{down}|\t|\t|\r|\r|{up}|\x1bOC|\x1bOD|\x1b[Z|\x1bOH|\x1bOF|\x1b[5~|\x1b[6~"},
    {"edit", "\x1b[2~|\x1b[3~|\x1b[3~|\x7f|\x7f| |\x1bOQ"},
    {"erase", "\x1bOH{f1}\x1bOF"},
    {"downs", "|{down}|{down}{down}|{down}{downs}{downs}{down}"},
    {"digit", "0|1|1|2|2|3|4|5|6|7|8|9"},
    {"letter", "A|C|D|E|F|H|L|N|O|P|S|T|V|W|X|Y|y|<|>|*|.|-|\"|\\|%|é|░"},
    {"type", "PRC|ELE|REC|DAF|DAS|EXT|TAB|DFD|ELS|REP|SDE|SDR|DOC|DOF|DCG|ANY|TXT"},
    {"new", "New {digit}|New {digit}|New {digit}|{letter}{letter}|A name that fills all of a field"},
    {"entity", "Order|Order Line|Order Number|Quantity|Take Order|Customer|Orders|Payment|{new}|*|O*"},
    {"typed entity",
     "RECOrder|ELEQuantity|PRCTake Order|DAFPayment|DASOrders|DFDOrder System|REPElement Sizes|"
     "DOFIntroduction|DOCData|SDERecent Orders|TABOrder States|ELSOrder Handling|{type}{entity}"},
    {"entry", "REC\tOrder|ELE\tQuantity|PRC\tTake Order|{type}\t{entity}|{typed entity}|{typed entity}"},
    {"value",
     "{digit}|{digit}{digit}|-32768|99999999999|1.5|12/31/88|9(5).99|{entity}|{type}|{rule}|"
     "some words that are long enough to wrap at the end of a line in a text block"},
    {"rule", "\"O*\"|NOT \"C*\"|1 THRU 9|> 5, < 0|IS A NAME|FROM \"Order States\"|> \"880101\"|\"*\" OPT"},
    {"domain", "Element|Record|Process|Data Flow|Any Entity Type|REC Contains ELE|PRC Sends DAF|*|*|*"},
    {"own", "*\r{downs}|*\r{downs}|\r|{new}"},  // The name of one of the facility's own entities.
    {"manage", "C{own}\r{new}\r|R{own}\r{new}\r|D{new}\r|D{own}\r|L\r|I{own}\r|O{own}\r|S\r|P"},
    {"list", "Order Handling|Order Handling|{new}"},
    {"column", "T|H|W|D|<|>|C|O|N"},
    {"how", "2|3|4|5"},
};

/// What to do on a screen that shows both texts. The first row that fits and wins its throw is taken.
struct Habit {
  std::string_view text;
  // An empty text is found on every screen, so it sets no condition.
  std::string_view second_text;
  std::size_t percent;
  std::string_view choices;
};

// Order matters: special screens come before general ones, as the main menu's row with "Return to
// DOS" does. The last two rows fit every screen. Where nothing above was taken, the first wins 88
// times in 100 and the second 2 in 100 of the rest, which leaves nearly 12 in 100 for a click.
constexpr Habit habits[] = {
    {"Esc ends the session", "", 100, "\r|\r|\r|\r|\r|\r|\r|\r|\r|\r|editor\r\r|editor\r\r|guest\r\r"},
    {"Free Disk Space:", "Return to DOS", 90, "{esc}|{esc}|{esc}|2|3"},
    {"Free Disk Space:", "", 85, "R|R|L|L|L|S|D|D|D"},
    {"(Y/N)", "", 85, "Y|Y|Y|Y\r|N"},
    {"(R)Retry or (A)Abort", "", 100, "A"},  // A retry takes ten seconds.
    {"Doesn't match rule", "", 50, "{erase}\r|{erase}{rule}\r|{esc}"},
    {"Enter a number from 1 to maximum", "", 50, "{digit}| "},
    {"Save or not?", "", 80, "S|S|S|N"},
    {"Which format?", "", 80, "1|1|{digit}"},
    {"What sort number?", "", 80, "{digit}|{digit}\r"},
    {"Enter selections", "", 50, "{rule}{f3}"},
    {"Where should output go?", "", 85, "\r\r|S|S|P|P|V\r\r|{downs}\r|\r{erase}{letter}{letter}\r"},
    {"....Complete....", "", 65,
     "{downs}\r|{downs}\r|{downs}\r\r|{column}{downs}\r|W\r{digit}\r|{up}\r|{up}\r|{f3}"},
    {"Ent List", "Format", 60, "S|S|F|F|F|O|O|E|E|L{list}\r"},
    {"Please type in a name", "", 30, "{own}\r|{new}\r|{domain}\r|{esc}"},
    {"Doc Fragment", "Inspect", 60,
     "X{own}\r|X{own}\r|V{own}\r|M{own}\r|M{own}\r|A{new}\r|{manage}|{esc}|{esc}"},
    {"Doc Fragment", "Doc Graph", 60, "GXRequirements\r|G|D|F|F|FX{own}\r|E"},
    {"ENTITY LIST", "Inspect", 80,
     "M1{list}\r{downs}{f4}|M1{list}\r{downs}{f4}|M1Order Handling\r{downs}{downs}{f4}|A1{new}\r{entry}{f4}|"
     "A1{new}\r{entry}{f4}|A{how}{new}\r{list}\t{list}\r|M{how}{list}\r{list}\r|A6{new}\r{domain}\r|M6{list}"
     "\r|"
     "A7{new}\r{list}\t{domain}\r|M7{list}\r{domain}\r|A8{new}\r*\r|M8{list}\r{domain}\r|X{list}\r{domain}\r|"
     "{manage}|E"},
    {"SCREEN DATA REPORTING", "Inspect", 80, "X{own}\r|M{own}\r|A{new}\r*\r\r|{manage}|E"},
    {"REPORT WRITER", "Inspect", 80,
     "X{own}\r|X{own}\r|M{own}\r|A{new}\r{domain}\r|A{new}\r{domain}\r|{manage}|E"},
    {"", "", 88,
     "{move}|{move}|{move}|{move}|{move}|{move}|{downs}|\r|\r|{edit}|{edit}|{f1}{move}|{f1}{edit}|{letter}|{"
     "letter}|"
     "{digit}|{value}|{erase}{value}\r|{erase}{entry}{f4}|{f4}|{f4}|{f3}|{f3}|{f3}|{esc}|{esc}"},
    {"", "", 2,
     "\x1b"
     "0{letter}{letter}"},
};

}  // namespace

std::string screen_of(const platform::Machine& machine) {
  // A segment counts in units of 16 bytes, so this is where the text page starts in memory.
  const auto page = load<std::array<platform::Cell, platform::text_rows * platform::text_columns>>(
      as_text(machine.memory).substr(machine.video.text_segment * std::size_t{16}));
  std::string screen;
  for (const platform::Cell cell : page) {
    // Characters outside plain ASCII, such as frames, become blanks, so each cell stays one byte
    // and offsets match places on the screen.
    screen += cell.character >= ' ' && cell.character <= '~' ? cell.character : ' ';
    // With 80 columns, a newline follows at sizes 80, 161 and so on, as 161 % 81 = 80.
    if (screen.size() % line_length == platform::text_columns) screen += '\n';
  }
  return screen;
}

// An escape sequence such as that of an arrow key counts as one stroke and is not split. The
// result is a view into the bytes passed in, and lasts no longer than they do.
std::string_view first_stroke(std::string_view bytes) {
  static const std::vector<loader::KeySpelling> spellings = loader::common_spellings();
  return bytes.substr(0, loader::decode_input(bytes, spellings, true).length);
}

std::string Monkey::one_of(std::string_view choices) {
  // Two bars mean three choices, so the number to skip is 0, 1 or 2. For "A|C|D" a skip of 2
  // leaves "D".
  for (std::size_t skip = below(std::ranges::count(choices, '|') + 1); skip > 0; --skip) {
    choices.remove_prefix(choices.find('|') + 1);
  }
  // The choice is cut out before its names are expanded, so bars inside the vocabulary's entries
  // cannot split it.
  std::string choice(choices.substr(0, choices.find('|')));
  for (std::size_t start = 0; (start = choice.find('{')) != std::string::npos;) {
    const std::size_t length = choice.find('}') - start;
    // The name is expanded by the same function, so its own names are filled in too; one that the
    // vocabulary lacks throws. {downs} names itself, but just one of its four choices does so,
    // twice, which is half a call on average, so the expansion comes to an end.
    choice.replace(start, length + 1, one_of(vocabulary.at(choice.substr(start + 1, length - 1))));
  }
  return choice;
}

/// Mostly on a text, and with the left button.
std::string Monkey::click_on(const std::string& screen) {
  std::size_t place = below(screen.size());
  // Gives up after twenty tries, so an empty screen gets a click on a blank.
  for (int tries = 0; tries < 20 && screen[place] == ' '; ++tries) place = below(screen.size());
  // A mouse report of the terminal, with button, column and row, the last two counted from 1. With
  // 80 columns, place 170 is 170 % 81 + 1 = column 9 of row 3. The second remainder brings a
  // newline's place back to column 1.
  return format_text("\x1b[<%s;%zu;%zuM", one_of("0|0|0|0|0|0|1|2").c_str(),
                     place % line_length % platform::text_columns + 1, place / line_length + 1);
}

std::string Monkey::next_phrase(const std::string& screen) {
  const auto shows = [&](std::string_view text) { return screen.find(text) != std::string::npos; };
  for (const Habit& habit : habits) {
    // Each row whose texts are shown gets its own throw, and a lost one passes the screen on to
    // the rows below.
    if (shows(habit.text) && shows(habit.second_text) && below(100) < habit.percent) {
      return one_of(habit.choices);
    }
  }
  return click_on(screen);
}

std::string Monkey::next_stroke(const platform::Machine& machine) {
  const std::string screen = screen_of(machine);
  // The rest of the phrase was meant for another screen, so half the time it is dropped. Otherwise
  // it is typed on regardless.
  if (screen.find("not a known command") != std::string::npos && below(2) == 0) phrase_.clear();
  while (phrase_.empty()) phrase_ = next_phrase(screen);
  // Copied into a string because the view points into phrase_, which the next line changes.
  const std::string stroke(first_stroke(phrase_));
  phrase_.erase(0, stroke.size());
  return stroke;
}

}  // namespace sw::fuzz
