#include "report/drawing.h"

#include <map>

#include "diagram/graph_file.h"
#include "dictionary/diagram_types.h"
#include "report/errors.h"

namespace sw::report {
namespace {

using diagram::GraphConnectionItem;
using diagram::ItemKind;
using dictionary::TypeNumber;

constexpr auto level = diagram::Level::fixed;

Status read_connections(diagram::GraphFileState& file, std::vector<GraphConnectionItem>& items) {
  items.resize(file.count(ItemKind::connection));
  for (int index = 0; index < std::ssize(items); ++index) {
    const Status status = read_connection_item(file, index, items[index], level);
    if (status != Status::ok) return status;
  }
  return Status::ok;
}

/// By their ids. Of two with the same id, the first.
using ObjectPlaces = std::map<int, std::size_t>;

Status read_objects(diagram::GraphFileState& file, TypeNumber diagram_type, Drawing& drawing,
                    ObjectPlaces& places) {
  for (int index = 0; index < file.count(ItemKind::object); ++index) {
    diagram::GraphObjectItem item;
    if (const Status status = read_object_item(file, index, item, level); status != Status::ok) return status;
    const dictionary::ObjectTypeRow* row = dictionary::object_type_row(diagram_type, item);
    places.emplace(item.id, drawing.objects.size());
    drawing.objects.push_back(
        {row == nullptr ? std::nullopt : dictionary::connection_end_key(item.name, row->entity_type),
         item.text, item.shape});
  }
  return Status::ok;
}

std::array<int, 2> order_connection_ends(const GraphConnectionItem& item) {
  return item.direction == 1 ? std::array<int, 2>{item.end_b, item.end_a}
                             : std::array<int, 2>{item.end_a, item.end_b};
}

void connect_objects(const std::vector<GraphConnectionItem>& items, TypeNumber diagram_type, Drawing& drawing,
                     const ObjectPlaces& places) {
  const auto object_of = [&](int id) {
    return places.contains(id) ? &drawing.objects[places.at(id)] : nullptr;
  };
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
      if (const DrawnObject* object = object_of(order_connection_ends(item)[end]))
        connection.ends[end] = *object;
    }
    drawing.connections.push_back(std::move(connection));
  }
}

}  // namespace

Status read_drawing(std::string_view diagram_record, Drawing& drawing) {
  drawing = {};
  const dictionary::EntityTypeDescriptor& type = *dictionary::entity_type_by_code(diagram_record);
  diagram::GraphFileState file =
      open_graph_file(type.file_name(diagram_record), diagram::AccessMode::indexed);
  ObjectPlaces places;
  std::vector<GraphConnectionItem> connections;
  Status status = file.status;
  if (status == Status::ok) status = read_objects(file, type.type_number, drawing, places);
  if (status == Status::ok) status = read_connections(file, connections);
  if (status != Status::ok) return report_system_error(diagram_file_error, status);
  connect_objects(connections, type.type_number, drawing, places);
  return Status::ok;
}

}  // namespace sw::report
