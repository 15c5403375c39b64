// Runs a report: reads its domain, selects, sorts and hands each record to the output stream.
#pragma once

#include <string>

#include "dictionary/system_definition.h"
#include "platform/file.h"
#include "records/work_list.h"
#include "report/interaction.h"
#include "reportdef/work_area.h"

namespace sw::report {

/// What a caller lends to one execution.
struct ReportRun {
  const records::WorkList* source_list = nullptr;  ///< Read when the work area has the flag `listed`.
  records::WorkList* target_list = nullptr;  ///< Of the formats that fill a list. It may be the source list
                                             ///< when the report is sorted.
  platform::File* user_data = nullptr;       ///< Read when the work area has the flag `user_data`.

  /// Selects like a rule on the (first) name, but is taken as it stands: a whole name, or the start of one
  /// and a '*'. Empty for every name.
  std::string name;
};

/// `ok`, also when nothing was selected; `cancelled`; `output_failed`; or `reported`. Of the work area it
/// changes only the number of the first page. Sets `last_status`.
[[nodiscard]] Status execute_report(reportdef::ReportWorkArea& area, const ReportRun& run = {});

/// Appends to the target the entities that those of the source are related to, each once.
[[nodiscard]] Status collect_related_entities(const dictionary::RelationshipTypeRow& type,
                                              const records::WorkList& source, records::WorkList& target);

enum class QueueWait {
  unreadable = -2,  ///< The queue's file is missing or damaged.
  none = 0,
  pending = 1,  ///< Diagrams wait to be analysed, and the report depends on them.
};

/// Shows nothing.
QueueWait report_waits_for_queue(const reportdef::ReportWorkArea& area);

/// `ok` for a report that can run now. Otherwise shows why it can't, and gives `cancelled`.
[[nodiscard]] Status check_analysis_queue(const reportdef::ReportWorkArea& area);

}  // namespace sw::report
