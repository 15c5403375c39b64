/*
 * Hands out the rows of a relationship domain one at a time. `start_traversal` chooses a step by
 * the flags of the work area and keeps it in the state: a scan of entity records, a scan of
 * relationship records, a walk over listed entities or a walk over listed rows.
 * `next_relationship_row` repeats that step until the producer's queue holds a row, then gives out
 * the front one. A step may queue no row or many, so its `ok` says no more than that the walk can
 * go on.
 */
#include "report/relationship_rows.h"

#include <algorithm>

#include "report/errors.h"

namespace sw::report {
namespace {

using dictionary::EntityKey;
using dictionary::KeyClass;
using dictionary::RelationshipKey;
using dictionary::RelationshipTypeRow;
using dictionary::TypeNumber;
using reportdef::AreaFlags;
using reportdef::ReportWorkArea;

// The producer is a template argument, so each instance has the plain signature that `step` can
// store.
template <Status (*produce)(RowProducer&, const dictionary::RelationshipRecord&)>
Status scan_relationship_records(RelationTraversalState& state) {
  dictionary::RelationshipRecord record;
  const Status status = next_scanned_record(state.scan, bytes_of(record));
  return status == Status::ok ? produce(state.producer, record) : status;
}

/// Goes on to the relationship records that the traversal has planned to scan afterwards.
Status advance_pass(RelationTraversalState& state) {
  // This queues no row itself: `ok` with an empty queue makes `next_relationship_row` call the new
  // step.
  state.scan = std::move(state.second_pass);
  state.step = scan_relationship_records<produce_stored_rows>;
  return Status::ok;
}

Status scan_forms(RelationTraversalState& state) {
  dictionary::EntityRecord record;
  const Status status = next_scanned_record(state.scan, bytes_of(record));
  if (status == Status::ok) produce_implied_rows(state.producer, view_of(record));
  // The end of the entity records is not yet the end of the domain.
  return status == Status::end_of_range ? advance_pass(state) : status;
}

Status visit_form(RowProducer& producer, const EntityKey& entity) {
  dictionary::EntityRecord record;
  const Status status = read_by_key(entity, bytes_of(record));
  if (status == Status::ok) produce_implied_rows(producer, view_of(record));
  // A listed entity without such a record adds no rows, and the walk goes on to the next one.
  return status == Status::not_found ? Status::ok : status;
}

Status visit_relationship_record(RowProducer& producer, const EntityKey& entity) {
  dictionary::RelationshipRecord record;
  const Status status = read_entity_record(entity, KeyClass::relationships, record);
  if (status == Status::ok) return produce_stored_rows(producer, record);
  return status == Status::not_found ? Status::ok : status;
}

/// An implied relationship is stored for its side B alone; side A knows it from its own fields.
Status walk_entity_list(RelationTraversalState& state) {
  const std::optional<EntityKey> entity = next_listed_entity(state.listed);
  if (!entity) return Status::end_of_range;
  RowProducer& producer = state.producer;
  const bool every_type = has(producer.area->flags, AreaFlags::every_type);
  // A forward implied type starts from side A, whose own record names the other side. An inverse
  // one starts from side B and goes straight to the relationship record.
  if (every_type || (producer.type.implied() && !producer.type.inverse)) {
    const Status status = visit_form(producer, *entity);
    // A type without fields of its own gathers drawn relationships too, so for it the relationship
    // record is visited as well.
    if (status != Status::ok || (!every_type && producer.type.has_own_fields())) return status;
  }
  return visit_relationship_record(producer, *entity);
}

Status walk_row_list(RelationTraversalState& state) {
  const records::WorkList* list = state.listed.list;
  if (list == nullptr || state.listed.position >= list_count(*list)) return Status::end_of_range;
  std::string row(list_record_size(*list), '\0');
  // The position moves on before the status is known, so a further call does not repeat a failed
  // read.
  if (const Status status = list_get(*list, state.listed.position++, row); status != Status::ok) {
    return status;
  }
  if (has(state.producer.area->flags, AreaFlags::from_row_list)) {
    state.producer.rows.push_back(std::move(row));
    return Status::ok;
  }
  // Unlike a finished row, a key row must still pass the filters and may need the fields of its
  // source.
  const auto keyed = load<KeyRow>(row);
  return produce_keyed_rows(state.producer, keyed.key, keyed.entity_id);
}

/// The places in a row of the fields that the report selects, sorts or prints by.
std::vector<std::size_t> used_offsets(const ReportWorkArea& area) {
  std::vector<std::size_t> offsets;
  const auto add = [&](int field) {
    if (field != reportdef::no_field) offsets.push_back(area.catalogue[field].record_offset);
  };
  std::ranges::for_each(area.sort_fields, add);
  std::ranges::for_each(area.selection_rules, add, &reportdef::SelectionRule::field);
  if (has(area.print_format.format, reportdef::PrintFormat::user_defined)) {
    std::ranges::for_each(area.columns, add, &reportdef::PrintColumn::field);
  }
  return offsets;
}

// True as well when there are no offsets at all. Record contents do not qualify: a relationship
// entry gives one key row, while reading the record gives one for each place that names the
// element.
bool report_needs_keys_only(const RelationshipTypeRow& type, const std::vector<std::size_t>& offsets) {
  const auto is_key = [](std::size_t offset) { return offset < offsetof(RelationshipKey, verb_name); };
  return std::ranges::all_of(offsets, is_key) && !is_record_contents(type);
}

TypeNumber side_type(const RelationshipTypeRow& type, bool second) {
  // For an inverse type the first side is B: `second` false against `inverse` true gives `type_b`.
  return second != type.inverse ? type.type_b : type.type_a;
}

std::size_t side_offset(bool second) { return second ? offsetof(RelationshipKey, b) : 0; }

/// Chooses the records to scan: those of the first side, unless that is of any type. A report of many names
/// that needs fields of diagrams goes diagram by diagram instead, so that each is read once.
void plan_scan(RelationTraversalState& state, const Selection& selection) {
  RowProducer& producer = state.producer;
  const RelationshipTypeRow& type = producer.type;
  bool second = side_type(type, false) == TypeNumber::any;
  const NameKey names =
      name_key_from_rules(selection, side_offset(second) + offsetof(EntityKey, entity_name));
  if (!type.implied() && !producer.keys_only && !names.exact()) {
    if (!dictionary::verb_by_code(type.verb_code)->containment()) {
      const bool in_block = producer.diagram_blocks.kind != DiagramKind::plain;
      state.step = scan_relationship_records<produce_diagram_rows>;
      // The offset is that of the diagram's key within a connected block, so rules on that field
      // can narrow the scan. The plain kind passes an empty selection, which narrows nothing.
      state.scan =
          start_scan(TypeNumber::any, KeyClass::diagram_relationships, in_block ? selection : Selection{},
                     sizeof(RowHead) + offsetof(ConnectedBlock, diagram));
      return;
    }
    // An inverse containment type is scanned by its side A, the second side of its rows, unless
    // that is of any type.
    second |= type.inverse && type.type_a != TypeNumber::any;
  }
  // The producers turn the direction round by this, because the scanned entity then stands second
  // in the row.
  producer.from_second_side = second;
  const auto scan_of = [&](KeyClass key_class) {
    return start_scan(side_type(type, second), key_class, selection, side_offset(second));
  };
  // True when the scanned side is A, whose fields hold the implied relationships: the first side
  // of a forward type, the second of an inverse one.
  const bool in_forms = type.implied() && second == type.inverse;
  state.step = in_forms ? scan_forms : scan_relationship_records<produce_stored_rows>;
  state.scan = scan_of(in_forms ? KeyClass::entity : KeyClass::relationships);
  if (in_forms && !type.has_own_fields()) state.second_pass = scan_of(KeyClass::relationships);
}

}  // namespace

RelationTraversalState start_traversal(const ReportWorkArea& area, const RelationshipTypeRow& type,
                                       const Selection& selection, const records::WorkList* list) {
  const std::vector<std::size_t> offsets = used_offsets(area);
  // The state keeps pointers to the work area and the list, so both must outlive it.
  RelationTraversalState state{.producer = {.area = &area,
                                            .type = type,
                                            .keys_only = has(area.flags, AreaFlags::keys_only) ||
                                                         report_needs_keys_only(type, offsets),
                                            .diagram_blocks = mark_needed_fields(type, offsets)},
                               .listed = {list}};
  if (has(area.flags, AreaFlags::from_key_list | AreaFlags::from_row_list)) {
    state.step = walk_row_list;
  } else if (has(area.flags, AreaFlags::listed | AreaFlags::every_type)) {
    state.step = walk_entity_list;
    // Listed entities stand on the first side of their rows, as `from_second_side` stays false on
    // this path.
    if (!has(area.flags, AreaFlags::every_type)) state.listed.type = side_type(type, false);
  } else {
    plan_scan(state, selection);
  }
  return state;
}

Status next_relationship_row(RelationTraversalState& state, std::span<char> buffer) {
  std::deque<std::string>& rows = state.producer.rows;
  Status status = Status::ok;
  const Status allocated = alloc_or_report(row_memory_error, [&] {
    while (rows.empty() && status == Status::ok) status = state.step(state);
  });
  if (allocated != Status::ok) return allocated;
  // A failure goes out ahead of any rows that the same step has queued.
  if (status != Status::ok) return status;
  zero_padded_copy(buffer, rows.front());
  // The row may go only after the copy, which reads it in place.
  rows.pop_front();
  return Status::ok;
}

}  // namespace sw::report
