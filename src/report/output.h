// The output stream of a report: it pages, and hands each record to the formatter of the print format.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "common/screen.h"
#include "dictionary/relationship_types.h"
#include "records/work_list.h"
#include "report/destination.h"
#include "report/output_kinds.h"
#include "reportdef/work_area.h"

namespace sw::report {

/// A column of the User-Defined format.
struct ReportColumn : reportdef::PrintColumn {
  forms::FieldDescriptor definition;
  int start = 0;
  long double sum = 0;  ///< The count or the total so far.
  int decimals = 0;     ///< The most that a value in the total had.
};

/// What a list that a report fills holds already.
struct TargetList {
  records::WorkList* list = nullptr;
  std::unordered_set<std::string> entries;
  bool has_patterns = false;
};

/// The row of the current line, and whether the user has had the chance to read what is above it.
struct ScreenProgress {
  int row = 1;
  bool unread = false;
};

/// Its driver declares one, opens it and closes it; the members are the formatters' business. It opens the
/// forms that it prints and makes its own row buffers, so nothing has to be prepared for it.
struct ReportOutput {
  const reportdef::ReportWorkArea* area = nullptr;  ///< Null while the stream is not open.
  const OutputKind* kind = nullptr;
  ReportFile file;
  std::optional<ScopedFill> fill;
  int line_width = 0;
  bool underline = false;

  bool pending = true;        ///< No record has been written yet.
  Status state = Status::ok;  ///< Once stopped: `cancelled`, `output_failed` or a listing's failure.
  int page_number = 1;        ///< Of the next page.
  int line_count = 0;         ///< On this page or screen.
  ScreenProgress screen;
  std::string line;  ///< The one being laid out.

  const dictionary::EntityTypeDescriptor* type = nullptr;  ///< Of the record, when that is an entity.
  std::optional<dictionary::RelationshipTypeRow> relationship_type;
  bool type_changed = true;
  dictionary::EntityKey previous_key;
  dictionary::ListColumnsRow list_columns;
  forms::FormHandle form;

  int lines_per_record = 1;
  std::vector<ReportColumn> columns;
  bool has_column_headers = false;  ///< On this page.
  TargetList target;

  [[nodiscard]] bool stopped() const { return state != Status::ok; }
};

/// Opens the stream for the work area's print format, and asks what that format needs to know. The work area
/// and the list have to outlast it; the list is for the two formats that fill one, and may be emptied up to
/// the first record. Where Used and Expanded Output need no change of the work area's domain.
/// `ok`, `cancelled` or a failure that has been shown; after these two the stream is not open.
[[nodiscard]] Status open_report_output(ReportOutput& output, const reportdef::ReportWorkArea& area,
                                        records::WorkList* target_list = nullptr);

/// For every format but Where Used and Expanded Output, which go through related_listing.h. What a formatter
/// looks for beyond the end of the record reads as zero. `ok`, `cancelled` when the user stopped at a pause,
/// `output_failed`, or `reported`.
[[nodiscard]] Status write_report_record(ReportOutput& output, std::string_view record);

/// Writes the footers, tells the user, ends the file and leaves the number of the next page in the block.
/// `ok`, `output_failed` or `reported`; `ok` too for a stream that is not open.
[[nodiscard]] Status close_report_output(ReportOutput& output, reportdef::PrintFormatBlock& format);

}  // namespace sw::report
