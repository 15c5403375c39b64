/*
 * Reads a diagram's graph file into lists of drawn objects and connections, with the entities they
 * show. Objects are listed first, along with a map from their ids to their places, and connections
 * find their ends through that map. The ends hold copies, so the objects must be complete before
 * they are joined.
 */
#include "report/drawing.h"

#include <map>

#include "diagram/graph_file.h"
#include "dictionary/diagram_types.h"
#include "report/errors.h"

namespace sw::report {
namespace {

using diagram::GraphConnectionItem;

using dictionary::TypeNumber;

/// By their ids. Of two with the same id, the first.
using ObjectPlaces = std::map<int, std::size_t>;

ObjectPlaces add_objects(const std::vector<diagram::GraphObjectItem>& items, TypeNumber diagram_type,
                         Drawing& drawing) {
  ObjectPlaces places;
  for (const diagram::GraphObjectItem& item : items) {
    const dictionary::ObjectTypeRow* row = dictionary::object_type_row(diagram_type, item);
    // An object without a type row is listed too, with no entity, so that connections still find
    // it. A repeated id keeps its first place in the map.
    places.emplace(item.id, drawing.objects.size());
    drawing.objects.push_back(
        {row == nullptr ? std::nullopt : dictionary::connection_end_key(item.name, row->entity_type),
         item.text, item.shape});
  }
  return places;
}

std::array<int, 2> order_connection_ends(const GraphConnectionItem& item) {
  return item.direction == diagram::from_b_to_a ? std::array<int, 2>{item.end_b, item.end_a}
                                                : std::array<int, 2>{item.end_a, item.end_b};
}

void connect_objects(const std::vector<GraphConnectionItem>& items, TypeNumber diagram_type, Drawing& drawing,
                     const ObjectPlaces& places) {
  const auto object_of = [&](int id) {
    return places.contains(id) ? &drawing.objects[places.at(id)] : nullptr;
  };
  // Counting has to be done before the next loop copies objects into the ends. It includes
  // connections whose kind is unknown, and one that leads back to its own object counts once: ends
  // 5 and 5 add 1, not 2.
  for (const GraphConnectionItem& item : items) {
    if (DrawnObject* object = object_of(item.end_a)) ++object->connections;
    if (DrawnObject* object = object_of(item.end_b); object != nullptr && item.end_b != item.end_a) {
      ++object->connections;
    }
  }
  for (const GraphConnectionItem& item : items) {
    const dictionary::ConnectionTypeRow* row = dictionary::connection_type_row(diagram_type, item);
    if (row == nullptr) continue;
    DrawnConnection connection{dictionary::connection_end_key(item.name, row->entity_type), item.label, *row};
    for (std::size_t end = 0; end < connection.ends.size(); ++end) {
      if (const DrawnObject* object = object_of(order_connection_ends(item)[end])) {
        connection.ends[end] = *object;
      }
    }
    drawing.connections.push_back(std::move(connection));
  }
}

}  // namespace

Status read_drawing(std::string_view diagram_record, Drawing& drawing) {
  drawing = {};
  // The record must begin with the code of a type that the dictionary has.
  const dictionary::EntityTypeDescriptor& type = *dictionary::entity_type_by_code(diagram_record);
  diagram::GraphFileState file =
      open_graph_file(type.file_name(diagram_record), diagram::AccessMode::indexed);
  diagram::GraphContents contents;
  if (const Status status = read_graph_contents(file, contents); status != Status::ok) {
    return report_system_error(diagram_file_error, status);
  }
  const ObjectPlaces places = add_objects(contents.objects, type.type_number, drawing);
  connect_objects(contents.connections, type.type_number, drawing, places);
  return Status::ok;
}

}  // namespace sw::report
