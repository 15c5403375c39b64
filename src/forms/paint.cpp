#include "forms/paint.h"

#include <algorithm>

#include "common/screen.h"
#include "forms/field_value.h"
#include "forms/text_block_editor.h"

namespace sw::forms {
namespace {

constexpr Paint loading_flags = Paint::load_defaults | Paint::empty_fields | Paint::defaults_where_blank;

void paint_field(const Form& form, int number, std::string_view record) {
  const FormPlacement& placement = form.placements[number];
  const FormOutputField& field = *field_at_placement(form, number);
  if (field.is(FieldFlag::hidden)) return;
  const auto style = static_cast<Style>(field.attribute);
  const std::string_view value = slice(record, shown_value_offset(form, number));
  if (field.is_text_block()) {
    paint_text_block(whole_value(field, value), placement.row, placement.column, 0, field.shown_lines(),
                     field.width, style);
  } else {
    put_text(record.empty() ? padded("", field.width) : format_field_value(value, format_of(field)),
             placement.row, placement.column, style);
  }
}

void paint_placement(const Form& form, int number, std::string_view record, Paint flags) {
  const FormPlacement& placement = form.placements[number];
  // Each kind of placement has the number of the flag that asks for it.
  if (!has(flags, static_cast<Paint>(placement.kind))) return;
  if (const FormLiteral* literal = literal_at_placement(form, number)) {
    put_text(padded(pool_text(form.text_pool, literal->text), literal->width), placement.row,
             placement.column, static_cast<Style>(literal->attribute));
  } else {
    paint_field(form, number, record);
  }
}

/// False, with nothing changed, when that would pass the first or the last data line.
bool scroll(Form& form, int region, int lines, std::string_view record) {
  const int top = form.region_tops[region] + lines;
  if (top < 0 || top > form.regions[region].last_top()) return false;
  form.region_tops[region] = top;
  paint_region(form, region, record);
  return true;
}

}  // namespace

KeyCode paint_form(Form& form, std::span<char> record, Paint flags) {
  clear_area(form.header.area());
  for (int region = 0; region < std::ssize(form.regions); ++region) {
    int& top = form.region_tops[region];
    top = has(flags, Paint::keep_region_tops) ? std::clamp(top, 0, form.regions[region].last_top()) : 0;
  }
  if (!form.defaults_loaded && !record.empty() && has(flags, loading_flags)) {
    load_defaults(form, record, flags);
  }
  for (int number = 0; number < form.placement_count(); ++number) {
    paint_placement(form, number, as_text(record), flags);
  }
  if (!has(flags, Paint::browse) || form.regions.empty()) return KeyCode::none;
  int region = 0;
  return browse_regions(form, as_text(record), region);
}

void paint_region(const Form& form, int region, std::string_view record) {
  const PlacementRange range = region_placements(form, region);
  for (int number = range.first; number < range.end; ++number) {
    paint_placement(form, number, record, Paint::all);
  }
}

int scroll_region_back(Form& form, int region, std::string_view record) {
  const int first = region_placements(form, region).first;
  if (!scroll(form, region, -1, record)) return previous_input(form, first);
  const int input = previous_input(form, first + form.regions[region].line_fields);
  return input >= first ? input : -1;
}

int scroll_region_forward(Form& form, int region, std::string_view record) {
  const int last = region_placements(form, region).end - 1;
  if (!scroll(form, region, 1, record)) return next_input(form, last);
  const int input = next_input(form, last - form.regions[region].line_fields);
  return input <= last ? input : -1;
}

KeyCode browse_regions(Form& form, std::string_view record, int& region) {
  const int count = static_cast<int>(form.regions.size());
  while (true) {
    set_cursor(count > 0 ? form.regions[region].first_row : 1, 1);
    const KeyCode key = wait_input(WaitMode::acknowledge).key;
    if (key != KeyCode::up && key != KeyCode::down) return key;
    if (count == 0) continue;
    const int step = key == KeyCode::up ? -1 : 1;
    if (console().help_requested) {
      region = std::clamp(region + step, 0, count - 1);
    } else {
      scroll(form, region, step, record);
    }
  }
}

}  // namespace sw::forms
