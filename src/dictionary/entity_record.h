// What every dictionary record starts with, as callers see it. stored_records.h has the form on disk.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/layout.h"

namespace sw::dictionary {

inline constexpr std::size_t entity_name_width = 32;

using TypeCode = FixedText<3>;
using EntityName = FixedText<entity_name_width>;

/// Unique within a dictionary and never used twice. The first is 1.
using EntityId = std::int32_t;

/// The built-in entity types. The numbers 50 to 58 and 70 to 100 are for a system definition's own.
enum class TypeNumber : std::uint8_t {
  any = 0,                             ///< ANY
  element = 1,                         ///< ELE
  record = 2,                          ///< REC
  data_flow = 3,                       ///< DAF
  data_store = 4,                      ///< DAS
  data_entity = 5,                     ///< DAE
  data_relationship = 6,               ///< DAR
  table_of_codes = 7,                  ///< TAB
  n_ary_relationship = 8,              ///< DNR
  process = 10,                        ///< PRC
  external_entity = 11,                ///< EXT
  module = 12,                         ///< MOD
  function = 13,                       ///< FUN
  presentation_graph_object = 14,      ///< PGO
  structure_graph_connection = 15,     ///< SGC
  presentation_graph_connection = 16,  ///< PGC
  system_device = 17,                  ///< SDV
  spare_diagram = 20,                  ///< 000, until a system definition names it.
  structure_chart = 21,                ///< STC
  structure_diagram = 22,              ///< STD
  data_model_diagram = 23,             ///< DMD
  entity_relationship_diagram = 24,    ///< ERA
  presentation_graph = 25,             ///< PRG
  document_graph = 26,                 ///< DCG
  screen_data_entry = 30,              ///< SDE
  screen_design = 31,                  ///< SCD
  report_design = 32,                  ///< RED
  screen_data_report = 33,             ///< SDR
  relationship_list = 36,              ///< SWR
  type_selector_list = 37,             ///< DLS
  report = 40,                         ///< REP
  document_group = 41,                 ///< DOC
  document_fragment = 42,              ///< DOF
  entity_list = 43,                    ///< ELS
  user = 44,                           ///< USR
  graph_convention = 60,               ///< GRC
  shape = 61,                          ///< SHP
  entity_type = 62,                    ///< ENT
  menu = 63,                           ///< MNU
  facility = 64,                       ///< FAC
  system_definition = 65,              ///< SYD
  connection = 66,                     ///< CON
  relationship_verb = 67,              ///< RLV
  screen_based_relationship = 68,      ///< SBR
  none = 255,
};

/// The first byte of a record's key.
enum class KeyClass : std::uint8_t {
  log = 0,
  entity = 1,
  relationships = 2,          ///< Those that an entity takes part in.
  diagram_relationships = 3,  ///< Those that a diagram sets up between the entities it shows.
  being_renamed = 9,
};

/// What names an entity, and the first 35 bytes of its record.
struct EntityKey {
  TypeCode type_code;
  EntityName entity_name;

  auto operator<=>(const EntityKey&) const = default;
};
static_assert(sizeof(EntityKey) == 35);

/// A key as it stands in entity lists and relationship keys.
struct EntityReference {
  EntityKey key;
  char reserved = 0;
};
static_assert(sizeof(EntityReference) == 36);

/// Who added, changed and locked an entity. Starts every dictionary record. Dates are the number yymmdd.
struct AuditHeader {
  static constexpr char locked = 'L';

  TypeCode type_code;
  EntityName entity_name;
  char reserved_35 = 0;
  Le<EntityId> entity_id;
  FixedText<16> changed_by;
  Le<std::int32_t> date_changed;
  Le<std::uint16_t> change_count;
  FixedText<16> added_by;
  Le<std::int32_t> date_added;
  FixedText<16> added_in_project;
  FixedText<16> locked_by;
  Le<std::int32_t> lock_date;
  char lock_mark = 0;
  char reserved_119 = 0;

  [[nodiscard]] EntityKey key() const { return {type_code, entity_name}; }
};
static_assert(sizeof(AuditHeader) == 120 && offsetof(AuditHeader, entity_id) == 36 &&
              offsetof(AuditHeader, added_by) == 62 && offsetof(AuditHeader, lock_mark) == 118);

inline constexpr std::size_t form_data_offset = sizeof(AuditHeader);

/// The part of the header that forms and reports show.
inline constexpr std::size_t audit_fields_offset = offsetof(AuditHeader, changed_by);
inline constexpr std::size_t audit_fields_size = form_data_offset - audit_fields_offset;
/// The system form of those fields, with which every type's chain of forms ends.
inline constexpr std::string_view audit_form_name = "D.AUD.1";

inline constexpr std::size_t record_buffer_size = 6024;

/// A buffer keeps room behind the record for the audit fields that its form shows.
inline constexpr std::size_t max_record_length = record_buffer_size - audit_fields_size;

/// A buffer that holds the record of any entity.
struct EntityRecord {
  AuditHeader header;
  std::array<char, record_buffer_size - form_data_offset> form_data{};
};
static_assert(sizeof(EntityRecord) == record_buffer_size);

/// The header of a record of at least 120 bytes, in place.
inline AuditHeader& header_of(std::span<char> record) { return overlay<AuditHeader>(record); }

/// A line of a Record entity's list of elements.
struct ElementEntry {
  EntityName name;
  Le<std::int16_t> occurrences;
  Le<std::int16_t> sequence;
  char kind = 0;  ///< R, in either case, for a record; anything else for an element.
  Reserved<5> reserved_37{};

  [[nodiscard]] bool names_record() const { return to_upper(kind) == 'R'; }
};

/// The record of a Record entity.
struct ElementListRecord {
  AuditHeader header;
  FixedText<32> alias;
  FixedText<60> definition;
  std::array<ElementEntry, 115> entries;

  /// Those before the first without a name.
  [[nodiscard]] std::span<const ElementEntry> used_entries() const {
    const auto unnamed = [](const ElementEntry& entry) { return entry.name.starts_blank(); };
    return {entries.begin(), std::ranges::find_if(entries, unnamed)};
  }
};
static_assert(sizeof(ElementListRecord) == 5042 && offsetof(ElementListRecord, entries) == 212 &&
              offsetof(ElementEntry, kind) == 36);

}  // namespace sw::dictionary
