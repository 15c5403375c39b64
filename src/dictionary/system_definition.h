// The metamodel: the tables that sld.cmp describes.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "dictionary/definition_rows.h"
#include "dictionary/entity_types.h"
#include "platform/machine.h"

namespace sw::dictionary {

/// Look-ups give a row by value, so that its direction belongs to whoever asked.
struct RelationshipTypeRow : StoredRelationshipType {
  int number = 0;        ///< Its place in `relationship_types`.
  bool inverse = false;  ///< Its direction: it was named from side B, by the inverse verb.
};

/// None of the tables has an end row.
struct SystemDefinition {
  std::vector<VerbRow> verb_table;
  std::vector<RelationshipTypeRow> relationship_types;
  std::vector<FieldLocationRow> field_locations;
  std::vector<ObjectTypeRow> object_types;
  std::vector<ConnectionTypeRow> connection_types;
  std::vector<GraphTypeRow> graph_types;
};

SystemDefinition& system_definition();

/// Values of `session_mode_letter`.
inline constexpr char installing_mode = 'T';  ///< Loads what the session block gets, and writes SLD.LST.
inline constexpr char whole_file_mode = 'A';  ///< Loads everything, and writes SLD.LST.

/// Called by `open_dictionary`. In any other mode than those two the relationship types and field locations
/// come from the session block, or from the file when the program was given no copies. `ok` or `reported`.
[[nodiscard]] Status load_system_definition();
void free_system_definition();

/// Copies the relationship types and field locations behind the `SessionBlock` at an address, and enters in
/// the block where they are. False, with nothing changed, when they don't fit.
[[nodiscard]] bool copy_system_definition_to_block(platform::FarAddress block);

struct ListColumn {
  std::string title;
  std::size_t offset = 0;  ///< In the form data.
  std::size_t width = 0;
};

struct ListColumnsRow {
  std::array<ListColumn, 2> columns;
};

/// What lists show of an entity beside its name; ANY's columns when SLD.LST doesn't say.
ListColumnsRow type_list_columns(const EntityTypeDescriptor& type);

}  // namespace sw::dictionary
