/*
 * Writes a diagram's file and, for the types that count as graphs, replaces the relationships that
 * the diagram establishes in the dictionary. The old ones are withdrawn first; then the objects
 * are looked up as entities, and the resulting map from object id to entity gives the connections
 * their ends. A relationship is stored as one entry on either side, and one that comes from a
 * connection has a third entry under the diagram.
 */
#include "standins/swsetup/diagram_entity.h"

#include <map>

#include "dictionary/diagram_types.h"
#include "dictionary/entities.h"
#include "dictionary/journalled.h"
#include "dictionary/relationships.h"
#include "platform/file.h"
#include "standins/swsetup/diagram_writer.h"
#include "standins/swsetup/mistakes.h"

namespace sw::swsetup {
namespace {

using dictionary::KeyClass;
using dictionary::TypeNumber;
using dictionary::VerbCode;

struct Side {
  dictionary::EntityKey key;
  TypeNumber type = TypeNumber::none;
  dictionary::EntityId id = 0;
};

// A name that can't form a key and a key without an entity are reported alike. The lookup is
// skipped in the first case, as there is no key to look up.
Side find_side(TypeNumber type, const std::string& name, const Source& place) {
  const auto key = dictionary::connection_end_key(name, type);
  const auto id = key ? dictionary::entity_id_of(*key) : std::nullopt;
  if (!key || !id) {
    place.reject("there is no " + dictionary::entity_type_by_number(type)->long_name + " " + name);
  }
  return {*key, type, *id};
}

// `owner` is the entity under whose key the entry is filed, and `source` goes into the entry
// beside the related entity. In relate the source is the diagram; in connect's own entry the
// diagram is the owner, so side A takes the source's place.
void add_entry(const Side& owner, KeyClass key_class, const Side& source, VerbCode verb, const Side& related,
               bool inverse) {
  const dictionary::RelationshipEntry entry{source.id, source.type, related.id, related.type, verb, inverse};
  require_written(
      dictionary::relationship_record_change(owner.key, entry, dictionary::EntryChange::add, key_class),
      owner.key.entity_name.trimmed());
}

/// Both sides know of a relationship, and by which diagram.
void relate(const Side& diagram, const Side& a, VerbCode verb, const Side& b) {
  add_entry(a, KeyClass::relationships, diagram, verb, b, false);
  // The same verb with the sides exchanged: if A contains B, the entry of B names A and is marked
  // as inverse.
  add_entry(b, KeyClass::relationships, diagram, verb, a, true);
}

/// The diagram keeps a list of those that its connections establish, to take them back when it goes.
void connect(const Side& diagram, const Side& a, VerbCode verb, const Side& b) {
  relate(diagram, a, verb, b);
  add_entry(diagram, KeyClass::diagram_relationships, a, verb, b, false);
}

/// The removal must not stay in the intent record, where a repair would take it for an unfinished delete.
void withdraw_relationships(const Side& diagram) {
  using namespace dictionary;
  Status status = remove_relationships_of_graph_entity(diagram.key, diagram.id, Progress::hidden);
  if (status == Status::ok) {
    // Overwriting the record as a rewrite before clearing it means that a stop between the two
    // steps leaves no delete behind. A step runs when the one before it succeeded, and the first
    // failure is the one reported.
    status = write_intent_record(project_dictionary(), diagram.id, Operation::rewrite);
  }
  if (status == Status::ok) status = clear_intent_record(project_dictionary());
  require_written(status, diagram.key.entity_name.trimmed());
}

/// The entities that the objects stand for, by the objects' ids.
std::map<int, Side> show_objects(const Side& diagram, const std::vector<DiagramObject>& objects,
                                 const std::vector<Source>& places) {
  std::map<int, Side> shown;
  for_each_checked(objects, [&](const DiagramObject& object) {
    if (object.name.empty()) return;
    // The object's position in its vector finds its source, so `places` must run parallel to
    // `objects`. It does, because read_diagram makes one object from each item, in order.
    const Source& place = places[&object - objects.data()];
    const auto* row =
        dictionary::object_type_row(diagram.type, {.shape = static_cast<std::uint8_t>(object.shape)});
    if (row == nullptr) place.reject("in this type of diagram, no type of entity has this shape");
    // The right side of the assignment is evaluated first, so a lookup that fails adds no empty
    // entry for the object to the map.
    shown[object.id] = find_side(row->entity_type, object.name, place);
    relate(diagram, diagram, dictionary::shows_verb, shown[object.id]);
  });
  return shown;
}

void show_connection(const Side& diagram, const DiagramConnection& connection,
                     const std::map<int, Side>& objects, const Source& place) {
  const auto* row =
      dictionary::connection_type_row(diagram.type, {.kind = static_cast<std::uint8_t>(connection.kind)});
  // A connection of a kind unknown to this type of diagram is mere drawing as long as it has no
  // name; a name would have to belong to some entity.
  if (row == nullptr) {
    if (!connection.name.empty()) place.reject("in this type of diagram, no type of entity has this kind");
    return;
  }
  // An end is missing from the map when its object has no name or was rejected; relationships that
  // need that end are then left out. For a connection from object 1 to object 2 that runs from B
  // to A, the swap makes 2 the origin and 1 the target.
  auto from = objects.find(connection.end_a);
  auto to = objects.find(connection.end_b);
  if (connection.direction == sw::diagram::from_b_to_a) std::swap(from, to);
  // The two ends are related directly even when the connection also carries an entity. The second
  // verb of end A serves for this, the first ones for the carried entity.
  if (from != objects.end() && to != objects.end()) {
    connect(diagram, from->second, row->end_a_verbs[1], to->second);
  }
  if (connection.name.empty()) return;

  const Side carried = find_side(row->entity_type, connection.name, place);
  relate(diagram, diagram, dictionary::shows_verb, carried);
  // After the swap, the verbs of end A go with the origin of the flow, whichever end of the
  // drawing that is. One known end is enough for its own relationship.
  if (from != objects.end()) connect(diagram, from->second, row->end_a_verbs[0], carried);
  if (to != objects.end()) connect(diagram, to->second, row->end_b_verbs[0], carried);
}

}  // namespace

void write_diagram(const dictionary::AuditHeader& entity, const std::string& file_name,
                   const Source& source) {
  // The whole drawing is read before the file is written, so a mistake found in reading leaves an
  // existing file as it was.
  const Diagram drawing = read_diagram(source);
  require_written(platform::write_file(file_name, diagram_file(drawing)), file_name);

  const Side diagram{entity.key(), dictionary::entity_type_by_code(entity.type_code.view())->type_number,
                     entity.entity_id};
  if (!dictionary::is_graph_type(diagram.type)) return;
  withdraw_relationships(diagram);

  const std::map<int, Side> objects = show_objects(diagram, drawing.objects, source["objects"].items());
  const std::vector<Source> places = source["connections"].items();
  for_each_checked(drawing.connections, [&](const DiagramConnection& connection) {
    show_connection(diagram, connection, objects, places[&connection - drawing.connections.data()]);
  });
}

}  // namespace sw::swsetup
