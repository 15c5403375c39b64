/*
 * Replaces the set at a path: the old files go first, then the new set is created, opened and
 * filled in order, and the first status that isn't ok skips the rest and is returned.
 */
#include "standins/swsetup/file_set_writer.h"

#include "records/record_layer.h"

namespace sw::swsetup {

Status write_file_set(std::string_view path, int record_length, std::span<const std::string> records) {
  const records::FileSetDescription description = records::build_file_description(path);
  remove_file_set(description);
  records::FileSetHandle file;
  Status status = records::filecreat(path, description.mode, record_length);
  if (status == Status::ok) status = records::fileopen(file, description);
  for (const std::string& record : records) {
    if (status == Status::ok) status = records::recput(file, record);
  }
  return status == Status::ok ? records::fileclos(file) : status;
}

}  // namespace sw::swsetup
