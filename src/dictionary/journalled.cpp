// Each operation changes the entity's own record last, since that is what tells a second try what is left.
#include "dictionary/journalled.h"

#include <functional>
#include <map>

#include "common/screen.h"
#include "dictionary/diagram_types.h"
#include "dictionary/entities.h"
#include "dictionary/implied_relationships.h"
#include "dictionary/record_store.h"
#include "platform/program.h"

namespace sw::dictionary {
namespace {

using Items = std::vector<RelationshipItem>;

// An entity's record of this class holds its own relationships; a diagram has a second record, of
// the class below, which lists the connections it draws.
constexpr KeyClass own_class = KeyClass::relationships;
constexpr KeyClass diagram_class = KeyClass::diagram_relationships;

// Counts appear only if the caller asked for them and the screen is in a text mode; otherwise this
// does nothing.
void show_progress_count(Progress progress, std::size_t count, Message message) {
  if (progress == Progress::shown && classify_video_mode() == VideoClass::text) {
    show_count_message(static_cast<std::int64_t>(count), message);
  }
}

/// Runs the steps, up to the first that fails, inside an intent record. Steps that failed before anything was
/// written leave nothing to finish.
Status journalled(Operation operation, EntityId id, std::string_view new_name,
                  std::initializer_list<std::function<Status()>> steps) {
  const platform::StopDeferral deferral;
  DictionaryFile& file = project_dictionary();
  // The intent record comes before any step. If it can't be written, no step runs and nothing
  // needs undoing.
  Status status = write_intent_record(file, id, operation, new_name);
  if (status != Status::ok) return report_dictionary_error(status);
  // Taken after the intent record is written, so that whatever that did to the count isn't
  // mistaken for the work of a step.
  const std::uint64_t writes = file.writes;
  for (const auto& step : steps) {
    // After a failure the loop still goes round, but the remaining steps are not run.
    if (status == Status::ok) status = step();
  }
  // There are three outcomes. Success clears the intent record. A failure with the count unchanged
  // withdraws it. A failure after a write, say with the count gone from 7 to 9, leaves it in
  // place, so that the change still counts as begun.
  if (status == Status::ok) {
    status = clear_intent_record(file);
  } else if (file.writes == writes) {
    withdraw_intent_record(file);
  }
  end_change(file);
  // A step that returns `reported` has its status passed on as it is, so that no second message
  // follows.
  return status == Status::reported ? status : report_dictionary_error(status);
}

/// An entity without a record has an empty one, with no id.
Status read_or_empty(const EntityKey& entity, KeyClass key_class, RelationshipRecord& record) {
  const Status status = read_entity_record(entity, key_class, record);
  // Only a missing record is made good here; any other failure goes back to the caller, who must
  // not take it for an empty list.
  if (status != Status::not_found) return status;
  record = {{entity.type_code, entity.entity_name}};
  return Status::ok;
}

Items listed(const RelationshipRecord& record, Selection selection, Sides sides) {
  Items items;
  list_entity_relationships(record, own_class, selection, sides, items);
  return items;
}

/// The entries of each entity, so that its record is read and written once.
std::map<EntityId, std::vector<RelationshipEntry>> sort_items_by_entity(const Items& items) {
  // Entries of one entity keep the order they had in the list, while the entities themselves come
  // in the order of their ids.
  std::map<EntityId, std::vector<RelationshipEntry>> entries;
  for (const RelationshipItem& item : items) entries[item.entity_id].push_back(item.entry);
  return entries;
}

// Five items that belong to two entities make two reads and two writes, while the progress count
// still runs to five. A failure stops at that entity, and the records of those before it stay
// written.
Status remove_listed_entries(const Items& items, KeyClass key_class, Progress progress) {
  if (!items.empty()) show_progress_count(progress, items.size(), Message::relationships_to_process);
  std::size_t done = 0;
  for (const auto& [id, entries] : sort_items_by_entity(items)) {
    const std::optional<EntityKey> entity = entity_key_by_id(id);
    // An id that no longer leads to an entity has no record to clean, so its entries are passed
    // over and not counted as processed.
    if (!entity) continue;
    RelationshipRecord record;
    if (const Status status = read_or_empty(*entity, key_class, record); status != Status::ok) return status;
    for (const RelationshipEntry& entry : entries) {
      update_relationship_list(record, entry, EntryChange::remove);
      show_progress_count(progress, ++done, Message::relationships_processed);
    }
    if (const Status status = write_relationship_record(record, key_class); status != Status::ok) {
      return status;
    }
  }
  return Status::ok;
}

/// Removes from other entities' records all that a diagram has put there.
Status withdraw_diagram(const EntityKey& entity, Progress progress) {
  // Both lists go into the same items before anything is removed. The diagram's own record leads
  // to the entities it shows, and its diagram record to both ends of each connection. Whichever
  // record an item was found through, it is taken out of a record of the entity's own class.
  Items items;
  for (const auto& [key_class, selection, sides] :
       {std::tuple(own_class, Selection::shown, Sides::other),
        std::tuple(diagram_class, Selection::connected, Sides::both)}) {
    RelationshipRecord record;
    if (const Status status = read_or_empty(entity, key_class, record); status != Status::ok) return status;
    list_entity_relationships(record, key_class, selection, sides, items);
  }
  return remove_listed_entries(items, own_class, progress);
}

/// The records that name the entity go on naming it when it is gone.
Status keep_only_implied_entries(const EntityKey& entity) {
  RelationshipRecord record;
  if (const Status status = read_or_empty(entity, own_class, record); status != Status::ok) return status;
  // The loop goes over a copy, since each removal changes the entries of the record itself.
  const RelationshipRecord before = record;
  for (const RelationshipEntry& entry : before.entries()) {
    if (!is_implied_entry(entry)) update_relationship_list(record, entry, EntryChange::remove);
  }
  return write_relationship_record(record, own_class);
}

// An empty new name clears the labels, and then every entry that the selection gives counts. With
// a new name, only entries with `shows_verb` do.
Status relabel_diagrams(const RelationshipRecord& element, std::string_view new_name) {
  for (const auto& [diagram_id, entry] : listed(element, Selection::shown_by, Sides::other)) {
    const std::optional<EntityKey> diagram = entity_key_by_id(diagram_id);
    const auto type = diagram ? type_number_of_code(diagram->type_code.view()) : std::nullopt;
    // Ids without an entity, unknown type codes and types that aren't diagrams are skipped rather
    // than treated as failures, so one stale entry doesn't block the whole operation.
    if (!type || !is_graph_type(*type) || (!new_name.empty() && entry.verb_code != shows_verb)) continue;
    const Status status =
        relabel_diagram_items(diagram_id, entry.related_type, element.header.entity_name.view(), new_name);
    if (status != Status::ok) return status;
  }
  return Status::ok;
}

/// Gives the selected entries of a record to the same type's record of another name.
Status move_entries(const RelationshipRecord& record, Selection selection, const EntityKey& to,
                    Progress progress) {
  const Items items = listed(record, selection, Sides::own);
  // With nothing to move, no record is made under the new name.
  if (items.empty()) return Status::ok;
  show_progress_count(progress, items.size(), Message::relationships_to_process);
  RelationshipRecord target;
  // The new name may already have a record, from an earlier try or because other records name it.
  // The entries are added to that one, and a new record is made only when there is none.
  Status status = read_entity_record(to, own_class, target);
  if (status == Status::not_found) status = new_relationship_record(to, target);
  if (status != Status::ok) return status;
  std::size_t done = 0;
  for (const RelationshipItem& item : items) {
    update_relationship_list(target, item.entry, EntryChange::add);
    show_progress_count(progress, ++done, Message::relationships_processed);
  }
  status = write_relationship_record(target, own_class);
  // The entries are on the disk under the new name before they leave the old one.
  if (status == Status::ok) status = flush_dictionary(project_dictionary());
  // The entries are removed by entity id, which still leads to the old name because the entity
  // itself is renamed only later. The count is hidden here, as these items have been counted once
  // already.
  return status == Status::ok ? remove_listed_entries(items, own_class, Progress::hidden) : status;
}

/// Nothing may move to a name that the entity itself can't take afterwards.
bool can_take_name(const EntityKey& renamed) {
  // The dictionary is asked only about a valid name, and `valid` then picks the message: a valid
  // name that gets past the first test must be taken.
  const bool valid = is_valid_entity_name(renamed.entity_name.view());
  if (valid && !entity_exists(renamed)) return true;
  show_message(valid ? Message::name_exists : Message::wildcard_not_allowed);
  return false;
}

}  // namespace

// The diagram's two records are the only list of what it put elsewhere, so they stay whole until
// the other entities are done. If the first step fails half way, a second try can list everything
// again.
Status remove_relationships_of_graph_entity(const EntityKey& entity, EntityId id, Progress progress) {
  return journalled(
      Operation::remove_graph_relationships, id, {},
      {[&] { return withdraw_diagram(entity, progress); }, [&] { return keep_only_implied_entries(entity); },
       [&] { return delete_relationship_record(entity, diagram_class); }});
}

Status remove_relationships_of_element_entity(const EntityKey& entity, EntityId id, Progress progress) {
  // The first step fills this record and the later ones list from it. The steps hold it by
  // reference, which works because `journalled` runs them all before it returns.
  RelationshipRecord record;
  const auto remove = [&](Selection selection, Sides sides, KeyClass key_class) {
    return remove_listed_entries(listed(record, selection, sides), key_class, progress);
  };
  // The labels in diagrams go first, then the entries in diagram records, then those of other
  // entities, and the entity's own entries last. Its implied entries are not selected and stay.
  return journalled(
      Operation::remove_element_relationships, id, {},
      {[&] { return read_or_empty(entity, own_class, record); }, [&] { return relabel_diagrams(record, {}); },
       [&] { return remove(Selection::in_diagram_records, Sides::both, diagram_class); },
       [&] { return remove(Selection::connected_or_shown_by, Sides::other, own_class); },
       [&] { return remove(Selection::connected_or_shown_by, Sides::own, own_class); }});
}

Status move_relationships_of_graph_entity(const EntityKey& entity, EntityId id, std::string_view new_name,
                                          Progress progress) {
  const EntityKey renamed{entity.type_code, trimmed(new_name)};
  // This check comes before the intent record is written, so a refused name leaves no trace. Its
  // message has been shown by then, hence `reported`.
  if (!can_take_name(renamed)) return Status::reported;
  RelationshipRecord record;
  // The diagram record moves as a whole, but of the diagram's own record only the entries for what
  // it shows do; the rest stay under the old name.
  return journalled(Operation::move_graph_relationships, id, new_name,
                    {[&] { return read_or_empty(entity, own_class, record); },
                     [&] { return move_relationship_record(entity, renamed, diagram_class); },
                     [&] { return move_entries(record, Selection::shown, renamed, progress); }});
}

Status move_relationships_of_element_entity(const EntityKey& entity, EntityId id, std::string_view new_name,
                                            Progress progress) {
  const EntityKey renamed{entity.type_code, trimmed(new_name)};
  if (!can_take_name(renamed)) return Status::reported;
  RelationshipRecord record;
  // The diagrams are relabelled while the old record still lists them. Were the entries moved
  // first, a second try would read the old record and find no diagrams left to relabel.
  return journalled(
      Operation::move_element_relationships, id, new_name,
      {[&] { return read_or_empty(entity, own_class, record); },
       [&] { return relabel_diagrams(record, new_name); },
       [&] { return move_entries(record, Selection::connected_or_shown_by, renamed, progress); }});
}

}  // namespace sw::dictionary
