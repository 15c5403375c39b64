/*
 * Rebuilds a damaged relationship record from what can still be used in it and from what the
 * diagrams show. `mend_relationship_record` picks out the valid entries, adds the diagrams'
 * entries whose holder is this record, sorts and removes repeats, and cuts the list to what fits.
 * Then `start_record` supplies the header and `store` writes the record, or deletes it if no entry
 * is left. The broken bytes must still hold a readable key, since that says which record is
 * replaced.
 */
#include "standins/trimdex/kept_entries.h"

#include <algorithm>
#include <tuple>

#include "dictionary/record_store.h"
#include "dictionary/relationship_types.h"
#include "platform/program.h"

namespace sw::trimdex {
namespace {

using namespace dictionary;

using Entries = std::vector<RelationshipEntry>;

constexpr std::size_t entries_per_block = 10;
constexpr std::size_t entries_at = offsetof(RelationshipRecord, slots);

// The sort order must agree with the order that the check for faults demands, or a mended record
// would be reported again.
auto order_of(const RelationshipEntry& entry) {
  return std::tuple(entry.inverse, entry.verb_code, entry.related_type, entry.source_id.value(),
                    entry.related_id.value());
}

/// As the relationship list tells a duplicate.
bool is_duplicate(const RelationshipEntry& a, const RelationshipEntry& b) {
  return a.source_id == b.source_id && a.related_id == b.related_id && a.inverse == b.inverse &&
         a.verb_code == b.verb_code;
}

// The id must lead to an entity record, and one of the stated type: an id that now belongs to a
// relationship record or to another type fails.
bool is_entity(EntityId id, TypeNumber type) {
  std::string record;
  if (read_stored_record(project_dictionary(), id, record) != Status::ok) return false;
  const auto key = load<StoredKey>(record);
  return key.key_class == KeyClass::entity && key.type_number == type;
}

/// This side's type is the record's own, or in a diagram's class-3 record the source's.
bool is_valid(const RelationshipEntry& entry, const StoredKey& holder) {
  if (entry.inverse > 1 || !is_entity(entry.source_id, entry.source_type) ||
      !is_entity(entry.related_id, entry.related_type) || verb_by_code(entry.verb_code) == nullptr) {
    return false;
  }
  // In an ordinary relationship record the source is the diagram that shows the relationship, so
  // its type says nothing about this side.
  const TypeNumber near =
      holder.key_class == KeyClass::diagram_relationships ? entry.source_type : holder.type_number;
  return find_relationship_type(near, entry.verb_code, entry.related_type, entry.inverse != 0).has_value();
}

/// Those that lie whole within the record, whatever its count says.
Entries valid_entries(std::string_view record) {
  const std::size_t counted = load<Le<std::uint16_t>>(record, offsetof(RelationshipRecord, entry_count));
  // The size is compared first because the subtraction is unsigned and would wrap for a shorter
  // record. A part of an entry at the end is dropped by the division.
  const std::size_t whole =
      record.size() > entries_at ? (record.size() - entries_at) / sizeof(RelationshipEntry) : 0;
  Entries entries;
  // The smallest of the three limits holds: a count of 25 in a record with room for 10 whole
  // entries reads 10.
  for (std::size_t entry = 0; entry < std::min({counted, whole, max_relationships}); ++entry) {
    const auto at = load<RelationshipEntry>(record, entries_at + entry * sizeof(RelationshipEntry));
    if (is_valid(at, load<StoredKey>(record))) entries.push_back(at);
  }
  return entries;
}

// `unique` compares neighbours, so it relies on the sort to bring repeats together. The sort is
// stable, so of two repeats the earlier one stays, which is the record's own where a diagram's
// entry was added behind it.
void sort_once(Entries& entries) {
  std::ranges::stable_sort(entries, {}, [](const RelationshipEntry& entry) { return order_of(entry); });
  entries.erase(std::unique(entries.begin(), entries.end(), is_duplicate), entries.end());
}

/// Keeps the header of the broken record where it has one.
Status start_record(std::string_view broken, const GivenIds& given, RelationshipRecord& record) {
  const auto key = load<StoredKey>(broken);
  // Too little is left to copy a header, so a new record is made from the key. That takes the
  // type's code, and with an unknown type nothing is stored.
  if (broken.size() < sizeof(AuditHeader)) {
    const EntityTypeDescriptor* type = entity_type_by_number(key.type_number);
    if (type == nullptr) return Status::reported;
    return new_relationship_record({type->type_code, key.name}, record);
  }
  record.header = load<AuditHeader>(broken);
  if (!given.has_for_record(record.header.entity_id)) record.header.entity_id = assign_entity_id();
  return Status::ok;
}

Status store(const StoredKey& key, RelationshipRecord& record, const Entries& entries) {
  if (entries.empty()) return delete_stored_record(project_dictionary(), key);
  record.entry_count = static_cast<std::uint16_t>(entries.size());
  std::ranges::copy(entries, record.slots.begin());
  // There is at least one free slot after the last entry: 9 entries take 10 slots, but 10 entries
  // take 20.
  const std::size_t length =
      entries_at + (entries.size() / entries_per_block + 1) * entries_per_block * sizeof(RelationshipEntry);
  return write_entity_record(project_dictionary(), key, std::string(view_of(record).substr(0, length)),
                             Write::rewrite);
}

}  // namespace

Status mend_relationship_record(std::string_view broken, const GivenIds& given,
                                std::span<const HeldEntry> from_diagrams, std::string& report) {
  const auto key = load<StoredKey>(broken);
  Entries entries = valid_entries(broken);
  sort_once(entries);
  // Counted after the first sorting and before the diagrams' entries join, so that the growth in
  // size is what the diagrams added.
  const std::size_t kept = entries.size();
  for (const HeldEntry& held : from_diagrams) {
    if (held.holder == key) entries.push_back(held.entry);
  }
  sort_once(entries);
  const std::size_t shown = entries.size() - kept;
  const std::size_t left_out = entries.size() - std::min(entries.size(), max_relationships);
  // Cut before `store` copies the list into the record's slots. The entries last in order go, and
  // inverse ones sort last.
  entries.resize(entries.size() - left_out);

  RelationshipRecord record{};
  Status status = start_record(broken, given, record);
  if (status == Status::ok) status = store(key, record, entries);
  report += format_text("  It keeps the %zu relationships that are whole and valid", kept);
  report += shown > 0 ? format_text(", and gets %zu back from the diagrams that show them.\n", shown) : ".\n";
  if (left_out > 0) report += format_text("  %zu more did not fit.\n", left_out);
  return status;
}

}  // namespace sw::trimdex
