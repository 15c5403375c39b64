#include "report/user_data.h"

#include <string>

#include "dictionary/entity_types.h"
#include "report/errors.h"

namespace sw::report {
namespace {

using dictionary::EntityKey;

constexpr std::size_t length_digits = 4;

/// `end_of_range` when the file has ended before the first byte.
Status read_exactly(platform::File& file, std::string& bytes) {
  const std::optional<std::size_t> length = file.read(bytes);
  if (length == bytes.size()) return Status::ok;
  return length == 0 ? Status::end_of_range : bad_user_record;
}

}  // namespace

Status read_user_record(platform::File& file, std::span<char> buffer) {
  std::string digits(length_digits, '\0');
  if (const Status status = read_exactly(file, digits); status != Status::ok) return status;
  const std::optional<std::uint32_t> length = parse_unsigned(digits, dictionary::max_record_length);
  if (length == 0) return Status::end_of_range;
  if (length < sizeof(EntityKey)) return bad_user_record;

  std::string record(*length, '\0');
  if (const Status status = read_exactly(file, record); status != Status::ok) return status;
  if (!is_valid_type_and_name(load<EntityKey>(record))) return bad_user_entity;

  // The file has no entity ids, so its data follow the name directly.
  record.insert(sizeof(EntityKey), dictionary::audit_fields_offset - sizeof(EntityKey), '\0');
  zero_padded_copy(buffer, record);
  return Status::ok;
}

}  // namespace sw::report
