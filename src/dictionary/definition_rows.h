// The layout of sld.cmp and SLD.LST. docs/formats/system-definition.md describes both.
#pragma once

#include <array>
#include <cstdint>

#include "dictionary/entity_record.h"

namespace sw::dictionary {

inline constexpr std::string_view definition_file_name = "sld.cmp";
inline constexpr std::string_view list_layout_file_name = "SLD.LST";

/// The first byte of sld.cmp. Sections follow it, in the order of `Section`.
inline constexpr char definition_file_mark = 'B';

enum class Section : char {
  entity_types = 'E',
  verbs = 'V',
  object_types = 'O',
  connection_types = 'C',
  graph_types = 'G',
  relationship_types = 'R',
  field_locations = 'F',
  list_layouts = 'L',
};

struct SectionHeader {
  Section letter{};
  Le<std::uint16_t> row_count;
  Le<std::uint16_t> body_length;
};
static_assert(sizeof(SectionHeader) == 5);

using VerbCode = std::uint8_t;

/// The verb by which a diagram shows an entity.
inline constexpr VerbCode shows_verb = 1;
inline constexpr VerbCode no_verb = 255;

inline constexpr std::size_t longest_extension = 3;

struct StoredEntityType {
  TypeNumber type_number{};
  Le<std::int16_t> record_length;
  Le<std::int16_t> file_name_offset;  ///< -1 for none.
  TypeCode type_code;
  FixedText<16> form_name;
  Le<std::int16_t> first_relationship_row;  ///< -1 for none.
  char kind = 0;                            ///< A `FileKind`, or a blank.
  FixedText<4> extension;                   ///< Filled up with NULs.
  FixedText<32> long_name;
};
static_assert(sizeof(StoredEntityType) == 63);

struct VerbRow {
  static constexpr std::uint8_t containment_flag = 1;

  FixedText<32> verb_name;
  FixedText<32> inverse_name;
  VerbCode verb_code = 0;
  std::uint8_t verb_flags = 0;

  /// Flag bit 0: side A shows or contains side B.
  [[nodiscard]] bool containment() const { return (verb_flags & containment_flag) != 0; }

  /// The verb as it reads from side A, or from side B, without its blanks.
  [[nodiscard]] std::string_view name(bool inverse) const {
    return (inverse ? inverse_name : verb_name).trimmed();
  }
};
static_assert(sizeof(VerbRow) == 66);

// The forms of the own fields of what diagrams set up.
inline constexpr std::string_view shown_form_name = "X.GRA.OBJ";  ///< A diagram and what it shows.
inline constexpr std::string_view two_objects_form_name = "X.OBJ.OBJ";
inline constexpr std::string_view object_and_connection_form_name = "X.OBJ.CON";

/// The rows of one type A lie together, the general ones last.
struct StoredRelationshipType {
  static constexpr std::uint8_t implied_flag = 1;
  static constexpr std::uint8_t general_flag = 2;
  static constexpr std::uint8_t own_fields_flag = 4;
  static constexpr std::int16_t no_field_location = 255;

  FixedText<16> name{""};  ///< Of the form of the relationship's own data; blank for none.
  VerbCode verb_code = 0;
  TypeNumber type_a{};
  TypeNumber type_b{};
  std::uint8_t rel_flags = 0;
  Le<std::int16_t> aux_value;  ///< The length of a report's row.
  Le<std::int16_t> field_location = no_field_location;

  /// Flag bit 0: it follows from fields of side A's record, not from a diagram.
  [[nodiscard]] bool implied() const { return (rel_flags & implied_flag) != 0; }

  /// Flag bit 1: it stands for other rows in reports, and no relationship is stored for it.
  [[nodiscard]] bool general() const { return (rel_flags & general_flag) != 0; }

  /// Flag bit 2: it is reported by itself, with the other fields of its field group.
  [[nodiscard]] bool has_own_fields() const { return (rel_flags & own_fields_flag) != 0; }
};
static_assert(sizeof(StoredRelationshipType) == 24);

/// Where the names that imply a relationship lie in a record.
struct FieldLocationRow {
  static constexpr std::int16_t no_type_code = -1;

  Le<std::int16_t> group_offset;                     ///< Of the first occurrence, in the form data.
  Le<std::int16_t> type_code_offset = no_type_code;  ///< In an occurrence, as is the next.
  Le<std::int16_t> value_offset;
  Le<std::int16_t> occurrences;
  Le<std::int16_t> stride;
  Le<std::int16_t> value_length;  ///< The name takes at most 32 of it.

  [[nodiscard]] bool has_type_code() const { return type_code_offset != no_type_code; }
  /// Where an occurrence starts to name the entity: at its type code, if it has one.
  [[nodiscard]] int naming_offset() const { return has_type_code() ? type_code_offset : value_offset; }
};
static_assert(sizeof(FieldLocationRow) == 12);

struct ObjectTypeRow {
  TypeNumber diagram_type{};
  std::uint8_t shape = 0;
  TypeNumber entity_type{};
  Reserved<8> carried{};
};
static_assert(sizeof(ObjectTypeRow) == 11);

struct ConnectionTypeRow {
  TypeNumber diagram_type{};
  std::uint8_t kind = 0;
  TypeNumber entity_type{};
  std::array<VerbCode, 2> end_a_verbs{};  ///< By which a connection relates to the object at its end A.
  std::array<VerbCode, 3> end_b_verbs{};
};
static_assert(sizeof(ConnectionTypeRow) == 8);

struct GraphTypeRow {
  TypeNumber diagram_type{};
  Reserved<2> carried{};
};
static_assert(sizeof(GraphTypeRow) == 3);

/// SLD.LST holds it at 41 times its type number.
struct ListLayoutRow {
  struct Column {
    Le<std::int16_t> offset;  ///< In the form data.
    Le<std::int16_t> width;
    FixedText<16> title{""};
  };

  TypeNumber type_number{};
  std::array<Column, 2> columns;
};
static_assert(sizeof(ListLayoutRow) == 41);

}  // namespace sw::dictionary
