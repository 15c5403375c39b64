/*
 * Finds entity types in the type table by code, long name or number, and decides which codes and
 * names are valid. The lookups give pointers into the table itself, so a change made through one
 * is seen by all users of that type. The checks of codes rest on the lookup by code and therefore
 * ignore case as well.
 */
#include "dictionary/entity_types.h"

#include <algorithm>

#include "common/find.h"
#include "platform/program.h"

namespace sw::dictionary {
namespace {

struct SharedBuffer {
  EntityRecord record;
};

bool same_in_any_case(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) { return to_upper(x) == to_upper(y); });
}

bool holds_file_name(const EntityTypeDescriptor& type) {
  return type.kind != FileKind::none && type.file_name_offset >= 0;
}

}  // namespace

std::span<char> current_record_buffer() { return bytes_of(platform::program_state<SharedBuffer>().record); }

std::span<char> EntityTypeDescriptor::file_name_field(std::span<char> record) const {
  return holds_file_name(*this) ? slice(record, file_name_offset, file_name_width) : std::span<char>();
}

std::string EntityTypeDescriptor::file_name(std::string_view record) const {
  if (!holds_file_name(*this)) return {};
  return std::string(trimmed(until_nul(slice(record, file_name_offset, file_name_width))));
}

EntityTypeDescriptor* entity_type_by_code(std::string_view text, std::size_t length) {
  text = trimmed(text.substr(0, length));
  // Without this, a blank text could match a slot that no system definition has filled.
  if (text.empty()) return nullptr;
  EntityTypeDescriptor* coded = find_row_if(
      entity_types(), [&](const auto& type) { return same_in_any_case(type.type_code.view(), text); });
  // A code wins over a long name, which is tried only at the full width of 32. At the default
  // length of 3, "Process" is cut to "Pro" and compared with codes alone.
  if (coded != nullptr || length != entity_name_width) return coded;
  return find_row_if(entity_types(),
                     [&](const auto& type) { return same_in_any_case(type.long_name, text); });
}

EntityTypeDescriptor* entity_type_by_number(TypeNumber number) {
  return find_row_if(entity_types(), [&](const auto& type) { return type.type_number == number; });
}

EntityTypeDescriptor& built_in_type(TypeNumber number) { return *entity_type_by_number(number); }

std::optional<TypeNumber> type_number_of_code(std::string_view code) {
  const EntityTypeDescriptor* type = entity_type_by_code(code);
  return type == nullptr ? std::nullopt : std::optional(type->type_number);
}

bool is_known_type_code(std::string_view code) { return entity_type_by_code(code) != nullptr; }

bool is_valid_entity_name(std::string_view name) {
  name = trimmed(name.substr(0, entity_name_width));
  // Blanks are allowed after the first character. Text beyond 32 characters has been cut off and
  // is not checked.
  return !name.empty() && name.front() > ' ' &&
         std::ranges::none_of(name, [](char character) { return character < ' ' || character == '*'; });
}

bool is_valid_type_and_name(const EntityKey& key) {
  return is_known_type_code(key.type_code.view()) && is_valid_entity_name(key.entity_name.view());
}

bool has_wildcard(EntityName& name) {
  // This changes the caller's name: " AB" becomes "*AB".
  if (name.starts_blank()) name.chars.front() = '*';
  return name.view().find('*') != std::string_view::npos;
}

bool is_system_entity_type(const EntityTypeDescriptor& type) {
  const TypeNumber number = type.type_number;
  // The range takes in every number from 60 to 68, so a type added between them counts as a system
  // type too.
  return number == TypeNumber::relationship_list || number == TypeNumber::type_selector_list ||
         (number >= TypeNumber::graph_convention && number <= TypeNumber::screen_based_relationship);
}

}  // namespace sw::dictionary
