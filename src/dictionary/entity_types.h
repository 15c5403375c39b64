// The table of entity types, and what makes a code or a name a valid one.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "dictionary/cursor.h"
#include "forms/form.h"

namespace sw::dictionary {

/// What an entity owns beside its record.
enum class FileKind : char {
  none = 0,
  diagram = 'S',
  data_files = 'I',  ///< The stored name with .DAT and with .IDX.
  single_file = 'L',
};

inline constexpr std::size_t file_name_width = 12;

/// The one buffer that entities are edited and shown in, of `record_buffer_size` bytes. Nothing in this
/// folder writes to it unasked.
std::span<char> current_record_buffer();

/// Stays at its address for as long as the program runs.
struct EntityTypeDescriptor {
  TypeCode type_code;  ///< Zero bytes in a slot that the system definition has not filled.
  TypeNumber type_number = TypeNumber::none;
  std::string long_name;
  std::string form_name;
  std::size_t record_length = 0;  ///< Header and form data; at most `max_record_length`.
  int first_relationship_row = -1;
  FileKind kind = FileKind::none;
  int file_name_offset = -1;
  std::string extension;
  forms::FormHandle form;   ///< Set by `load_type_form`.
  DictionaryCursor cursor;  ///< Set by `bind_type_cursor`.

  /// The type's share of the current record buffer.
  [[nodiscard]] std::span<char> record() const { return slice(current_record_buffer(), 0, record_length); }

  /// Where a record of the type holds the name of the entity's file; empty when it holds none.
  [[nodiscard]] std::span<char> file_name_field(std::span<char> record) const;

  /// That name, without the blanks and NULs that pad it.
  [[nodiscard]] std::string file_name(std::string_view record) const;
};

/// The 44 built-in types, ANY first, then the 40 slots for user-defined ones.
std::span<EntityTypeDescriptor> entity_types();

/// Takes back what a system definition has changed.
void reset_entity_types();

/// By its code in any case and, when `length` is 32, by its long name too. Null for none.
EntityTypeDescriptor* entity_type_by_code(std::string_view text, std::size_t length = sizeof(TypeCode));
inline EntityTypeDescriptor* entity_type_by_name(std::string_view text) {
  return entity_type_by_code(text, entity_name_width);
}

/// Null for a number that is neither built in nor a user slot's.
EntityTypeDescriptor* entity_type_by_number(TypeNumber number);

/// A type that `TypeNumber` names, and that therefore always exists.
EntityTypeDescriptor& built_in_type(TypeNumber number);

/// 0 to 39, or -1 for a number that is not a user slot's.
int user_type_slot(TypeNumber number);

std::optional<TypeNumber> type_number_of_code(std::string_view code);
bool is_known_type_code(std::string_view code);

/// It starts with a visible character and holds no '*' and no control character.
bool is_valid_entity_name(std::string_view name);
bool is_valid_type_and_name(const EntityKey& key);

/// A name that starts with a blank is first made to start with '*', which stands for everything.
bool has_wildcard(EntityName& name);

/// True for the types of the system definition itself and for the two list types.
bool is_system_entity_type(const EntityTypeDescriptor& type);

}  // namespace sw::dictionary
