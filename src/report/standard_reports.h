// The reports that need no stored definition: one print format over one name, or over the names of a prefix.
#pragma once

#include <optional>
#include <string_view>

#include "dictionary/relationship_types.h"
#include "reportdef/work_area.h"

namespace sw::report {

struct StandardReport {
  const dictionary::EntityTypeDescriptor& type;  ///< With a relationship type: that of its first side.
  std::optional<dictionary::RelationshipTypeRow> relationship_type;
  reportdef::PrintFormat format{};
  std::string_view name;  ///< Whatever follows its first '*' is left out.
};

/// `ok`; `cancelled`, also when the report has to wait for the analysis queue; `output_failed`; `reported`;
/// or, after a message, `not_found` or `end_of_range` when no entity has such a name. It loads the forms that
/// it needs, and overwrites the current record buffer.
[[nodiscard]] Status run_standard_report(const StandardReport& report);

/// Fills a new work area. Every failure is shown.
[[nodiscard]] Status setup_standard_report(const StandardReport& report, reportdef::ReportWorkArea& area);

}  // namespace sw::report
