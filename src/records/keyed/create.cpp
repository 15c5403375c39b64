#include <vector>

#include "records/keyed/fault.h"
#include "records/keyed/file_set.h"

namespace sw::records::keyed {
namespace {

constexpr std::uint16_t sector_size = 128;

FileHeader data_header(const FileSetDescription& description) {
  FileHeader header{.version = format_version,
                    .record_length = description.record_length,
                    .extension = description.data_extension,
                    .type = FileType::fixed_data,
                    .duplicates = 1};
  if (description.mode == FileMode::variable_length) {
    header.type = FileType::variable_data;
    header.mode = number_of(FileMode::variable_length);
    header.node_size = description.node_size == sector_size ? sector_size : 2 * sector_size;
    header.key_length = sizeof(FreeSpaceKey);
    header.limits = key_format_of(header).limits;
  }
  check_data_header(header);
  return header;
}

/// What concerns the whole file is all ones in the header of a member.
FileHeader member_header(const FileSetDescription& description, std::size_t member) {
  const IndexDescription& index = description.indexes[member];
  require(index.key_offset + index.key_length <= description.record_length, bad_record_length);
  FileHeader header{.version = format_version,
                    .node_size = description.node_size,
                    .extension = UINT16_MAX,
                    .mode = UINT16_MAX,
                    .type = FileType::index,
                    .key_type = static_cast<std::uint8_t>(index.key_type),
                    .duplicates = index.duplicates,
                    .logical_end = UINT32_MAX,
                    .physical_end = UINT32_MAX,
                    .key_length = index.key_length + (index.duplicates ? sizeof(Position) : 0),
                    .members = UINT16_MAX,
                    .member_number = member};
  header.limits = key_format_of(header).limits;
  return header;
}

std::vector<FileHeader> index_headers(const FileSetDescription& description) {
  require(!description.indexes.empty() && description.indexes.size() <= max_indexes, too_many_indexes);
  std::vector<FileHeader> headers;
  while (headers.size() < description.indexes.size()) {
    headers.push_back(member_header(description, headers.size()));
  }
  headers.front().extension = description.index_extension;
  headers.front().mode = 0;
  headers.front().members = headers.size() - 1;
  return headers;
}

}  // namespace

void create_file_set(const FileSetDescription& description) {
  require(!description.name.empty(), cannot_create);
  const FileHeader header = data_header(description);
  const std::vector<FileHeader> headers = index_headers(description);
  platform::File data(description.data_path(), platform::OpenMode::create_new);
  require(static_cast<bool>(data), cannot_create);
  try {
    create_keyed_file(std::move(data), {header});
    platform::File index(description.index_path(), platform::OpenMode::create);
    require(static_cast<bool>(index), cannot_create);
    create_keyed_file(std::move(index), headers);
  } catch (const Fault&) {
    remove_file_set(description);
    throw;
  }
}

}  // namespace sw::records::keyed
