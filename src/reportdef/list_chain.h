// What reading and storing an entity list have in common.
#pragma once

#include <optional>
#include <vector>

#include "reportdef/entity_list.h"

namespace sw::reportdef {

/// The records of one list, in their order.
using ListChain = std::vector<EntityListRecord>;

/// Adds the records that follow the first, so that the chain's size is their count. A failure is shown.
[[nodiscard]] Status count_list_chain(ListChain& chain);

/// The entry's key, padded with blanks; none when the entry is not in use.
std::optional<dictionary::EntityKey> key_in_use(const dictionary::EntityReference& entry);

}  // namespace sw::reportdef
