#include "records/description.h"

#include "common/text.h"
#include "platform/drive.h"

namespace sw::records {
namespace {

constexpr std::size_t longest_name = 64;
constexpr std::uint16_t shortest_variable_record = 40;
constexpr std::uint16_t variable_extension = 0x6000;
constexpr std::uint16_t fixed_extension = 320;

constexpr IndexDescription name_key{.key_length = 34};
constexpr IndexDescription entity_id_key{
    .key_offset = 36, .key_length = 4, .key_type = KeyType::unsigned_number};
constexpr IndexDescription form_key{.key_length = 17};

std::vector<IndexDescription> indexes_of(std::string_view name) {
  const std::string_view base = name.substr(name.find_last_of("\\/") + 1);
  if (base == project_dictionary_name || base == system_dictionary_name) return {name_key, entity_id_key};
  if (base == "formsys" || base == "formuser") return {form_key};
  return {name_key};
}

}  // namespace

FileSetDescription build_file_description(std::string_view name, FileMode mode, std::uint16_t record_length) {
  name = until_nul(name.substr(0, longest_name));
  if (compare_nocase(name, "sys") == 0) mode = FileMode::system_file;
  const bool variable = mode == FileMode::variable_length;
  return {.name = std::string(name),
          .mode = mode,
          .indexes = indexes_of(name),
          .record_length = variable ? shortest_variable_record : record_length,
          .data_extension = variable ? variable_extension : fixed_extension};
}

void remove_file_set(const FileSetDescription& description) {
  platform::remove_file(description.data_path());
  platform::remove_file(description.index_path());
}

}  // namespace sw::records
