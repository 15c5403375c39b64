/*
 * Fills a work area from a request, either from names alone or from a stored report definition.
 * The area is emptied first, then the names go in, then the field catalogue is built, and last
 * come the parts that refer to fields by their position in it. A failure on the way ends the load
 * and leaves the area partly filled.
 */
#include "reportdef/request.h"

#include "reportdef/catalogue.h"
#include "reportdef/definition_record.h"
#include "reportdef/named_record.h"

namespace sw::reportdef {
namespace {

using dictionary::TypeNumber;

/// The list that is read is the entity's own, unless a new one is made from it. The domain follows its name.
void take_names(ReportWorkArea& area, const ReportRequest& request) {
  const bool from_list = request.operation == ListOperation::selection_from_list;
  // Adding a list from another takes the source from `names[1]` and the domain from `names[2]`. In
  // the other cases these are `names[0]` and `names[1]`.
  const std::size_t list = from_list && request.adds() ? 1 : 0;
  if (from_list || request.operation == ListOperation::sort || request.executes()) {
    set_entity_list_name(area, request.names[list].view());
  }
  area.domain = request.names[list + 1];
}

/// The user will pick the fields.
Status start_new_description(ReportWorkArea& area, const ReportRequest& request) {
  take_names(area, request);
  const Status status = build_field_catalogue(area, Catalogue::full);
  if (status == Status::ok) drop_type_field(area);
  return status;
}

Status load_stored_description(ReportWorkArea& area, const ReportDefinitionRecord& record,
                               const ReportRequest& request) {
  load_definition_names(area, record);
  if (const Status status = build_field_catalogue(area, Catalogue::full); status != Status::ok) return status;
  // A list made by running a report needs only the rules that choose its entities, so sort fields
  // and print format stay empty.
  if (request.on_list()) {
    load_selection_rules(area, record);
    return Status::ok;
  }
  // This comes before the rules are loaded, since they hold catalogue positions that a later
  // removal could shift.
  if (!request.executes()) drop_type_field(area);
  if (!request.adds()) {
    load_selection_rules(area, record);
    load_sort_fields(area, record);
    load_print_format(area, record);
  }
  return Status::ok;
}

}  // namespace

Status load_report_definition(ReportWorkArea& area, const ReportRequest& request) {
  area = ReportWorkArea();
  if (request.type == TypeNumber::screen_data_report) area.flags = AreaFlags::screen_data;
  ReportDefinitionRecord record;
  if (request.runs_report_into_list()) {
    // Read into a local record, so that the current record buffer keeps its contents.
    const Status status = read_named_record(TypeNumber::report, request.names[1].view(), bytes_of(record));
    if (status != Status::ok) return status;
  } else if (request.on_list()) {
    return start_new_description(area, request);
  } else {
    record = load<ReportDefinitionRecord>(as_text(dictionary::current_record_buffer()));
  }
  return load_stored_description(area, record, request);
}

}  // namespace sw::reportdef
