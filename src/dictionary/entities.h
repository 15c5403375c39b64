// Finding, reading and changing entities. Names are padded here, so they may be given with or without their
// blanks. A read clears its buffer first, cuts a record that is longer, and shows nothing.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "dictionary/entity_types.h"
#include "records/record_layer.h"

namespace sw::dictionary {

using records::Search;

/// Moves the cursor to an entity. Only the first `length` characters of the name count: with fewer than 32 it
/// is a prefix, and with none it finds the type's first entity. `not_found` when no record answers the
/// search, `end_of_range` when the one that does belongs to another type.
[[nodiscard]] Status find_entity_key(DictionaryCursor& cursor, std::string_view name,
                                     std::size_t length = entity_name_width, Search search = Search::match);

/// The same, and reads the record.
[[nodiscard]] Status read_entity(DictionaryCursor& cursor, std::span<char> buffer, std::string_view name,
                                 std::size_t length = entity_name_width, Search search = Search::match);

/// An entity of the project by its whole name, with a cursor of its own.
[[nodiscard]] Status read_entity_of(TypeNumber built_in, std::string_view name, std::span<char> buffer);
/// The entity after the cursor's, even if that one has been deleted; the first for a new cursor.
/// `end_of_range` after the type's last.
[[nodiscard]] Status read_next_entity(DictionaryCursor& cursor, std::span<char> buffer);

/// The first entity whose name starts with the prefix, for a new cursor; otherwise the next. `end_of_range`
/// when none is left.
[[nodiscard]] Status read_next_with_prefix(DictionaryCursor& cursor, std::span<char> buffer,
                                           std::string_view prefix);

/// These four ask the project's dictionary. The read gives `end_of_range` for an id that no record has.
std::optional<EntityKey> entity_key_by_id(EntityId id);
[[nodiscard]] Status read_entity_by_id(EntityId id, std::span<char> buffer);
std::optional<EntityId> entity_id_of(const EntityKey& key);
inline bool entity_exists(const EntityKey& key) { return entity_id_of(key).has_value(); }

/// Reads an entity of the project again, when nothing has been changed since it was found at this place.
[[nodiscard]] Status read_entity_at(records::RecordPlace place, std::span<char> buffer);

// Each change is journalled and keeps the implied relationships in step. `record` is the whole record, most
// often `type.record()`: the caller stamps it, and it is stored as far as the type's form finds it filled.

/// How much of a record is stored: as far as the type's form finds it filled, or all that is given, for a
/// record whose layout fixes its length.
enum class Length : std::uint8_t { used, given };

/// Gives the record its id. `name_taken` when the name exists; `reported`, though nothing is shown, for an
/// invalid name or a record of another type than the cursor's.
[[nodiscard]] Status add_entity(DictionaryCursor& cursor, std::span<char> record);

/// Adds the records to the project in their order, up to the first that fails. The relationships of all are
/// entered first, so that the entities that they name, however scattered, cost one flush and not one each.
[[nodiscard]] Status add_entities(DictionaryCursor& cursor, std::span<const std::span<char>> records,
                                  Length length = Length::used);

/// Replaces the entity that the record names, wherever the cursor stands, and puts its id into the record.
[[nodiscard]] Status rewrite_entity(DictionaryCursor& cursor, std::span<char> record,
                                    Length length = Length::used);

/// Deletes the entity that the cursor stands on.
[[nodiscard]] Status delete_entity(DictionaryCursor& cursor);

/// Stores an entity of the project under a new name, with the id it has, stamped as changed and unlocked. It
/// passes through a temporary copy, so that an interruption can't lose it. The relationships that diagrams
/// give it are the caller's to move beforehand (journalled.h).
[[nodiscard]] Status change_entity_name(const EntityTypeDescriptor& type, std::string_view old_name,
                                        std::string_view new_name);

/// Takes a `change_entity_name` that was interrupted at any point to its end.
[[nodiscard]] Status finish_name_change(EntityId id, std::string_view new_name);

}  // namespace sw::dictionary
