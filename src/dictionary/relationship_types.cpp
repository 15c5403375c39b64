/*
 * Looks up verbs and relationship types in the system definition's tables, and turns them into
 * text and back. Rows are stored forward only, grouped by the type on side A. A search from side B
 * therefore swaps the types, finds the forward row and hands out a copy with `inverse` set, which
 * later decides the order of the sides and the name of the verb. A text is first made into a key,
 * whose codes and verb name then lead to the row.
 */
#include "dictionary/relationship_types.h"

#include <algorithm>
#include <span>

#include "common/find.h"

namespace sw::dictionary {
namespace {

using Rows = std::span<const RelationshipTypeRow>;

/// The rows that lie together for a type A. A type that doesn't know its first row has it searched.
Rows rows_of_type(TypeNumber number) {
  const Rows all = system_definition().relationship_types;
  const EntityTypeDescriptor* type = entity_type_by_number(number);
  if (type == nullptr) return {};
  const auto is_own = [&](const RelationshipTypeRow& row) { return row.type_a == number; };
  const int known = type->first_relationship_row;
  // The range is tested before the row is read. An index that is out of range, or that leads to
  // another type's row, falls back to the search. It has to be the first row of the group, as rows
  // before it would be left out.
  const bool trusted = known >= 0 && known < std::ssize(all) && is_own(all[known]);
  const auto first = trusted ? all.begin() + known : std::ranges::find_if(all, is_own);
  // The group ends at the first row of another type, so a type's rows must stay together in the
  // table. A type without rows gives an empty span.
  return {first, std::find_if_not(first, all.end(), is_own)};
}

bool matches(const RelationshipTypeRow& row, const RelationshipTypeIterator& wanted) {
  // An implied row is dropped by `skip_bit0`, any other by `need_bit0`. With both set, nothing
  // matches.
  if ((wanted.skip_bit1 && row.general()) || (row.implied() ? wanted.skip_bit0 : wanted.need_bit0)) {
    return false;
  }
  return (wanted.other_type == TypeNumber::none || wanted.other_type == row.type_b) &&
         (wanted.verb == no_verb || wanted.verb == row.verb_code);
}

void append_pass(const RelationshipTypeIterator& wanted, bool inverse,
                 std::vector<RelationshipTypeRow>& found) {
  const bool any_type = wanted.own_type == TypeNumber::none;
  for (const RelationshipTypeRow& row :
       any_type ? Rows(system_definition().relationship_types) : rows_of_type(wanted.own_type)) {
    // The flag is set on the copy in the list, so the table keeps its forward row.
    if (matches(row, wanted)) found.emplace_back(row).inverse = inverse;
  }
}

/// True when nothing but side B is asked for, which is then the side that the rows are seen from.
bool asks_only_side_b(const RelationshipTypeIterator& wanted) {
  return wanted.own_type == TypeNumber::none && wanted.other_type != TypeNumber::none &&
         wanted.verb == no_verb && !wanted.skip_bit1 && !wanted.need_bit0 && !wanted.skip_bit0;
}

std::string side_name(const EntityTypeDescriptor* type, SideNames names) {
  if (type == nullptr) return {};
  return std::string(names == SideNames::codes ? until_nul(type->type_code.view())
                                               : trimmed(type->long_name));
}

}  // namespace

RelationshipKey build_relationship_key(const EntityKey& a, const EntityKey& b, std::string_view verb_name) {
  return {{a}, {b}, verb_name};
}

const VerbRow* verb_by_code(VerbCode code) {
  return code == no_verb ? nullptr : find_row(system_definition().verb_table, code, &VerbRow::verb_code);
}

std::optional<NamedVerb> verb_by_name(std::string_view name) {
  // Cut to the width of a table name before it is trimmed, so a longer name is compared by its
  // first part only.
  name = trimmed(name.substr(0, sizeof(VerbRow::verb_name)));
  for (const VerbRow& verb : system_definition().verb_table) {
    // The forward name is tried first, so a verb with the same name both ways counts as forward.
    for (const bool inverse : {false, true}) {
      if (compare_nocase(verb.name(inverse), name) == 0) return NamedVerb{&verb, inverse};
    }
  }
  return std::nullopt;
}

std::optional<VerbCode> verb_code_by_name(std::string_view name) {
  const std::optional<NamedVerb> verb = verb_by_name(name);
  return verb ? std::optional(verb->row->verb_code) : std::nullopt;
}

std::optional<RelationshipTypeRow> find_relationship_type(TypeNumber first, VerbCode verb, TypeNumber second,
                                                          bool inverse) {
  // If REC contains ELE, a search from ELE with `inverse` becomes one for REC as side A and ELE as
  // side B. Types are compared exactly, so ANY stands for no other type here.
  if (inverse) std::swap(first, second);
  for (RelationshipTypeRow row : rows_of_type(first)) {
    row.inverse = inverse;
    if (row.verb_code == verb && row.type_b == second) return row;
  }
  return std::nullopt;
}

std::optional<RelationshipTypeRow> relationship_type_of_key(const RelationshipKey& key) {
  const std::optional<TypeNumber> first = type_number_of_code(key.a.key.type_code.view());
  const std::optional<TypeNumber> second = type_number_of_code(key.b.key.type_code.view());
  const std::optional<NamedVerb> verb = verb_by_name(key.verb_name.view());
  if (!first || !second || !verb) return std::nullopt;
  return find_relationship_type(*first, verb->row->verb_code, *second, verb->inverse);
}

bool is_open_containment(const RelationshipTypeRow& row) {
  const bool open_ended = row.type_a == TypeNumber::any || row.type_b == TypeNumber::any;
  return open_ended && verb_by_code(row.verb_code)->containment();
}

std::optional<SplitRelationship> split_relationship_key(const RelationshipKey& key) {
  const std::optional<NamedVerb> verb = verb_by_name(key.verb_name.view());
  if (!verb) return std::nullopt;
  SplitRelationship split{key.a.key, key.b.key, verb->row->verb_code, verb->inverse};
  // Puts side A first again. `inverse` stays set, to tell how the key was written.
  if (split.inverse) std::swap(split.a, split.b);
  return split;
}

std::pair<EntityTypeDescriptor*, EntityTypeDescriptor*> relationship_type_sides(
    const RelationshipTypeRow& row) {
  EntityTypeDescriptor* a = entity_type_by_number(row.type_a);
  EntityTypeDescriptor* b = entity_type_by_number(row.type_b);
  return row.inverse ? std::pair(b, a) : std::pair(a, b);
}

std::string relationship_type_text(const RelationshipTypeRow& row, SideNames names) {
  const auto [first, second] = relationship_type_sides(row);
  const VerbRow* verb = verb_by_code(row.verb_code);
  return side_name(first, names) + ' ' + std::string(verb == nullptr ? "" : verb->name(row.inverse)) + ' ' +
         side_name(second, names);
}

std::optional<RelationshipTypeRow> parse_relationship_type_text(std::string_view text) {
  constexpr std::size_t side = sizeof(TypeCode) + 1;
  text = trimmed(text.substr(0, entity_name_width));
  // With codes of three letters, `side` is 4. "REC Contains ELE" has 16 characters, so the spaces
  // are looked for at 3 and 12, and the verb is the 8 characters from 4. The length test comes
  // first to keep both positions inside the text.
  if (text.size() < 2 * side || text[side - 1] != ' ' || text[text.size() - side] != ' ') return std::nullopt;
  // Only the type codes of the two keys are read later, so the rest of the text in this one does
  // no harm.
  const EntityKey first{text};
  const EntityKey second{text.substr(text.size() - sizeof(TypeCode))};
  return relationship_type_of_key(
      build_relationship_key(first, second, text.substr(side, text.size() - 2 * side)));
}

std::vector<RelationshipTypeRow> iterate_relationship_types(RelationshipTypeIterator iterator) {
  // A lone other type becomes the own type, so that the first pass has it on side A and the second
  // on side B. With neither type given, every matching row comes twice, once in each direction.
  if (iterator.own_type == TypeNumber::none && iterator.both_directions) {
    std::swap(iterator.own_type, iterator.other_type);
  }
  std::vector<RelationshipTypeRow> found;
  // Without `both_directions` there is one pass. Its rows are inverse only if the other type is
  // the sole condition; adding a verb, for example, makes them forward.
  append_pass(iterator, asks_only_side_b(iterator), found);
  if (iterator.both_directions) {
    std::swap(iterator.own_type, iterator.other_type);
    append_pass(iterator, true, found);
  }
  return found;
}

}  // namespace sw::dictionary
