/*
 * Keeps a stack of entity records, one for each level of nested editing, and copies them from and
 * to the current record buffer. The stack belongs to the program's state, and its index is the
 * level.
 */
#include "dictionary/edit_levels.h"

#include <algorithm>
#include <vector>

#include "platform/program.h"

namespace sw::dictionary {
namespace {

struct EditLevels {
  std::vector<EntityRecord> saved;
};

std::vector<EntityRecord>& saved_records() { return platform::program_state<EditLevels>().saved; }

}  // namespace

void push_edit_level(std::size_t level) {
  // With levels 0 to 2 saved, a push at level 1 keeps level 0, drops the other two and appends the
  // new record as level 1.
  saved_records().resize(level);
  saved_records().push_back(overlay<EntityRecord>(current_record_buffer()));
}

Status pop_edit_level(std::size_t level) {
  if (level >= saved_records().size()) return Status::not_found;
  store(current_record_buffer(), saved_records()[level]);
  saved_records().resize(level);
  return Status::ok;
}

bool is_open_at_outer_level(const EntityKey& entity, std::size_t level) {
  const std::span<const EntityRecord> saved = saved_records();
  // The bound keeps the search within the stack when fewer levels are saved than asked for.
  return std::ranges::any_of(saved.first(std::min(level + 1, saved.size())),
                             [&](const EntityRecord& record) { return record.header.key() == entity; });
}

}  // namespace sw::dictionary
