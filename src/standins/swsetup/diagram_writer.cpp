/*
 * Reads objects and connections from a source into a Diagram, and turns a Diagram into the text of
 * its file. Objects are read first, because a connection's ends are checked against them. The file
 * has a head of two lines, then tables with one offset for each item, then a body with the lines
 * that the offsets point to. All offset lines are equally long, so the body's start is known
 * beforehand and the offsets can be written in one pass.
 */
#include "standins/swsetup/diagram_writer.h"

#include <algorithm>

#include "common/find.h"
#include "common/text.h"
#include "diagram/items.h"

namespace sw::swsetup {
namespace {

using diagram::fixed_text_width;
using diagram::name_width;
using diagram::type_code_width;

// The limits keep numbers within their columns in the file: three digits for an id or a shape, two
// for a kind. A wider number would push the rest of its line to the right.
constexpr int max_id = 999;
constexpr int max_shape = 127;
constexpr int max_kind = 99;

DiagramReference read_reference(const Source& source) {
  if (!source) return {};
  source.allow_only({"type", "name"});
  return {source["type"].text(type_code_width), source["name"].text(name_width)};
}

/// Items are numbered from 1 in the order written, unless they say otherwise.
template <class Item>
int read_id(const Source& source, const std::vector<Item>& earlier) {
  // The default counts the items and not the highest id: after the ids 1 and 7 the next item gets
  // 3. If the first item claims id 2, a second one without an id also gets 2 and is refused.
  const int id = source["id"].number_or(static_cast<int>(earlier.size()) + 1, 0, max_id);
  // A number from the source is already held to the range; this catches the default, which reaches
  // 1000 at the thousandth item.
  if (id > max_id) source.reject("the diagram has too many items");
  if (std::ranges::count(earlier, id, &Item::id) > 0) source.reject(format_text("id %d is used twice", id));
  return id;
}

DiagramObject read_object(const Source& source, const Diagram& diagram) {
  source.allow_only({"id", "shape", "name", "text", "at", "refers_to"});
  DiagramObject object{.id = read_id(source, diagram.objects),
                       .shape = source["shape"].number(0, max_shape),
                       .name = source["name"].text_or("", name_width),
                       .text = source["text"].text_or("", fixed_text_width),
                       .reference = read_reference(source["refers_to"])};
  // Without `at` both coordinates stay 0.
  if (const Source place = source["at"]) {
    const std::vector<Source> coordinates = place.items();
    if (coordinates.size() != 2) place.reject("at must be two numbers");
    object.first_coordinate = coordinates[0].number(0, INT16_MAX);
    object.second_coordinate = coordinates[1].number(0, INT16_MAX);
  }
  return object;
}

/// The id of the object at the end of a connection, which the source gives by id or by name.
int read_end(const Source& source, const Diagram& diagram) {
  // Text is taken as an object's name and anything else as an id. Several objects may show the
  // same entity, and then a connection has to give the id, since the name no longer tells them
  // apart.
  if (!source.is_text()) {
    const int id = source.number(0, max_id);
    if (diagram.object_of(id) == nullptr) source.reject(format_text("no object has the id %d", id));
    return id;
  }
  const std::string name = source.text();
  if (std::ranges::count(diagram.objects, name, &DiagramObject::name) != 1) {
    source.reject("exactly one object must have the name " + name);
  }
  return std::ranges::find(diagram.objects, name, &DiagramObject::name)->id;
}

// Connections are numbered apart from objects, so one of each may have the same id. The direction
// is held to one digit, the width of its column.
DiagramConnection read_connection(const Source& source, const Diagram& diagram) {
  source.allow_only({"id", "from", "to", "kind", "name", "label", "direction", "refers_to"});
  return {.id = read_id(source, diagram.connections),
          .end_a = read_end(source["from"], diagram),
          .end_b = read_end(source["to"], diagram),
          .kind = source["kind"].number_or(0, 0, max_kind),
          .name = source["name"].text_or("", name_width),
          .label = source["label"].text_or("", fixed_text_width),
          .direction = source["direction"].number_or(0, 0, 9),
          .reference = read_reference(source["refers_to"])};
}

// A line break within a name or a text would split its line and shift those after it, so control
// characters are blanked first.
std::string line(std::string_view text) { return blank_controls(text) + "\r\n"; }

// An object takes eight lines: its numbers, four empty lists, the text, the padded name and an
// empty line.
std::string object_lines(const DiagramObject& object) {
  const std::string empty_list = line("    0 ");
  return line(format_text("%5d %5d %3d %3d   100   100     0     0     0     0", object.first_coordinate,
                          object.second_coordinate, object.id, object.shape)) +
         empty_list + empty_list + empty_list + empty_list + line(object.text.substr(0, fixed_text_width)) +
         line(padded(object.name, name_width)) + line("");
}

std::string connection_lines(const DiagramConnection& connection) {
  // With four numbers in front of these 17, the kind is the 22nd on the line.
  constexpr const char* numbers_5_to_21 =
      "0     0 0     0  0  0  0     0     0     0     0     0     0     0  0  0  0";
  return line(format_text("%3d %3d %3d %1d %s %2d", connection.id, connection.end_a, connection.end_b,
                          connection.direction, numbers_5_to_21, connection.kind)) +
         line(connection.label.substr(0, fixed_text_width));
}

// An empty result makes diagram_file enter the offset 0 for this reference.
std::string reference_line(const DiagramReference& reference) {
  return reference.name.empty() ? "" : line(padded(reference.name, name_width) + ' ' + reference.type_code);
}

std::string counts_line(const Diagram& diagram) {
  // The file holds each count less one: three objects and no connections give 2 and -1. The cast
  // comes before the subtraction, as an unsigned size of 0 would wrap around.
  std::string counts = format_text("%3d %3d", static_cast<int>(diagram.objects.size()) - 1,
                                   static_cast<int>(diagram.connections.size()) - 1);
  constexpr int numbers_on_line = 22;
  for (int written = 2; written < numbers_on_line; ++written) counts += "  -1";
  return line(counts);
}

std::string offset_line(std::size_t offset) { return line(format_text("%6zu", offset)); }

}  // namespace

const DiagramObject* Diagram::object_of(int id) const { return find_row(objects, id, &DiagramObject::id); }

Diagram read_diagram(const Source& source) {
  Diagram diagram;
  // The diagram is passed while it is still being filled, which lets read_id compare an id with
  // the earlier ones.
  for (const Source& item : source["objects"].items()) diagram.objects.push_back(read_object(item, diagram));
  for (const Source& item : source["connections"].items()) {
    diagram.connections.push_back(read_connection(item, diagram));
  }
  return diagram;
}

std::string diagram_file(const Diagram& diagram) {
  const std::string head = line("I") + counts_line(diagram);
  // An object has a line in two tables and a connection in three. For two objects and one
  // connection that makes 7 lines of 8 bytes; after a head of 92 bytes the body starts at 148.
  // Another table has to be counted here too.
  const std::size_t table_lines = 2 * diagram.objects.size() + 3 * diagram.connections.size();
  const std::size_t body_start = head.size() + table_lines * offset_line(0).size();

  std::string body;
  // The offset is taken before the lines are appended, so it points to the first of them. 0 can
  // stand for "nothing", because the head occupies the start of the file.
  const auto add = [&](std::string& table, const std::string& lines) {
    table += offset_line(lines.empty() ? 0 : body_start + body.size());
    body += lines;
  };
  std::string objects, object_references, connections, names, connection_references;
  for (const auto& object : diagram.objects) add(objects, object_lines(object));
  for (const auto& connection : diagram.connections) add(connections, connection_lines(connection));
  for (const auto& object : diagram.objects) add(object_references, reference_line(object.reference));
  // Names and references of connections alternate in the body although their tables are separate;
  // the offsets make the order in the body free, but not that of the tables.
  for (const auto& connection : diagram.connections) {
    add(names, connection.name.empty() ? "" : line(padded(connection.name, name_width)));
    add(connection_references, reference_line(connection.reference));
  }
  return head + objects + object_references + connections + names + connection_references + body;
}

}  // namespace sw::swsetup
