// The formats that fill a work list.
#include "dictionary/entity_list.h"
#include "report/errors.h"
#include "report/formats/formatters.h"
#include "report/relationship_row.h"

namespace sw::report {
namespace {

using dictionary::EntityKey;

bool is_named(const EntityKey& entity) { return !entity.entity_name.starts_blank(); }

/// False for an entry that was noted before.
bool note_entry(TargetList& target, std::string_view entry) {
  target.has_patterns |= is_one_of('*', entry);
  return target.entries.emplace(entry).second;
}

/// Before the first record, takes note of the first `length` bytes of whatever the list holds.
Status prepare_target(ReportOutput& output, std::size_t length) {
  if (!output.pending) return Status::ok;
  if (output.target.list == nullptr) return report_system_error(output_format_error);
  std::string entry(length, '\0');
  for (int index = 0; index < list_count(*output.target.list); ++index) {
    if (list_get(*output.target.list, index, entry) != Status::ok) return Status::reported;
    note_entry(output.target, entry);
  }
  return Status::ok;
}

/// A full list gives `end_of_range`, which must not pass for the end of the report's data.
Status append(TargetList& target, std::string_view entry) {
  return list_append(*target.list, entry) == Status::ok ? Status::ok : Status::reported;
}

}  // namespace

Status append_entity_key(ReportOutput& output, std::string_view record) {
  if (const Status status = prepare_target(output, sizeof(EntityKey)); status != Status::ok) return status;
  TargetList& target = output.target;
  const EntityKey key =
      output.relationship_type ? load<dictionary::RelationshipKey>(record).b.key : load<EntityKey>(record);
  if (!is_named(key) || !note_entry(target, view_of(key))) return Status::ok;
  if (target.has_patterns && dictionary::list_contains_entity(*target.list, key)) return Status::ok;
  return append(target, view_of(key));
}

Status append_relationship_row(ReportOutput& output, std::string_view row) {
  if (const Status status = prepare_target(output, sizeof(KeyRow)); status != Status::ok) return status;
  const auto entry = load<KeyRow>(row);
  const bool wanted = is_named(entry.key.a.key) && is_named(entry.key.b.key);
  return wanted && note_entry(output.target, view_of(entry)) ? append(output.target, view_of(entry))
                                                             : Status::ok;
}

}  // namespace sw::report
