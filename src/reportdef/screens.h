// The screens on which the user describes a report: those of the editor, and the questions before a run.
#pragma once

#include <string_view>

#include "forms/menu.h"
#include "reportdef/work_area.h"

namespace sw::reportdef {

/// What the screens share while one work area is on show.
struct ReportScreens {
  ReportWorkArea& area;
  forms::Menu* outer_menu = nullptr;  ///< A menu that stays on the screen. A click on it ends each screen ...
  bool outer_menu_chosen = false;     ///< ... and sets this.
  int preview_scroll = 0;             ///< 0 or less: how far the preview has moved to the left.
};

/// Starts a screen afresh, with the name, the domain and the entity list on its first two rows.
void show_run_header(const ReportWorkArea& area, std::string_view name);

/// The page heading as it will be printed, and under it the column headers or the name of the format.
void show_report_preview(const ReportScreens& screens);

// Each screen gives `ok`, `cancelled` when it was left with Esc, or the status of a failure that it has
// shown. What the user changed before an Esc stays changed.

[[nodiscard]] Status pick_selection_fields(ReportScreens& screens);
[[nodiscard]] Status pick_sort_fields(ReportScreens& screens);

/// Goes on to the columns or the title that the format needs.
[[nodiscard]] Status pick_print_format(ReportScreens& screens);
[[nodiscard]] Status edit_report_title(ReportScreens& screens);
[[nodiscard]] Status edit_print_columns(ReportScreens& screens);

}  // namespace sw::reportdef
