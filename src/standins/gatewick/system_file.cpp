/*
 * Reads the system file in one pass along its name index and sorts the records by kind into users,
 * projects and hardware.
 */
#include "standins/gatewick/system_file.h"

#include <bit>

#include "common/files.h"
#include "records/record_layer.h"

namespace sw::gatewick {
namespace {

using session::SysKind;

// bit_cast compiles only while each record type has the size of SysRecord. If there are several
// hardware records the last one counts, and other kinds are passed over.
void take_record(SystemFile& file, const session::SysRecord& record) {
  if (record.kind == SysKind::hardware) file.hardware = std::bit_cast<session::HardwareRecord>(record);
  if (record.kind == SysKind::user) file.users.push_back(std::bit_cast<session::UserRecord>(record));
  if (record.kind == SysKind::project) file.projects.push_back(std::bit_cast<session::ProjectRecord>(record));
}

}  // namespace

std::optional<SystemFile> read_system_file() {
  records::FileSetHandle handle;
  const std::string name = env_file_path("SYS", session::system_file_name);
  if (records::fileopen(handle, name, records::FileMode::fixed_length) != Status::ok) return std::nullopt;
  SystemFile file;
  session::SysRecord record;
  Status status = records::recgetk(handle, bytes_of(record), " ", records::Index::name,
                                   records::Search::greater_or_equal);
  for (; status == Status::ok; status = records::record_next(handle, bytes_of(record))) {
    take_record(file, record);
  }
  // A walk that stops for another reason than the end has failed part way, so what was read is
  // dropped.
  if (status != Status::end_of_range || file.users.empty() || file.projects.empty()) return std::nullopt;
  return file;
}

}  // namespace sw::gatewick
