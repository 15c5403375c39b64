/*
 * Lets the user pick a print format and then edit what goes with it: the columns for the
 * user-defined format, nothing for the two list formats, the title for the rest. The pick is put
 * into the shared work area first, and the preview is drawn again before the next step.
 */
#include <algorithm>
#include <string>

#include "common/messages.h"
#include "dictionary/relationship_types.h"
#include "reportdef/screen_parts.h"

namespace sw::reportdef {
namespace {

PrintFormat offered_formats(const ReportWorkArea& area) {
  using enum PrintFormat;
  if (area.screen_data()) return user_defined | output;
  if (!area.relationships()) {
    return user_defined | output | entity_summary | list | audit | where_used | expanded_output;
  }
  const auto row = dictionary::parse_relationship_type_text(area.domain.view());
  // `missing_entity` is offered only when the domain's text parses as a relationship type and that
  // type is implied.
  return user_defined | relationship_summary | relationship_list |
         (row && row->implied() ? missing_entity : none);
}

/// An item's digit is its hot key, and gives its place.
forms::MenuItem format_item(const PrintFormatRow& row, bool offered) {
  const char digit = skip_blanks(row.menu_text).front();
  return {.text_lines = {std::string(row.menu_text)},
          .item_width = 19,
          .hot_key = digit,
          .row_offset = 2 * (digit - '1'),
          .item_flags = offered ? forms::ItemFlags::selectable : forms::ItemFlags::absent};
}

forms::Menu format_menu(const ReportWorkArea& area) {
  forms::Menu menu{.origin_column = first_field_column, .origin_row = work_row + 1};
  const PrintFormat offered = offered_formats(area);
  // Formats that aren't offered get an item too, so that an item's index is also its index in
  // `print_formats`. `pick_print_format` relies on this to turn the choice into a format.
  for (const PrintFormatRow& row : print_formats) {
    if (row.format == area.print_format.format) menu.current_item = static_cast<int>(menu.items.size());
    menu.items.push_back(format_item(row, has(offered, row.format)));
  }
  return menu;
}

}  // namespace

Status pick_print_format(ReportScreens& screens) {
  forms::Menu menu = format_menu(screens.area);
  draw_in_work_rows(menu);
  show_message("Which format?");
  const Status status = run_screen_menu(screens, menu);
  if (status == Status::cancelled) show_message(Message::changes_discarded);
  if (status != Status::ok || screens.outer_menu_chosen) return status;

  const PrintFormat format = screens.area.print_format.format = print_formats[menu.current_item].format;
  show_report_preview(screens);
  if (format == PrintFormat::user_defined) return edit_print_columns(screens);
  return has(format, PrintFormat::list | PrintFormat::relationship_list) ? Status::ok
                                                                         : edit_report_title(screens);
}

Status edit_report_title(ReportScreens& screens) {
  const int centred = (screen_columns - column_line_width(screens.area.columns)) / 2;
  screens.preview_scroll = std::clamp(centred, leftmost_preview_scroll, 0);
  show_report_preview(screens);
  Titles& titles = screens.area.print_format.titles;
  const Status status = edit_in_form("L.TTL.1", "Enter title", bytes_of(titles));
  show_report_preview(screens);
  return status;
}

}  // namespace sw::reportdef
