// The records that hold an entity's relationships. They belong to a name, whether or not an entity has it.
// docs/formats/dictionary.md shows which entries each kind of relationship has. Any other failure than
// `reported` is the caller's to show.
#pragma once

#include <span>
#include <vector>

#include "common/flags.h"
#include "dictionary/definition_rows.h"
#include "dictionary/entity_types.h"

namespace sw::dictionary {

struct RelationshipEntry {
  /// Class 2: the entity or diagram that set the relationship up. Class 3: the entity on this side.
  Le<EntityId> source_id;
  TypeNumber source_type{};
  Le<EntityId> related_id;
  TypeNumber related_type{};
  VerbCode verb_code = 0;
  std::uint8_t inverse = 0;  ///< 1 when this side is side B.
  std::uint8_t spare = 0;

  bool operator==(const RelationshipEntry&) const = default;
};
static_assert(sizeof(RelationshipEntry) == 13);

inline constexpr std::size_t max_relationships = 447;

/// In the current directory. It describes each entry that did not fit.
inline constexpr std::string_view overflow_log_name = "rels.log";

struct RelationshipRecord {
  AuditHeader header;  ///< The entity's code and name, with an id of the record's own.
  Le<std::uint16_t> entry_count;
  char reserved = 0;
  std::array<RelationshipEntry, max_relationships> slots;

  [[nodiscard]] std::span<const RelationshipEntry> entries() const {
    return std::span(slots).first(std::min<std::size_t>(entry_count, max_relationships));
  }
};
static_assert(sizeof(RelationshipRecord) == 5934 && offsetof(RelationshipRecord, slots) == 123);

enum class EntryChange { remove = 1, add = 2 };

/// Keeps the entries sorted and free of duplicates. One that doesn't fit goes to rels.log, and gives
/// `relationship_limit`.
Status update_relationship_list(RelationshipRecord& record, const RelationshipEntry& entry,
                                EntryChange change);

/// Starts an empty record, with a new id and stamped as added.
[[nodiscard]] Status new_relationship_record(const EntityKey& entity, RelationshipRecord& record);

/// Reads an entity's record of class 2 or 3; `not_found` when it has none. One that counts too many entries
/// is shown as damaged: `reported`.
[[nodiscard]] Status read_entity_record(const EntityKey& entity, KeyClass key_class,
                                        RelationshipRecord& record);

/// Adds, replaces or, when it is empty, deletes the record of the entity in its header.
[[nodiscard]] Status write_relationship_record(const RelationshipRecord& record, KeyClass key_class);

/// `ok` too when there is none.
[[nodiscard]] Status delete_relationship_record(const EntityKey& entity, KeyClass key_class);

/// Reads or starts the entity's record, changes it and writes it. A full record is logged and is no failure.
[[nodiscard]] Status relationship_record_change(const EntityKey& entity, const RelationshipEntry& entry,
                                                EntryChange change,
                                                KeyClass key_class = KeyClass::relationships);

/// Refuses, with a message, when the new name has such a record, unless that is the copy which an interrupted
/// move has left. `ok` when the old name has none.
[[nodiscard]] Status move_relationship_record(const EntityKey& from, const EntityKey& to, KeyClass key_class);

enum class Selection {
  shown = 1,      ///< What a diagram shows.
  connected = 2,  ///< What diagrams connect the entity to.
  shown_by = 4,   ///< The diagrams that show the entity.
  connected_or_shown_by = 6,
  contained = 8,      ///< Implied relationships of a containment verb, from side A.
  contained_by = 16,  ///< The same from side B.
  all = 32,
  in_diagram_records = 64,  ///< As `connected`, turned into the entries of the diagrams' class-3 records.
};
constexpr bool is_flag_set(Selection) { return true; }

enum class Sides { own = 1, other = 2, both = 3 };

/// An entry, and the entity in whose record it stands.
struct RelationshipItem {
  EntityId entity_id = 0;
  RelationshipEntry entry;
};

/// Appends selected entries of a record, or their mirror images in the records of the other side. Entries of
/// an unknown relationship type, and those whose entities no longer exist, are passed over.
void list_entity_relationships(const RelationshipRecord& record, KeyClass key_class, Selection selection,
                               Sides sides, std::vector<RelationshipItem>& items);

/// Gives a new Relationship Verb record the next free code. `ok` or `reported`.
[[nodiscard]] Status assign_verb_code(std::span<char> record);

}  // namespace sw::dictionary
