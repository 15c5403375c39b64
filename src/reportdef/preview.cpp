/*
 * Paints the top of the report screens: the name and domain lines, and below them a preview of the
 * printed page. The preview joins two heading lines with either a menu of column headers or the
 * centred name of the format. Headings and column headers both shift by `preview_scroll`, so they
 * move together.
 */
#include <algorithm>
#include <string>

#include "common/date.h"
#include "common/messages.h"
#include "common/state_area.h"
#include "reportdef/screen_parts.h"

namespace sw::reportdef {
namespace {

constexpr int header_label_column = 35;
constexpr int heading_row = 4;
constexpr int column_header_row = 6;
constexpr std::size_t heading_columns_shown = 77;

void show_header_value(int row, std::string_view label, std::string_view value) {
  put_text(label, row, header_label_column);
  put_text(padded(value, dictionary::entity_name_width), row, header_value_column, Style::highlight);
}

// `right` must fit in `width`, or its start would lie before the line: 12 characters in a width of
// 80 start at offset 68.
std::string heading_line(std::size_t width, std::string_view left, std::string_view title,
                         std::string_view right) {
  std::string line = padded(left, width);
  place_text(line, static_cast<int>(width - right.size()), right);
  place_centred(line, title);
  return blank_controls(line);
}

void show_heading_lines(const ReportScreens& screens) {
  // A line narrower than the screen is widened to it, so that the right-hand text stays at the
  // edge when few columns are used.
  const std::size_t width = std::max(column_line_width(screens.area.columns), screen_columns);
  const Titles& titles = screens.area.print_format.titles;
  const DateTimeStamp now = date_time_stamp();
  const std::array lines{heading_line(width, "DATE: " + now.date, titles[0].view(), "PAGE      1"),
                         heading_line(width, "TIME: " + now.hours_and_minutes(), titles[1].view(),
                                      state_area().heading_title.trimmed())};
  int row = heading_row;
  for (const std::string_view line : lines) {
    // A scroll of -10 becomes a start at offset 10, in step with the column headers, whose origin
    // moves 10 places left.
    put_text(padded(slice(line, -screens.preview_scroll), heading_columns_shown), row++, 1);
  }
}

void show_format_name(PrintFormat format) {
  constexpr std::size_t width = 40;
  std::string line(width, ' ');
  place_centred(line, print_format_name(format));
  put_text(line, column_header_row, (screen_columns - width) / 2 + 1, Style::highlight);
}

std::string summary_text(Summary summary) {
  if (summary == Summary::count) return "Count";
  return summary == Summary::total ? "Total" : "";
}

// An unused column still gets an item, marked absent, so that an item's index equals that of its
// column.
forms::MenuItem column_item(const PrintColumn& column, int offset) {
  return {.text_lines = {std::string(column.header.view()), summary_text(column.summary)},
          .item_width = column.width,
          .line_count = 3,
          .help_text = "Pick one of these print fields, displayed here as column headers",
          .column_offset = offset,
          .item_flags = column.used() ? forms::ItemFlags::selectable : forms::ItemFlags::absent};
}

}  // namespace

void show_domain_lines(const ReportWorkArea& area) {
  show_header_value(1, area.screen_data() ? "Screen Data:" : "SWD Type:   ", area.domain.view());
  if (!area.screen_data()) show_header_value(entity_list_row, "Entity List:", area.entity_list.view());
}

void show_run_header(const ReportWorkArea& area, std::string_view name) {
  console().screen_intact = false;
  clear_screen();
  put_text(padded(name, screen_columns), 1, 1, Style::highlight);
  show_domain_lines(area);
  show_message(current_message());
}

forms::Menu column_header_menu(const ReportScreens& screens) {
  forms::Menu menu{
      .current_item = -1, .origin_column = 1 + screens.preview_scroll, .origin_row = column_header_row};
  int offset = 0;
  // Used widths of 8 and 5 give offsets 0 and 9, and put the "+" at 15. An unused column takes the
  // running offset without advancing it, so it leaves no hole in the line.
  for (const PrintColumn& column : screens.area.columns) {
    menu.items.push_back(column_item(column, offset));
    if (column.used()) offset += column.width + 1;
  }
  menu.items.push_back({.text_lines = {"+"},
                        .item_width = 1,
                        .line_count = 3,
                        .help_text = "Pick here to place the new print field at the right",
                        .column_offset = offset,
                        .item_flags = forms::ItemFlags::absent});
  return menu;
}

void show_report_preview(const ReportScreens& screens) {
  // Cleared first because another format may fill fewer rows than the last one did.
  clear_area({.top = entity_list_row + 1, .bottom = work_row - 1});
  show_heading_lines(screens);
  const PrintFormat format = screens.area.print_format.format;
  if (format == PrintFormat::user_defined) {
    draw_menu(column_header_menu(screens));
  } else if (format != PrintFormat::none) {
    show_format_name(format);
  }
}

}  // namespace sw::reportdef
