/*
 * Checks entries against their input format, their rule and the range of their storage, one at a
 * time or in a pass over the whole form. `run_check_pass` has `check_fields` read each candidate
 * back from the record as text and put it through `validate_field_entry`. If errors are found and
 * the user doesn't press ESCAPE, `go_to_failure` scrolls the regions and selects a failing field,
 * and the empty result tells the caller that input goes on.
 */
#include <algorithm>

#include "common/messages.h"
#include "forms/field_value.h"
#include "forms/form_editing.h"
#include "forms/paint.h"
#include "forms/picture.h"
#include "forms/rule.h"

namespace sw::forms {
namespace {

struct Failure {
  int line = 0;
  int placement = 0;  ///< In a region, the one on the first row.
};

struct CheckResult {
  int errors = 0;
  int first_placement = 0;                        ///< The first field with an error on any line.
  std::map<int, std::optional<Failure>> regions;  ///< The first failure of each region that was checked.
};

// A text block has to stay out, because `format_field_value` gives only blanks for it.
bool is_checked_at_the_end(const FormInputField& input) {
  return input.field.is(FieldFlag::required) && input.rule.length > 0 && !input.field.is_text_block();
}

CheckResult check_fields(const Form& form, std::string_view record) {
  CheckResult result;
  for (const StoredField& stored : stored_fields(form)) {
    const FormInputField* input = input_field_at_placement(form, stored.placement);
    if (input == nullptr || !is_checked_at_the_end(*input)) continue;
    std::optional<Failure> outside_regions;
    // Indexing the map creates the region's entry even if no failure follows, which is how
    // `go_to_failure` knows that the region was checked. A field outside the regions uses the
    // local that is thrown away.
    std::optional<Failure>& first = stored.region ? result.regions[*stored.region] : outside_regions;
    for (int line = 0; line < stored.lines; ++line) {
      const std::string text =
          format_field_value(slice(record, stored.offset(line)), format_of(stored.field));
      if (validate_field_entry(form, *input, text, Report::silently)) continue;
      if (++result.errors == 1) result.first_placement = stored.placement;
      // The fields of a region share one entry. The strict comparison keeps the earlier placement
      // when two fields fail on the same line.
      if (!first || line < first->line) first = {line, stored.placement};
    }
  }
  return result;
}

/// Scrolls each region that was checked to its first failure, and makes the first failure of all current.
void go_to_failure(FormEditing& editing, const CheckResult& result) {
  Form& form = editing.form;
  const std::vector<int> old_tops = form.region_tops;
  editing.current = result.first_placement;
  const std::optional<int> first_region = region_of_placement(form, editing.current);
  for (const auto& [region, failure] : result.regions) {
    const ScrollRegion& area = form.regions[region];
    int& top = form.region_tops[region];
    top = failure ? std::max(failure->line - area.rows() + 1, 0) : 0;
    if (failure && region == first_region) {
      editing.current = failure->placement + (failure->line - top) * area.line_fields;
    }
  }
  if (form.region_tops == old_tops) return;
  editing.first_shown.clear();
  paint_form(form, editing.record, Paint::all | Paint::keep_region_tops);
}

// The constant false lets a caller return it, or join it with `||`, as the verdict.
bool refuse(Report report, std::string_view reason, std::string_view subject) {
  if (report == Report::on_status_line) {
    show_message(std::string(reason).append(subject).substr(0, screen_columns));
  }
  return false;
}

/// The rule that the size of an integer imposes; empty for other fields.
std::string_view storage_rule(const FormOutputField& field) {
  if (!is_integer(field.field_type)) return {};
  if (field.data_length == 1) return "-128 THRU 127";
  if (field.data_length == 2) return "-32768 THRU 32767";
  return "-2147483648 THRU 2147483647";
}

}  // namespace

// Brings an edited number into the form that can be parsed: with an input picture, "1,234-"
// becomes "-1234".
std::string plain_entry(const FormInputField& input, std::string_view text) {
  const FieldType type = input.field.field_type;
  if (!(is_integer(type) || is_real(type)) || is_blank_picture(input.input_format.view())) {
    return std::string(text);
  }
  std::string entry(trimmed(text));
  std::erase(entry, ',');
  if (entry.ends_with('-')) entry = '-' + entry.substr(0, entry.size() - 1);
  return entry;
}

bool validate_field_entry(const Form& form, const FormInputField& input, std::string_view text,
                          Report report) {
  text = trimmed(text);
  if (text.empty() && !input.field.is(FieldFlag::required)) return true;
  const std::string_view format = input.input_format.trimmed();
  // The format is matched against the text as typed, commas and trailing minus included; only the
  // rules see the plain entry.
  if (!check_entry(text, format, static_cast<char>(input.field.field_type))) {
    return refuse(report, "Entry is inconsistent with the input format: ", format);
  }
  const auto satisfies = [&](std::string_view rule) {
    return match_rule(plain_entry(input, text), rule, format) == Status::ok ||
           refuse(report, "Doesn't match rule: ", rule);
  };
  // The field's own rule comes first, so its message wins. An empty entry of a required field is
  // not held against the storage range.
  return satisfies(pool_text(form.rule_pool, input.rule)) &&
         (text.empty() || satisfies(storage_rule(input.field)));
}

std::optional<KeyCode> run_check_pass(FormEditing& editing) {
  const CheckResult result = check_fields(editing.form, as_text(editing.record));
  if (result.errors == 0) {
    clear_message();
    return KeyCode::f3;
  }
  const std::string count = result.errors == 1 ? "One field has an error.  "
                                               : std::to_string(result.errors) + " fields have errors.  ";
  if (acknowledge(count + "Press ESCAPE or, to resume input, any other key") == KeyCode::escape) {
    return KeyCode::escape;
  }
  go_to_failure(editing, result);
  return std::nullopt;
}

}  // namespace sw::forms
