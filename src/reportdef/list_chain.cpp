/*
 * Follows an entity list through the names of its continuations, and decides which entries count.
 */
#include "reportdef/list_chain.h"

#include <set>

#include "reportdef/named_record.h"

namespace sw::reportdef {

Status count_list_chain(ListChain& chain) {
  // Holds the first record's own name from the start, so a chain that leads back to its head ends
  // too: A, B, A gives two records.
  std::set<dictionary::EntityName> met{chain.front().header.entity_name};
  while (true) {
    const dictionary::EntityName name(chain.back().continuation.view());
    if (name.blank() || !met.insert(name).second) return Status::ok;
    EntityListRecord record;
    const Status status = look_up_record(dictionary::TypeNumber::entity_list, name.view(), bytes_of(record));
    if (status != Status::ok) return status == Status::not_found ? Status::ok : status;
    chain.push_back(record);
  }
}

std::optional<dictionary::EntityKey> key_in_use(const dictionary::EntityReference& entry) {
  // Building the key anew from the name's view pads it, so keys from different records compare
  // alike.
  const dictionary::EntityKey key{entry.key.type_code, entry.key.entity_name.view()};
  return is_valid_type_and_name(key) ? std::optional(key) : std::nullopt;
}

}  // namespace sw::reportdef
