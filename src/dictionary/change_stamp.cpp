/*
 * Keeps the time of the last change to the metamodel in the program state, and writes it into the
 * System Definition entity on request. note_system_definition_change filters by facility and type
 * and replaces any earlier note; stamp_system_definition does nothing until there is one.
 */
#include "dictionary/change_stamp.h"

#include <algorithm>
#include <optional>

#include "common/date.h"
#include "common/state_area.h"
#include "dictionary/audit.h"
#include "dictionary/entities.h"

namespace sw::dictionary {
namespace {

/// As it lies in the System Definition entity.
struct ChangeTime {
  static constexpr std::size_t record_offset = 180;

  Le<PackedDate> date;
  FixedText<8> time;
};

struct NotedChange {
  std::optional<ChangeTime> last;
};

// The listed types count for any change, shapes and connections only when they are deleted.
bool change_counts(TypeNumber type, bool deleted) {
  using enum TypeNumber;
  constexpr std::array always{graph_convention, entity_type,       menu,
                              screen_design,    relationship_verb, screen_based_relationship};
  return std::ranges::count(always, type) > 0 || (deleted && (type == shape || type == connection));
}

PackedDate change_date_packed() {
  Date date = today();
  // A year beyond the packed range is stored as last_packed_year, with today's month and day.
  date.year = std::min(date.year, last_packed_year);
  return pack(date);
}

}  // namespace

void note_system_definition_change(TypeNumber type, bool deleted) {
  if (state_area().facility_type != FacilityType::system_definition || !change_counts(type, deleted)) return;
  platform::program_state<NotedChange>().last = {change_date_packed(), FixedText<8>(date_time_stamp().time)};
}

Status stamp_system_definition() {
  const std::optional<ChangeTime> last = platform::program_state<NotedChange>().last;
  if (!last) return Status::ok;
  const EntityTypeDescriptor& type = built_in_type(TypeNumber::system_definition);
  DictionaryCursor cursor = init_cursor(type);
  EntityRecord buffer;
  // This is a view of the buffer, so what is stamped into buffer.header is part of the record that
  // gets rewritten.
  const std::span<char> record = slice(bytes_of(buffer), 0, type.record_length);
  if (const Status status = read_entity(cursor, record, "", 0); status != Status::ok) return status;
  store(record, *last, ChangeTime::record_offset);
  // The stamp can be refused when another user holds the lock. The rewrite comes after it, so the
  // stored entity then stays as it was.
  const Status status = stamp_audit_fields(buffer.header, Stamp::changed);
  return status == Status::ok ? rewrite_entity(cursor, record) : status;
}

}  // namespace sw::dictionary
