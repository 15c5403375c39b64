// Questions about verbs and relationship types. None of them shows anything.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/system_definition.h"

namespace sw::dictionary {

/// One relationship as text. Written from side B, it has B first and the inverse verb.
struct RelationshipKey {
  EntityReference a;
  EntityReference b;
  FixedText<32> verb_name;
};
static_assert(sizeof(RelationshipKey) == 104);

/// A report's row of a relationship is its key, the audit fields, then the relationship's own.
inline constexpr std::size_t row_audit_offset = sizeof(RelationshipKey);
inline constexpr std::size_t row_fields_offset = row_audit_offset + audit_fields_size;

RelationshipKey build_relationship_key(const EntityKey& a, const EntityKey& b, std::string_view verb_name);

/// Null for none.
const VerbRow* verb_by_code(VerbCode code);

struct NamedVerb {
  const VerbRow* row = nullptr;
  bool inverse = false;  ///< The name was that of the inverse verb.
};

/// By either of its names, in any case.
std::optional<NamedVerb> verb_by_name(std::string_view name);
std::optional<VerbCode> verb_code_by_name(std::string_view name);

/// The row that joins exactly these types by the verb. With `inverse`, `first` is its side B.
std::optional<RelationshipTypeRow> find_relationship_type(TypeNumber first, VerbCode verb, TypeNumber second,
                                                          bool inverse = false);
std::optional<RelationshipTypeRow> relationship_type_of_key(const RelationshipKey& key);

/// True for a row by which ANY shows or contains something, or something shows or contains ANY.
bool is_open_containment(const RelationshipTypeRow& row);

/// A relationship with its sides in forward order.
struct SplitRelationship {
  EntityKey a;
  EntityKey b;
  VerbCode verb_code = no_verb;
  bool inverse = false;  ///< The key was written from side B.
};

/// None for an unknown verb.
std::optional<SplitRelationship> split_relationship_key(const RelationshipKey& key);

/// The two sides in the row's direction. A side is null when its number is no type's.
std::pair<EntityTypeDescriptor*, EntityTypeDescriptor*> relationship_type_sides(
    const RelationshipTypeRow& row);

enum class SideNames { codes = 3, long_names = 32 };

/// "REC Contains ELE", as read in the row's direction.
std::string relationship_type_text(const RelationshipTypeRow& row, SideNames names = SideNames::codes);

/// The row that such a text with codes names, in the text's direction.
std::optional<RelationshipTypeRow> parse_relationship_type_text(std::string_view text);

/// Which relationship types to go through. `none` and `no_verb` match everything; ANY matches only itself.
struct RelationshipTypeIterator {
  TypeNumber own_type = TypeNumber::none;
  TypeNumber other_type = TypeNumber::none;
  VerbCode verb = no_verb;
  bool both_directions = true;
  bool skip_bit1 = false;  ///< Leaves out the general rows.
  bool need_bit0 = false;  ///< Takes only the implied rows.
  bool skip_bit0 = false;  ///< Leaves out the implied rows.
};

/// The rows with the own type on side A, then, with `inverse` set, those that have it on side B.
std::vector<RelationshipTypeRow> iterate_relationship_types(RelationshipTypeIterator iterator);

}  // namespace sw::dictionary
