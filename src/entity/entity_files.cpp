/*
 * Names, deletes and copies the files that belong to an entity's record. Callers pass the file
 * name as the record gives it, and a name that isn't plain, or a file that isn't there, ends the
 * work with `ok`.
 */
#include "entity/entity_files.h"

#include <string>

#include "common/files.h"
#include "dictionary/display.h"
#include "entity/errors.h"
#include "platform/drive.h"

namespace sw::entity {
namespace {

Status delete_if_present(const std::string& name) {
  if (!platform::file_exists(name) || platform::remove_file(name)) return Status::ok;
  return report_system_error(file_delete_error, Status::failed);
}

}  // namespace

void name_entity_file(const dictionary::EntityTypeDescriptor& type) {
  const std::span<char> field = type.file_name_field(type.record());
  // A type without files gives an empty field, and its record is left as it is.
  if (!field.empty()) pad_copy(field, make_entity_file_name(type));
}

Status delete_entity_files(const dictionary::EntityTypeDescriptor& type, std::string_view file_name) {
  if (!platform::is_plain_name(file_name)) return Status::ok;
  const std::string name(file_name);
  if (type.kind != dictionary::FileKind::data_files) return delete_if_present(name);
  // Such an entity has two files: for the name X1 these are X1.DAT and X1.IDX. If the first can't
  // be deleted, the second is not tried.
  const Status status = delete_if_present(name + ".DAT");
  return status == Status::ok ? delete_if_present(name + ".IDX") : status;
}

Status copy_entity_file(std::string_view file_name, std::string_view new_file_name) {
  if (!platform::is_plain_name(file_name) || !platform::file_exists(file_name)) return Status::ok;
  const Status status = copy_file(file_name, new_file_name);
  return status == Status::ok ? status : report_system_error(file_copy_error, status);
}

}  // namespace sw::entity
