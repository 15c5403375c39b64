/*
 * Mends the stored records of the open project dictionary. One walk copies out those that need
 * work, and only then is anything written, so the writes can't upset the walk. The remedy of a
 * fault decides what happens to its record. Broken relationship records wait until the others are
 * done, because their entries are made again partly from the entities. A record that only the user
 * can mend does not stop the work: it is noted, and shows in the result at the end.
 */
#include "standins/trimdex/sound_records.h"

#include <vector>

#include "dictionary/entities.h"
#include "dictionary/implied_relationships.h"
#include "dictionary/record_store.h"
#include "dictionary/repair.h"
#include "platform/program.h"
#include "standins/trimdex/kept_entries.h"

namespace sw::trimdex {
namespace {

using namespace dictionary;

// The type number of a damaged record may have no descriptor; "?" then stands for the code, so
// that the record can still be reported.
std::string text_of(std::string_view record) {
  const auto key = load<StoredKey>(record);
  const EntityTypeDescriptor* type = entity_type_by_number(key.type_number);
  const std::string code = type != nullptr ? std::string(type->type_code.view()) : "?";
  return code + " \"" + std::string(key.name.trimmed()) + '"';
}

/// Relationship records that a change which was interrupted, or the repair itself, made after the intent
/// record last told the highest id have higher ones.
GivenIds ids_given_out(std::span<const EntityId> kept) {
  const FoundIds found = ids_found_by_repair();
  const bool pending = read_intent_record(project_dictionary()).value_or(IntentRecord{}).pending != 0;
  // With 40 given, 45 held and 48 as the next id, the later ids are 41 to 48 while a change is
  // pending, and 46 to 48 otherwise. When the first is above the second, the range admits none.
  return {found.given,
          {(pending ? found.given : found.held) + 1, project_dictionary().next_entity_id},
          {kept.begin(), kept.end()}};
}

/// Each stored record that `record_fault` finds at fault, or that is the copy of a rename.
std::vector<std::string> records_to_mend(DictionaryFile& file, const GivenIds& given, Status& status) {
  std::vector<std::string> found;
  std::string record(max_stored_length, '\0');
  status = records::recgetk(file.handle, record, {}, records::Index::name, records::Search::greater_or_equal);
  for (; status == Status::ok; status = records::record_next(file.handle, record)) {
    // The buffer is as long as the longest record and is used again for the next one. Without the
    // cut, bytes past the end of a short record would be checked as part of it.
    const std::string_view stored = std::string_view(record).substr(0, records::length_read(file.handle));
    // A rename's copy counts as sound for `record_fault`, so it has to be asked for by its class.
    if (record_fault(stored, given) || load<StoredKey>(stored).key_class == KeyClass::being_renamed) {
      found.emplace_back(stored);
    }
  }
  if (is_missing(status)) status = Status::ok;
  return found;
}

/// The copy names the entity as it was before the rename, and has its id negated.
Status mend_rename(const std::string& copy, std::string& report) {
  // A copy with the id -17 belongs to entity 17.
  const EntityId id = negated(load<StoredHead>(copy).entity_id);
  std::string entity;
  const Status found = read_stored_record(project_dictionary(), id, entity);
  if (found == Status::ok && load<StoredKey>(entity).key_class == KeyClass::entity) {
    report += "  Took away the copy that a rename of " + text_of(entity) + " had left.\n";
    return delete_stored_record(project_dictionary(), load<StoredKey>(copy));
  }
  // Only a missing record, or one of another class, shows that the entity is gone. Another failure
  // to read says nothing about that, so it is passed on and the copy stays.
  if (found != Status::ok && found != Status::not_found) return found;
  report += "  " + text_of(copy) + " was there only as the copy that a rename makes: it is back.\n";
  return finish_name_change(id, load<StoredKey>(copy).name.view());
}

/// The entities' records say which relationships they imply, and the diagram files which the diagrams give.
Status mend_relationships(const std::vector<std::string>& broken, const GivenIds& given,
                          std::string& report) {
  // Read once, before the loop, and shared by the broken records.
  const std::vector<HeldEntry> from_diagrams = entries_from_diagrams();
  for (const std::string& record : broken) {
    // There is a fault to dereference here: `mend_records` passes on only records for which
    // `record_fault` gave one with the same `given`.
    report += "  The relationships of " + text_of(record) + " were damaged: the record " +
              record_fault(record, given)->what + ".\n";
    if (const Status status = mend_relationship_record(record, given, from_diagrams, report);
        status != Status::ok) {
      return status;
    }
  }
  std::string head(sizeof(StoredHead), '\0');
  // The ids are gathered before the first alignment, because that may write records while the walk
  // is still under way. All entities are aligned, since a damaged record may have lost entries
  // that any of them implies.
  std::vector<EntityId> ids;
  Status status = records::recgetk(project_dictionary().handle, head, {}, records::Index::name,
                                   records::Search::greater_or_equal);
  for (; status == Status::ok; status = records::record_next(project_dictionary().handle, head)) {
    if (load<StoredKey>(head).key_class == KeyClass::entity) ids.push_back(load<StoredHead>(head).entity_id);
  }
  for (const EntityId id : ids) {
    if (status = align_implied_relationships(id); status != Status::ok) return status;
  }
  report += "  The relationships that the entities' records imply are in step again.\n";
  return Status::ok;
}

/// A record of its own kind: a rename's copy, or one that only the user can put right.
Status mend_entity(const std::string& record, const std::optional<RecordFault>& fault, std::string& report,
                   bool& left_broken) {
  Status status = Status::ok;
  // Nothing is written for such a record. The flag lets the others be mended and still makes the
  // whole result a failure.
  if (fault && fault->remedy == Remedy::name) {
    report += "  " + text_of(record) + " is damaged: it " + fault->what + ". Enter it again.\n";
    left_broken = true;
    return status;
  }
  if (fault && fault->remedy == Remedy::clear_reserved) {
    report += "  " + text_of(record) + " had the byte after its name set: it is clear again.\n";
    status = write_entity_record(project_dictionary(), load<StoredKey>(record), record, Write::rewrite);
  }
  // Not an alternative to the step above: a copy whose reserved byte was set needs both.
  if (status == Status::ok && load<StoredKey>(record).key_class == KeyClass::being_renamed) {
    status = mend_rename(record, report);
  }
  // A name that is taken concerns this one record, so the status goes back to ok and the loop
  // carries on; `left_broken` keeps the failure for the end.
  if (status == Status::reported || status == name_taken) {
    report += "  Its name is taken now: rename the other entity, and run trimdex again.\n";
    left_broken = true;
    status = Status::ok;
  }
  return status;
}

// Class and type are told as numbers, because the record may have values for which there is no
// name.
Status take_away(const std::string& record, const RecordFault& fault, std::string& report) {
  const auto key = load<StoredKey>(record);
  report +=
      format_text("  Took away a record of class %d, type %d, \"%s\": it %s.\n", number_of(key.key_class),
                  number_of(key.type_number), std::string(key.name.trimmed()).c_str(), fault.what.c_str());
  return delete_stored_record(project_dictionary(), key);
}

}  // namespace

Status mend_records(std::string& report, std::span<const EntityId> kept) {
  Status status = Status::ok;
  const GivenIds given = ids_given_out(kept);
  const std::vector<std::string> found = records_to_mend(project_dictionary(), given, status);
  std::vector<std::string> relationships;
  bool left_broken = false;
  for (const std::string& record : found) {
    // On the first turn this catches a walk that failed, and later a record that could not be
    // mended.
    if (status != Status::ok) return status;
    // The list holds only the bytes, so the fault is worked out again. None means that the record
    // is here as the copy of a rename.
    const std::optional<RecordFault> fault = record_fault(record, given);
    if (fault && fault->remedy == Remedy::keep_entries) {
      relationships.push_back(record);
    } else if (fault && fault->remedy == Remedy::take_away) {
      status = take_away(record, *fault, report);
    } else {
      status = mend_entity(record, fault, report, left_broken);
    }
  }
  // By now renames are undone or finished, so the alignment finds the entities that came back.
  if (status == Status::ok && !relationships.empty()) {
    status = mend_relationships(relationships, given, report);
  }
  // A failure that stopped the work outranks `records_left_broken`, which is returned only when
  // everything else went through.
  return status == Status::ok && left_broken ? records_left_broken : status;
}

}  // namespace sw::trimdex
