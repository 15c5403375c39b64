// Keeping the relationship records of named entities in step with the records that name them.
#pragma once

#include <string_view>
#include <vector>

#include "dictionary/relationships.h"

namespace sw::dictionary {

/// That a record names an entity by a verb.
struct ImpliedRelationship {
  EntityKey related;
  VerbCode verb_code = 0;

  auto operator<=>(const ImpliedRelationship&) const = default;
};

/// Sorted, and each only once.
std::vector<ImpliedRelationship> collect_implied_relationships(TypeNumber type, std::string_view record);

/// What an entity that names another has in that one's class-2 record.
RelationshipEntry implied_entry(EntityId id, TypeNumber type, VerbCode verb);

/// False for an entry that comes from a diagram.
bool is_implied_entry(const RelationshipEntry& entry);

/// Takes an entity's implied relationships from those of one record to those of another; an empty record
/// stands for none. Doing it twice, or back again, does no harm. Entity changes call it themselves.
[[nodiscard]] Status maintain_implicit_relationships(EntityId id, TypeNumber type, std::string_view before,
                                                     std::string_view after);

/// For a repair: whatever is stored, leaves exactly the implied relationships of the entity's record, or none
/// when the project has no entity with that id. It reads every relationship record.
[[nodiscard]] Status align_implied_relationships(EntityId id);

}  // namespace sw::dictionary
