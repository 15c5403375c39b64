// The input stream of a report: the records of its domain that pass its rules, wherever they come from.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/file.h"
#include "records/quota.h"
#include "records/record_layer.h"
#include "report/entity_walks.h"
#include "report/relationship_rows.h"

namespace sw::report {

/// At most two are open at a time. Destroying one closes it, silently.
struct ReportInput {
  records::Share slot;  ///< Null while the stream is not open.
  const reportdef::ReportWorkArea* area = nullptr;
  Status (*read)(ReportInput& input) = nullptr;  ///< The source: puts its next record into `record`.
  Selection selection;
  std::string record;
  records::RecordPlace place{};  ///< Of the record in `report_input_file_set`, when it was read from there.
  bool started = false;
  bool ended = false;

  records::FileSetHandle screen_data;
  platform::File* user_data = nullptr;
  ListWalk listed;
  DictionaryScan scan;
  std::optional<RelationTraversalState> traversal;
};

/// The work area's flags choose the source. The work area and the list have to outlast the stream; `name` is
/// that of a `ReportRun`. Every failure is shown.
[[nodiscard]] Status open_report_input(ReportInput& input, const reportdef::ReportWorkArea& area,
                                       const records::WorkList* list = nullptr, std::string_view name = {});

/// `ok`, with the next selected record in `input.record`; `end_of_range`; `reported`; or the status of a
/// failed read, which is the caller's to show.
[[nodiscard]] Status next_report_record(ReportInput& input);

/// Hands over a user data file before the first read. Its owner opens and closes it.
inline void set_report_input_handle(ReportInput& input, platform::File* file) { input.user_data = file; }

/// The screen data file, or else the project's dictionary.
records::FileSetHandle& report_input_file_set(ReportInput& input);

/// Starts again, on the entity list as it is now. A user data file stays where it is. `ok` or `reported`.
[[nodiscard]] Status rewind_report_input(ReportInput& input);

/// `ok` or `reported`; `ok` too for a stream that is not open.
[[nodiscard]] Status close_report_input(ReportInput& input);

}  // namespace sw::report
