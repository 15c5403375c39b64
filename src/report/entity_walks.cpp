/*
 * Walks the dictionary type by type, or an entity list entry by entry. A dictionary walk begins
 * with start_scan, which turns the selection rules into one cursor for each type and a shared name
 * key; next_scanned_record then drains the cursors in turn, so the scan itself holds the position
 * between calls. A list walk keeps its position in the ListWalk and gives keys without reading
 * records, which read_by_key can fetch.
 */
#include "report/entity_walks.h"

#include <algorithm>

#include "common/state_area.h"
#include "report/errors.h"
#include "reportdef/entity_list.h"

namespace sw::report {
namespace {

using dictionary::EntityKey;
using dictionary::EntityTypeDescriptor;
using dictionary::TypeNumber;

std::vector<const EntityTypeDescriptor*> types_to_scan(TypeNumber wanted) {
  std::vector<const EntityTypeDescriptor*> types;
  for (const EntityTypeDescriptor& type : dictionary::entity_types().subspan(1)) {
    // System types are left out of a scan for any type when sld_installed is 0, but one that is
    // asked for by its own number is still scanned.
    if (wanted == TypeNumber::any && is_system_entity_type(type) && state_area().sld_installed == 0) continue;
    if (type_passes_filter(wanted, type.type_number) && !type.type_code.blank()) types.push_back(&type);
  }
  return types;
}

Status next_of_type(dictionary::DictionaryCursor& cursor, const NameKey& names, std::span<char> buffer) {
  // An exact name fits at most one record of a type, so once the cursor has a key there is nothing
  // more to read.
  if (cursor.current_key && names.exact()) return Status::end_of_range;
  return read_next_with_prefix(cursor, buffer, names.name.view().substr(0, names.length));
}

}  // namespace

DictionaryScan start_scan(TypeNumber type, dictionary::KeyClass key_class, const Selection& selection,
                          std::size_t key_offset) {
  DictionaryScan scan{.names = name_key_from_rules(selection, key_offset + offsetof(EntityKey, entity_name))};
  for (const EntityTypeDescriptor* scanned : types_to_scan(type)) {
    if (!type_passes_rule(selection, key_offset, scanned->type_code)) continue;
    scan.cursors.push_back(init_cursor(*scanned, dictionary::project_dictionary(), key_class));
  }
  // The scan takes cursors from the end, so the reversal keeps table order: types 1, 2, 3 are
  // stored as 3, 2, 1.
  std::ranges::reverse(scan.cursors);
  return scan;
}

Status next_scanned_record(DictionaryScan& scan, std::span<char> buffer) {
  for (; !scan.cursors.empty(); scan.cursors.pop_back()) {
    const Status status = next_of_type(scan.cursors.back(), scan.names, buffer);
    // A missing record moves the scan on to the next type. After a failed read the cursor stays,
    // so another call tries the same type again.
    if (!is_missing(status)) return status;
  }
  return Status::end_of_range;
}

std::optional<EntityKey> next_listed_entity(ListWalk& walk) {
  if (walk.list == nullptr) return std::nullopt;
  while (const std::optional<EntityKey> key =
             reportdef::next_distinct_list_entity(*walk.list, walk.position)) {
    if (key->entity_name.starts_blank()) continue;
    if (!is_valid_type_and_name(*key)) {
      report_system_error(unknown_type_error, last_status());
      continue;
    }
    const EntityTypeDescriptor& type = *dictionary::entity_type_by_code(key->type_code.view());
    if (type_passes_filter(walk.type, type.type_number)) {
      return EntityKey{type.type_code, key->entity_name.view()};
    }
  }
  return std::nullopt;
}

Status read_by_key(const EntityKey& key, std::span<char> buffer, dictionary::KeyClass key_class) {
  const EntityTypeDescriptor* type = dictionary::entity_type_by_code(key.type_code.view());
  if (type == nullptr) return Status::not_found;
  dictionary::DictionaryCursor cursor = init_cursor(*type, dictionary::project_dictionary(), key_class);
  const Status status = read_entity(cursor, buffer, key.entity_name.view());
  // Running past the last name also means that the entity isn't there, so callers have one status
  // to test for.
  return status == Status::end_of_range ? Status::not_found : status;
}

}  // namespace sw::report
