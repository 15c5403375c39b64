#include "standins/trimdex/sound_records.h"

#include <tuple>
#include <vector>

#include "dictionary/entities.h"
#include "dictionary/implied_relationships.h"
#include "dictionary/record_store.h"
#include "dictionary/relationships.h"
#include "platform/program.h"

namespace sw::trimdex {
namespace {

using namespace dictionary;

constexpr std::size_t entries_per_block = 10;

auto order_of(const RelationshipEntry& entry) {
  return std::tuple(entry.inverse, entry.verb_code, entry.related_type, entry.source_id.value(),
                    entry.related_id.value());
}

std::optional<std::string> relationship_fault(std::string_view record) {
  constexpr std::size_t head = offsetof(RelationshipRecord, slots);
  if (record.size() < head) return "is too short for a relationship record";
  const std::uint16_t count = load<Le<std::uint16_t>>(record, offsetof(RelationshipRecord, entry_count));
  if (count > max_relationships) return format_text("counts %d relationships, more than fit", count);
  const std::size_t length =
      head + (count / entries_per_block + 1) * entries_per_block * sizeof(RelationshipEntry);
  if (record.size() != length) {
    return format_text("is %zu bytes long for its %d relationships", record.size(), count);
  }
  for (std::size_t entry = 1; entry < count; ++entry) {
    const auto before = load<RelationshipEntry>(record, head + (entry - 1) * sizeof(RelationshipEntry));
    const auto after = load<RelationshipEntry>(record, head + entry * sizeof(RelationshipEntry));
    if (order_of(before) >= order_of(after)) return std::string("has its relationships out of order");
  }
  return std::nullopt;
}

bool is_relationship_record(std::string_view record) {
  const KeyClass key_class = load<StoredKey>(record).key_class;
  return key_class == KeyClass::relationships || key_class == KeyClass::diagram_relationships;
}

std::string text_of(std::string_view record) {
  const auto key = load<StoredKey>(record);
  const EntityTypeDescriptor* type = entity_type_by_number(key.type_number);
  const std::string code = type != nullptr ? std::string(type->type_code.view()) : "?";
  return code + " \"" + std::string(key.name.trimmed()) + '"';
}

/// Each stored record that `record_fault` finds at fault, or that is the copy of a rename which has ended.
std::vector<std::string> records_to_mend(DictionaryFile& file, Status& status) {
  std::vector<std::string> found;
  std::string record(max_stored_length, '\0');
  status = records::recgetk(file.handle, record, {}, records::Index::name, records::Search::greater_or_equal);
  for (; status == Status::ok; status = records::record_next(file.handle, record)) {
    const std::string_view stored = std::string_view(record).substr(0, records::length_read(file.handle));
    if (record_fault(stored) || load<StoredKey>(stored).key_class == KeyClass::being_renamed) {
      found.emplace_back(stored);
    }
  }
  if (is_missing(status)) status = Status::ok;
  return found;
}

/// The copy names the entity as it was before the rename, and has its id negated.
Status mend_rename(const std::string& copy, std::string& report) {
  const EntityId id = negated(load<StoredHead>(copy).entity_id);
  std::string entity;
  const Status found = read_stored_record(project_dictionary(), id, entity);
  if (found == Status::ok && load<StoredKey>(entity).key_class == KeyClass::entity) {
    report += "  Took away the copy that a rename of " + text_of(entity) + " had left.\n";
    return delete_stored_record(project_dictionary(), load<StoredKey>(copy));
  }
  if (found != Status::ok && found != Status::not_found) return found;
  report += "  " + text_of(copy) + " was there only as the copy that a rename makes: it is back.\n";
  return finish_name_change(id, load<StoredKey>(copy).name.view());
}

/// The entities' records say which relationships they imply; what diagrams set up comes back when they are
/// saved again.
Status mend_relationships(const std::vector<std::string>& broken, std::string& report) {
  for (const std::string& record : broken) {
    report += "  The relationships of " + text_of(record) + " were damaged: the record " +
              *record_fault(record) + ".\n";
    if (const Status status = delete_stored_record(project_dictionary(), load<StoredKey>(record));
        status != Status::ok) {
      return status;
    }
  }
  std::string head(sizeof(StoredHead), '\0');
  std::vector<EntityId> ids;
  Status status = records::recgetk(project_dictionary().handle, head, {}, records::Index::name,
                                   records::Search::greater_or_equal);
  for (; status == Status::ok; status = records::record_next(project_dictionary().handle, head)) {
    if (load<StoredKey>(head).key_class == KeyClass::entity) ids.push_back(load<StoredHead>(head).entity_id);
  }
  for (const EntityId id : ids) {
    if (status = align_implied_relationships(id); status != Status::ok) return status;
  }
  report +=
      "  They were made anew from the records that imply them; save the diagrams again that show them.\n";
  return Status::ok;
}

}  // namespace

std::optional<std::string> record_fault(std::string_view record) {
  if (record.size() < sizeof(StoredKey)) return std::string("is too short for a key");
  switch (load<StoredKey>(record).key_class) {
    case KeyClass::relationships:
    case KeyClass::diagram_relationships:
      return relationship_fault(record);
    case KeyClass::entity:
    case KeyClass::being_renamed:
      if (record.size() < sizeof(AuditHeader)) return std::string("is too short for an entity record");
      return std::nullopt;
    default:
      return std::nullopt;
  }
}

std::optional<std::string> faulty_record_in(std::string_view path) {
  records::FileSetHandle handle;
  if (records::fileopen(handle, path, records::FileMode::read_only) != Status::ok) return std::nullopt;
  std::string record(max_stored_length, '\0');
  Status status =
      records::recgetk(handle, record, {}, records::Index::name, records::Search::greater_or_equal);
  for (; status == Status::ok; status = records::record_next(handle, record)) {
    const std::string_view stored = std::string_view(record).substr(0, records::length_read(handle));
    std::optional<std::string> fault = record_fault(stored);
    // A dictionary that was closed cleanly has no rename under way.
    if (!fault && load<StoredKey>(stored).key_class == KeyClass::being_renamed) {
      fault = "is the copy that a rename left";
    }
    if (fault) {
      std::ignore = records::fileclos(handle);
      const auto key = load<StoredKey>(stored);
      return format_text("a record of class %d, type %d, \"%s\", ", number_of(key.key_class),
                         number_of(key.type_number), std::string(key.name.trimmed()).c_str()) +
             *fault;
    }
  }
  std::ignore = records::fileclos(handle);
  return std::nullopt;
}

Status mend_records(std::string& report) {
  Status status = Status::ok;
  const std::vector<std::string> found = records_to_mend(project_dictionary(), status);
  std::vector<std::string> relationships;
  bool left_broken = false;
  for (const std::string& record : found) {
    if (status != Status::ok) return status;
    const std::optional<std::string> fault = record_fault(record);
    if (fault && is_relationship_record(record)) {
      relationships.push_back(record);
    } else if (fault) {
      report += "  " + text_of(record) + " is damaged: it " + *fault + ". Enter it again.\n";
      left_broken = true;
    } else {
      status = mend_rename(record, report);
      if (status == Status::reported || status == name_taken) {
        report += "  Its name is taken now: rename the other entity, and run trimdex again.\n";
        left_broken = true;
        status = Status::ok;
      }
    }
  }
  if (status == Status::ok && !relationships.empty()) status = mend_relationships(relationships, report);
  return status == Status::ok && left_broken ? records_left_broken : status;
}

}  // namespace sw::trimdex
