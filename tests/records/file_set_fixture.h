/*
 * Gives the record tests helpers for bytes on disk and a fixture that makes file sets. Numbers
 * become their stored bytes, `entity` builds records from them, and `create_set` puts records into
 * a new set through `file_`. Tests then reopen the set with that handle, read it through, or
 * damage its files in place.
 */
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "records/record_layer.h"
#include "records/repair.h"
#include "support/machine_test.h"

namespace sw::records {

inline std::string le16(std::uint16_t number) { return std::string(view_of(Le(number))); }
inline std::string le32(std::uint32_t number) { return std::string(view_of(Le(number))); }

inline std::string be32(std::uint32_t number) {
  const std::string bytes = le32(number);
  return {bytes.rbegin(), bytes.rend()};
}

inline void patch_file(std::string_view path, std::size_t position, std::string_view bytes) {
  std::string contents = test::contents_of(path);
  // As many bytes go out as come in, so the file keeps its size as long as the patch ends within
  // it.
  test::create_file(path, contents.replace(position, bytes.size(), bytes));
}

/// A record with the dictionary's two keys.
inline std::string entity(std::string_view name, std::uint32_t id, std::size_t length = 100,
                          char fill = '.') {
  // The name takes 36 bytes and the id 4, so `length` must be at least 40; the default of 100
  // leaves 60 bytes of fill.
  return padded(name, 36) + le32(id) + std::string(length - 40, fill);
}

/// Records never hold the byte 0xEE here, so what is left of it in the buffer gives their length away.
struct RecordBuffer {
  std::string bytes = std::string(4000, '\xEE');

  [[nodiscard]] std::string record() const { return bytes.substr(0, bytes.find_last_not_of('\xEE') + 1); }
};

inline std::vector<std::string> all_records(FileSetHandle& file) {
  std::vector<std::string> records;
  RecordBuffer buffer;
  Status status = recgetk(file, buffer.bytes, {}, Index::name, Search::greater_or_equal);
  for (; status == Status::ok; status = record_next(file, buffer.bytes)) {
    // The exchange refills the buffer with 0xEE; otherwise the tail of a long record would be
    // counted as part of a shorter one after it.
    records.push_back(std::exchange(buffer, {}).record());
  }
  // In an empty set the search itself fails with not_found, whereas a walk past the last record
  // gives end_of_range.
  EXPECT_EQ(status, records.empty() ? Status::not_found : Status::end_of_range);
  return records;
}

class FileSetTest : public test::MachineTest {
 protected:
  /// Leaves the set closed.
  void create_set(std::string_view name, FileMode mode, const std::vector<std::string>& records) {
    remove_file_set(build_file_description(name));
    ASSERT_EQ(filecreat(name, mode, 100), Status::ok);
    ASSERT_EQ(fileopen(file_, name, mode), Status::ok);
    for (const std::string& record : records) ASSERT_EQ(recput(file_, record), Status::ok);
    ASSERT_EQ(fileclos(file_), Status::ok);
  }

  FileSetHandle file_;
};

}  // namespace sw::records
