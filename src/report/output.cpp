/*
 * Drives one report stream from opening to closing. Opening finds the table row of the print
 * format and runs four steps in order; each record then goes through type tracking, page turning
 * and the formatter of that row; closing writes what is left and ends the file. A non-null `area`
 * marks the stream as open, `pending` lasts until the first record has been handed on, and a
 * `state` other than `ok` stops further output. The destination is not part of the stream but is
 * shared through `forms::output_destination()`.
 */
#include "report/output.h"

#include <tuple>

#include "dictionary/type_binding.h"
#include "report/errors.h"
#include "report/formats/formatters.h"
#include "report/pages.h"
#include "reportdef/catalogue.h"

namespace sw::report {
namespace {

using reportdef::PrintFormat;
using reportdef::ReportWorkArea;

constexpr PrintFormat through_forms = PrintFormat::output | PrintFormat::record_screens;
constexpr PrintFormat with_list_columns = PrintFormat::list | PrintFormat::entity_summary;

/// The details of `output_format_error`.
enum class Refusal { unknown_format = -1, no_columns = -2, wrong_domain = -3, unknown_type = -4 };

Status refuse(Refusal reason) { return report_system_error(output_format_error, number_of(reason)); }

bool is_format(const ReportOutput& output, PrintFormat formats) { return has(output.kind->mask, formats); }

// Tests screen data before relationships, in the same order as `find_domain_type`, so that both
// settle on the same domain.
KindFlags domain_flag(const ReportWorkArea& area) {
  if (area.screen_data()) return KindFlags::for_screen_data;
  return area.relationships() ? KindFlags::for_relationships : KindFlags::for_entities;
}

bool find_domain_type(ReportOutput& output) {
  const ReportWorkArea& area = *output.area;
  // Screen data have no type: `output.type` stays null, and `follow_type` then returns before it
  // reads a type code.
  if (area.screen_data()) return true;
  if (area.relationships()) {
    output.relationship_type = dictionary::parse_relationship_type_text(area.domain.view());
    return output.relationship_type.has_value();
  }
  output.type = dictionary::entity_type_by_name(area.domain.view());
  return output.type != nullptr;
}

Status choose_kind(ReportOutput& output) {
  output.kind = find_output_kind(output.area->print_format.format);
  if (output.kind == nullptr) return refuse(Refusal::unknown_format);
  output.line_width = output.kind->line_width;
  // The width copied from the table is 0 for this format, whose columns decide it. Measuring comes
  // after the copy; the other way round, the copy would put the 0 back.
  if (is_format(output, PrintFormat::user_defined) && !measure_print_columns(output)) {
    return refuse(Refusal::no_columns);
  }
  if (!output.kind->is(domain_flag(*output.area))) return refuse(Refusal::wrong_domain);
  return find_domain_type(output) ? Status::ok : refuse(Refusal::unknown_type);
}

// Only the form for screen data is named in the print format. The forms of entity types are opened
// by `follow_type`, whenever the type changes.
Status open_screen_data_form(ReportOutput& output) {
  if (!output.area->screen_data() || !is_format(output, through_forms)) return Status::ok;
  const std::string_view name = output.area->print_format.screen_data_form.view();
  if (open_form(name, output.form, forms::FormFile::user) == Status::ok) return Status::ok;
  return report_failure(reportdef::no_field_definitions_text);
}

Status ask_for_underlines(ReportOutput& output) {
  if (!is_format(output, PrintFormat::output) || !report_interactive()) return Status::ok;
  const KeyCode key = acknowledge("Do you want output fields underlined? (Y/N)");
  output.underline = is_key(key, 'Y');
  // Esc gives up the whole report, while any other key than Y just means no underlining.
  if (key != KeyCode::escape) return Status::ok;
  show_message(Message::changes_discarded);
  return Status::cancelled;
}

Status choose_destination(ReportOutput& output) {
  if (output.kind->is(KindFlags::printed)) return begin_report_output(output.file, output.line_width);
  // Clears what an earlier report may have left in the shared destination. `start_output` sets it
  // to the screen for the on-screen kinds; the two that only fill a list keep `none`.
  forms::output_destination() = forms::Destination::none;
  return Status::ok;
}

/// Finds the type of an entity's record, and what the format needs of that type.
Status follow_type(ReportOutput& output, std::string_view record) {
  // The first record counts as a change even when it has the very type that the domain named;
  // otherwise its list columns or form would never be loaded.
  output.type_changed = output.pending;
  if (output.type == nullptr) return Status::ok;
  const auto code = load<dictionary::TypeCode>(record);
  if (!output.pending && code == output.type->type_code) return Status::ok;

  const dictionary::EntityTypeDescriptor* type = dictionary::entity_type_by_code(code.view());
  if (type == nullptr) return refuse(Refusal::unknown_type);
  // Compares descriptors, not codes: should another code lead to the descriptor in use, nothing is
  // loaded again.
  output.type_changed |= type != output.type;
  output.type = type;
  if (!output.type_changed) return Status::ok;
  if (is_format(output, with_list_columns)) output.list_columns = type_list_columns(*type);
  return is_format(output, through_forms) ? open_type_form(*type, output.form) : Status::ok;
}

// Looks only before a record, not within one. A paged record that starts at line count 54 stays on
// the page, and one that starts at 55 gets a new one. The first record of a paged kind gets its
// heading whatever the count.
void turn_page_when_due(ReportOutput& output) {
  if (output.kind->is(KindFlags::paged) && (output.pending || output.line_count >= page_lines)) {
    new_report_page(output);
  }
  if (output.kind->is(KindFlags::on_screen) && output.line_count >= screen_lines) screen_page_pause(output);
}

bool to_printer(const ReportOutput& output) {
  return output.kind->is(KindFlags::printed) && has(forms::output_destination(), forms::Destination::printer);
}

void announce_end(const ReportOutput& output) {
  if (to_screen()) {
    acknowledge(Message::end_of_output);
  } else if (output.kind->is(KindFlags::printed) && !to_printer(output)) {
    show_message(Message::output_in_file);
  }
}

/// Everything is in the file before the user is told so. A report for the printer is announced once the
/// printer has it.
bool finish_records(ReportOutput& output) {
  if (is_format(output, PrintFormat::user_defined)) write_user_defined_footers(output);
  if (platform::TextWriter& writer = output.file.writer()) {
    // The results can be dropped because `check_output` asks the writer next whether it has
    // failed.
    std::ignore = report_interactive() ? writer.sync() : writer.flush();
  }
  // `check_output` stands first so that it runs in a job too, since it is what records a failure
  // in `state`. A job run always gets false here, which keeps both end messages from being shown.
  const bool whole = check_output(output) == Status::ok && report_interactive();
  if (whole) announce_end(output);
  return whole;
}

Status check_output_slot(const ReportOutput& output) {
  return output.area != nullptr ? Status::ok : report_system_error(no_stream_error, last_status());
}

// A null `area` is what makes a second close return `ok` at once and a further write fail with a
// system error.
void release_output_slot(ReportOutput& output) {
  output.fill.reset();
  output.area = nullptr;
}

}  // namespace

Status open_report_output(ReportOutput& output, const ReportWorkArea& area, records::WorkList* target_list) {
  output.area = &area;
  output.target.list = target_list;
  // Numbering goes on from the block: if the last page was 4, closing left 5 there for the next
  // report that uses it.
  output.page_number = area.print_format.first_page;
  // The order matters. The later steps read `output.kind`, which the first one sets, and the
  // destination comes last so that a refusal or Esc ends the opening before any output has begun.
  for (const auto step : {choose_kind, open_screen_data_form, ask_for_underlines, choose_destination}) {
    if (const Status status = step(output); status != Status::ok) {
      release_output_slot(output);
      return status;
    }
  }
  return Status::ok;
}

Status write_report_record(ReportOutput& output, std::string_view record) {
  if (check_output_slot(output) != Status::ok) return Status::reported;
  // Comes before `start_output`, so that a first record of unknown type is refused while the
  // screen is still untouched.
  if (const Status status = follow_type(output, record); status != Status::ok) return status;
  if (output.pending) start_output(output);
  turn_page_when_due(output);
  if (output.stopped()) return output.state;

  const Status status = output.kind->formatter(output, record);
  // Set only after the formatter has run, which therefore still sees the key of the record before
  // this one.
  output.previous_key = load<dictionary::EntityKey>(record);
  output.pending = false;
  // A stream that has stopped answers with its state, whatever the formatter returned.
  return check_output(output) == Status::ok ? status : output.state;
}

Status close_report_output(ReportOutput& output, reportdef::PrintFormatBlock& format) {
  if (output.area == nullptr) return Status::ok;
  const bool whole = !output.pending && !output.stopped() && finish_records(output);
  format.first_page = output.page_number;
  // Asks again instead of using `whole`: `finish_records` may have stopped the stream by now, and
  // in a job run `whole` is false even when all went well.
  if (output.pending || output.stopped()) cancel_printing();
  const Status status = end_report_output(output.file);
  if (whole && status == Status::ok && to_printer(output)) show_message(Message::output_to_printer);
  release_output_slot(output);
  // A failed file outweighs the status of ending it. A cancelled stream closes with that status
  // alone.
  return output.state == output_failed ? output_failed : status;
}

}  // namespace sw::report
