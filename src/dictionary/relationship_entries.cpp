// The entries of one relationship record: their order, their limit, and lists of them.
#include <algorithm>
#include <string>
#include <tuple>
#include <utility>

#include "dictionary/entities.h"
#include "dictionary/record_store.h"
#include "dictionary/relationship_types.h"
#include "dictionary/relationships.h"
#include "platform/program.h"
#include "platform/text_file.h"

namespace sw::dictionary {
namespace {

// Kept in the program's state, so the screen message comes once while the log takes each refused
// entry.
struct OverflowWarning {
  bool shown = false;
};

std::string text_of(const EntityKey& key) {
  return std::string(key.type_code.view()) + ' ' + std::string(key.entity_name.trimmed());
}

// An id that finds no entity takes its text from `being_added`.
std::string text_of(EntityId id) {
  return text_of(entity_key_by_id(id).value_or(project_dictionary().being_added));
}

void log_relationship_overflow(const RelationshipRecord& record, const RelationshipEntry& entry) {
  const std::string entity = text_of(record.header.key());
  const VerbRow* verb = verb_by_code(entry.verb_code);
  const std::string verb_name(verb == nullptr ? "" : verb->name(entry.inverse != 0));
  platform::TextWriter log(overflow_log_name, platform::OpenMode::append);
  log.write("Relationship limit reached for " + entity + ",\n");
  log.write("when processing " + text_of(entry.source_id) + ".\n");
  log.write("Overflow relationship:\n" + entity + ' ' + verb_name + ' ' + text_of(entry.related_id) +
            ".\n\n");
  if (!log.close()) acknowledge("Could not open rels.log.  Error messages will not be saved.  Hit any key");
}

Status refuse_entry(const RelationshipRecord& record, const RelationshipEntry& entry) {
  log_relationship_overflow(record, entry);
  // The exchange sets the flag and yields its old value, so only the first refusal shows the
  // message.
  if (!std::exchange(platform::program_state<OverflowWarning>().shown, true)) {
    acknowledge("Relationship limit reached. Read rels.log for details. Hit any key.");
  }
  return relationship_limit;
}

// Forward entries come before inverse ones, whatever their verb codes: (0, 5, ...) sorts before
// (1, 2, ...). Adding and removing must share this key, or a stored entry isn't found again.
auto sort_key(const RelationshipEntry& entry) {
  return std::tuple(entry.inverse, entry.verb_code, entry.related_type, entry.source_id.value(),
                    entry.related_id.value());
}

bool is_duplicate(const RelationshipEntry& a, const RelationshipEntry& b) {
  return a.source_id == b.source_id && a.related_id == b.related_id && a.inverse == b.inverse &&
         a.verb_code == b.verb_code;
}

// Goes back from the end past all greater keys, so an equal one ends up just before `place`. With
// keys 10, 20 and 30, adding 25 stops at place 2 and moves 30 to slot 3. Adding 20 stops there
// too, finds its duplicate in slot 1 and changes nothing.
Status add_entry(RelationshipRecord& record, const RelationshipEntry& entry) {
  const std::size_t count = record.entries().size();
  std::size_t place = count;
  while (place > 0 && sort_key(record.slots[place - 1]) > sort_key(entry)) --place;
  if (place > 0 && is_duplicate(record.slots[place - 1], entry)) return Status::ok;
  // Tested after the duplicate, so that repeating an entry of a full record is no overflow. Past
  // this line, slot `count` is free.
  if (count == max_relationships) return refuse_entry(record, entry);
  std::shift_right(record.slots.begin() + place, record.slots.begin() + count + 1, 1);
  record.slots[place] = entry;
  record.entry_count = static_cast<std::uint16_t>(count + 1);
  return Status::ok;
}

// The sort key decides, so `source_type` and `spare` needn't agree. An entry that isn't there
// leaves the record as it was.
void remove_entry(RelationshipRecord& record, const RelationshipEntry& entry) {
  const std::span used = std::span(record.slots).first(record.entries().size());
  const auto found = std::ranges::find(used, sort_key(entry), sort_key);
  if (found == used.end()) return;
  std::shift_left(found, used.end(), 1);
  // The slot still holds an old entry. Records are stored in blocks of ten slots, so it would
  // otherwise reach the disk.
  used.back() = {};
  record.entry_count = static_cast<std::uint16_t>(used.size() - 1);
}

// Apart from `all`, implied rows need exactly `contained` or `contained_by`. The other rows are
// tested by flag: `connected_or_shown_by` is 6, which takes in both `connected` (2) and `shown_by`
// (4).
bool is_selected(const RelationshipTypeRow& type, const VerbRow& verb, Selection selection) {
  if (selection == Selection::all) return true;
  if (type.implied()) {
    return verb.containment() && selection == (type.inverse ? Selection::contained_by : Selection::contained);
  }
  if (!verb.containment()) {
    return has(selection, Selection::connected) || selection == Selection::in_diagram_records;
  }
  return has(selection, type.inverse ? Selection::shown_by : Selection::shown);
}

struct Party {
  EntityId id = 0;
  TypeNumber type = TypeNumber::none;
};

std::optional<Party> party_of(EntityId id) {
  const std::optional<EntityKey> key = entity_key_by_id(id);
  const std::optional<TypeNumber> type = key ? type_number_of_code(key->type_code.view()) : std::nullopt;
  return type ? std::optional(Party{id, *type}) : std::nullopt;
}

/// A relationship as the record of `holder` has it.
RelationshipItem item_of(Party holder, Party source, Party related, VerbCode verb, bool inverse) {
  return {holder.id, {source.id, source.type, related.id, related.type, verb, inverse}};
}

}  // namespace

Status update_relationship_list(RelationshipRecord& record, const RelationshipEntry& entry,
                                EntryChange change) {
  if (change == EntryChange::add) return add_entry(record, entry);
  remove_entry(record, entry);
  return Status::ok;
}

void list_entity_relationships(const RelationshipRecord& record, KeyClass key_class, Selection selection,
                               Sides sides, std::vector<RelationshipItem>& items) {
  // The id in the header is the record's own, so the entity's id is looked up by name.
  const std::optional<Party> own = party_of(entity_id_of(record.header.key()).value_or(0));
  if (!own) return;
  const bool of_diagram = key_class == KeyClass::diagram_relationships;
  const bool for_diagram = !of_diagram && selection == Selection::in_diagram_records;
  for (const RelationshipEntry& entry : record.entries()) {
    const std::optional<Party> source = party_of(entry.source_id);
    const std::optional<Party> related = party_of(entry.related_id);
    const VerbRow* verb = verb_by_code(entry.verb_code);
    if (!source || !related || verb == nullptr) continue;
    // The holder is the near side in a class-2 record but the origin in a class-3 one, where the
    // source is the near side. From here on both classes are handled alike.
    const Party near = of_diagram ? *source : *own;
    const Party origin = of_diagram ? *own : *source;
    const bool inverse = entry.inverse != 0;
    const auto type = find_relationship_type(near.type, entry.verb_code, entry.related_type, inverse);
    if (!type || !is_selected(*type, *verb, selection)) continue;

    // Say diagram 40 relates entity 7 forward to 9. The near side gives the record of 7 an entry
    // with source 40 and related 9; the far side gives the record of 9 one with source 40, related
    // 7 and `inverse` set. For diagram records, both go to the record of 40, with sources 7 and 9.
    const auto seen_from = [&](Party side, Party other, bool side_b) {
      return for_diagram ? item_of(origin, side, other, entry.verb_code, side_b)
                         : item_of(side, origin, other, entry.verb_code, side_b);
    };
    if (sides != Sides::other) {
      items.push_back(of_diagram || for_diagram ? seen_from(near, *related, inverse)
                                                : RelationshipItem{own->id, entry});
    }
    if (sides != Sides::own) items.push_back(seen_from(*related, near, !inverse));
  }
}

}  // namespace sw::dictionary
