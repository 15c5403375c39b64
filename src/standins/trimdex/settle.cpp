/*
 * Settles the one change that the open dictionary's intent record describes. The operation in that
 * record picks the route, and the entity is looked up by its id, because its name may be the very
 * thing that was changing. Whether it is found decides between finishing the change, withdrawing
 * it and only telling the user. A failed write is passed back and stops the repair, while
 * unfinished work on diagrams mostly becomes advice in the report with an ok status, so that the
 * repair can go on.
 */
#include "standins/trimdex/settle.h"

#include <algorithm>
#include <vector>

#include "dictionary/diagram_types.h"
#include "dictionary/entities.h"
#include "dictionary/implied_relationships.h"
#include "dictionary/journalled.h"
#include "dictionary/record_store.h"
#include "standins/trimdex/sound_records.h"

namespace sw::trimdex {
namespace {

using namespace dictionary;

std::string text_of(const EntityKey& entity) {
  return std::string(entity.type_code.view()) + " \"" + std::string(entity.entity_name.trimmed()) + '"';
}

void warn_of_diagrams(const EntityKey& entity, std::string_view advice, std::string& report) {
  report += "  The diagram relationships of " + text_of(entity) +
            "\n  may be half changed: " + std::string(advice) + ".\n";
}

// A type code that is not known gives no type number, and the answer is then false.
bool has_to_do_with_diagrams(const EntityKey& entity) {
  const std::optional<TypeNumber> type = type_number_of_code(entity.type_code.view());
  return type && (is_graph_type(*type) || is_graph_element_type(*type));
}

/// The keys of the entity records whose ids nothing gave out: an add that a loss of power tore can leave its
/// record under a name and an id that are noise.
std::vector<StoredKey> records_of_ids_not_given(EntityId highest, Status& status) {
  // The keys are gathered first and deleted by the caller afterwards, so that no delete disturbs
  // the walk.
  std::vector<StoredKey> found;
  std::string head(sizeof(StoredHead), '\0');
  // The empty key with greater_or_equal starts at the first record in name order. The buffer has
  // room for the head alone, which is all that is looked at.
  status = records::recgetk(project_dictionary().handle, head, {}, records::Index::name,
                            records::Search::greater_or_equal);
  for (; status == Status::ok; status = records::record_next(project_dictionary().handle, head)) {
    const EntityId id = load<StoredHead>(head).entity_id.value();
    // With a highest id of 40, entity records with the ids 41, 0 and -3 are gathered, and one with
    // 40 is not.
    if (load<StoredKey>(head).key_class == KeyClass::entity && (id <= 0 || id > highest)) {
      found.push_back(load<StoredKey>(head));
    }
  }
  // Running out of records is the normal end of the walk; another status tells of a read that
  // failed.
  if (is_missing(status)) status = Status::ok;
  return found;
}

Status withdraw_torn_add(const IntentRecord& intent, std::string& report) {
  Status status = Status::ok;
  // The id of the add may be beyond the last one noted: with 41 and 40, the limit is 41.
  const EntityId highest = std::max(intent.entity_id.value(), intent.last_id_given.value());
  // The call sets `status` before the loop body first runs. After a failed walk nothing is
  // deleted, even if some keys were found, and after a failed delete the rest are left.
  for (const StoredKey& key : records_of_ids_not_given(highest, status)) {
    if (status == Status::ok) status = delete_stored_record(project_dictionary(), key);
    if (status == Status::ok) report += "  Took away a record that an interrupted add had left torn.\n";
  }
  return status;
}

/// A loss of power can tear a record that was being written, and nothing would show it. So an add, which was
/// never confirmed, is taken back whole. Otherwise the record itself is there whole or not at all.
Status withdraw_add(const IntentRecord& intent, std::optional<EntityKey>& entity, std::string& report) {
  if (intent.operation != Operation::add) return Status::ok;
  if (!entity) return withdraw_torn_add(intent, report);
  std::string record;
  // The delete goes by key, so the record is read by its id to learn the key that it is stored
  // under.
  Status status = read_stored_record(project_dictionary(), intent.entity_id, record);
  if (status == Status::ok) status = delete_stored_record(project_dictionary(), load<StoredKey>(record));
  if (status != Status::ok) return status;
  report += "  " + text_of(*entity) + " was being added: it is taken away again. Add it once more.\n";
  // The caller tests `entity` again, and must not report a change to something that is no longer
  // there.
  entity.reset();
  return Status::ok;
}

Status settle_record_change(const IntentRecord& intent, std::string& report) {
  std::optional<EntityKey> entity = entity_key_by_id(intent.entity_id);
  // Noted before the withdrawal can reset `entity`. It tells an add that was taken away just now,
  // which has its line already, from an entity that was missing from the start.
  const bool was_there = entity.has_value();
  Status status = withdraw_add(intent, entity, report);
  if (status == Status::ok) status = align_implied_relationships(intent.entity_id);
  // Only a failed write ends the repair here. Another failure, from the withdrawal or from the
  // alignment, shows in the line about the relationships, and the result is ok.
  if (status == records::write_failed) return status;
  if (entity) {
    report += "  A change to " + text_of(*entity) + " was interrupted.\n";
  } else if (!was_there) {
    report += intent.operation == Operation::add ? "  An entity that was being added is not there.\n"
                                                 : "  An entity that was being deleted is gone.\n";
  }
  report += status == Status::ok ? "  The relationships that it implies are in step again.\n"
                                 : "  The relationships that it implies could not all be put in step.\n";
  // A delete comes after the work on diagrams, so an entity that is still there may have lost its
  // diagram relationships already.
  if (entity && intent.operation == Operation::remove && has_to_do_with_diagrams(*entity)) {
    warn_of_diagrams(*entity, "delete it again", report);
  }
  return Status::ok;
}

void report_rename(const IntentRecord& intent, std::string& report) {
  if (const std::optional<EntityKey> entity = entity_key_by_id(intent.entity_id)) {
    report += "  Finished the rename to " + text_of(*entity) + ".\n";
  }
}

Status settle_rename(const IntentRecord& intent, std::string& report) {
  const Status status = finish_name_change(intent.entity_id, intent.new_name.view());
  if (status != Status::ok) return status;
  // Looked up only after the rename was taken to its end. If nothing has the id even then, the
  // result is not ok, and the later steps of the repair are skipped.
  if (!entity_key_by_id(intent.entity_id)) {
    report +=
        format_text("  The entity of id %d, which was being renamed to \"%s\", is lost: enter it again.\n",
                    intent.entity_id.value(), std::string(intent.new_name.trimmed()).c_str());
    return records_left_broken;
  }
  report_rename(intent, report);
  return Status::ok;
}

/// Labels and relationships have gone ahead to the new name, so the entity follows them.
Status settle_move(const IntentRecord& intent, std::string& report) {
  const std::optional<EntityKey> entity = entity_key_by_id(intent.entity_id);
  const EntityTypeDescriptor* type = entity ? entity_type_by_code(entity->type_code.view()) : nullptr;
  // Without the entity, or with a type that has no descriptor, there is nothing to move.
  if (type == nullptr) return Status::ok;
  const auto move = intent.operation == Operation::move_graph_relationships
                        ? move_relationships_of_graph_entity
                        : move_relationships_of_element_entity;
  // The entity still has its old name here, and the move runs from that to the new one.
  Status status = move(*entity, intent.entity_id, intent.new_name.view(), Progress::hidden);
  if (status == records::write_failed) return status;
  if (status != Status::ok) {
    warn_of_diagrams(*entity, "rename it to \"" + std::string(intent.new_name.trimmed()) + "\" again",
                     report);
    return Status::ok;
  }
  // Reached only when the relationships have all moved, so the entity does not take the new name
  // while some are still under the old one.
  status = change_entity_name(*type, entity->entity_name.view(), intent.new_name.view());
  if (status == Status::ok) report_rename(intent, report);
  return status;
}

// Nothing is finished here, because deleting the entity again does the work. If the entity is
// gone, there is nothing to advise.
Status settle_withdrawal(const IntentRecord& intent, std::string& report) {
  if (const std::optional<EntityKey> entity = entity_key_by_id(intent.entity_id)) {
    warn_of_diagrams(*entity, "delete it again", report);
  }
  return Status::ok;
}

}  // namespace

Status settle_intent_record(std::string& report) {
  const std::optional<IntentRecord> intent = read_intent_record(project_dictionary());
  if (!intent) return records::read_failed;
  // A delete or a rename always follows the work on diagrams: when that is the last, it is unfinished.
  switch (intent->operation) {
    case Operation::add:
    case Operation::remove:
    case Operation::rewrite:
      return intent->pending != 0 ? settle_record_change(*intent, report) : Status::ok;
    case Operation::rename:
      return intent->pending != 0 ? settle_rename(*intent, report) : Status::ok;
    // Here and for the moves `pending` is not asked, so they are settled even when it is zero.
    case Operation::remove_graph_relationships:
    case Operation::remove_element_relationships:
      return settle_withdrawal(*intent, report);
    case Operation::move_graph_relationships:
    case Operation::move_element_relationships:
      return settle_move(*intent, report);
    default:
      return Status::ok;
  }
}

}  // namespace sw::trimdex
