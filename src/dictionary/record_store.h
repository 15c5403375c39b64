// The records of a dictionary by their stored keys: no journal, no relationships, and nothing shown.
#pragma once

#include <span>
#include <string>

#include "dictionary/dictionary_file.h"
#include "records/record_layer.h"

namespace sw::dictionary {

struct DictionaryFile {
  records::FileSetHandle handle;
  EntityId next_entity_id = 0;  ///< The last one given out.

  /// A change is half made. If it stays so, the dictionary takes no other, which would overwrite the intent
  /// record, and is closed as one that needs repair.
  bool unsettled = false;

  EntityKey being_added;  ///< Names, in rels.log, an id that no record has yet.

  /// Counts the records written or deleted, and the diagram labels rewritten, so that a change that fails
  /// can tell whether it had begun.
  std::uint64_t writes = 0;

  /// The intent record as it was before the change under way, with which a change that did nothing leaves it.
  IntentRecord settled;
};

inline constexpr std::size_t max_stored_length = 6138;

/// Of the record last found or read.
StoredHead current_head(const DictionaryFile& file);

/// `ok` when no record has the key, and `name_taken` when one does.
[[nodiscard]] Status check_key_free(DictionaryFile& file, const StoredKey& key);

/// These two give the whole record in its stored form, or `not_found`.
[[nodiscard]] Status read_stored_record(DictionaryFile& file, const StoredKey& key, std::string& record);
[[nodiscard]] Status read_stored_record(DictionaryFile& file, EntityId id, std::string& record);

enum class Write { add, rewrite };

/// Stores all of a record, whose first 35 bytes give way to the key.
[[nodiscard]] Status write_entity_record(DictionaryFile& file, const StoredKey& key, std::string record,
                                         Write write);

[[nodiscard]] Status delete_stored_record(DictionaryFile& file, const StoredKey& key);

/// Turns the stored key at the start of a record into the code and name that callers see.
void restore_entity_key(std::span<char> record, const TypeCode& code);

}  // namespace sw::dictionary
