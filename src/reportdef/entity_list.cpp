/*
 * Reads, tidies and combines entity lists. In the dictionary a list is a chain of records; in use
 * it is a work list, filled by reading the first record and appending the usable entries of each
 * record in the chain. Sorting and merging go by the key of an entry, and stepping over duplicates
 * relies on that order, since only neighbours are compared.
 */
#include "reportdef/entity_list.h"

#include <algorithm>

#include "reportdef/list_chain.h"
#include "reportdef/named_record.h"

namespace sw::reportdef {

using dictionary::EntityKey;
using dictionary::EntityReference;

Status normalize_entity_list(std::span<char> record) {
  auto& entries = overlay<EntityListRecord>(record).entries;
  // Never gets ahead of the entry being read, so no unread entry is overwritten. Entries A,
  // unusable, B become A, B and zero bytes.
  auto free_place = entries.begin();
  for (const EntityReference& entry : entries) {
    if (std::optional<EntityKey> key = key_in_use(entry)) {
      key->type_code = upper_case(key->type_code.view());
      *free_place++ = {*key};
    }
  }
  std::fill(free_place, entries.end(), EntityReference{});
  return Status::ok;
}

std::size_t stored_list_length(const EntityListRecord& record) {
  const auto holds_something = [](const EntityReference& entry) {
    return std::ranges::any_of(view_of(entry), [](char byte) { return byte != '\0'; });
  };
  // Searches from the end, so blanks between entries count. If index 2 is the last that holds
  // anything, 3 entries are stored: 244 + 3 * 36 = 352 bytes. With none, the head alone is left.
  const auto last = std::find_if(record.entries.rbegin(), record.entries.rend(), holds_something);
  const auto used = static_cast<std::size_t>(record.entries.rend() - last);
  return offsetof(EntityListRecord, entries) + used * sizeof(EntityReference);
}

Status create_entity_list(records::WorkList& list) {
  return create_list(list, sizeof(EntityReference), records::max_list_records * sizeof(EntityReference));
}

Status read_entity_list(std::string_view name, EntityListRecord& first) {
  return read_named_record(dictionary::TypeNumber::entity_list, name, bytes_of(first));
}

Status load_entity_list(const EntityListRecord& first, records::WorkList& list) {
  ListChain chain{first};
  if (count_list_chain(chain) != Status::ok) return Status::reported;
  for (const EntityListRecord& record : chain) {
    for (const EntityReference& entry : record.entries) {
      const std::optional<EntityKey> key = key_in_use(entry);
      if (key && list_append(list, view_of(*key)) != Status::ok) return Status::reported;
    }
  }
  return Status::ok;
}

Status load_named_entity_list(std::string_view name, records::WorkList& list) {
  EntityListRecord first;
  Status status = read_entity_list(name, first);
  // The work list is made only once the first record has been read, so an unknown name creates
  // none.
  if (status == Status::ok) status = create_entity_list(list);
  return status == Status::ok ? load_entity_list(first, list) : status;
}

Status sort_entity_list(records::WorkList& list) { return sort_list(list, {.length = sizeof(EntityKey)}); }

std::optional<EntityKey> next_distinct_list_entity(const records::WorkList& list, int& position) {
  EntityKey previous;
  // Reading the entry before `position` again means the caller keeps nothing but the position. In
  // A, A, B from position 1, the second A is passed over, B is returned and the position becomes
  // 3.
  const bool has_previous = position > 0 && list_get(list, position - 1, bytes_of(previous)) == Status::ok;
  for (EntityKey key; list_get(list, position, bytes_of(key)) == Status::ok;) {
    ++position;
    if (!has_previous || key != previous) return key;
  }
  return std::nullopt;
}

Status merge_entity_lists(const records::WorkList& a, const records::WorkList& b, records::MergeMode mode,
                          records::WorkList& target) {
  return merge_lists(a, b, mode, target, sizeof(EntityKey));
}

}  // namespace sw::reportdef
