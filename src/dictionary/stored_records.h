// The dictionary's records as its files hold them. docs/formats/dictionary.md describes them.
#pragma once

#include "dictionary/entity_record.h"

namespace sw::dictionary {

/// The key of the first index, with which a stored record starts.
struct StoredKey {
  KeyClass key_class = KeyClass::log;
  TypeNumber type_number = TypeNumber::any;
  EntityName name;

  bool operator==(const StoredKey&) const = default;
};
static_assert(sizeof(StoredKey) == 34);

/// Both keys of a stored record. From byte 35 on, a record is stored as callers see it.
struct StoredHead {
  StoredKey key;
  Reserved<2> reserved{};
  Le<EntityId> entity_id;
};
static_assert(sizeof(StoredHead) == 40 &&
              offsetof(StoredHead, entity_id) == offsetof(AuditHeader, entity_id));

/// Turns the id of an entity into that of the copy which a rename makes, and back.
constexpr EntityId negated(EntityId id) { return static_cast<EntityId>(0U - static_cast<std::uint32_t>(id)); }

inline constexpr StoredKey log_key{KeyClass::log, TypeNumber::any, EntityName("LOG")};

/// The control record that every dictionary has.
struct LogRecord {
  static constexpr std::uint8_t open = 1;
  static constexpr std::uint8_t not_closed_properly = 2;  ///< Stays set until the dictionary is repaired.

  StoredKey key = log_key;
  Reserved<86> reserved_34{};
  std::uint8_t state = 0;
  char reserved_121 = 0;
  Le<EntityId> next_entity_id;  ///< The last id given out, as of the last close.

  /// Of a dictionary that no program has open.
  [[nodiscard]] bool needs_repair() const { return (state & (open | not_closed_properly)) != 0; }
};
static_assert(sizeof(LogRecord) == 126 && offsetof(LogRecord, state) == 120);

enum class Operation : std::int16_t {
  none = 0,
  add = 1,
  remove = 2,
  rewrite = 3,
  rename = 4,
  remove_graph_relationships = 5,
  remove_element_relationships = 6,
  move_graph_relationships = 7,
  move_element_relationships = 8,
};

/// The change under way, or the last one made. It lies in the data file's header area.
struct IntentRecord {
  static constexpr std::size_t file_offset = 64;

  Le<std::int16_t> pending;
  Le<EntityId> entity_id;
  Le<Operation> operation;
  EntityName new_name;  ///< Of a rename or a move.
  /// The last id given out when the change began or ended. Synced before any record can hold a higher one,
  /// so that a repair never gives out again the id of an entity that is gone.
  Le<EntityId> last_id_given;
};
static_assert(sizeof(IntentRecord) == 44 && offsetof(IntentRecord, last_id_given) == 40);

}  // namespace sw::dictionary
