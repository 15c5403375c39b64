/*
 * Shows a record one form at a time and turns each key into a step back, a step on or the way out.
 * For each screen the title and prompt go up first, then `browse` paints the form, puts the
 * viewing keys over its key line and waits. The key it returns goes back to the loop in
 * `show_record_forms`, which alone decides on the next screen.
 */
#include "report/record_screens.h"

#include <algorithm>

#include "common/screen.h"
#include "dictionary/display.h"
#include "forms/paint.h"
#include "report/errors.h"

namespace sw::report {
namespace {

void show_keys(int screen, int count) {
  // The last screen is tested first, so a chain of one form gets the menu prompt.
  if (screen == count - 1) {
    show_message("Press any key for menu, [PgUp] for previous screen");
  } else if (screen == 0) {
    show_message(Message::more_output);
  } else {
    show_message("Press any key for next screen, [PgUp] for previous, [CANCEL] for menu");
  }
}

/// A form's literals below its area are its key line, which names the keys of editing. Here they name the
/// keys of a look at the record instead.
void show_viewing_keys(const forms::Form& form) {
  const std::string_view keys =
      form.regions.empty()
          ? "Viewing: any key pages on \xFA PgUp back \xFA Esc leaves"
          : "Viewing: Up, Down scroll \xFA any other key pages on \xFA PgUp back \xFA Esc leaves";
  int keyed_row = 0;
  for (int number = 0; number < form.placement_count(); ++number) {
    const forms::FormPlacement& placement = form.placements[number];
    const forms::FormLiteral* literal = forms::literal_at_placement(form, number);
    if (literal == nullptr || placement.row <= form.header.area_bottom) continue;
    // The first literal of a row takes the whole text. Those that follow it on the same row are
    // blanked over their width, so that no editing keys stay visible.
    const std::string_view text = placement.row == keyed_row ? "" : keys;
    put_text(padded(text, std::max<std::size_t>(text.size(), literal->width)), placement.row,
             placement.column, static_cast<Style>(literal->attribute));
    keyed_row = placement.row;
  }
}

/// Lets the user scroll the form's regions, and gives the first key that doesn't.
KeyCode browse(forms::Form& form, std::span<char> data) {
  paint_form(form, data, forms::Paint::all);
  // Must follow the painting, which would otherwise put the form's own key line back.
  show_viewing_keys(form);
  if (form.regions.empty()) return wait_key();
  int region = 0;
  const KeyCode key = forms::browse_regions(form, as_text(data), region);
  // The caller knows only Esc as the way out, so the right button is turned into it.
  return key == KeyCode::right_button ? KeyCode::escape : key;
}

}  // namespace

Status show_record_forms(forms::Form& chain, std::span<char> record,
                         const dictionary::EntityTypeDescriptor* type, int first) {
  // An entity's form data begin after its header, screen data at 0. The `data_offset` of each form
  // counts from here.
  const std::span<char> data = slice(record, type != nullptr ? dictionary::form_data_offset : 0);
  const auto screens = chain_parts(chain);
  const int count = static_cast<int>(screens.size());
  if (count > forms::max_chained_forms) return report_system_error(output_format_error, last_status());

  for (int screen = std::clamp(first, 0, count - 1); screen < count;) {
    clear_screen();
    if (type != nullptr) show_entity_title(dictionary::header_of(record), *type);
    show_keys(screen, count);
    const KeyCode key = browse(screens[screen].form, slice(data, screens[screen].data_offset));
    clear_message();
    if (key == KeyCode::escape) return Status::cancelled;
    // With three forms, PgUp on screen 0 stays there, and going on from screen 2 gives 3, which
    // ends the loop with `ok`.
    screen = key == KeyCode::page_up ? std::max(screen - 1, 0) : screen + 1;
  }
  return Status::ok;
}

}  // namespace sw::report
