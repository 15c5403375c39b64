// The records of a relationship domain. docs/formats/report-data.md describes them.
#pragma once

#include <cstdint>

#include "dictionary/relationship_types.h"
#include "reportdef/catalogue.h"

namespace sw::report {

inline constexpr char row_end_mark = '\xFF';

/// Every row starts with its key, in the direction in which the domain is read. This is all of a row when the
/// report needs nothing but types and names.
struct KeyRow {
  dictionary::RelationshipKey key;
  Le<dictionary::EntityId> entity_id;  ///< Of the entity or diagram that set the relationship up.
  char mark = row_end_mark;
};
static_assert(sizeof(KeyRow) == 109);

/// A row of Where Used and Expanded Output.
struct LevelRow {
  dictionary::RelationshipKey key;
  Le<std::int32_t> level;  ///< 0 for the relationships of the entity that the expansion started from.
  char mark = row_end_mark;
};
static_assert(sizeof(LevelRow) == sizeof(KeyRow));

/// The start of any other row. The relationship's own fields follow it.
struct RowHead {
  dictionary::RelationshipKey key;
  Reserved<dictionary::audit_fields_size> audit_fields{};  ///< Of the entity or diagram that set it up.
};
static_assert(sizeof(RowHead) == dictionary::row_fields_offset);

/// A row of a record that contains an element or a record, in either direction.
struct ContainsRow {
  RowHead head;
  Le<std::int16_t> occurrences;
  Le<std::int16_t> sequence;
};

/// True for the relationship types whose rows are `ContainsRow`s.
inline bool is_record_contents(const dictionary::RelationshipTypeRow& type) {
  return type.type_a == dictionary::TypeNumber::record &&
         dictionary::verb_code_by_name("Contains") == type.verb_code;
}

using RowText = FixedText<60>;
using ShapeList = FixedText<48>;

/// The own fields of X.GRA.OBJ: a diagram and something that it shows.
struct ShownBlock {
  RowText definition;  ///< Of the diagram.
  RowText label;
  ShapeList shapes;
  Le<std::int16_t> connections;
};
static_assert(sizeof(ShownBlock) == 170);

/// The own fields of X.OBJ.OBJ, two connected objects; and of X.OBJ.CON, an object and its connection, which
/// alone has the last two.
struct ConnectedBlock {
  std::array<RowText, 2> labels;  ///< Of the entities on the sides A and B of the forward verb.
  std::array<RowText, 2> texts;   ///< What the diagram writes at them.
  ShapeList shapes;
  dictionary::EntityKey via;  ///< The connection of two objects, or the other end of an object's connection.
  RowText via_label;
  RowText via_text;
  dictionary::EntityKey diagram;
  RowText definition;  ///< Of the diagram.
  Reserved<62> unused;
  char joined;
  char reserved;
};
static_assert(sizeof(ConnectedBlock) == 602 && offsetof(ConnectedBlock, diagram) == 443);

/// The own fields of a diagram's relationship whose form has any other name.
struct PlainBlock {
  RowText definition;  ///< Of the diagram.
  std::array<RowText, 2> labels;
};

}  // namespace sw::report
