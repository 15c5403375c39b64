// Filling in a form.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "common/flags.h"
#include "common/keys.h"
#include "common/status.h"
#include "forms/form.h"

namespace sw::forms {

enum class InputFlags : std::uint16_t {
  from_record = 0x002,  ///< Each field's text starts as the record's value.
  start_blank = 0x010,
  return_other_keys = 0x020,  ///< An extended key that means nothing to the form ends the input.
  keep_region_tops = 0x200,   ///< On a form without input fields.
  caller_pages = 0x400,       ///< The caller moves along the chain, and input starts at `resume_placement`.
};
constexpr bool is_flag_set(InputFlags) { return true; }

/// In place of a key: `return_other_keys` met a field that can't be edited.
inline constexpr auto input_failed = static_cast<KeyCode>(Status::reported);

/// Where F4 was pressed. The next input starts there, and clears the name and the placement.
struct ResumePoint {
  std::optional<std::string> resume_field_name;
  int resume_placement = 0;
  int pick_region_top = 0;   ///< The top line of that field's region, if it lies in one.
  int pick_line_offset = 0;  ///< The same in bytes.
};

ResumePoint& resume_point();

/// Lets the user edit the record through a form that has been painted, and through its next forms. Ends with
/// - `f3`, accepted, or `escape`, cancelled: what was typed is in the record either way;
/// - `f4`, with the `resume_point` set;
/// - `shift_tab`, to go back from a form that is `entered_as_next`;
/// - `page_up` or `page_down` with `caller_pages`, and another key or `input_failed` with
/// `return_other_keys`.
[[nodiscard]] KeyCode run_form_input(Form& form, std::span<char> record,
                                     InputFlags flags = InputFlags::from_record);

/// Marks the form as `entered_as_next`, paints it and runs its input.
[[nodiscard]] KeyCode enter_next_form(Form& form, std::span<char> record, InputFlags flags);

/// The first input placement whose field covers the position.
std::optional<int> field_at_position(const Form& form, int row, int column);

/// The offset of the data line that the position showed when F4 was pressed; none outside scroll regions.
std::optional<int> region_line_offset(int row, int column, const Form& form);

}  // namespace sw::forms
