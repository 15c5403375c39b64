// The relationship types of a system definition: those that fields imply, and those that diagrams establish.
#include <algorithm>
#include <tuple>

#include "dictionary/entity_types.h"
#include "dictionary/relationship_types.h"
#include "standins/swsetup/definition.h"

namespace sw::swsetup {
namespace {

using dictionary::TypeNumber;
using dictionary::VerbCode;
using forms::FieldDescriptor;
using Row = dictionary::StoredRelationshipType;

constexpr int name_width = dictionary::entity_name_width;
constexpr int code_width = sizeof(dictionary::TypeCode);

void add_row(Definition& definition, const Row& row, const Source& place) {
  const auto sides = [](const Row& r) { return std::tuple(r.type_a, r.verb_code, r.type_b); };
  const auto same = std::ranges::find(definition.relationship_types, sides(row), sides);
  if (same == definition.relationship_types.end()) return definition.relationship_types.push_back(row);
  if (same->implied() || row.implied()) place.reject("this relationship is defined twice");
}

/// A group starts with its type code, if it has one, or else with its name. The fields that follow them on
/// the line of a scroll region are the relationship's own.
dictionary::FieldLocationRow locate_fields(const RecordLayout& layout, const Source& source) {
  const FieldDescriptor& name = layout.field(source["field"].text(), source);
  const Source type_field = source["type_field"];
  const FieldDescriptor& first = type_field ? layout.field(type_field.text(), source) : name;
  if (name.length != name_width) source.reject("a field that names an entity has 32 characters");
  if (type_field && (first.length != code_width || first.record_offset + code_width != name.record_offset)) {
    source.reject("a type field has 3 characters, and lies directly before the name");
  }

  int end = 0;
  for (const FieldDescriptor& field : layout.line_of(name)) {
    end = std::max(end, field.record_offset + field.length);
  }
  dictionary::FieldLocationRow location{
      .group_offset = first.record_offset,
      .value_offset = name.record_offset - first.record_offset,
      .occurrences = std::max(name.occurrence_count, 1),
      .stride = name.occurrence_count > 0 ? name.occurrence_stride : name_width,
      .value_length = end - first.record_offset};
  if (type_field) location.type_code_offset = 0;
  return location;
}

void imply_by_fields(Definition& definition, Row& row, const RecordLayout& layout, const Source& source) {
  if (definition.field_locations.size() == Row::no_field_location) {
    source.reject("too many fields name entities");
  }
  if (row.type_b == TypeNumber::any && !row.general() && !source["type_field"]) {
    source.reject("a name of any type needs a `type_field`");
  }
  const dictionary::FieldLocationRow location = locate_fields(layout, source);
  row.rel_flags |= Row::implied_flag | Row::own_fields_flag;
  row.aux_value = dictionary::row_fields_offset + location.value_length - location.value_offset - name_width;
  row.field_location = definition.field_locations.size();
  definition.field_locations.push_back(location);
}

/// A relationship type whose own fields are those of a form.
Row drawn_row(std::string_view form, TypeNumber a, VerbCode verb, TypeNumber b, const Source& place) {
  const std::size_t length = read_layout(form, forms::FormFile::system, place).length();
  return {.name = form,
          .verb_code = verb,
          .type_a = a,
          .type_b = b,
          .aux_value = dictionary::row_fields_offset + length};
}

VerbCode drawn_verb(const Definition& definition, const Source& name) {
  const dictionary::VerbRow& verb = definition.verb(name.text(), name);
  if (verb.containment()) name.reject("a verb of connections needs `drawn = true`");
  return verb.verb_code;
}

void define_connection(Definition& definition, TypeNumber diagram, TypeNumber type, const Source& source) {
  source.allow_only({"kind", "from", "to", "between"});
  const VerbCode from = drawn_verb(definition, source["from"]);
  const VerbCode to = drawn_verb(definition, source["to"]);
  const VerbCode between = drawn_verb(definition, source["between"]);
  const auto kind = static_cast<std::uint8_t>(source["kind"].number(0, 99));
  for (const auto& other : definition.connection_types) {
    if (other.diagram_type == diagram && other.kind == kind) source.reject("another type has this kind");
  }
  definition.connection_types.push_back({diagram, kind, type, {from, between}, {to}});

  add_row(definition, drawn_row(dictionary::shown_form_name, diagram, dictionary::shows_verb, type, source),
          source);
  for (const auto& object : definition.object_types) {
    if (object.diagram_type != diagram) continue;
    add_row(definition,
            drawn_row(dictionary::object_and_connection_form_name, object.entity_type, from, type, source),
            source);
    add_row(definition,
            drawn_row(dictionary::object_and_connection_form_name, object.entity_type, to, type, source),
            source);
    for (const auto& other : definition.object_types) {
      if (other.diagram_type != diagram) continue;
      add_row(definition,
              drawn_row(dictionary::two_objects_form_name, object.entity_type, between, other.entity_type,
                        source),
              source);
    }
  }
}

void define_shape(Definition& definition, TypeNumber diagram, TypeNumber type, const Source& source) {
  const auto shape = static_cast<std::uint8_t>(source.number(0, INT8_MAX));
  for (const auto& other : definition.object_types) {
    if (other.diagram_type == diagram && other.shape == shape) source.reject("another type has this shape");
  }
  definition.object_types.push_back({diagram, shape, type});
  add_row(definition, drawn_row(dictionary::shown_form_name, diagram, dictionary::shows_verb, type, source),
          source);
}

}  // namespace

void define_relationship(Definition& definition, const std::string& text, const Source& source) {
  source.allow_only({"field", "type_field", "overview"});
  const std::size_t first_blank = text.find(' ');
  const std::size_t last_blank = text.rfind(' ');
  if (first_blank == last_blank) source.reject("a relationship is written as a type, a verb and a type");
  const DefinedType& side_a = definition.type(text.substr(0, first_blank), source);
  const auto& verb = definition.verb(text.substr(first_blank + 1, last_blank - first_blank - 1), source);
  if (!verb.containment()) source.reject("a drawn verb belongs to the connections of diagrams");

  Row row{.verb_code = verb.verb_code,
          .type_a = side_a.row.type_number,
          .type_b = definition.type(text.substr(last_blank + 1), source).row.type_number,
          .aux_value = dictionary::row_fields_offset};
  if (source["overview"].flag()) row.rel_flags = Row::general_flag;
  if (source["field"] || !row.general()) imply_by_fields(definition, row, side_a.layout, source);
  add_row(definition, row, source);
}

void define_diagram(Definition& definition, const std::string& code, const Source& source) {
  source.allow_only({"shapes", "connections"});
  const dictionary::StoredEntityType& diagram = definition.type(code, source).row;
  if (diagram.kind != static_cast<char>(dictionary::FileKind::diagram)) {
    source.reject("the type " + code + " needs `file = \"diagram\"`");
  }
  if (std::ranges::none_of(definition.verbs, [](const auto& verb) {
        return verb.verb_code == dictionary::shows_verb && verb.containment();
      })) {
    source.reject("diagrams show entities by the verb of code 1, which is missing or drawn");
  }

  definition.graph_types.push_back({diagram.type_number});
  for (const auto& [type, shape] : source["shapes"].entries()) {
    define_shape(definition, diagram.type_number, definition.type(type, shape).row.type_number, shape);
  }
  for (const auto& [type, verbs] : source["connections"].entries()) {
    define_connection(definition, diagram.type_number, definition.type(type, verbs).row.type_number, verbs);
  }
}

}  // namespace sw::swsetup
