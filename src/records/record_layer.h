// The system's one door to its keyed files. Routines give `ok`, the statuses named here or one of
// records/errors.h; on a handle that is not open they give `reported`. They show nothing and leave
// `last_status` alone.
//
// Damage inside an index prints a fatal line and ends the program, except while the program is ending anyway.
// After a change that failed part way the set refuses further changes and is not marked clean.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "common/status.h"
#include "records/description.h"
#include "records/errors.h"

namespace sw::records {

struct OpenFileSet;

/// Owns an open file set with its current record, and closes it when destroyed.
struct FileSetHandle {
  struct Closer {
    void operator()(OpenFileSet* open) const;
  };

  explicit operator bool() const { return set != nullptr; }

  std::unique_ptr<OpenFileSet, Closer> set;
};

enum class Index : std::uint8_t { name = 0, entity_id = 1 };

enum class Search : std::uint8_t {
  match = 0,  ///< The first key that begins with the given one.
  greater_or_equal = 4,
  greater = 8,
};

/// How much of the current record the key buffer holds.
inline constexpr std::size_t key_buffer_size = 40;

/// Makes an empty set with the keys that its name calls for, and leaves it closed. Refuses to replace a data
/// file. Only fixed-length records need a length.
[[nodiscard]] Status filecreat(std::string_view name, FileMode mode, int record_length = 0);

/// Opens a set at its first record. A set stays clean on disk until its first change, so one that is only
/// read survives a killed program.
[[nodiscard]] Status fileopen(FileSetHandle& handle, std::string_view name, FileMode mode);
[[nodiscard]] Status fileopen(FileSetHandle& handle, const FileSetDescription& description);

/// The handle is closed afterwards, whatever the result.
[[nodiscard]] Status fileclos(FileSetHandle& handle);

/// Makes a record current, or gives `not_found`. A key shorter than the index's is filled up with zero bytes.
[[nodiscard]] Status recfindk(FileSetHandle& handle, std::string_view key, Index index = Index::name,
                              Search search = Search::match);

/// Finds and reads. A variable-length record is cut to the buffer, and leaves the rest of a longer buffer
/// alone. A fixed-length record that doesn't fit gives `bad_length`.
[[nodiscard]] Status recgetk(FileSetHandle& handle, std::span<char> buffer, std::string_view key,
                             Index index = Index::name, Search search = Search::match);

/// Reads the record that follows the key buffer in the name index, or gives `end_of_range`.
[[nodiscard]] Status record_next(FileSetHandle& handle, std::span<char> buffer);

/// Where a record lies in its data file. Good until the set is next changed.
enum class RecordPlace : std::uint32_t {};

RecordPlace current_place(const FileSetHandle& handle);

/// Makes a record current again and reads it, without a search.
[[nodiscard]] Status read_record_at(FileSetHandle& handle, std::span<char> buffer, RecordPlace place);

/// Says that a record will be read soon, which only makes that read faster.
void expect_read(const FileSetHandle& handle, RecordPlace place);

/// Finds a variable-length record and reads its first bytes, without refreshing the key buffer. On a
/// fixed-length set it only finds.
[[nodiscard]] Status read_record_prefix(FileSetHandle& handle, std::span<char> buffer, std::string_view key,
                                        Index index = Index::name, Search search = Search::match);

/// The start of an index's last key, or `not_found`. The current record stays.
[[nodiscard]] Status last_key(FileSetHandle& handle, std::span<char> buffer, Index index = Index::name);

/// Reads the first 40 bytes of the current record of a variable-length set.
[[nodiscard]] Status read_key_image(FileSetHandle& handle, std::span<char> buffer);

/// The first 40 bytes of the record last found, walked to or added; only its key after a find in a
/// fixed-length set. Empty for a closed handle.
std::string_view key_buffer(const FileSetHandle& handle);

/// The stored length of the record last read; 0 when there is none.
std::size_t length_read(const FileSetHandle& handle);

// A change is in the data file when its routine returns. A program that stops in the middle of one leaves it
// there whole or not at all. A fixed-length record that is given too short is refused with `bad_length`.

/// Adds a record, which becomes current.
[[nodiscard]] Status recput(FileSetHandle& handle, std::string_view record);

/// Rewrites the current record, whose keys may change. The key buffer stays as it is.
[[nodiscard]] Status recupdat(FileSetHandle& handle, std::string_view record);

/// Deletes the current record. `record_next` goes on after it.
[[nodiscard]] Status record_delete(FileSetHandle& handle);

/// Makes all changes so far, and the spare area, survive a loss of power. Costs at most one sync of each
/// file.
[[nodiscard]] Status commit_file_set(FileSetHandle& handle);

/// Makes the change that follows all or nothing on the disk, torn writes included: its owner calls this just
/// before it writes `mark`, at most 64 bytes, to the start of the spare area, and the change lasts until
/// `end_journal`. While the spare area holds the mark, a repair takes back whatever of the change reached
/// the disk. Called again during the change, it adds a further mark. Each commit of the change costs one
/// more sync, of the journal, when the change overwrote bytes since the last. See records/take_back.h.
[[nodiscard]] Status begin_journal(FileSetHandle& handle, std::string_view mark);

/// The change is over: confirmed, when its owner has overwritten the mark; otherwise it failed part way, and
/// what it wrote stays, with the mark, for the owner's repair to settle. Closing the set ends it too.
[[nodiscard]] Status end_journal(FileSetHandle& handle);

/// The 64 bytes after a data file's header belong to the owner of the set. A new set has zeros there and a
/// rebuild keeps them. The offsets count from the start of the area; passing its end gives `bad_length`.
[[nodiscard]] Status read_spare_area(FileSetHandle& handle, std::size_t offset, std::span<char> buffer);
[[nodiscard]] Status write_spare_area(FileSetHandle& handle, std::size_t offset, std::string_view bytes);

}  // namespace sw::records
