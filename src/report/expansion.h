// What a set of entities is related to, level by level.
#pragma once

#include <vector>

#include "records/work_list.h"
#include "report/relationship_row.h"
#include "reportdef/work_area.h"

namespace sw::report {

struct Expansion {
  std::vector<LevelRow> rows;  ///< Each is followed by the rows of the entity that it reaches.
  int levels = 0;              ///< That have rows.
};

/// Follows the verbs of the block for at most its number of levels, and from no entity twice. When it names
/// none, Expanded Output follows every verb forward and any other format every verb both ways. The list is
/// used up. `ok`, `cancelled`, `reported`, or the status of a failed read, which is not shown.
[[nodiscard]] Status expand_entity_list(records::WorkList& entities, const reportdef::VerbBlock& verbs,
                                        reportdef::PrintFormat format, Expansion& result);

}  // namespace sw::report
