// The parts of the form input loop.
#pragma once

#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "forms/editing.h"
#include "forms/form_input.h"

namespace sw::forms {

/// One run of the input loop over one form.
struct FormEditing {
  Form& form;
  std::span<char> record;
  InputFlags flags;
  int current = 0;                 ///< Always an input placement.
  bool going_back = false;         ///< The way in which fields that can't be edited are passed.
  std::map<int, int> first_shown;  ///< The scroll position of each text block, by placement.

  [[nodiscard]] const FormPlacement& placement() const { return form.placements[current]; }
  [[nodiscard]] const FormInputField& input() const { return *input_field_at_placement(form, current); }
};

/// True for an input placement at which the cursor stops.
bool is_editable(const Form& form, int placement);

/// Edits the current field, with help and checks, from where the `previous` key leads into it.
EditKey edit_current_field(FormEditing& editing, EditKey previous);

/// The placement that a key leads to, scrolling a region on the way. -1 is before the first field, and the
/// placement count after the last.
int target_of_key(FormEditing& editing, EditKey key);

void insert_region_line(FormEditing& editing);
void delete_region_line(FormEditing& editing);

enum class Report { silently, on_status_line };

/// What an entry stands for. A number that was typed to a picture loses its commas and has its sign in front.
std::string plain_entry(const FormInputField& input, std::string_view text);

/// True when a text satisfies the field's input picture and rule, and the field's bytes can hold it.
[[nodiscard]] bool validate_field_entry(const Form& form, const FormInputField& input, std::string_view text,
                                        Report report);

/// Checks the required fields that have a rule. Gives `f3` when all pass and `escape` when the user gives up;
/// otherwise none, with the first failing field made current.
std::optional<KeyCode> run_check_pass(FormEditing& editing);

}  // namespace sw::forms
