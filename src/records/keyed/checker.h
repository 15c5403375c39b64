// The invariants of the format. A fault that ordinary reading would meet too is thrown as a `Fault`.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "records/keyed/file_set.h"

namespace sw::records::keyed {

/// Thrown for a broken invariant that has no error number.
struct Violation {
  std::string_view what;
};

inline void expect(bool invariant, std::string_view otherwise) {
  if (!invariant) throw Violation{otherwise};
}

struct CheckedEntry {
  std::string key;
  Position position = 0;
};

/// True for a mode that an open which could write leaves in the header: never read-only, and variable-length
/// for a file of pieces.
inline bool is_mode_word(const FileHeader& header, bool of_pieces) {
  const auto has = [&](FileMode mode) { return (header.mode & number_of(mode)) != 0; };
  return !has(FileMode::read_only) && (!of_pieces || has(FileMode::variable_length));
}

/// The entries of a sound tree, in order.
std::vector<CheckedEntry> check_tree(const Tree& tree);

void check_files(const FileSet& set);

}  // namespace sw::records::keyed
