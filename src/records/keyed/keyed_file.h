// One file of a set: its headers, its bytes and its growth.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file.h"
#include "platform/file_mapping.h"
#include "records/keyed/journal.h"
#include "records/keyed/layout.h"

namespace sw::records::keyed {

struct KeyedFile {
  platform::File file;
  platform::FileMapping mapping;
  std::uint64_t length = 0;
  std::vector<FileHeader> headers;  ///< By member number. Ahead of those on disk while the file is in use.
  bool unsynced = false;
  std::uint64_t edits = 0;  ///< Writes, allocations and changed nodes: what a change can't take back.
  Journal journal;
  HeldBytes held;  ///< Overwrites during a change, until its next sync.
  /// Reads of held bytes by position and size, until the next write: reading the same bytes again takes no
  /// more room.
  mutable std::map<std::pair<std::uint64_t, std::size_t>, std::string> assembled;

  [[nodiscard]] FileHeader& header() { return headers.front(); }
  [[nodiscard]] const FileHeader& header() const { return headers.front(); }
  [[nodiscard]] bool has_pieces() const { return header().type == FileType::variable_data; }

  /// The first position that is not in use.
  [[nodiscard]] std::uint64_t end() const { return std::uint64_t{header().logical_end} + 1; }
};

/// The size of the start of a file, which holds no records or nodes.
std::size_t header_area_size(const FileHeader& header);

/// Makes every opening check but the last: the file may be one that was not closed cleanly.
KeyedFile open_keyed_file(std::string_view path, platform::OpenMode mode);

/// Writes a file that consists of its header area, and fills in its two ends.
void create_keyed_file(platform::File file, std::vector<FileHeader> headers);

/// Good until the next write to the file.
std::string_view read_bytes(const KeyedFile& file, std::uint64_t position, std::size_t size);

/// True when the bytes lie between the header area and the logical end.
bool in_use(const KeyedFile& file, std::uint64_t position, std::size_t size);

void write_bytes(KeyedFile& file, Position position, std::string_view bytes);
void write_headers(KeyedFile& file);

/// Costs nothing when nothing was written since the last time. During a change, what it held back is
/// journaled and then written first.
void sync(KeyedFile& file);

/// Takes the bytes after the logical end, which the caller must write. A small request that passes the
/// physical end grows the file by one extension, or to one extension while it is smaller; so the physical end
/// can lie below the logical end, and the file's length is the larger of the two.
Position allocate(KeyedFile& file, std::size_t size);

/// The length that a file has when it ends at its header's ends.
std::uint64_t expected_length(const FileHeader& header);

/// True when the physical end lies within the header area, where no growth can leave it.
bool physical_end_misplaced(const KeyedFile& file);

}  // namespace sw::records::keyed
