// What the keyed file handler has to know of a file set. For the system's own sets it follows from the name.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace sw::records {

inline constexpr const char* project_dictionary_name = "pcswd";
inline constexpr const char* system_dictionary_name = "sld";

/// How a set is opened. A data file's header keeps the mode of its last open that could write.
enum class FileMode : std::uint16_t {
  fixed_length = 0,
  system_file = 1,  ///< Fixed-length. The set named "sys" gets it whatever is asked for.
  variable_length = 4,
  read_only = 8,  ///< Of either kind.
};

enum class KeyType : std::uint8_t {
  bytes = 0,            ///< From the first byte to the last.
  unsigned_number = 1,  ///< From the last byte to the first.
  signed_number = 2,    ///< A signed 32-bit number, then bytes.
  real_number = 3,      ///< A double, then bytes.
  leading_compressed = 4,
  trailing_compressed = 8,
  fully_compressed = 12,
};

/// Where a key lies in the records. The type and `duplicates` count only when the set is created: after that
/// the index's own header decides.
struct IndexDescription {
  std::size_t key_offset = 0;
  std::size_t key_length = 0;  ///< Without the position that a duplicate index appends.
  KeyType key_type = KeyType::bytes;
  bool duplicates = false;
};

struct FileSetDescription {
  std::string name;  ///< The path without an extension.
  FileMode mode = FileMode::fixed_length;
  std::vector<IndexDescription> indexes;

  // These count only when the set is created.
  std::uint16_t record_length = 0;  ///< Of variable-length records, the shortest allowed.
  std::uint16_t data_extension = 0;
  std::uint16_t index_extension = 1024;
  std::uint16_t node_size = 1024;

  [[nodiscard]] std::string data_path() const { return name + ".dat"; }
  [[nodiscard]] std::string index_path() const { return name + ".idx"; }
  [[nodiscard]] std::string journal_path() const { return name + ".jnl"; }
};

/// "pcswd" and "sld" have a name key and an id key, "formsys" and "formuser" a key of 17 bytes, and all other
/// sets one of 34. The last part of the name counts, in lower case only.
FileSetDescription build_file_description(std::string_view name, FileMode mode = FileMode::fixed_length,
                                          std::uint16_t record_length = 0);

/// Deletes those of a closed set's two files that exist.
void remove_file_set(const FileSetDescription& description);

}  // namespace sw::records
