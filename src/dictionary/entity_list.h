#pragma once

#include "dictionary/entity_record.h"
#include "records/work_list.h"

namespace sw::dictionary {

/// True when a list of entity references holds the key, or a pattern with '*' that the key matches.
bool list_contains_entity(const records::WorkList& list, const EntityKey& key);

}  // namespace sw::dictionary
