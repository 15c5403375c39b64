// Showing a form with a record's data, and giving a record its default values.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "common/flags.h"
#include "common/keys.h"
#include "common/status.h"
#include "forms/form.h"

namespace sw::forms {

enum class Paint : std::uint16_t {
  output_fields = 0x001,
  input_fields = 0x002,
  literals = 0x004,
  all = 0x007,
  load_defaults = 0x008,  ///< The three that load act once, until `defaults_loaded` is cleared.
  empty_fields = 0x010,
  defaults_where_blank = 0x040,
  browse = 0x100,  ///< Then let the user scroll the regions.
  keep_region_tops = 0x200,
};
constexpr bool is_flag_set(Paint) { return true; }

/// Gives the key or button that ended browsing; `none` without `browse`, and for a form without regions.
/// An empty record shows every field as blanks.
KeyCode paint_form(Form& form, std::span<char> record, Paint flags = Paint::all);

/// Paints the rows of a region as it is scrolled now.
void paint_region(const Form& form, int region, std::string_view record);

/// Loads or empties the fields of the whole chain as the flags say, and sets `defaults_loaded` in each form.
void load_defaults(Form& form, std::span<char> record, Paint flags);

/// The same for the one value that `value` starts with.
void load_field_default(const Form& form, const FormOutputField& field, std::span<char> value, Paint flags);

/// Shows one earlier data line and gives the last input placement of its row. At the first line nothing
/// moves, and it gives the nearest input placement before the region. -1 when there is none.
int scroll_region_back(Form& form, int region, std::string_view record);

/// Shows one later data line and gives the first input placement of its row, or -1. At the last line nothing
/// moves, and it gives the first input placement after the region, or the placement count.
int scroll_region_forward(Form& form, int region, std::string_view record);

/// Lets Up and Down scroll `region`, or after F1 choose another. Gives the first other key or button.
KeyCode browse_regions(Form& form, std::string_view record, int& region);

}  // namespace sw::forms
