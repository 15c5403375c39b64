// Turn what one record knows of relationships into rows. Each gives `ok`, `reported`, or the status of a
// failed read, which is not shown.
#pragma once

#include <deque>
#include <string>
#include <string_view>

#include "dictionary/relationships.h"
#include "report/diagram_blocks.h"
#include "reportdef/work_area.h"

namespace sw::report {

struct RowProducer {
  const reportdef::ReportWorkArea* area = nullptr;
  dictionary::RelationshipTypeRow type;  ///< The domain's.
  bool keys_only = false;
  bool from_second_side = false;  ///< The records are those of the rows' second side.
  DiagramBlocks diagram_blocks;

  std::string source;  ///< The record of the entity or diagram that set the last relationship up.
  std::deque<std::string> rows;
};

/// The relationships that the fields of an entity's record imply.
void produce_implied_rows(RowProducer& producer, std::string_view record);

/// Those of an entity's relationship record, in stored order.
[[nodiscard]] Status produce_stored_rows(RowProducer& producer, const dictionary::RelationshipRecord& record);

/// Those that a diagram sets up between the entities it shows, from its own record of them.
[[nodiscard]] Status produce_diagram_rows(RowProducer& producer,
                                          const dictionary::RelationshipRecord& record);

/// One that is given, with the id of what set it up.
[[nodiscard]] Status produce_keyed_rows(RowProducer& producer, const dictionary::RelationshipKey& key,
                                        dictionary::EntityId source);

}  // namespace sw::report
