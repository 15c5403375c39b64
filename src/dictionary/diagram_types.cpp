/*
 * Searches the loaded system definition to match diagram items with entity types, in both
 * directions. From a diagram, its type together with an item's shape or connection kind selects a
 * row; from an entity type, the row gives back the shape or kind. No result is kept here, so an
 * answer reflects the definition as it stands at the time of the call.
 */
#include "dictionary/diagram_types.h"

#include "common/find.h"

namespace sw::dictionary {
namespace {

// The row's type is left open so that one test serves both object and connection rows. The number
// is captured by value because the lambda is used after this call has returned.
auto shows(TypeNumber entity_type) {
  return [=](const auto& row) { return row.entity_type == entity_type; };
}

auto shows_in(TypeNumber entity_type, TypeNumber diagram_type) {
  return [=](const auto& row) { return row.entity_type == entity_type && row.diagram_type == diagram_type; };
}

}  // namespace

const GraphTypeRow* graph_type_row(TypeNumber diagram_type) {
  return find_row_if(system_definition().graph_types,
                     [&](const auto& row) { return row.diagram_type == diagram_type; });
}

const ObjectTypeRow* object_type_row(TypeNumber diagram_type, const diagram::GraphObjectItem& object) {
  return find_row_if(system_definition().object_types, [&](const auto& row) {
    // Both parts have to match: the same shape under another diagram type is another row, and may
    // stand for another entity type.
    return row.diagram_type == diagram_type && row.shape == object.shape;
  });
}

const ConnectionTypeRow* connection_type_row(TypeNumber diagram_type,
                                             const diagram::GraphConnectionItem& connection) {
  return find_row_if(system_definition().connection_types, [&](const auto& row) {
    return row.diagram_type == diagram_type && row.kind == connection.kind;
  });
}

const ObjectTypeRow* object_type_row_by_type(TypeNumber entity_type) {
  return find_row_if(system_definition().object_types, shows(entity_type));
}

const ConnectionTypeRow* connection_type_row_by_type(TypeNumber entity_type) {
  return find_row_if(system_definition().connection_types, shows(entity_type));
}

std::optional<std::uint8_t> shape_of_type(TypeNumber entity_type, TypeNumber diagram_type) {
  const auto* row = find_row_if(system_definition().object_types, shows_in(entity_type, diagram_type));
  // Absence is told by the missing row and not by the value, so a shape of 0 is still a result.
  return row == nullptr ? std::nullopt : std::optional(row->shape);
}

std::optional<std::uint8_t> connection_kind_of_type(TypeNumber entity_type, TypeNumber diagram_type) {
  const auto* row = find_row_if(system_definition().connection_types, shows_in(entity_type, diagram_type));
  return row == nullptr ? std::nullopt : std::optional(row->kind);
}

bool is_graph_type(TypeNumber number) { return graph_type_row(number) != nullptr; }

bool is_graph_element_type(TypeNumber number) {
  return connection_type_row_by_type(number) != nullptr || object_type_row_by_type(number) != nullptr;
}

std::optional<EntityKey> connection_end_key(std::string_view item_name, TypeNumber entity_type) {
  const EntityTypeDescriptor* type = entity_type_by_number(entity_type);
  // A name of blanks alone counts as no name, yet the key below takes the name as it was given,
  // not the trimmed one.
  if (type == nullptr || trimmed(item_name).empty()) return std::nullopt;
  return EntityKey{type->type_code, item_name};
}

}  // namespace sw::dictionary
