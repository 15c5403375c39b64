/*
 * Goes through a work list from the front for an entry that equals the key or matches it as a
 * pattern; an entry that cannot be read ends the search with false.
 */
#include "dictionary/entity_list.h"

#include "dictionary/entity_types.h"

namespace sw::dictionary {

bool list_contains_entity(const records::WorkList& list, const EntityKey& key) {
  for (int index = 0; index < records::list_count(list); ++index) {
    EntityKey entry;
    if (records::list_get(list, index, bytes_of(entry)) != Status::ok) return false;
    if (!is_known_type_code(entry.type_code.view()) || entry.entity_name.starts_blank()) continue;
    if (entry == key || wildcard_match(trimmed(view_of(key)), trimmed(view_of(entry))) == 0) return true;
  }
  return false;
}

}  // namespace sw::dictionary
