/*
 * Turns a request for one print format over a name into a filled work area and runs it. Setup
 * first checks that the format suits entities or relationships, then sets the domain, builds the
 * key fields of the catalogue from it, and adds a type rule and titles. Running stops at the first
 * status other than `ok`, whether from setup or from the analysis queue.
 */
#include "report/standard_reports.h"

#include "dictionary/entities.h"
#include "dictionary/errors.h"
#include "report/driver.h"
#include "report/errors.h"
#include "report/output_kinds.h"
#include "report/selection.h"
#include "reportdef/catalogue.h"

namespace sw::report {
namespace {

using reportdef::AreaFlags;
using reportdef::PrintFormat;
using reportdef::ReportWorkArea;

// Looks for a first match before the report starts, so that a name without entities ends in a
// message and not in an empty report. A missing entity keeps its own status for the caller.
Status find_first_entity(const StandardReport& report) {
  dictionary::DictionaryCursor cursor = init_cursor(report.type);
  const NameKey key = name_key_of(report.name);
  const Status status = find_entity_key(cursor, key.name.view(), key.length);
  if (!is_missing(status)) {
    return dictionary::report_dictionary_error(status);
  }
  show_message(Message::entity_not_found);
  return status;
}

Status set_domain(const StandardReport& report, ReportWorkArea& area) {
  if (!report.relationship_type) {
    area.domain = report.type.long_name;
    return find_first_entity(report);
  }
  area.domain = relationship_type_text(*report.relationship_type);
  // The flags are replaced here, not added to. No entity is looked up for a relationship report.
  area.flags = AreaFlags::relationships;
  if (report.format == PrintFormat::missing_entity) area.flags |= AreaFlags::missing_entities;
  return Status::ok;
}

/// No record has the code ANY, so a rule for it would select nothing.
void select_type(const dictionary::EntityTypeDescriptor& type, ReportWorkArea& area) {
  if (type.type_number == dictionary::TypeNumber::any) return;
  // The rule names its field by position, so the catalogue must exist by now. The code is compared
  // as a quoted literal: PRG becomes "PRG" with its quotes.
  area.selection_rules[0].field = type_field(area);
  area.selection_rules[0].lines[0] = '"' + std::string(type.type_code.view()) + '"';
}

reportdef::Titles titles_of(const StandardReport& report, const ReportWorkArea& area) {
  reportdef::Titles titles;
  titles[0] =
      upper_case(std::string(area.domain.trimmed()) + " - " + std::string(print_format_name(report.format)));
  titles[1] = "NAME: " + padded(report.name, dictionary::entity_name_width);
  return titles;
}

}  // namespace

Status setup_standard_report(const StandardReport& report, ReportWorkArea& area) {
  const OutputKind* kind = find_output_kind(report.format);
  // The kind that is found must stand for exactly this format, and must allow the sort of domain
  // that was asked for.
  if (kind == nullptr || kind->mask != report.format ||
      !kind->is(report.relationship_type ? KindFlags::for_relationships : KindFlags::for_entities)) {
    return report_system_error(standard_format_error, last_status());
  }
  if (const Status status = set_domain(report, area); status != Status::ok) return status;
  if (const Status status = build_field_catalogue(area, reportdef::Catalogue::keys); status != Status::ok) {
    return report_system_error(unknown_type_error, status);
  }
  select_type(report.type, area);
  area.print_format.format = report.format;
  // The first title is made from the domain, which `set_domain` has filled in. Formats that are
  // not paged keep the titles they had.
  if (kind->is(KindFlags::paged)) area.print_format.titles = titles_of(report, area);
  return Status::ok;
}

Status run_standard_report(const StandardReport& report) {
  ReportWorkArea area;
  if (const Status status = setup_standard_report(report, area); status != Status::ok) return status;
  if (const Status status = check_analysis_queue(area); status != Status::ok) return status;
  return execute_report(area, {.name = padded(report.name, dictionary::entity_name_width)});
}

}  // namespace sw::report
