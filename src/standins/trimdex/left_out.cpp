/*
 * Tries to put back the records that a rebuild set aside. `take_in` looks up each record's name:
 * if it is free, `store` writes the record under its own id or a new one; if it is taken, the
 * record either proves to be stored already or goes to `aside`. The ids of stored records gather
 * in `ids`, and the report names what came back and what stays out. A failure that isn't about a
 * single record ends the run with its status.
 */
#include "standins/trimdex/left_out.h"

#include <algorithm>

#include "dictionary/entities.h"
#include "dictionary/implied_relationships.h"
#include "dictionary/record_store.h"
#include "dictionary/repair.h"
#include "platform/code_page.h"
#include "platform/program.h"
#include "records/repair.h"

namespace sw::trimdex {
namespace {

using namespace dictionary;

// A type number that the dictionary doesn't know is shown as "?", so that any key can be named in
// the report.
std::string entity_text(const StoredKey& key) {
  const EntityTypeDescriptor* type = entity_type_by_number(key.type_number);
  return (type != nullptr ? std::string(type->type_code.view()) : "?") + " \"" +
         std::string(key.name.trimmed()) + '"';
}

std::string text_of(const StoredKey& key) {
  switch (key.key_class) {
    case KeyClass::entity:
      return entity_text(key);
    case KeyClass::relationships:
      return "The record of the relationships of " + entity_text(key);
    case KeyClass::diagram_relationships:
      return "The record of the relationships that " + entity_text(key) + " draws";
    default:
      return format_text("A record of class %d, type %d, \"%s\"", number_of(key.key_class),
                         number_of(key.type_number), std::string(key.name.trimmed()).c_str());
  }
}

/// All but the id.
bool same_record(std::string_view a, std::string_view b) {
  // Both must reach past the id, since `substr` throws if it starts beyond the end. `take_in` sees
  // to that by giving a short record an empty `holder`.
  constexpr std::size_t id_at = offsetof(StoredHead, entity_id);
  return a.size() == b.size() && a.substr(0, id_at) == b.substr(0, id_at) &&
         a.substr(id_at + sizeof(EntityId)) == b.substr(id_at + sizeof(EntityId));
}

/// Its own id, if that is one that was given out and no record has it. Otherwise says why it has a new one.
EntityId id_for(std::string_view record, std::string& why) {
  // With 40 as the highest id given out, a record with id 57 gets a new one, and one with id 12
  // keeps it if no record has it. `why` stays empty when the id is kept, and the report depends on
  // that.
  const EntityId id = load<StoredHead>(record).entity_id;
  std::string holder;
  const Status held = read_stored_record(project_dictionary(), id, holder);
  if (held == Status::ok) {
    why = format_text("had the id %d, which %s has: ", id, entity_text(load<StoredKey>(holder)).c_str());
  } else if (id < 1 || id > ids_found_by_repair().given) {
    why = format_text("had the id %d, which was never given out: ", id);
  } else {
    return id;
  }
  return assign_entity_id();
}

Status store(std::string record, LeftOut& left_out, std::string& report) {
  const auto key = load<StoredKey>(record);
  std::string why;
  const EntityId id = id_for(record, why);
  // The id is written into the bytes before they are stored, so the record and `left_out.ids`
  // agree.
  store(record, Le<EntityId>(id), offsetof(StoredHead, entity_id));
  const Status status = write_entity_record(project_dictionary(), key, record, Write::add);
  // A failed write ends the run, whereas a refusal of this one record just sets it aside, with the
  // id it was to get.
  if (status == records::write_failed) return status;
  if (status != Status::ok) {
    left_out.aside.push_back(std::move(record));
    return Status::ok;
  }
  left_out.ids.push_back(id);
  report += "  " + text_of(key) + " was left out by the rebuild" +
            (why.empty() ? ": it is back.\n"
                         : ", as it " + why + "it is back, with the id " + std::to_string(id) + ".\n");
  // This needs the entity to be stored already, and other classes of record have no such step.
  return key.key_class == KeyClass::entity ? align_implied_relationships(id) : Status::ok;
}

/// One that an earlier run stored is known by all but its id.
Status take_in(std::string record, LeftOut& left_out, std::string& report) {
  std::string holder;
  // A record too short for a key can't be looked up. It counts as found with an empty `holder`,
  // which sends it to `aside`.
  const Status found = record.size() < sizeof(StoredHead)
                           ? Status::ok
                           : read_stored_record(project_dictionary(), load<StoredKey>(record), holder);
  if (found == Status::not_found) return store(std::move(record), left_out, report);
  if (found != Status::ok) return found;
  if (!holder.empty() && same_record(holder, record)) {
    // The id comes from the stored record, as the earlier run may have given it another than the
    // left-out copy has.
    left_out.ids.push_back(load<StoredHead>(holder).entity_id);
  } else {
    left_out.aside.push_back(std::move(record));
  }
  return Status::ok;
}

std::string text_of_record(std::string_view record) {
  if (record.size() < sizeof(StoredHead)) return format_text("A record of %zu bytes", record.size());
  return text_of(load<StoredKey>(record));
}

}  // namespace

Status take_in_left_out(const std::string& path, LeftOut& left_out, std::string& report) {
  for (std::string& record : records::read_left_out(path)) {
    if (const Status status = take_in(std::move(record), left_out, report); status != Status::ok) {
      return status;
    }
  }
  // The names of those set aside are reported after the loop, when it is settled which ones stay
  // out.
  const std::string where = platform::ascii_upper(records::left_out_path(path));
  for (const std::string& record : left_out.aside) {
    report += "  ";
    report += text_of_record(record);
    report +=
        " was left out by the rebuild, as another record has its name: it is kept whole in " + where + ".\n";
  }
  return Status::ok;
}

}  // namespace sw::trimdex
