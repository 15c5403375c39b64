// The relationship entries that the project's diagrams give, as their files show them.
#pragma once

#include <vector>

#include "dictionary/relationships.h"
#include "dictionary/stored_records.h"

namespace sw::trimdex {

/// An entry, and the relationship record that holds it.
struct HeldEntry {
  dictionary::StoredKey holder;
  dictionary::RelationshipEntry entry;
};

/// Of every diagram entity of the open project whose file can be read: that it shows an entity, and what its
/// connections relate, in the records of both sides and, for connections, in the diagram's class-3 record.
/// A name that no entity of the right type has gives nothing.
std::vector<HeldEntry> entries_from_diagrams();

}  // namespace sw::trimdex
