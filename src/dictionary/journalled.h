// What has to happen to relationships and diagrams before a diagram, or an entity that diagrams show, is
// deleted or renamed. Every failure is shown, and the caller must then not go on; running the operation again
// completes it. Implied relationships stay with the name that the other records hold.
#pragma once

#include <string_view>

#include "dictionary/entity_types.h"

namespace sw::dictionary {

enum class Progress { hidden, shown };

[[nodiscard]] Status remove_relationships_of_graph_entity(const EntityKey& entity, EntityId id,
                                                          Progress progress);
[[nodiscard]] Status remove_relationships_of_element_entity(const EntityKey& entity, EntityId id,
                                                            Progress progress);
[[nodiscard]] Status move_relationships_of_graph_entity(const EntityKey& entity, EntityId id,
                                                        std::string_view new_name, Progress progress);
[[nodiscard]] Status move_relationships_of_element_entity(const EntityKey& entity, EntityId id,
                                                          std::string_view new_name, Progress progress);

/// Renames, or with an empty new name clears, the items of a diagram that show an entity. A diagram whose
/// file can't be opened for writing is skipped. Shows nothing.
[[nodiscard]] Status relabel_diagram_items(EntityId diagram_id, TypeNumber element_type,
                                           std::string_view old_name, std::string_view new_name);

}  // namespace sw::dictionary
