/*
 * Appends rows to the producer's queue from three kinds of input: an entity's own record, a
 * relationship record and a single key. Relationships implied by an entity's fields are built
 * straight from that record. Those from entries and keys pass the filters first and then go to
 * `add_known_rows`, which reads the record that set them up to learn their fields. That record
 * stays in `producer.source` between calls, so neighbouring rows with the same source share one
 * read. A relationship whose entity or source is gone gives no row and does not stop the others.
 */
#include "report/row_producers.h"

#include <algorithm>
#include <set>
#include <tuple>

#include "dictionary/implied_fields.h"
#include "report/entity_walks.h"
#include "report/relationship_row.h"

namespace sw::report {
namespace {

using dictionary::AuditHeader;
using dictionary::EntityId;
using dictionary::EntityKey;
using dictionary::RelationshipTypeRow;
using dictionary::TypeNumber;
using reportdef::AreaFlags;

bool verb_admitted(const reportdef::VerbBlock& block, const Relationship& relationship) {
  return std::ranges::any_of(block.verbs, [&](const reportdef::VerbBlock::Verb& verb) {
    // A '*' admits each forward relationship whatever its verb. An inverse one can still get in by
    // another verb of the block.
    if (verb.name.view().starts_with('*')) return !relationship.inverse;
    return verb.code == relationship.verb->verb_code && verb.inverse == relationship.inverse;
  });
}

/// Looks at the types, the verb and the direction alone.
bool row_matches_type(const RowProducer& producer, const Relationship& relationship) {
  const reportdef::ReportWorkArea& area = *producer.area;
  const RelationshipTypeRow& type = producer.type;
  // The order of these tests matters: `every_row` overrides even the types, while the flags about
  // verbs count only once both types have passed.
  if (has(area.flags, AreaFlags::every_row)) return true;
  // The sides are compared as A and B, not as first and second, so the direction of the row plays
  // no part here.
  if (!type_passes_filter(type.type_a, relationship.a.type) ||
      !type_passes_filter(type.type_b, relationship.b.type)) {
    return false;
  }
  if (has(area.flags, AreaFlags::all_verbs)) return true;
  if (has(area.flags, AreaFlags::all_verbs_forward)) return !relationship.inverse;
  if (has(area.flags, AreaFlags::every_type)) return verb_admitted(area.verb_block, relationship);
  return relationship.verb->verb_code == type.verb_code && relationship.inverse == type.inverse;
}

bool row_filters(const RowProducer& producer, const Relationship& relationship) {
  // With `missing_entities` a row stays only if its side B does not exist. That lookup comes last,
  // so a row of the wrong type does not cost one.
  return row_matches_type(producer, relationship) &&
         !(has(producer.area->flags, AreaFlags::missing_entities) && entity_exists(relationship.b.key));
}

RelatedEntity entity_of(const EntityKey& key) {
  // A code that is not known gives the type `none` instead of a failure.
  return {key, dictionary::type_number_of_code(key.type_code.view()).value_or(TypeNumber::none)};
}

void build_relation_row(RowProducer& producer, const Relationship& relationship, std::string_view source,
                        std::string_view own_fields) {
  if (producer.keys_only) {
    producer.rows.emplace_back(view_of(KeyRow{relationship.key(), load<AuditHeader>(source).entity_id}));
    return;
  }
  RowHead head{relationship.key()};
  // `copy` stops at the end of a short source, and the rest of the audit fields keep their initial
  // value.
  slice(source, dictionary::audit_fields_offset).copy(head.audit_fields.data(), head.audit_fields.size());
  producer.rows.emplace_back(view_of(head)).append(own_fields);
}

/// What an occurrence of a field group holds before its type code, and behind its name.
std::string own_fields_of(std::string_view occurrence, const dictionary::FieldLocationRow& group) {
  // The type code and name are left out, as the row's key has them already. With a naming offset
  // of 2, a value offset of 4 and a length of 40, bytes 0 to 1 and 36 to 39 remain.
  const std::string_view whole = slice(occurrence, 0, std::max<int>(group.value_length, 0));
  std::string fields(slice(occurrence, 0, std::max(group.naming_offset(), 0)));
  return fields.append(slice(whole, group.value_offset + dictionary::entity_name_width));
}

/// A type with fields of its own says itself where the names lie. Any other stands for those of the entity.
std::vector<RelationshipTypeRow> implying_types(const RowProducer& producer, TypeNumber owner) {
  const RelationshipTypeRow& type = producer.type;
  const bool every_type = has(producer.area->flags, AreaFlags::every_type);
  // Otherwise the types that the owner can imply are all tried, and `wanted` in `add_implied_rows`
  // sorts out those of other domains.
  if (!every_type && type.implied() && type.has_own_fields() && type.type_a == owner) return {type};
  return dictionary::iterate_relationship_types(
      {.own_type = owner, .both_directions = false, .skip_bit1 = true, .need_bit0 = true});
}

/// Makes a row of each relationship of the record that is `wanted`. Several types may share a field group.
template <class Wanted>
void add_implied_rows(RowProducer& producer, std::string_view record, bool inverse, Wanted wanted) {
  const RelatedEntity owner = entity_of(load<EntityKey>(record));
  // The first part is the address of the name in the record, not its text. A name that stands in
  // two places gives two rows, but one place reached through two types with the same related type
  // and verb gives one.
  std::set<std::tuple<const char*, TypeNumber, dictionary::VerbCode>> given;
  for (const RelationshipTypeRow& type : implying_types(producer, owner.type)) {
    const dictionary::VerbRow* verb = dictionary::verb_by_code(type.verb_code);
    int position = 0;
    while (const auto found = next_field_implied_relation(record, type, position)) {
      const Relationship relationship{owner, {found->related, found->related_type}, verb, inverse};
      const char* name = slice(found->occurrence, field_location_of(type)->value_offset).data();
      // The check for a null verb comes first, because `wanted` may read the verb's code.
      if (verb == nullptr || !wanted(relationship)) continue;
      if (!given.emplace(name, found->related_type, type.verb_code).second) continue;
      build_relation_row(producer, relationship, record,
                         own_fields_of(found->occurrence, *field_location_of(type)));
    }
  }
}

/// `not_found` when the entity is gone, or the system definition has dropped its type.
Status read_by_id(EntityId id, std::span<char> buffer) {
  const Status status = dictionary::read_entity_by_id(id, buffer);
  if (status == Status::ok && !dictionary::is_known_type_code(as_text(buffer))) return Status::not_found;
  // `end_of_range` must not get out of here: `next_relationship_row` would pass it on as the end
  // of the whole domain.
  return status == Status::end_of_range ? Status::not_found : status;
}

Status read_source(RowProducer& producer, EntityId id) {
  // An empty source means that nothing is held, so the header is loaded only from a record that
  // was read successfully.
  if (!producer.source.empty() && load<AuditHeader>(producer.source).entity_id == id) return Status::ok;
  producer.source.resize(dictionary::record_buffer_size);
  const Status status = read_by_id(id, producer.source);
  // A buffer left over from a failed read must not pass for the held record on the next call.
  if (status != Status::ok) producer.source.clear();
  return status;
}

/// A domain without fields of its own may gather relationships of both kinds.
bool is_implied(const RelationshipTypeRow& domain, const Relationship& relationship) {
  if (domain.has_own_fields()) return domain.implied();
  // The types of both sides and the verb find the relationship's own type. If there is none, the
  // domain decides.
  const auto own_type =
      find_relationship_type(relationship.a.type, relationship.verb->verb_code, relationship.b.type);
  return own_type.value_or(domain).implied();
}

/// The rows of a relationship that is known to exist: its source tells how often, and with which fields.
Status add_known_rows(RowProducer& producer, const Relationship& known, EntityId source) {
  // The key and the id of the source are the whole row here, so the source is not read.
  if (producer.keys_only) {
    producer.rows.emplace_back(view_of(KeyRow{known.key(), source}));
    return Status::ok;
  }
  Status status = read_source(producer, source);
  if (status != Status::ok) return status == Status::not_found ? Status::ok : status;
  if (is_implied(producer.type, known)) {
    // The source's fields are searched again for this very relationship, and each place that names
    // it gives a row. The direction is handed on, since the fields do not tell it.
    add_implied_rows(producer, producer.source, known.inverse, [&](const Relationship& found) {
      return found.verb == known.verb && found.a.key == known.a.key && found.b.key == known.b.key;
    });
    return Status::ok;
  }
  std::vector<std::string> blocks;
  status = make_diagram_blocks(producer.diagram_blocks, known, producer.source, blocks);
  // Each block becomes a row. Blocks made before a failure are queued too, and the status is
  // returned after them.
  for (const std::string& block : blocks) build_relation_row(producer, known, producer.source, block);
  return status;
}

/// An entry tells the types of its relationship, so one that is not wanted costs no read.
Status add_entry_rows(RowProducer& producer, const RelatedEntity& own,
                      const dictionary::RelationshipEntry& entry, bool inverse, EntityId source) {
  // Both sides start as the record's own entity, then the other one is replaced. An inverse entry
  // means that the own entity is side B, so A is replaced. `inverse` is separate: it says from
  // which side the row is written.
  Relationship relationship{own, own, dictionary::verb_by_code(entry.verb_code), inverse};
  RelatedEntity& other = entry.inverse != 0 ? relationship.a : relationship.b;
  other.type = entry.related_type;
  if (relationship.verb == nullptr || !row_matches_type(producer, relationship)) return Status::ok;

  // The header is enough, as only the key of the related entity is wanted.
  AuditHeader related;
  const Status status = read_by_id(entry.related_id, bytes_of(related));
  if (status != Status::ok) return status == Status::not_found ? Status::ok : status;
  other.key = related.key();
  // The filters run again in full because `missing_entities` needs the key of side B, which may be
  // known only now.
  return row_filters(producer, relationship) ? add_known_rows(producer, relationship, source) : Status::ok;
}

}  // namespace

void produce_implied_rows(RowProducer& producer, std::string_view record) {
  // The owner of the record is side A. If the records are those of the second side, the row
  // therefore starts with B and is inverse.
  add_implied_rows(producer, record, producer.from_second_side,
                   [&](const Relationship& found) { return row_filters(producer, found); });
}

Status produce_stored_rows(RowProducer& producer, const dictionary::RelationshipRecord& record) {
  const RelatedEntity own = entity_of(record.header.key());
  for (const dictionary::RelationshipEntry& entry : record.entries()) {
    // The row is inverse when its first side is B. A forward entry has its own entity as A; if
    // that stands second, B comes first: false against true gives true. An inverse entry read from
    // the second side gives false.
    const bool inverse = (entry.inverse != 0) != producer.from_second_side;
    const Status status = add_entry_rows(producer, own, entry, inverse, entry.source_id);
    if (status != Status::ok) return status;
  }
  return Status::ok;
}

Status produce_diagram_rows(RowProducer& producer, const dictionary::RelationshipRecord& record) {
  const std::optional<EntityId> diagram = entity_id_of(record.header.key());
  for (const dictionary::RelationshipEntry& entry : record.entries()) {
    // In a diagram's record the entry's `source_id` is the entity on the near side, and the
    // diagram itself is the source of the row.
    if (!diagram || entry.verb_code != producer.type.verb_code) continue;
    const std::optional<EntityKey> own = dictionary::entity_key_by_id(entry.source_id);
    if (!own) continue;
    // The direction comes from the domain, as the entry's own flag tells only which side the near
    // entity is on.
    const Status status = add_entry_rows(producer, entity_of(*own), entry, producer.type.inverse, *diagram);
    if (status != Status::ok) return status;
  }
  return Status::ok;
}

Status produce_keyed_rows(RowProducer& producer, const dictionary::RelationshipKey& key, EntityId source) {
  const std::optional<dictionary::SplitRelationship> split = split_relationship_key(key);
  // A key that cannot be split gives no row, and the walk over the list goes on.
  if (!split) return Status::ok;
  const Relationship relationship{entity_of(split->a), entity_of(split->b),
                                  dictionary::verb_by_code(split->verb_code), split->inverse};
  return row_filters(producer, relationship) ? add_known_rows(producer, relationship, source) : Status::ok;
}

}  // namespace sw::report
