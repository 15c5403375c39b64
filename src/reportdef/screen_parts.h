// What the screens are made of: the preview on rows 3 to 8, and under it the work rows with their menus.
#pragma once

#include <algorithm>
#include <functional>
#include <span>
#include <string_view>

#include "reportdef/screens.h"

namespace sw::reportdef {

inline constexpr int work_row = 9;
inline constexpr int work_column = 13;  ///< The editor's own menu lies to the left of it.

inline constexpr int fields_per_column = 13;
inline constexpr int field_column_distance = 19;
inline constexpr int first_field_row = work_row + 2;
inline constexpr int first_field_column = work_column + 11;

inline constexpr int entity_list_row = 2;
inline constexpr int header_value_column = 48;  ///< Of the domain and of the entity list.

inline constexpr int leftmost_preview_scroll = -52;

/// Moves the used rules, sort slots or columns to the front, in their order.
template <class Slots, class Test>
void close_gaps(Slots& slots, Test used) {
  std::stable_partition(slots.begin(), slots.end(),
                        [&](const auto& slot) { return std::invoke(used, slot); });
}

void clear_work_rows();
/// Clears them, and draws the menu.
void draw_in_work_rows(const forms::Menu& menu);

void show_domain_lines(const ReportWorkArea& area);

/// One item for each print column, at its place in the preview, and then one for the end of the line, which
/// is absent.
forms::Menu column_header_menu(const ReportScreens& screens);

/// The given items, then the fields of the catalogue, then "Complete". The first field is current.
forms::Menu field_menu(const ReportWorkArea& area, std::span<const forms::MenuItem> leading_items = {});

/// Writes two characters beside a field of that menu, and leaves the cursor on the second.
void put_field_mark(int field, std::string_view mark);

/// Runs a menu that has been drawn, beside the outer menu. `ok` also when the choice was made there.
[[nodiscard]] Status run_screen_menu(ReportScreens& screens, forms::Menu& menu);

/// Hands each choice in a `field_menu` to `act`, until the user leaves the menu or `act` gives a failure.
/// The prompt is shown whenever `act` has left the status line free.
[[nodiscard]] Status pick_until_complete(ReportScreens& screens, forms::Menu& menu, std::string_view prompt,
                                         const std::function<Status(int item)>& act);

/// Edits a text in one of the system forms, and clears the form away. `cancelled` leaves the text as it was.
[[nodiscard]] Status edit_in_form(std::string_view form_name, std::string_view prompt, std::span<char> text);

/// Edits a text on one line of the screen. False after Esc, when the caller drops the text.
[[nodiscard]] bool edit_in_line(std::span<char> text, std::string_view prompt, int row, int column);

}  // namespace sw::reportdef
