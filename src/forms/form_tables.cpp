#include "forms/form_tables.h"

#include <algorithm>

#include "common/screen.h"

namespace sw::forms {
namespace {

bool fits_screen(const FormPlacement& placement, int width, int lines) {
  return on_screen({placement.row, placement.row + lines - 1, placement.column,
                    placement.column + std::max(width, 1) - 1});
}

bool in_pool(std::string_view pool, PoolText text) {
  return text.length == 0 ||
         (text.offset >= 0 && text.length > 0 && text.offset + text.length <= std::ssize(pool));
}

bool is_sound_field(const Form& form, const FormOutputField& field) {
  if (field.is_text_block() && (field.width < 1 || field.data_length < 1 || field.decimals < 1)) return false;
  return field.width >= 0 && field.width <= screen_columns && field.data_offset >= 0 &&
         field.data_length >= 0 && field.data_offset + field.value_size() <= largest_record &&
         in_pool(form.text_pool, field.default_text);
}

bool has_sound_definitions(const Form& form) {
  const auto sound_output = [&](const FormOutputField& field) { return is_sound_field(form, field); };
  const auto sound_input = [&](const FormInputField& input) {
    return is_sound_field(form, input.field) && input.field.width > 0 &&
           in_pool(form.help_pool, input.help) && in_pool(form.rule_pool, input.rule);
  };
  const auto sound_literal = [&](const FormLiteral& literal) {
    return literal.width >= 0 && in_pool(form.text_pool, literal.text);
  };
  return std::ranges::all_of(form.output_fields, sound_output) &&
         std::ranges::all_of(form.input_fields, sound_input) &&
         std::ranges::all_of(form.literals, sound_literal);
}

bool is_sound_region(const Form& form, int number) {
  const ScrollRegion& region = form.regions[number];
  const std::optional<int> first = region_first_placement(form, number);
  if (!on_screen({region.first_row, region.last_row, region.first_column, region.last_column}) || !first ||
      region.last_top() < 0 || region.line_fields == 0 ||
      *first + region.placement_count() > form.placement_count()) {
    return false;
  }
  for (int n = 0; n < form.placement_count(); ++n) {
    const FormPlacement& placement = form.placements[n];
    const int index = n - *first;
    const bool member = index >= 0 && index < region.placement_count();
    if (member != region.contains(placement.row, placement.column)) return false;
    if (member && (region_of_placement(form, n) != number ||
                   placement.row != region.first_row + index / region.line_fields ||
                   placement.kind != form.placements[*first + index % region.line_fields].kind)) {
      return false;
    }
  }
  return true;
}

/// The end of the field's value, on the last data line if it lies in a region.
int reach(const Form& form, int placement) {
  const std::optional<int> region = region_of_placement(form, placement);
  return value_offset(form, placement, region ? form.regions[*region].data_lines - 1 : 0) +
         field_at_placement(form, placement)->value_size();
}

bool is_sound_placement(const Form& form, int number) {
  const FormPlacement& placement = form.placements[number];
  if (const FormLiteral* literal = literal_at_placement(form, number)) {
    return fits_screen(placement, literal->width, 1);
  }
  const FormOutputField* field = field_at_placement(form, number);
  if (field == nullptr || reach(form, number) > largest_record) return false;
  return field->is(FieldFlag::hidden) ? fits_screen(placement, 1, 1)
                                      : fits_screen(placement, field->width, field->shown_lines());
}

}  // namespace

bool is_sound(const Form& form) {
  if (!on_screen(form.header.area()) || !has_sound_definitions(form)) return false;
  for (int region = 0; region < std::ssize(form.regions); ++region) {
    if (!is_sound_region(form, region)) return false;
  }
  for (int placement = 0; placement < form.placement_count(); ++placement) {
    if (!is_sound_placement(form, placement)) return false;
  }
  return true;
}

int covered_length(const Form& form) {
  for (int number = form.placement_count() - 1; number >= 0; --number) {
    if (field_at_placement(form, number) != nullptr) return reach(form, number);
  }
  return 0;
}

}  // namespace sw::forms
