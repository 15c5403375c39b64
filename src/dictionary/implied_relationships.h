// Keeping the relationship records of named entities in step with the records that name them.
#pragma once

#include <functional>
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

/// The heart of every entity change. Takes an entity's implied relationships from those of one record to
/// those of another, where an empty record stands for none, and then has the record itself written. After a
/// failure of either, the relationships are put back as they were.
[[nodiscard]] Status maintain_implicit_relationships(EntityId id, TypeNumber type, std::string_view before,
                                                     std::string_view after,
                                                     const std::function<Status()>& write_record);

/// For a repair: whatever is stored, leaves exactly the implied relationships of the entity's record, or none
/// when the project has no entity with that id. Those that `add_entities` entered for higher ids, whose
/// records never came, go too. It reads every relationship record.
[[nodiscard]] Status align_implied_relationships(EntityId id);

}  // namespace sw::dictionary
