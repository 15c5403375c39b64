/*
 * Fills a record with the starting values of a form's fields, one stored line at a time, then goes
 * on to the next form of the chain with the bytes past this form's `record_length`.
 */
#include <algorithm>

#include "forms/field_value.h"
#include "forms/paint.h"

namespace sw::forms {

void load_field_default(const Form& form, const FormOutputField& field, std::span<char> value, Paint flags) {
  value = slice(value, 0, field.value_size());
  if (has(flags, Paint::defaults_where_blank) && !field_is_blank(field, as_text(value))) {
    if (is_textual(field.field_type)) std::ranges::replace(value, '\0', ' ');
  } else if (field.is_text_block()) {
    // A text block takes no default text, whatever the flags ask for.
    std::ranges::fill(value, ' ');
  } else {
    const bool preset = has(flags, Paint::load_defaults | Paint::defaults_where_blank);
    // Under `defaults_where_blank` only blank values get here.
    parse_field_value(value, preset ? pool_text(form.text_pool, field.default_text) : "", format_of(field));
  }
}

void load_defaults(Form& form, std::span<char> record, Paint flags) {
  for (const StoredField& stored : stored_fields(form)) {
    for (int line = 0; line < stored.lines; ++line) {
      load_field_default(form, stored.field, slice(record, stored.offset(line)), flags);
    }
  }
  if (form.next_form) load_defaults(*form.next_form, slice(record, form.record_length), flags);
  form.defaults_loaded = true;
}

}  // namespace sw::forms
