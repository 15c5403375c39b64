// Which entities the objects and connections of a diagram stand for. A look-up gives null for no such row.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "diagram/items.h"
#include "dictionary/system_definition.h"

namespace sw::dictionary {

const GraphTypeRow* graph_type_row(TypeNumber diagram_type);
const ObjectTypeRow* object_type_row(TypeNumber diagram_type, const diagram::GraphObjectItem& object);
const ConnectionTypeRow* connection_type_row(TypeNumber diagram_type,
                                             const diagram::GraphConnectionItem& connection);

/// The first row of any diagram type that shows entities of this type.
const ObjectTypeRow* object_type_row_by_type(TypeNumber entity_type);
const ConnectionTypeRow* connection_type_row_by_type(TypeNumber entity_type);

std::optional<std::uint8_t> shape_of_type(TypeNumber entity_type, TypeNumber diagram_type);
std::optional<std::uint8_t> connection_kind_of_type(TypeNumber entity_type, TypeNumber diagram_type);

/// True for a type of diagram.
bool is_graph_type(TypeNumber number);

/// True for a type that diagrams show as objects or as connections.
bool is_graph_element_type(TypeNumber number);

/// The entity that an item shows, from the item's name and the `entity_type` of its row. None for a blank
/// name or an unknown type.
std::optional<EntityKey> connection_end_key(std::string_view item_name, TypeNumber entity_type);

}  // namespace sw::dictionary
