// The own fields of the relationships that diagrams set up.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "report/drawing.h"

namespace sw::report {

/// Which block of relationship_row.h a relationship type has.
enum class DiagramKind { none, plain, shown, two_objects, object_and_connection };

/// What one report needs of the blocks, and what it has read for them so far.
struct DiagramBlocks {
  DiagramKind kind = DiagramKind::none;
  bool needs_labels = false;
  bool needs_drawing = false;  ///< It uses a field that only the diagram's file can fill.

  std::map<dictionary::TypeCode, std::optional<std::size_t>> label_offsets;
  std::optional<dictionary::EntityKey> drawn_diagram;
  Drawing drawing;
};

/// `used_offsets` are the places in a row of the fields that the report selects, sorts or prints by.
DiagramBlocks mark_needed_fields(const dictionary::RelationshipTypeRow& type,
                                 const std::vector<std::size_t>& used_offsets);

/// Appends a block for each time that the diagram draws the relationship, or a single one when the drawing is
/// not needed. `ok` or `reported`.
[[nodiscard]] Status make_diagram_blocks(DiagramBlocks& state, const Relationship& relationship,
                                         std::string_view diagram_record, std::vector<std::string>& blocks);

}  // namespace sw::report
