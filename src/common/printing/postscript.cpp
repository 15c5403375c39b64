#include "common/printing/postscript.h"

#include <utility>

#include "common/status.h"
#include "common/text.h"
#include "platform/drive.h"
#include "platform/text_file.h"

namespace sw::printing {
namespace {

using platform::TextReader;
using platform::TextWriter;

/// The text, read a character at a time, with one character of look-ahead.
class Input {
 public:
  explicit Input(TextReader& reader) : reader_(reader) {}

  std::optional<char> get() {
    if (!is_held_) return reader_.get();
    is_held_ = false;
    return held_;
  }
  /// Gives a character back, for the next `get`.
  void hold(char character) {
    held_ = character;
    is_held_ = true;
  }
  bool more() {
    const std::optional<char> next = get();
    if (next) hold(*next);
    return next.has_value();
  }

  /// The next line, or as much of it as the limit allows: the rest is the next part. A line of just that
  /// length is one part.
  std::string read_part(std::size_t limit) {
    std::string part;
    for (auto character = get(); character && character != '\n'; character = get()) {
      if (part.size() == limit) {
        hold(*character);
        break;
      }
      part += *character;
    }
    return part;
  }

 private:
  TextReader& reader_;
  // Not an optional: GCC 12 takes the value of one that was exchanged for uninitialised.
  char held_ = 0;
  bool is_held_ = false;
};

struct PageLayout {
  std::size_t line_buffer;  ///< Of a line with its backslashes, and a terminator.
  int lines_per_page;
  int characters_per_line;
  int font_size;
  int first_position;
  int line_step;
  bool rotated;
};

constexpr PageLayout portrait_layout{.line_buffer = 161,
                                     .lines_per_page = 63,
                                     .characters_per_line = 81,
                                     .font_size = 11,
                                     .first_position = 772,
                                     .line_step = 12,
                                     .rotated = false};
constexpr PageLayout wide_layout{.line_buffer = 265,
                                 .lines_per_page = 81,
                                 .characters_per_line = 133,
                                 .font_size = 8,
                                 .first_position = -18,
                                 .line_step = 7,
                                 .rotated = true};
constexpr int left_position = 45;

/// An overprinted line is as wide as the wider of its two parts.
bool needs_wide_layout(std::string_view line) {
  constexpr std::size_t widest_portrait_line = 82;
  const std::size_t before_return = std::min(line.find('\r'), line.size());
  return std::max(before_return, line.size() - before_return) > widest_portrait_line;
}

const PageLayout& choose_layout(Input& input, Scan scan) {
  constexpr std::size_t longest_scanned_line = 149;
  for (int count = 0; count < number_of(scan) && input.more(); ++count) {
    if (needs_wide_layout(input.read_part(longest_scanned_line))) return wide_layout;
  }
  return portrait_layout;
}

void write_prologue(TextWriter& output, const PageLayout& layout) {
  output.write(format_text("/newline\n{/vpos vpos %d sub def\n %d vpos moveto } def\n", layout.line_step,
                           left_position));
  output.write(format_text("/Courier findfont\n%d scalefont\nsetfont\n", layout.font_size));
}

bool needs_backslash(char character) { return character == '\\' || character == '(' || character == ')'; }

bool is_full(const std::string& text, int count, const PageLayout& layout) {
  return count == layout.characters_per_line || text.size() + 1 >= layout.line_buffer;
}

/// Gives the character that ended the line: none at the end of the input. A line that is full ends before the
/// next character that it can't hold, so that a full line and its line end are one line.
std::optional<char> write_line(Input& input, TextWriter& output, const PageLayout& layout) {
  std::string text;
  std::optional<char> character;
  for (int count = 0;;) {
    character = input.get();
    if (!character || character == '\n' || character == '\f') break;
    if (character == '\r') {
      output.write('(' + text + format_text(") show\n%d vpos moveto\n", left_position));
      text.clear();
      count = 0;
      continue;
    }
    if (is_full(text, count, layout)) {
      input.hold(*character);
      character = '\n';
      break;
    }
    if (needs_backslash(*character)) text += '\\';
    text += *character;
    ++count;
  }
  output.write('(' + text + ") show\nnewline\n");
  return character;
}

/// False when the input has ended.
bool write_page(Input& input, TextWriter& output, const PageLayout& layout) {
  if (layout.rotated) output.write("90 rotate\n");
  output.write(format_text("/vpos %d def\nnewline\n", layout.first_position));
  std::optional<char> last = '\n';
  for (int line = 0; line < layout.lines_per_page && last && last != '\f'; ++line) {
    last = write_line(input, output, layout);
  }
  output.write("showpage\n");
  return last.has_value();
}

}  // namespace

std::string postscript_name(std::string_view file) {
  const std::string_view name = file.substr(file.find_last_of(":\\/") + 1, platform::longest_file_stem);
  const std::size_t dot = name.rfind('.');
  return std::string(dot == 0 ? name : name.substr(0, dot)) + ".PSP";
}

PrintResult text_to_postscript(std::string_view file, Scan scan) {
  TextReader input(file);
  if (!input) return PrintResult::file_not_opened;
  Input scanned(input);
  const PageLayout& layout = choose_layout(scanned, scan);
  input.rewind();

  const std::string name = postscript_name(file);
  TextWriter output(name);
  if (!output) return PrintResult::not_converted;
  write_prologue(output, layout);
  Input text(input);
  while (write_page(text, output, layout)) {
  }
  if (output.close() && !input.failed()) return PrintResult::printed;
  platform::remove_file(name);
  return input.failed() ? PrintResult::file_not_opened : PrintResult::disk_full;
}

}  // namespace sw::printing
