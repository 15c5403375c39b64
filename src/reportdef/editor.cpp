/*
 * Runs the screen on which a report definition is entered or changed. A work area is loaded and
 * drawn, then a loop alternates between the outer menu and the screen of the chosen item. The
 * screens share that one work area and the outer menu, and tell the loop through their status
 * whether to go on. The current record buffer is filled from the work area only on Save, so any
 * other ending leaves the record as it was.
 */
#include "reportdef/editor.h"

#include <string>
#include <utility>

#include "reportdef/definition_record.h"
#include "reportdef/request.h"
#include "reportdef/screen_parts.h"

namespace sw::reportdef {
namespace {

// The values are positions in the outer menu and in `screen_of_choice`, so a new choice needs its
// place in all three.
enum class Choice { entity_list, select, format, sort, exit };

/// From the exit screen: the user leaves without saving.
constexpr Status not_saved = Status::none;

// Level with Exit: it is the fifth item of the outer menu, and items stand 3 rows apart, so 4 * 3
// = 12.
constexpr int save_menu_row = work_row + 12;
constexpr int save_menu_width = 9;

// Screen data starts on Select, because its entity list can't be edited here.
forms::Menu editor_menu(const ReportWorkArea& area) {
  forms::Menu menu{.current_item = number_of(area.screen_data() ? Choice::select : Choice::entity_list),
                   .origin_column = 2,
                   .origin_row = work_row};
  const auto add = [&](std::array<std::string, forms::max_item_lines> text, char hot_key, std::string help) {
    // Counts the items added so far, so the order of the calls below sets the rows: 0, 3, 6, 9 and
    // 12.
    const int row = 3 * static_cast<int>(menu.items.size());
    menu.items.push_back({.text_lines = std::move(text),
                          .item_width = 8,
                          .line_count = 2,
                          .hot_key = hot_key,
                          .help_text = std::move(help),
                          .row_offset = row});
  };
  add({"Ent List", "  (L)"}, 'L', "");
  add({" Select"}, 'S', "Enter the criteria for selecting records");
  add({" Format"}, 'F', "Pick the fields that will print on the report");
  add({"  Sort", "  (O)"}, 'O', "Pick which fields will be used to sort the report");
  add({" Exit "}, 'E', "Finish defining a report");
  return menu;
}

forms::Menu save_menu() {
  // Each text starts with a blank, so the character at 1 is its first letter. `ask_to_save` tells
  // the two answers apart by it.
  const auto item = [](const char* text, const char* help, int row) -> forms::MenuItem {
    return {.text_lines = {text},
            .item_width = save_menu_width,
            .hot_key = text[1],
            .help_text = help,
            .row_offset = row};
  };
  return {.items = {item(" Save   ", "Store this report definition in the SWDictionary", 0),
                    item(" NoSave  ", "Erase all changes made to this report definition", 1)},
          .origin_column = work_column,
          .origin_row = save_menu_row};
}

// Each result is among the formats that the format menu offers for the same kind of area, so that
// menu can open on it.
PrintFormat first_format(const ReportWorkArea& area) {
  if (area.screen_data()) return PrintFormat::output;
  return area.relationships() ? PrintFormat::relationship_summary : PrintFormat::entity_summary;
}

void show_selection_rules(const ReportWorkArea& area) {
  constexpr int name_column = 15;
  constexpr int line_column = 32;
  put_text("Field            Selection Rules", work_row, name_column);
  for (int row = work_row + 1; const SelectionRule& rule : area.selection_rules) {
    if (rule.used()) {
      put_text(field_name_at(area, rule.field).view(), row, name_column, Style::highlight);
      put_text(rule.lines[0].view(), row, line_column, Style::highlight);
      put_text(rule.lines[1].view(), row + 1, line_column, Style::highlight);
    }
    // An unused rule keeps its two rows, so the slot alone fixes the place: slot 2 starts at
    // work_row + 5.
    row += 2;
  }
}

void show_sort_fields(const ReportWorkArea& area) {
  constexpr int first_row = 21;
  constexpr int rows = 3;
  for (int slot = 0; slot < std::ssize(area.sort_fields); ++slot) {
    if (area.sort_fields[slot] == no_field) continue;
    const FieldName name = field_name_at(area, area.sort_fields[slot]);
    // Slots run down three rows and then into the next column. Slot 4 is shown as number 5 in row
    // 22, one column distance to the right.
    put_text(std::to_string(slot + 1) + ' ' + std::string(name.view()), first_row + slot % rows,
             first_field_column + slot / rows * field_column_distance, Style::highlight);
  }
}

void draw_editor_menu(const ReportScreens& screens) {
  const forms::Menu& menu = *screens.outer_menu;
  draw_menu(menu);
  if (screens.area.screen_data()) {
    draw_menu_item(menu.items[number_of(Choice::entity_list)], menu, Style::normal);
  }
}

// The input goes into a copy, which replaces the name only when the edit succeeds. Either way the
// result is `ok`, which leads back to the menu.
Status edit_entity_list_name(ReportScreens& screens) {
  ReportWorkArea& area = screens.area;
  if (area.screen_data()) return Status::ok;
  dictionary::EntityName name = area.entity_list;
  if (edit_in_line(name.chars, "Enter Entity List name", entity_list_row, header_value_column)) {
    area.entity_list = name;
  }
  show_domain_lines(area);
  return Status::ok;
}

void store_definition(const ReportWorkArea& area) {
  auto& record = overlay<ReportDefinitionRecord>(dictionary::current_record_buffer());
  store_definition_names(area, record);
  store_selection_rules(area, record);
  store_sort_fields(area, record);
  store_print_format(area, record);
}

Status ask_to_save(ReportScreens& screens) {
  forms::Menu menu = save_menu();
  draw_menu(menu);
  show_message("Save or not?");
  const Status status = run_screen_menu(screens, menu);
  clear_area({save_menu_row, save_menu_row + 1, work_column, work_column + save_menu_width - 1});
  // When the user has moved on to an item of the outer menu, this passes on `ok`, and `run_editor`
  // opens that item with nothing saved.
  if (status != Status::ok || screens.outer_menu_chosen) return status;
  if (current_hot_key(menu) == 'N') return not_saved;
  store_definition(screens.area);
  return definition_saved;
}

/// In the order of `Choice`.
constexpr std::array screen_of_choice{edit_entity_list_name, pick_selection_fields, pick_print_format,
                                      pick_sort_fields, ask_to_save};

// `ok` and `cancelled` lead back to the menu. Every other status ends the loop: a save, leaving
// without one, or a failure.
Status run_editor(ReportScreens& screens) {
  Status status = Status::ok;
  while (status == Status::ok || status == Status::cancelled) {
    draw_editor_menu(screens);
    // A set flag means that a screen already took the user's next choice, so the menu isn't run
    // again. The exchange also clears the flag, or the menu would be passed over on each later
    // turn.
    if (!std::exchange(screens.outer_menu_chosen, false)) run_menu(*screens.outer_menu);
    const auto choice = static_cast<Choice>(screens.outer_menu->current_item);
    status = screen_of_choice[number_of(choice)](screens);
    // The other two screens don't need this: the entity list is edited in the header, and the save
    // menu clears its own area.
    if (choice != Choice::entity_list && choice != Choice::exit) clear_work_rows();
  }
  return status == not_saved ? Status::ok : status;
}

}  // namespace

Status edit_report_definition(const dictionary::EntityTypeDescriptor& type, std::string_view name,
                              dictionary::Command command) {
  const ReportRequest request{.type = type.type_number, .command = command};
  ReportWorkArea area;
  if (const Status status = load_report_definition(area, request); status != Status::ok) return status;
  // Comes after the load and before the preview is drawn, so that a new definition is shown with
  // its starting format.
  if (request.adds()) area.print_format.format = first_format(area);

  forms::Menu menu = editor_menu(area);
  ReportScreens screens{.area = area, .outer_menu = &menu};
  show_run_header(area, name);
  show_report_preview(screens);
  show_selection_rules(area);
  show_sort_fields(area);
  return run_editor(screens);
}

}  // namespace sw::reportdef
