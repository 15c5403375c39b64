/*
 * Serves reads from a memory mapping and sends writes through the file handle; `length` tells how
 * much of the mapping holds file data. Opening sets that length, loads the headers and then checks
 * the first, since each step needs the one before. While a journal is active, overwrites of bytes
 * that were in use at its start gather in `held`, and reads see them laid over the mapped bytes
 * until `sync` writes them. Allocation moves the ends in the header in memory, which
 * `write_headers` then has to store.
 */
#include "records/keyed/keyed_file.h"

#include <string>

#include "records/keyed/fault.h"

namespace sw::records::keyed {
namespace {

constexpr std::size_t smallest_mapping = 1 << 20;

// Doubling the request, with 1 MiB as the least, makes remapping rare while a file grows. A new
// mapping ends the views that `read_bytes` took from the old one.
void set_length(KeyedFile& file, std::uint64_t length) {
  if (length > file.mapping.bytes().size()) {
    platform::FileMapping larger(file.file, std::max(2 * length, smallest_mapping));
    require(!larger.bytes().empty(), read_failed);
    file.mapping = std::move(larger);
  }
  file.length = length;
}

void read_headers(KeyedFile& file) {
  const auto host = load<FileHeader>(read_bytes(file, 0, sizeof(FileHeader)));
  // The count is used before `check_header` has seen it, so one that is out of range is taken as 0
  // here and refused there.
  const std::size_t members = host.type == FileType::index && host.members <= max_members ? +host.members : 0;
  for (std::size_t member = 0; member <= members; ++member) {
    file.headers.push_back(load<FileHeader>(read_bytes(file, member * sizeof host, sizeof host)));
  }
}

void check_header(const FileHeader& header) {
  require(header.type.value() <= FileType::variable_data, unknown_file_type);
  require(header.node_size <= max_node_size, bad_node_size);
  require(header.version == format_version, wrong_version);
  require(header.key_length <= max_key_length, bad_key);
  require(header.update_flag != UpdateFlag::compacted, marked_compacted);
  require(header.members <= max_members && header.member_number == 0, bad_member);
}

std::string headers_image(const std::vector<FileHeader>& headers) {
  std::string image;
  for (const FileHeader& header : headers) image += view_of(header);
  return image;
}

/// The physical length after a request of `size` bytes that ends before `end` and passes the physical end.
std::uint64_t grown_length(const FileHeader& header, std::uint64_t end, std::size_t size) {
  if (size >= header.extension) return end;
  const std::uint64_t length = std::uint64_t{header.physical_end} + 1;
  return length < header.extension ? +header.extension : length + header.extension;
}

}  // namespace

std::size_t header_area_size(const FileHeader& header) {
  if (header.type == FileType::fixed_data) {
    return round_up(spare_area_position + spare_area_size, header.record_length);
  }
  if (header.type == FileType::variable_data) return header.node_size;
  return round_up((header.members + 1) * sizeof header, header.node_size);
}

KeyedFile open_keyed_file(std::string_view path, platform::OpenMode mode) {
  KeyedFile file{.file = platform::File(path, mode)};
  require(static_cast<bool>(file.file), cannot_open);
  set_length(file, file.file.size().value_or(0));
  read_headers(file);
  check_header(file.header());
  return file;
}

void create_keyed_file(platform::File file, std::vector<FileHeader> headers) {
  const std::size_t size = header_area_size(headers.front());
  headers.front().logical_end = headers.front().physical_end = static_cast<Position>(size - 1);
  std::string image = headers_image(headers);
  image.resize(size);
  require(file.write(image) && file.sync(), write_failed);
  require(file.close(), close_failed);
}

std::string_view read_bytes(const KeyedFile& file, std::uint64_t position, std::size_t size) {
  require(position + size <= file.length, read_failed);
  const std::string_view bytes = file.mapping.bytes().substr(position, size);
  if (!overlaps(file.held, position, size)) return bytes;
  // Map entries stay where they are when others are added, so earlier views hold until a write
  // clears the map.
  const auto [read, fresh] = file.assembled.try_emplace({position, size}, bytes);
  if (fresh) cover(file.held, position, read->second);
  return read->second;
}

bool in_use(const KeyedFile& file, std::uint64_t position, std::size_t size) {
  return position >= header_area_size(file.header()) && position + size <= file.end();
}

// What a change overwrites waits for the next sync, which journals the old bytes first. What it writes beyond
// the logical end at its start goes at once: a repair that takes the change back fills it with filler again,
// or cuts it off.
void write_bytes(KeyedFile& file, Position position, std::string_view bytes) {
  // Counted before anything can fail, so that a write that stops half way still shows as an edit.
  ++file.edits;
  file.unsynced = true;
  file.assembled.clear();
  // With an in-use end of 1000, 100 bytes for position 950 are split: 50 are held and 50 go to the
  // file at 1000. Without an active journal the end is 0 and nothing is held.
  const std::uint64_t held_end = file.journal.active ? file.journal.in_use_end : 0;
  const std::size_t held =
      position < held_end ? std::min<std::uint64_t>(bytes.size(), held_end - position) : 0;
  if (held > 0) hold(file.held, position, bytes.substr(0, held));
  if (held == bytes.size()) return;
  require(file.file.write_at(position + held, bytes.substr(held)), write_failed);
  if (position + bytes.size() > file.length) set_length(file, position + bytes.size());
}

void write_headers(KeyedFile& file) { write_bytes(file, 0, headers_image(file.headers)); }

void sync(KeyedFile& file) {
  if (!file.held.empty()) write_held_bytes(file);
  if (file.unsynced) require(file.file.sync(), write_failed);
  file.unsynced = false;
}

Position allocate(KeyedFile& file, std::size_t size) {
  FileHeader& header = file.header();
  const auto position = static_cast<Position>(file.end());
  const std::uint64_t end = file.end() + size;
  const bool grows = end - 1 > header.physical_end;
  const std::uint64_t length = grows ? grown_length(header, end, size) : 0;
  // Comes before any change, so a refusal leaves header and file as they were. `length` can fall
  // short of `end`: with 1024 bytes in use and allocated and an extension of 4096, a request for
  // 4000 ends at 5024 but grows the physical size to 4096.
  require(std::max(length, end) <= UINT32_MAX, file_too_large);
  ++file.edits;
  // The filler covers the requested bytes too, so the file reaches its new physical end before the
  // caller writes.
  if (length > end) write_bytes(file, position, std::string(length - position, filler));
  if (grows) header.physical_end = static_cast<Position>(length - 1);
  header.logical_end = static_cast<Position>(end - 1);
  return position;
}

bool physical_end_misplaced(const KeyedFile& file) {
  return std::uint64_t{file.header().physical_end} + 1 < header_area_size(file.header());
}

std::uint64_t expected_length(const FileHeader& header) {
  return std::uint64_t{std::max(header.logical_end, header.physical_end)} + 1;
}

}  // namespace sw::records::keyed
