// The source of a relationship domain: walks entities, and lets row_producers.h make the rows of each.
#pragma once

#include <span>

#include "report/entity_walks.h"
#include "report/relationship_row.h"
#include "report/row_producers.h"

namespace sw::report {

struct RelationTraversalState {
  RowProducer producer;
  /// Takes the next entity, or gives `end_of_range`.
  Status (*step)(RelationTraversalState& state) = nullptr;
  DictionaryScan scan;
  DictionaryScan second_pass;  ///< For a type that gathers both implied and drawn relationships.
  ListWalk listed;
};

/// The list holds entities when the work area has the flag `listed` or `every_type`, `KeyRow`s with
/// `from_key_list`, and finished rows with `from_row_list`.
RelationTraversalState start_traversal(const reportdef::ReportWorkArea& area,
                                       const dictionary::RelationshipTypeRow& type,
                                       const Selection& selection, const records::WorkList* list);

/// Fills the buffer with as much of the next row as it holds, and zero bytes. `ok`, `end_of_range`,
/// `reported`, or the status of a failed read, which is not shown.
[[nodiscard]] Status next_relationship_row(RelationTraversalState& state, std::span<char> buffer);

}  // namespace sw::report
