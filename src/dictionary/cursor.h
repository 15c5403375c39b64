#pragma once

#include <optional>

#include "dictionary/dictionary_file.h"

namespace sw::dictionary {

struct EntityTypeDescriptor;

/// A place among the records of one type. It remembers a key and nothing else, so any number of cursors can
/// be in use, be copied and be dropped, and changes made through one never disturb another.
struct DictionaryCursor {
  DictionaryFile* file = nullptr;
  const EntityTypeDescriptor* entity_type = nullptr;
  KeyClass key_class = KeyClass::entity;
  std::optional<EntityName> current_key;  ///< Of the record last found, read or written.
};

/// A cursor that stands before the first record of a type.
inline DictionaryCursor init_cursor(const EntityTypeDescriptor& type,
                                    DictionaryFile& file = project_dictionary(),
                                    KeyClass key_class = KeyClass::entity) {
  return {&file, &type, key_class, std::nullopt};
}

}  // namespace sw::dictionary
