// Choosing one of the entities that a wildcard name stands for, from a list that fills the screen.
#pragma once

#include "dictionary/entity_types.h"

namespace sw::entity {

/// The types ENT, SWR and DLS list the system definition's entity types, relationship types, or both.
enum class PickMode {
  one = 1,
  one_stored = 2,  ///< Those three types too list their records in the dictionary.
  one_or_all = 3,  ///< The first row stands for the pattern itself.
};

/// Offers the names that begin with what stands before the first '*' of `name`, or all for a blank name, and
/// replaces it with the choice. Clears `screen_intact` when it shows a list. Gives `ok`, `cancelled`, or the
/// status of a failure: `end_of_range`, after a message, when no entity matches, and `reported`, though
/// nothing is shown, when no type of the system definition does.
[[nodiscard]] Status pick_entity(dictionary::EntityName& name, const dictionary::EntityTypeDescriptor& type,
                                 PickMode mode = PickMode::one);

/// The same, but a name without a wildcard stays as it is and gives `ok`.
[[nodiscard]] Status resolve_entity_name(dictionary::EntityName& name,
                                         const dictionary::EntityTypeDescriptor& type);

}  // namespace sw::entity
