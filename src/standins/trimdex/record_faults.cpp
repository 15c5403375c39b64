/*
 * Checks stored dictionary records one at a time and says what is wrong and which remedy fits.
 * `record_fault` tests the length, lets `fault_of_class` choose the checks for the record's class,
 * and returns the first fault it meets. `faulty_record_in` opens a dictionary read-only, finds the
 * highest id given out, and runs these checks along the name index up to the first faulty record.
 * The checks look at one record and the ids given out, not at whether related entities exist.
 */
#include "standins/trimdex/record_faults.h"

#include <tuple>

#include "dictionary/record_store.h"
#include "dictionary/relationships.h"
#include "platform/program.h"
#include "standins/trimdex/sound_records.h"

namespace sw::trimdex {
namespace {

using namespace dictionary;

// This and the order below must match the way a mended record is written, or the mended record
// would count as faulty.
constexpr std::size_t entries_per_block = 10;
constexpr std::size_t entries_at = offsetof(RelationshipRecord, slots);

auto order_of(const RelationshipEntry& entry) {
  return std::tuple(entry.inverse, entry.verb_code, entry.related_type, entry.source_id.value(),
                    entry.related_id.value());
}

// For faults in a relationship record, where entries that are still valid can be saved.
RecordFault kept(std::string what) { return {std::move(what), Remedy::keep_entries}; }

// The size is tested before the count is read, and the count before a length is worked out from
// it. A record with 10 entries must have 20 slots, and one with 9 must have 10.
std::optional<RecordFault> layout_fault(std::string_view record) {
  if (record.size() < entries_at) return kept("is too short for a relationship record");
  const std::uint16_t count = load<Le<std::uint16_t>>(record, offsetof(RelationshipRecord, entry_count));
  if (count > max_relationships) return kept(format_text("counts %d relationships, more than fit", count));
  const std::size_t length =
      entries_at + (count / entries_per_block + 1) * entries_per_block * sizeof(RelationshipEntry);
  if (record.size() != length) {
    return kept(format_text("is %zu bytes long for its %d relationships", record.size(), count));
  }
  return std::nullopt;
}

std::optional<RecordFault> relationship_fault(std::string_view record, const GivenIds& given) {
  // The loop below reads as many entries as the record counts, which holds only once the layout is
  // known to fit that count.
  if (std::optional<RecordFault> fault = layout_fault(record)) return fault;
  const std::uint16_t count = load<Le<std::uint16_t>>(record, offsetof(RelationshipRecord, entry_count));
  for (std::size_t entry = 0; entry < count; ++entry) {
    const auto at = load<RelationshipEntry>(record, entries_at + entry * sizeof(RelationshipEntry));
    // Equal neighbours fail too, so an entry that is there twice is reported as out of order.
    if (entry > 0 && order_of(load<RelationshipEntry>(
                         record, entries_at + (entry - 1) * sizeof(RelationshipEntry))) >= order_of(at)) {
      return kept("has its relationships out of order");
    }
    if (!given.has(at.source_id) || !given.has(at.related_id)) {
      return kept(format_text("has a relationship with the id %d or %d, which was never given out",
                              at.source_id.value(), at.related_id.value()));
    }
  }
  if (record[offsetof(RelationshipRecord, reserved)] != '\0') return kept("has a reserved byte set");
  const EntityId id = load<StoredHead>(record).entity_id;
  // The record's own id has a test of its own, apart from the one for the ids within its entries.
  if (!given.has_for_record(id)) return kept(format_text("has the id %d, which was never given out", id));
  return std::nullopt;
}

std::optional<RecordFault> entity_fault(std::string_view record, const GivenIds& given) {
  if (record.size() < sizeof(AuditHeader)) return RecordFault{"is too short for an entity record"};
  const auto head = load<StoredHead>(record);
  const bool copy = head.key.key_class == KeyClass::being_renamed;
  // The copy made for a rename carries the entity's id negated: -17 is checked as 17. The message
  // shows the id as it is stored.
  if (const EntityId id = copy ? negated(head.entity_id) : head.entity_id.value(); !given.has(id)) {
    return RecordFault{format_text("has the id %d, which was never given out", head.entity_id.value())};
  }
  return std::nullopt;
}

std::optional<RecordFault> fault_of_class(std::string_view record, const GivenIds& given) {
  switch (const KeyClass key_class = load<StoredKey>(record).key_class) {
    case KeyClass::log:
      return std::nullopt;
    case KeyClass::relationships:
    case KeyClass::diagram_relationships:
      return relationship_fault(record, given);
    case KeyClass::entity:
    case KeyClass::being_renamed:
      return entity_fault(record, given);
    default:
      // Nothing is known of such a record's contents, so no part of it can be mended.
      return RecordFault{
          format_text("has the key class %d, which the dictionary doesn't know", number_of(key_class)),
          Remedy::take_away};
  }
}

/// As the LOG and intent records of a dictionary that is closed cleanly tell it.
GivenIds ids_given(records::FileSetHandle& handle) {
  LogRecord log;
  IntentRecord intent;
  std::ignore = records::recgetk(handle, bytes_of(log), view_of(log_key));
  std::ignore = records::read_spare_area(handle, 0, bytes_of(intent));
  // The highest of the three counts: with 41, 42 and 40, ids up to 42 pass as given out.
  return {std::max<EntityId>({log.next_entity_id, intent.entity_id, intent.last_id_given})};
}

}  // namespace

std::optional<RecordFault> record_fault(std::string_view record, const GivenIds& given) {
  // Must come first, as the key and the reserved byte are read from the record without another
  // test of its length.
  if (record.size() < sizeof(StoredHead)) return RecordFault{"is too short for a key"};
  std::optional<RecordFault> fault = fault_of_class(record, given);
  // Tested last, so that a fault needing a heavier remedy isn't hidden by this one.
  if (!fault && record[offsetof(StoredHead, reserved)] != '\0') {
    fault = RecordFault{"has the byte after its name set", Remedy::clear_reserved};
  }
  return fault;
}

std::optional<std::string> faulty_record_in(std::string_view path) {
  records::FileSetHandle handle;
  // A dictionary that can't be opened gives the same answer as one without a fault, so the caller
  // can't tell them apart here.
  if (records::fileopen(handle, path, records::FileMode::read_only) != Status::ok) return std::nullopt;
  const GivenIds given = ids_given(handle);
  std::string record(max_stored_length, '\0');
  // An empty key with `greater_or_equal` starts at the first record in the order of names.
  Status status =
      records::recgetk(handle, record, {}, records::Index::name, records::Search::greater_or_equal);
  for (; status == Status::ok; status = records::record_next(handle, record)) {
    // The buffer has the greatest length and is used again for each record, so the view is cut to
    // what was read and lasts until the next read.
    const std::string_view stored = std::string_view(record).substr(0, records::length_read(handle));
    std::optional<std::string> fault;
    if (const std::optional<RecordFault> broken = record_fault(stored, given)) fault = broken->what;
    // A dictionary that was closed cleanly has no rename under way.
    if (!fault && load<StoredKey>(stored).key_class == KeyClass::being_renamed) {
      fault = "is the copy that a rename left";
    }
    if (fault) {
      // `stored` points into the local buffer and not into the handle, so it can still be read
      // after the file is closed.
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

}  // namespace sw::trimdex
