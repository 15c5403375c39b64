#include "report/record_screens.h"

#include <algorithm>

#include "common/screen.h"
#include "dictionary/display.h"
#include "forms/paint.h"
#include "report/errors.h"

namespace sw::report {
namespace {

void show_keys(int screen, int count) {
  if (screen == count - 1) {
    show_message("Press any key for menu, [PgUp] for previous screen");
  } else if (screen == 0) {
    show_message(Message::more_output);
  } else {
    show_message("Press any key for next screen, [PgUp] for previous, [CANCEL] for menu");
  }
}

/// Lets the user scroll the form's regions, and gives the first key that doesn't.
KeyCode browse(forms::Form& form, std::span<char> data) {
  const KeyCode key = paint_form(form, data, forms::Paint::all | forms::Paint::browse);
  if (key == KeyCode::none) return wait_key();
  return key == KeyCode::right_button ? KeyCode::escape : key;
}

}  // namespace

Status show_record_forms(forms::Form& chain, std::span<char> record,
                         const dictionary::EntityTypeDescriptor* type, int first) {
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
    screen = key == KeyCode::page_up ? std::max(screen - 1, 0) : screen + 1;
  }
  return Status::ok;
}

}  // namespace sw::report
