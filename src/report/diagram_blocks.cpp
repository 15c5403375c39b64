/*
 * Turns a relationship that a diagram sets up into the blocks of fields that follow the head of a
 * report row. `mark_needed_fields` first works out which fields the report uses, so that labels
 * and the diagram's file are read only when needed. `make_diagram_blocks` then takes one
 * relationship at a time and matches it against the drawing. Its state carries the last drawing
 * and the label positions from row to row, so successive rows of one diagram read its file once.
 */
#include "report/diagram_blocks.h"

#include <algorithm>

#include "report/entity_walks.h"
#include "report/relationship_row.h"

namespace sw::report {
namespace {

using dictionary::EntityKey;

/// What every diagram's record starts with.
struct DiagramRecord {
  dictionary::AuditHeader header;
  Reserved<32> first_field;
  RowText definition;
};

// Starts from spaces, so that a field which nothing fills later holds spaces and not zero bytes.
template <class Block>
Block blank_block() {
  return load<Block>(std::string(sizeof(Block), ' '));
}

DiagramKind diagram_kind(const dictionary::RelationshipTypeRow& type) {
  if (type.implied() || is_open_containment(type)) return DiagramKind::none;
  if (type.name.trimmed() == dictionary::object_and_connection_form_name) {
    return DiagramKind::object_and_connection;
  }
  if (type.name.trimmed() == dictionary::two_objects_form_name) return DiagramKind::two_objects;
  return type.name.trimmed() == dictionary::shown_form_name ? DiagramKind::shown : DiagramKind::plain;
}

/// True for a place in a block that only the diagram's file can fill.
bool is_drawn(DiagramKind kind, std::size_t offset) {
  // These tests rest on the order of the members in the blocks: moving a member there means
  // adjusting the ranges here.
  if (kind == DiagramKind::none || kind == DiagramKind::plain) return false;
  if (kind == DiagramKind::shown) return offset >= offsetof(ShownBlock, shapes);
  return (offset >= offsetof(ConnectedBlock, texts) && offset < offsetof(ConnectedBlock, diagram)) ||
         offset >= offsetof(ConnectedBlock, joined);
}

// Takes the first of the form's first three fields whose name begins with "Label", in upper or
// lower case. The result counts from the start of the record, not of the form's data.
std::optional<std::size_t> find_label_field(const dictionary::TypeCode& code) {
  constexpr std::size_t fields_looked_at = 3;
  constexpr std::string_view label = "Label";
  forms::FormHandle form;
  const dictionary::EntityTypeDescriptor* type = dictionary::entity_type_by_code(code.view());
  if (type == nullptr ||
      open_form(type->form_name, form, forms::FormFile::system, forms::Chain::first_only) != Status::ok) {
    return std::nullopt;
  }
  const std::vector<forms::FieldDescriptor> fields = list_form_fields(*form);
  for (const auto& field : std::span(fields).first(std::min(fields.size(), fields_looked_at))) {
    if (compare_nocase_n(field.name.view(), label, label.size()) != 0) continue;
    return dictionary::form_data_offset + field.record_offset;
  }
  return std::nullopt;
}

RowText label_of_entity(DiagramBlocks& state, const std::optional<EntityKey>& entity) {
  if (!entity || !state.needs_labels) return {""};
  // A type seen for the first time gets an empty entry, so one without a label is remembered too
  // and its form isn't opened again.
  const auto [known, is_new] = state.label_offsets.try_emplace(entity->type_code);
  if (is_new) known->second = find_label_field(entity->type_code);
  if (!known->second) return {""};
  std::string record(*known->second + sizeof(RowText), '\0');
  return read_by_key(*entity, record) == Status::ok ? slice(as_text(record), *known->second) : "";
}

std::array<RowText, 2> labels_of_sides(DiagramBlocks& state, const Relationship& relationship) {
  return {label_of_entity(state, relationship.a.key), label_of_entity(state, relationship.b.key)};
}

// Shapes 3 and 7 give "3 7 ". A loose end is left out, so a single number doesn't tell which end
// it belongs to.
std::string shapes_of_ends(const DrawnConnection& connection) {
  std::string list;
  for (const std::optional<DrawnObject>& end : connection.ends) {
    if (end) list += std::to_string(end->shape) + ' ';
  }
  return list;
}

void add_shown_blocks(const Drawing& drawing, const EntityKey& shown, ShownBlock block,
                      std::vector<std::string>& blocks) {
  const auto add = [&](int shape, int connections) {
    block.shapes = std::to_string(shape);
    block.connections = static_cast<std::int16_t>(connections);
    blocks.emplace_back(view_of(block));
  };
  for (const DrawnObject& object : drawing.objects) {
    if (object.entity == shown) add(object.shape, object.connections);
  }
  for (const DrawnConnection& connection : drawing.connections) {
    if (connection.entity == shown) add(connection.type.kind, 0);
  }
}

bool relates_by(const DrawnConnection& connection, std::size_t end, dictionary::VerbCode verb) {
  using Verbs = std::span<const dictionary::VerbCode>;
  const Verbs verbs = end == 0 ? Verbs(connection.type.end_a_verbs) : Verbs(connection.type.end_b_verbs);
  return std::ranges::count(verbs, verb) > 0;
}

/// An object or a connection.
struct Item {
  std::optional<EntityKey> entity;
  std::string_view text;
};

Item item_of(const std::optional<DrawnObject>& object) {
  return object ? Item{object->entity, object->text} : Item{};
}

/// Fills the block in when the connection draws the relationship from the object at this end. The other side
/// is then either the connection or its other end, and whichever it is not is what the two are related via.
bool fill_from_end(DiagramBlocks& state, const Relationship& relationship, const DrawnConnection& connection,
                   std::size_t end, ConnectedBlock& block) {
  if (!relates_by(connection, end, relationship.verb->verb_code)) return false;
  Item a = item_of(connection.ends[end]);
  Item b = item_of(connection.ends[1 - end]);
  Item via{connection.entity, connection.text};
  // Here the connection is itself one of the two sides. With object P joined to S by connection F,
  // a = P, b = S, via = F becomes a = P, b = F, via = S. When F is the relationship's first side,
  // the second swap makes that a = F, b = P.
  if (state.kind == DiagramKind::object_and_connection) {
    std::swap(b, via);
    if (b.entity == relationship.a.key) std::swap(a, b);
    block.joined = via.entity ? 'Y' : 'N';
  }
  // An end that is loose or shows no entity equals no key, and fails here. Only `joined` may have
  // been set by then, and a match from the other end sets it anew.
  if (a.entity != relationship.a.key || b.entity != relationship.b.key) return false;
  block.texts = {a.text, b.text};
  block.shapes = shapes_of_ends(connection);
  if (via.entity) block.via = *via.entity;
  block.via_label = label_of_entity(state, via.entity);
  block.via_text = via.text;
  return true;
}

void add_connected_blocks(DiagramBlocks& state, const Relationship& relationship, const ConnectedBlock& start,
                          std::vector<std::string>& blocks) {
  for (const DrawnConnection& connection : state.drawing.connections) {
    ConnectedBlock block = start;
    // The second end is tried only when the first fails, so a connection gives one block at most,
    // even if it fits both ways.
    if (fill_from_end(state, relationship, connection, 0, block) ||
        fill_from_end(state, relationship, connection, 1, block)) {
      blocks.emplace_back(view_of(block));
    }
  }
}

Status open_diagram_for_rows(DiagramBlocks& state, std::string_view diagram_record) {
  const auto diagram = load<EntityKey>(diagram_record);
  if (state.drawn_diagram == diagram) return Status::ok;
  // Forgotten before the read, because `read_drawing` clears the drawing even when it then fails.
  // Otherwise a later row of the old diagram would be matched against an empty drawing.
  state.drawn_diagram.reset();
  const Status status = read_drawing(diagram_record, state.drawing);
  if (status == Status::ok) state.drawn_diagram = diagram;
  return status;
}

}  // namespace

DiagramBlocks mark_needed_fields(const dictionary::RelationshipTypeRow& type,
                                 const std::vector<std::size_t>& used_offsets) {
  DiagramBlocks state{.kind = diagram_kind(type)};
  for (const std::size_t offset : used_offsets) {
    // An offset inside the head asks nothing of the diagram. The others are made relative to the
    // block, as `is_drawn` expects.
    if (offset < sizeof(RowHead)) continue;
    state.needs_labels = true;
    state.needs_drawing |= is_drawn(state.kind, offset - sizeof(RowHead));
  }
  return state;
}

Status make_diagram_blocks(DiagramBlocks& state, const Relationship& relationship,
                           std::string_view diagram_record, std::vector<std::string>& blocks) {
  if (state.needs_drawing && open_diagram_for_rows(state, diagram_record) != Status::ok) {
    return Status::reported;
  }
  const auto diagram = load<DiagramRecord>(diagram_record);
  const RowText definition = diagram.definition.view();
  if (state.kind == DiagramKind::none) {
    blocks.emplace_back();
  } else if (state.kind == DiagramKind::plain) {
    blocks.emplace_back(view_of(PlainBlock{definition, labels_of_sides(state, relationship)}));
  } else if (state.kind == DiagramKind::shown) {
    const ShownBlock block{definition, label_of_entity(state, relationship.b.key), {""}, 0};
    // Without the drawing this one block stands for the relationship, and the call below finds an
    // empty drawing and adds nothing. With it, a relationship that is drawn nowhere gives no block
    // at all.
    if (!state.needs_drawing) blocks.emplace_back(view_of(block));
    add_shown_blocks(state.drawing, relationship.b.key, block, blocks);
  } else {
    auto block = blank_block<ConnectedBlock>();
    block.labels = labels_of_sides(state, relationship);
    block.diagram = diagram.header.key();
    block.definition = definition;
    if (!state.needs_drawing) blocks.emplace_back(view_of(block));
    add_connected_blocks(state, relationship, block, blocks);
  }
  return Status::ok;
}

}  // namespace sw::report
