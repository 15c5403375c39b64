/*
 * Compiles the sources of a system definition into the bytes of one binary file. The tables of all
 * sources are gathered into a single Definition, its relationship types are sorted, and the result
 * is written as a mark and eight sections, each a header followed by its rows. The sort has to
 * come before the writing, because it also stores in each entity type the row number at which its
 * relationships start.
 */
#include "standins/swsetup/definition_writer.h"

#include <algorithm>
#include <functional>

#include "standins/swsetup/definition.h"
#include "standins/swsetup/mistakes.h"

namespace sw::swsetup {
namespace {

using dictionary::Section;
using dictionary::StoredRelationshipType;

struct Table {
  std::string_view key;
  void (*define)(Definition&, const std::string&, const Source&);
};

/// Each may refer to those before it.
constexpr Table tables[] = {{"types", define_type},
                            {"verbs", define_verb},
                            {"relationships", define_relationship},
                            {"diagrams", define_diagram}};

Definition read_definition(std::span<const Source> sources) {
  Definition definition;
  for (const Source& source : sources) source.allow_only({"types", "verbs", "relationships", "diagrams"});
  // The tables form the outer loop, so a type from the last source is already known when the
  // relationships of the first one are read.
  for (const Table& table : tables) {
    for (const Source& source : sources) {
      for_each_checked(source[table.key].entries(),
                       [&](const auto& entry) { table.define(definition, entry.first, entry.second); });
    }
  }
  return definition;
}

/// Brings the rows of each type together, the general ones last, and tells the type where they start.
void order_relationship_types(Definition& definition) {
  auto& rows = definition.relationship_types;
  // False sorts before true, which puts general rows last within a type. The sort is stable, so
  // rows that tie keep the order of the sources.
  std::ranges::stable_sort(rows, {}, [](const auto& row) { return std::pair(row.type_a, row.general()); });
  for (DefinedType& type : definition.types) {
    // With rows of the types 50, 50 and 60, type 60 starts at row 2. A type that is never on side
    // A gets -1.
    const auto first = std::ranges::find(rows, type.row.type_number, &StoredRelationshipType::type_a);
    type.row.first_relationship_row = first == rows.end() ? -1 : first - rows.begin();
  }
}

// `part` picks what to write of a row. Entity types and list layouts both come from
// `definition.types`, so the two sections have equally many rows in the same order.
template <class Rows, class Part = std::identity>
std::string section(Section letter, const Rows& rows, Part part = {}) {
  std::string body;
  for (const auto& row : rows) body += view_of(std::invoke(part, row));
  if (body.size() > UINT16_MAX) throw SourceError("the system definition has too many relationship types");
  const dictionary::SectionHeader header{letter, rows.size(), body.size()};
  return std::string(view_of(header)) + body;
}

}  // namespace

std::string compile_definition(std::span<const Source> sources) {
  Definition definition = read_definition(sources);
  order_relationship_types(definition);
  return dictionary::definition_file_mark +
         section(Section::entity_types, definition.types, &DefinedType::row) +
         section(Section::verbs, definition.verbs) + section(Section::object_types, definition.object_types) +
         section(Section::connection_types, definition.connection_types) +
         section(Section::graph_types, definition.graph_types) +
         section(Section::relationship_types, definition.relationship_types) +
         section(Section::field_locations, definition.field_locations) +
         section(Section::list_layouts, definition.types, &DefinedType::list_layout);
}

}  // namespace sw::swsetup
