/*
 * Works out which relationship entries the project's diagrams call for, from their graph files and
 * not from the stored relationship records. For each diagram entity, `add_entries_of` reads its
 * file, has `show_objects` match the drawn objects to entities, and then passes that map to
 * `show_connection` for the connections. The objects must come first, as a connection knows its
 * ends just by object id. Entries gather in one list, in which the same entry may stand more than
 * once.
 */
#include "standins/trimdex/diagram_entries.h"

#include <map>

#include "diagram/graph_file.h"
#include "dictionary/diagram_types.h"
#include "dictionary/entities.h"

namespace sw::trimdex {
namespace {

using namespace dictionary;

// One end of a relationship. The name and type make the key of the record that holds an entry, and
// the id and type go into the entry itself.
struct Side {
  EntityName name;
  TypeNumber type = TypeNumber::none;
  EntityId id = 0;
};

// The name is taken from the key and not from the text in the diagram, so that a holder built from
// it compares equal to a stored key.
std::optional<Side> side_of(std::string_view name, TypeNumber type) {
  const std::optional<EntityKey> key = connection_end_key(name, type);
  const std::optional<EntityId> id = key ? entity_id_of(*key) : std::nullopt;
  return id ? std::optional(Side{key->entity_name, type, *id}) : std::nullopt;
}

/// Gives the entries as a diagram editor enters them.
struct Entries {
  const Side& diagram;
  std::vector<HeldEntry>& held;

  // `owner` is whose record holds the entry and may differ from `source`, the entry's first
  // entity.
  void add(const Side& owner, KeyClass key_class, const Side& source, VerbCode verb, const Side& related,
           bool inverse) {
    held.push_back({{key_class, owner.type, owner.name},
                    {source.id, source.type, related.id, related.type, verb, inverse}});
  }
  // Each side's record names the diagram as the source and the other side as the related entity.
  // For a, verb, b, the record of a gets (diagram, verb, b) and that of b gets (diagram, verb, a)
  // marked inverse.
  void relate(const Side& a, VerbCode verb, const Side& b) {
    add(a, KeyClass::relationships, diagram, verb, b, false);
    add(b, KeyClass::relationships, diagram, verb, a, true);
  }
  // Adds a third entry, in the diagram's own record, where the source is really `a`.
  void connect(const Side& a, VerbCode verb, const Side& b) {
    relate(a, verb, b);
    add(diagram, KeyClass::diagram_relationships, a, verb, b, false);
  }
};

/// The entities that the objects stand for, by the objects' ids.
std::map<int, Side> show_objects(Entries& entries, const std::vector<diagram::GraphObjectItem>& objects) {
  std::map<int, Side> shown;
  for (const diagram::GraphObjectItem& object : objects) {
    const ObjectTypeRow* row = object_type_row(entries.diagram.type, object);
    const std::optional<Side> side = row != nullptr ? side_of(object.name, row->entity_type) : std::nullopt;
    // An object without an entity stays out of the map, so a connection that ends at it finds no
    // side there.
    if (!side) continue;
    shown[object.id] = *side;
    entries.relate(entries.diagram, shows_verb, *side);
  }
  return shown;
}

void show_connection(Entries& entries, const diagram::GraphConnectionItem& connection,
                     const std::map<int, Side>& objects) {
  const ConnectionTypeRow* row = connection_type_row(entries.diagram.type, connection);
  if (row == nullptr) return;
  auto from = objects.find(connection.end_a);
  auto to = objects.find(connection.end_b);
  // From here `from` is where the connection starts, and the row's `end_a_verbs` go with it, even
  // if it was drawn as end b.
  if (connection.direction == diagram::from_b_to_a) std::swap(from, to);
  if (from != objects.end() && to != objects.end()) {
    // Verb 1 of the row joins the two ends directly; the verbs 0 below join each end to the entity
    // that the connection carries.
    entries.connect(from->second, row->end_a_verbs[1], to->second);
  }
  const std::optional<Side> carried = side_of(connection.name, row->entity_type);
  if (!carried) return;
  entries.relate(entries.diagram, shows_verb, *carried);
  // Each end is tested alone, so a connection with one unknown end still relates the other to what
  // it carries.
  if (from != objects.end()) entries.connect(from->second, row->end_a_verbs[0], *carried);
  if (to != objects.end()) entries.connect(to->second, row->end_b_verbs[0], *carried);
}

void add_entries_of(const EntityTypeDescriptor& type, const EntityRecord& record,
                    std::vector<HeldEntry>& held) {
  diagram::GraphFileState file =
      diagram::open_graph_file(type.file_name(view_of(record)), diagram::AccessMode::indexed);
  diagram::GraphContents contents;
  if (diagram::read_graph_contents(file, contents) != Status::ok) return;
  const Side diagram{record.header.entity_name, type.type_number, record.header.entity_id};
  Entries entries{diagram, held};
  const std::map<int, Side> objects = show_objects(entries, contents.objects);
  for (const diagram::GraphConnectionItem& connection : contents.connections) {
    show_connection(entries, connection, objects);
  }
}

}  // namespace

std::vector<HeldEntry> entries_from_diagrams() {
  std::vector<HeldEntry> held;
  for (const EntityTypeDescriptor& type : entity_types()) {
    if (!is_graph_type(type.type_number)) continue;
    DictionaryCursor cursor = init_cursor(type, project_dictionary(), KeyClass::entity);
    EntityRecord record;
    while (read_next_entity(cursor, bytes_of(record)) == Status::ok) add_entries_of(type, record, held);
  }
  return held;
}

}  // namespace sw::trimdex
