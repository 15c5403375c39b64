/*
 * Passes the relationship types and field locations from one program to another in the memory
 * behind the session block. copy_system_definition_to_block lays both tables out after the
 * SessionBlock and leaves their far addresses and the end offset in its head. On the other side,
 * read_copies_from_block takes the addresses from session_tables() and rebuilds the rows. No row
 * count is passed, so each table closes with an end row, and the reader looks for it no further
 * than the end of the segment.
 */
#include "dictionary/block_copies.h"

#include <string>

#include "common/state_area.h"
#include "dictionary/system_definition.h"
#include "session/session_block.h"

namespace sw::dictionary {
namespace {

using platform::FarAddress;
using platform::segment_size;

/// A relationship type in the session block. As it starts out, it is the end row.
struct CopiedRelationshipType {
  VerbCode verb_code = no_verb;
  TypeNumber type_a = TypeNumber::none;
  TypeNumber type_b = TypeNumber::none;
  std::uint8_t rel_flags = 0;
  Le<std::uint32_t> name;  ///< The far address of a text that ends with a NUL; 0 for none.
  std::uint8_t direction = 0;
  Le<std::int16_t> aux_value;
  Le<std::int16_t> field_location;

  // All three fields have to match, so a row that merely lacks a verb doesn't end the table.
  [[nodiscard]] bool is_end() const {
    return verb_code == no_verb && type_a == TypeNumber::none && type_b == TypeNumber::none;
  }
};
static_assert(sizeof(CopiedRelationshipType) == 13);

constexpr FieldLocationRow last_field_location{-1, -1, -1, -1, -1, -1};

constexpr std::size_t rounded_to_even(std::size_t size) { return round_up(size, 2); }

// Only the offset moves, and it is cut to 16 bits, so the caller must check that the whole block
// stays within its segment.
std::uint32_t address_after(FarAddress start, std::size_t distance) {
  return FarAddress{start.segment, static_cast<std::uint16_t>(start.offset + distance)}.number();
}

/// The rows with their end row, then their names, for a place in the block.
std::string copy_relationship_types(FarAddress place) {
  const std::vector<RelationshipTypeRow>& rows = system_definition().relationship_types;
  // A row takes 13 bytes, so two rows and the end row need 39, rounded up to 40, and the first
  // name goes there.
  std::string copy(rounded_to_even((rows.size() + 1) * sizeof(CopiedRelationshipType)), '\0');
  for (const RelationshipTypeRow& row : rows) {
    const std::uint32_t name = row.name.blank() ? 0 : address_after(place, copy.size());
    const CopiedRelationshipType copied{row.verb_code, row.type_a, row.type_b,    row.rel_flags,
                                        name,          0,          row.aux_value, row.field_location};
    store(copy, copied, row.number * sizeof(copied));
    // The resize adds the closing NUL and keeps the next name at an even offset: 7 characters
    // placed at 40 end at 47, and the NUL brings the size to 48.
    if (!row.name.blank()) copy.resize(rounded_to_even(copy.append(row.name.trimmed()).size() + 1));
  }
  // The zero fill doesn't pass for an end row, since no_verb is 255, so one has to be stored.
  store(copy, CopiedRelationshipType{}, rows.size() * sizeof(CopiedRelationshipType));
  return copy;
}

std::string copy_field_locations() {
  std::string copy;
  // Rows are copied byte for byte, so the layout of FieldLocationRow is also the format in the
  // block.
  for (const FieldLocationRow& row : system_definition().field_locations) copy += view_of(row);
  return copy.append(view_of(last_field_location)).append(view_of(last_field_location));
}

std::string_view rest_of_segment(FarAddress address) {
  return as_text(platform::memory_at(address, segment_size - address.offset));
}

bool read_relationship_types(std::string_view rest, std::vector<RelationshipTypeRow>& rows) {
  for (; rest.size() >= sizeof(CopiedRelationshipType); rest.remove_prefix(sizeof(CopiedRelationshipType))) {
    const auto row = load<CopiedRelationshipType>(rest);
    if (row.is_end()) return true;
    const std::string_view name = row.name == 0 ? "" : rest_of_segment(FarAddress::from_number(row.name));
    // The number is the row's place in the vector. It equals the number under which the row was
    // copied, provided that the vector started out empty.
    rows.push_back(
        {{name, row.verb_code, row.type_a, row.type_b, row.rel_flags, row.aux_value, row.field_location},
         static_cast<int>(rows.size())});
  }
  // The segment ran out before an end row was met; the rows read so far stay in the vector.
  return false;
}

bool read_field_locations(std::string_view rest, std::vector<FieldLocationRow>& rows) {
  for (; rest.size() >= sizeof(FieldLocationRow); rest.remove_prefix(sizeof(FieldLocationRow))) {
    if (rest.starts_with(view_of(last_field_location))) return true;
    rows.push_back(load<FieldLocationRow>(rest));
  }
  return false;
}

}  // namespace

bool copy_system_definition_to_block(FarAddress block) {
  constexpr std::size_t start = sizeof(session::SessionBlock);
  const FarAddress first_table = FarAddress::from_number(address_after(block, start));
  const std::string relationship_types = copy_relationship_types(first_table);
  const std::string copies = relationship_types + copy_field_locations();
  const std::size_t size = start + copies.size();
  const std::span<char> memory = platform::memory_at(block, size);
  // Reaching the segment's size exactly is refused as well, because an end offset of 65536 would
  // be stored as 0. Nothing has been written to the block by then.
  if (memory.empty() || block.offset + size >= segment_size) return false;

  copies.copy(memory.subspan(start).data(), copies.size());
  auto& head = overlay<session::SessionBlock>(memory);
  head.relationship_types_copy = first_table.number();
  head.field_locations_copy = address_after(first_table, relationship_types.size());
  head.sld_end_offset = static_cast<std::uint16_t>(block.offset + size);
  return true;
}

bool block_has_copies() {
  return session_tables().sld_first_table != FarAddress{} &&
         session_tables().sld_second_table != FarAddress{};
}

bool read_copies_from_block() {
  SystemDefinition& tables = system_definition();
  // The field locations are read only if the relationship types had their end row. Both reads
  // append to the tables and don't clear them first.
  return read_relationship_types(rest_of_segment(session_tables().sld_first_table),
                                 tables.relationship_types) &&
         read_field_locations(rest_of_segment(session_tables().sld_second_table), tables.field_locations);
}

}  // namespace sw::dictionary
