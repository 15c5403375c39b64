/*
 * Loads the metamodel from the definition file into the program's SystemDefinition and the entity
 * type descriptors. The session mode gives a LoadPlan; read_sections then walks the file header by
 * header and hands each wanted body to its reader. Relationship types and field locations may come
 * from the session block instead, so they are checked once at the end, whatever their source.
 * Damage is shown where it is found and stops the load, with the tables partly filled.
 */
#include "dictionary/system_definition.h"

#include <algorithm>

#include "common/state_area.h"
#include "dictionary/block_copies.h"
#include "dictionary/list_layouts.h"
#include "dictionary/type_binding.h"
#include "platform/file.h"
#include "platform/program.h"

namespace sw::dictionary {
namespace {

struct SectionBody {
  std::size_t row_count = 0;
  std::string_view bytes;
};

/// Which sections a load reads.
struct LoadPlan {
  bool types = true;          ///< E, V, O, C and G.
  bool relationships = true;  ///< R and F.
  bool list_layouts = true;   ///< L.
};

// Installing leaves the types out, and whole-file mode reads everything. Any other mode reads the
// types but no list layouts, and takes the relationships from the file only when the block has no
// copies.
LoadPlan plan_for_session() {
  const char mode = session_tables().session_mode_letter;
  if (mode == installing_mode) return {.types = false};
  if (mode == whole_file_mode) return {};
  return {.relationships = !block_has_copies(), .list_layouts = false};
}

Status report_damage() {
  acknowledge(Message::system_definition_damaged);
  return Status::reported;
}

/// False when the body is too short for its rows.
template <Layout Row>
bool read_rows(SectionBody body, std::vector<Row>& rows) {
  // The announced count does not decide the allocation alone: with 10 rows announced and bytes for
  // 7, 7 are loaded and the result is false. Bytes left over after the last row are not damage.
  rows.resize(std::min(body.row_count, body.bytes.size() / sizeof(Row)));
  for (std::size_t i = 0; i < rows.size(); ++i) rows[i] = load<Row>(body.bytes, i * sizeof(Row));
  return rows.size() == body.row_count;
}

// A length of 0 is let through, but then a type with a file kind needs the offset -1, as no name
// field fits into 0 bytes. Without a file kind the offset is not looked at.
bool fits_its_record(const StoredEntityType& row) {
  const int length = row.record_length;
  if (length != 0 && (length < int{form_data_offset} || length > int{max_record_length})) return false;
  const int offset = row.file_name_offset;
  if (row.kind <= ' ' || offset == -1) return true;
  return offset >= int{form_data_offset} && offset + int{file_name_width} <= length;
}

void apply_row(const StoredEntityType& row, EntityTypeDescriptor& type) {
  type.type_code = row.type_code;
  type.long_name = row.long_name.trimmed();
  type.form_name = row.form_name.trimmed();
  type.record_length = static_cast<std::size_t>(row.record_length.value());
  type.first_relationship_row = row.first_relationship_row;
  type.kind = row.kind <= ' ' ? FileKind::none : static_cast<FileKind>(row.kind);
  type.file_name_offset = row.file_name_offset;
  type.extension = type.kind == FileKind::none
                       ? ""
                       : trimmed(until_nul(row.extension.view().substr(0, longest_extension)));
}

template <Layout Row>
Status read_table(SectionBody body, std::vector<Row>& table) {
  return read_rows(body, table) ? Status::ok : report_damage();
}

Status read_entity_type_section(SectionBody body) {
  std::vector<StoredEntityType> rows;
  if (!read_rows(body, rows)) return report_damage();
  for (const StoredEntityType& row : rows) {
    EntityTypeDescriptor* type = entity_type_by_number(row.type_number);
    // A number without a descriptor is skipped, not treated as damage. Rows before a faulty one
    // have already been applied when the load fails.
    if (type == nullptr) continue;
    if (!fits_its_record(row)) return report_damage();
    apply_row(row, *type);
  }
  return Status::ok;
}

Status read_verb_section(SectionBody body) { return read_table(body, system_definition().verb_table); }
Status read_object_type_section(SectionBody body) {
  return read_table(body, system_definition().object_types);
}
Status read_connection_type_section(SectionBody body) {
  return read_table(body, system_definition().connection_types);
}
Status read_graph_type_section(SectionBody body) { return read_table(body, system_definition().graph_types); }
Status read_field_location_section(SectionBody body) {
  return read_table(body, system_definition().field_locations);
}

Status read_relationship_type_section(SectionBody body) {
  std::vector<StoredRelationshipType> rows;
  const Status status = read_table(body, rows);
  std::vector<RelationshipTypeRow>& table = system_definition().relationship_types;
  table.clear();
  // The size is taken before the row goes in, so the first row gets number 0 and each number
  // equals the index.
  for (const StoredRelationshipType& row : rows) table.push_back({row, static_cast<int>(table.size())});
  return status;
}

/// A last row that is cut short is left out.
Status read_list_layout_section(SectionBody body) {
  std::vector<ListLayoutRow> rows;
  read_rows(body, rows);
  return std::ranges::all_of(rows, columns_fit_a_record) ? write_list_layout_file(rows) : report_damage();
}

struct SectionReader {
  Section letter;
  bool LoadPlan::*wanted;
  Status (*read)(SectionBody);
};

constexpr std::array<SectionReader, 8> section_readers{{
    {Section::entity_types, &LoadPlan::types, read_entity_type_section},
    {Section::verbs, &LoadPlan::types, read_verb_section},
    {Section::object_types, &LoadPlan::types, read_object_type_section},
    {Section::connection_types, &LoadPlan::types, read_connection_type_section},
    {Section::graph_types, &LoadPlan::types, read_graph_type_section},
    {Section::relationship_types, &LoadPlan::relationships, read_relationship_type_section},
    {Section::field_locations, &LoadPlan::relationships, read_field_location_section},
    {Section::list_layouts, &LoadPlan::list_layouts, read_list_layout_section},
}};

/// Moves past a section, and gives as much of its body as the file holds.
SectionBody skip_section(std::string_view& rest, const SectionHeader& header) {
  const SectionBody body{header.row_count, slice(rest, sizeof(header), header.body_length)};
  // Moves by the bytes that were there, not by body_length: when 500 are announced and 120 are
  // left, rest ends up empty and the loop in read_sections stops.
  rest.remove_prefix(sizeof(header) + body.bytes.size());
  return body;
}

// A short load stops at the first of these sections, so a type section that came after one would
// not be read.
bool ends_short_load(Section letter) {
  return letter == Section::relationship_types || letter == Section::field_locations ||
         letter == Section::list_layouts;
}

/// A header with a letter that no reader knows is taken to have no body: the next header follows it.
Status read_sections(std::string_view rest, LoadPlan plan) {
  while (rest.size() >= sizeof(SectionHeader)) {
    const auto header = load<SectionHeader>(rest);
    if (!plan.relationships && ends_short_load(header.letter)) break;
    const auto* reader = std::ranges::find(section_readers, header.letter, &SectionReader::letter);
    if (reader == section_readers.end()) {
      rest.remove_prefix(sizeof(header));
      continue;
    }
    const SectionBody body = skip_section(rest, header);
    // Tested after the move, because the walk has to get past the body of an unwanted section too.
    if (!(plan.*reader->wanted)) continue;
    if (const Status status = reader->read(body); status != Status::ok) return status;
  }
  return Status::ok;
}

// Finds where the last occurrence ends. With group_offset 100, 5 occurrences and stride 40 it
// starts at 100 + 4 * 40 = 260; a name at value_offset 10 with length 8 then ends at 278, unless
// the type code ends later, and form_data_offset comes on top. Zero occurrences count as one.
bool lies_in_a_record(const FieldLocationRow& row) {
  const int least =
      std::min<int>({row.group_offset, row.value_offset, row.occurrences, row.stride, row.value_length});
  if (least < 0 || row.type_code_offset < FieldLocationRow::no_type_code) return false;
  const int name_end = row.value_offset + std::min<int>(row.value_length, entity_name_width);
  const int code_end = row.type_code_offset + int{sizeof(TypeCode)};
  const int last_occurrence = row.group_offset + std::max(row.occurrences - 1, 0) * row.stride;
  return form_data_offset + last_occurrence + std::max(name_end, code_end) <= record_buffer_size;
}

bool refers_within_tables(const RelationshipTypeRow& row) {
  const int location = row.field_location;
  const bool located = location >= 0 && location < std::ssize(system_definition().field_locations);
  return (located || location == RelationshipTypeRow::no_field_location) && row.aux_value >= 0 &&
         row.aux_value <= int{record_buffer_size};
}

// Runs after the whole load, because a relationship type refers to a field location by index and
// the two sections may come in either order.
bool relationships_are_sound() {
  const SystemDefinition& tables = system_definition();
  return std::ranges::all_of(tables.field_locations, lies_in_a_record) &&
         std::ranges::all_of(tables.relationship_types, refers_within_tables);
}

}  // namespace

SystemDefinition& system_definition() { return platform::program_state<SystemDefinition>(); }

Status load_system_definition() {
  set_list_layout_path();
  const std::optional<std::string> file = platform::read_file(in_form_directory(definition_file_name));
  if (!file) return report_system_error(definition_missing_error);
  if (!file->starts_with(definition_file_mark)) return report_system_error(definition_format_error);

  const LoadPlan plan = plan_for_session();
  // This empties all the tables, and those that the plan leaves out stay empty. The entity type
  // descriptors are kept elsewhere and are reset only when they are about to be read.
  system_definition() = {};
  if (plan.types) reset_entity_types();
  const Status status = read_sections(std::string_view(*file).substr(1), plan);
  if (status != Status::ok) return status;
  const bool complete = plan.relationships || read_copies_from_block();
  return complete && relationships_are_sound() ? Status::ok : report_damage();
}

void free_system_definition() {
  release_type_forms_and_cursors();
  system_definition() = {};
}

}  // namespace sw::dictionary
