/*
 * Takes a drawn screen apart into fields and literals. The constructor checks the picture and
 * keeps two copies: `drawn_` never changes afterwards, while fields are struck out of `rows_` as
 * they are taken. Callers take the fields first, with take_field and take_like_rows, and call
 * literals last, since it refuses a picture with a field left over. Rows count from `top_` and
 * columns from 1.
 */
#include "standins/swsetup/screen_picture.h"

#include <algorithm>
#include <sstream>
#include <utility>

#include "common/messages.h"
#include "common/screen.h"
#include "common/text.h"

namespace sw::swsetup {
namespace {

constexpr char field_mark = '_';
// Drawn where a literal needs a blank that would otherwise end it or be dropped, such as two in a
// row.
constexpr char painted_blank = '~';
constexpr char taken_mark = '\0';

bool has_field_mark(std::string_view row, int column) {
  return column >= 1 && column <= std::ssize(row) && row[column - 1] == field_mark;
}

}  // namespace

ScreenPicture::ScreenPicture(Source screen, int top) : screen_(std::move(screen)), top_(top) {
  std::istringstream lines(screen_.text());
  for (std::string line; std::getline(lines, line);) {
    line.resize(without_end_blanks(line).size());
    // The row is added before the checks, so that bottom() already names it in their messages.
    rows_.push_back(padded(line, screen_columns));
    if (line.size() > screen_columns) reject("the line is wider than the screen", bottom());
    if (line.find('\t') != line.npos) reject("the picture has a tab", bottom());
    if (bottom() >= status_row) reject("the picture reaches the status line", bottom());
  }
  drawn_ = rows_;
}

std::optional<Run> ScreenPicture::take_field() {
  for (int row = top_; row <= bottom(); ++row) {
    std::string& text = rows_[row - top_];
    const std::size_t start = text.find(field_mark);
    if (start == text.npos) continue;
    // The search finds nothing when the run reaches the right edge, and the row's size then serves
    // as its end.
    const std::size_t width = std::min(text.find_first_not_of(field_mark, start), text.size()) - start;
    text.replace(start, width, width, taken_mark);
    return Run{row, static_cast<int>(start) + 1, static_cast<int>(width)};
  }
  return std::nullopt;
}

int ScreenPicture::take_like_rows(Run first, const Source& wanted) {
  int alike = 1;
  while (first.row + alike <= bottom() && drawn_alike(first, first.row + alike)) ++alike;
  // Without a number in the source, every like row is taken. A given number may only lower that.
  const int rows = wanted.number_or(alike, 1, alike);
  for (int row = first.row + 1; row < first.row + rows; ++row) {
    const auto start = rows_[row - top_].begin() + first.column - 1;
    std::replace(start, start + first.width, field_mark, taken_mark);
  }
  return rows;
}

std::vector<PictureLiteral> ScreenPicture::literals() {
  if (const std::optional<Run> field = take_field()) {
    reject(format_text("the field in column %d is not declared", field->column), field->row);
  }
  constexpr std::string_view gaps(" \0", 2);
  std::vector<PictureLiteral> found;
  for (int row = top_; row <= bottom(); ++row) {
    const std::string_view line = rows_[row - top_];
    for (std::size_t start = line.find_first_not_of(gaps); start != line.npos;) {
      // A literal ends at two blanks or at a taken field. With its field taken, `Name: ____
      // Total` gives `Name:` at column 1 and `Total` at column 13.
      std::string text(until_nul(line.substr(start, line.find("  ", start) - start)));
      if (text.ends_with(' ')) text.pop_back();
      // Painted blanks are replaced only after the end blank is dropped, so one drawn at the end
      // survives.
      std::ranges::replace(text, painted_blank, ' ');
      found.push_back({{row, static_cast<int>(start) + 1, static_cast<int>(text.size())}, text});
      start = line.find_first_not_of(gaps, start + text.size());
    }
  }
  return found;
}

bool ScreenPicture::drawn_alike(Run first, int row) const {
  const std::string_view text = drawn_[row - top_];
  // Compares `drawn_`, as the first run is already struck out of `rows_`. A mark on either side
  // means a wider field: below a run at columns 5 to 7, a row with marks at 5 to 8 is not alike.
  return text.substr(first.column - 1, first.width) ==
             drawn_[first.row - top_].substr(first.column - 1, first.width) &&
         !has_field_mark(text, first.column - 1) && !has_field_mark(text, first.column + first.width);
}

void ScreenPicture::reject(std::string_view mistake, int row) const {
  // A picture begins on the line after its opening quotes.
  screen_.reject(mistake, row - top_ + 1);
}

}  // namespace sw::swsetup
