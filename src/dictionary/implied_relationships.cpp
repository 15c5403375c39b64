/*
 * Keeps the relationship records of entities in step with the fields of other entities that name
 * them. The fields of a record are turned into a sorted list of related entities and verbs, and
 * differences between lists become steps that each add or remove one entry. When an entity
 * changes, the steps follow from its old and new record, run before the record is written, and are
 * taken back on failure. Alignment has no old record to compare with, so it looks through the
 * relationship records of all types for entries to remove.
 */
#include "dictionary/implied_relationships.h"

#include <algorithm>
#include <iterator>

#include "dictionary/entities.h"
#include "dictionary/implied_fields.h"
#include "dictionary/record_store.h"
#include "dictionary/relationship_types.h"
#include "platform/program.h"

namespace sw::dictionary {
namespace {

using Relationships = std::vector<ImpliedRelationship>;

/// Tells an implied entry from that of a diagram which shows the entity by the same verb.
constexpr std::uint8_t implied_mark = 255;

// `holder` is the entity whose relationship record changes: the one that a field names, not the
// one that has the field.
struct Step {
  EntityKey holder;
  RelationshipEntry entry;
  EntryChange change;
};

std::vector<RelationshipTypeRow> implying_rows(TypeNumber type, VerbCode verb = no_verb) {
  return iterate_relationship_types(
      {.own_type = type, .verb = verb, .both_directions = false, .skip_bit1 = true, .need_bit0 = true});
}

Relationships difference(const Relationships& these, const Relationships& those) {
  Relationships rest;
  // Both lists must be sorted, as `collect_implied_relationships` leaves them.
  std::ranges::set_difference(these, those, std::back_inserter(rest));
  return rest;
}

void append_steps(EntityId id, TypeNumber type, const Relationships& relationships, EntryChange change,
                  std::vector<Step>& steps) {
  for (const auto& [related, verb] : relationships) {
    steps.push_back({related, implied_entry(id, type, verb), change});
  }
}

/// Stops at a failure. `done` counts the steps before it.
Status apply_implied_relationships(std::span<const Step> steps, std::size_t& done) {
  for (done = 0; done < steps.size(); ++done) {
    const Status status =
        relationship_record_change(steps[done].holder, steps[done].entry, steps[done].change);
    if (status != Status::ok) return status;
  }
  return Status::ok;
}

bool take_back(std::span<const Step> steps) {
  // Runs from the last step to the first and ends at the first failure, so true means that every
  // step has been undone.
  return std::all_of(steps.rbegin(), steps.rend(), [](const Step& step) {
    const EntryChange opposite = step.change == EntryChange::add ? EntryChange::remove : EntryChange::add;
    return relationship_record_change(step.holder, step.entry, opposite) == Status::ok;
  });
}

bool is_unwanted(const EntityKey& holder, const RelationshipEntry& entry, EntityId id,
                 const Relationships& wanted) {
  // Entries with a lower source id are left alone. Those with a higher one go when no entity is
  // found under it, and those of `id` itself when its fields no longer imply them.
  if (entry.source_id < id || !is_implied_entry(entry)) return false;
  if (entry.source_id > id) return !entity_key_by_id(entry.source_id);
  return !std::ranges::binary_search(wanted, ImpliedRelationship{holder, entry.verb_code});
}

/// Looks through the records of one type.
Status plan_removals(const EntityTypeDescriptor& type, EntityId id, const Relationships& wanted,
                     std::vector<Step>& steps) {
  DictionaryCursor cursor = init_cursor(type, project_dictionary(), KeyClass::relationships);
  RelationshipRecord record;
  Status status = Status::ok;
  // Checking an entry may read another record of the same file; `read_next_entity` notices that
  // and searches for its place again. Removals are only planned here, so the records do not change
  // during the walk.
  while ((status = read_next_entity(cursor, bytes_of(record))) == Status::ok) {
    for (const RelationshipEntry& entry : record.entries()) {
      const EntityKey holder = record.header.key();
      if (is_unwanted(holder, entry, id, wanted)) steps.push_back({holder, entry, EntryChange::remove});
    }
  }
  return status == Status::end_of_range ? Status::ok : status;
}

}  // namespace

std::vector<ImpliedRelationship> collect_implied_relationships(TypeNumber type, std::string_view record) {
  Relationships found;
  // An empty `before` thus leads to additions only, and an empty `after` to removals only.
  if (record.empty()) return found;
  for (const RelationshipTypeRow& row : implying_rows(type)) {
    if (verb_by_code(row.verb_code) == nullptr) continue;
    int position = 0;
    while (const std::optional<ImpliedRelation> relation =
               next_field_implied_relation(record, row, position)) {
      // The reader does not compare types, so it is done here: a row takes only names of its own
      // `type_b`, unless that is ANY.
      const bool of_this_row = row.type_b == TypeNumber::any || row.type_b == relation->related_type;
      if (of_this_row) found.push_back({relation->related, row.verb_code});
    }
  }
  // Two fields may name the same entity by the same verb, and one entry stands for both. Sorting
  // comes first because `unique` drops only neighbours; the set differences and the binary search
  // need the order too.
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  return found;
}

// Source and related id are both the entity whose field names the holder. `is_implied_entry`
// recognises entries by this form, so the two functions must agree.
RelationshipEntry implied_entry(EntityId id, TypeNumber type, VerbCode verb) {
  return {.source_id = id,
          .source_type = type,
          .related_id = id,
          .related_type = type,
          .verb_code = verb,
          .inverse = 1,
          .spare = implied_mark};
}

bool is_implied_entry(const RelationshipEntry& entry) {
  // The mark is not enough: the system definition must also have a field that implies this verb
  // for the type.
  return entry.spare == implied_mark && entry.inverse != 0 && entry.source_id == entry.related_id &&
         !implying_rows(entry.related_type, entry.verb_code).empty();
}

Status maintain_implicit_relationships(EntityId id, TypeNumber type, std::string_view before,
                                       std::string_view after, const std::function<Status()>& write_record) {
  const Relationships old_ones = collect_implied_relationships(type, before);
  const Relationships new_ones = collect_implied_relationships(type, after);
  std::vector<Step> steps;
  // If the fields named A and B before and name B and C now, A loses an entry, C gains one and B
  // is not touched. Removals go first, so they free room before anything is added.
  append_steps(id, type, difference(old_ones, new_ones), EntryChange::remove, steps);
  append_steps(id, type, difference(new_ones, old_ones), EntryChange::add, steps);

  DictionaryFile& file = project_dictionary();
  // Set before the first step, so that it stands if the work is broken off. It is cleared below
  // once everything is written or has been undone.
  file.unsettled = true;
  std::size_t done = 0;
  Status status = apply_implied_relationships(steps, done);
  if (status == Status::ok) status = write_record();
  // `done` leaves out the step that failed. If writing the record failed, it counts all steps, and
  // all are undone.
  file.unsettled = status != Status::ok && !take_back(std::span(steps).first(done));
  return status;
}

Status align_implied_relationships(EntityId id) {
  const platform::StopDeferral deferral;
  std::string record;
  const Status found = read_stored_record(project_dictionary(), id, record);
  // An id without a record is no failure: nothing is wanted for it then, so its implied entries
  // are planned for removal.
  if (found != Status::ok && found != Status::not_found) return found;
  const auto key = load<StoredKey>(record);
  if (key.key_class != KeyClass::entity) record.clear();
  const Relationships wanted = collect_implied_relationships(key.type_number, record);

  std::vector<Step> steps;
  // An entry may stand in a record of any type. All types are read before the first change, so a
  // failed read here leaves the records as they were.
  for (const EntityTypeDescriptor& type : entity_types()) {
    if (const Status status = plan_removals(type, id, wanted, steps); status != Status::ok) return status;
  }
  append_steps(id, key.type_number, wanted, EntryChange::add, steps);
  std::size_t done = 0;
  return apply_implied_relationships(steps, done);
}

}  // namespace sw::dictionary
