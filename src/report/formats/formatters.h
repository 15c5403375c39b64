// The formatters of `output_kinds`. Each lays one record out, after the stream has turned the page and found
// the record's type. docs/formats/report-output.md shows what they write.
#pragma once

#include <string_view>

#include "report/output.h"

namespace sw::report {

Status write_entity_summary(ReportOutput& output, std::string_view record);
Status write_audit_record(ReportOutput& output, std::string_view record);
Status write_explosion(ReportOutput& output, std::string_view record);
Status write_form_image(ReportOutput& output, std::string_view record);
Status write_relationship_summary(ReportOutput& output, std::string_view row);
Status write_user_defined_record(ReportOutput& output, std::string_view record);

Status show_entity_list_line(ReportOutput& output, std::string_view record);
Status show_relationship_list_line(ReportOutput& output, std::string_view row);
Status show_record_screens(ReportOutput& output, std::string_view record);

/// Of a relationship's row, the second side. Neither of these two appends what the list holds already.
Status append_entity_key(ReportOutput& output, std::string_view record);
Status append_relationship_row(ReportOutput& output, std::string_view row);

/// Sets the stream's line width and lines per record. False when the first column is empty.
[[nodiscard]] bool measure_print_columns(ReportOutput& output);
void write_user_defined_footers(ReportOutput& output);

}  // namespace sw::report
