// The two ways of going through entities: along the dictionary, and along an entity list.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "dictionary/entities.h"
#include "records/work_list.h"
#include "report/selection.h"

namespace sw::report {

/// ANY stands for every type.
constexpr bool type_passes_filter(dictionary::TypeNumber wanted, dictionary::TypeNumber type) {
  return wanted == dictionary::TypeNumber::any || wanted == type;
}

struct DictionaryScan {
  std::vector<dictionary::DictionaryCursor> cursors;  ///< One for each type that is left, the last first.
  NameKey names;
};

/// Goes through the records of a type by their names, or through those of all types in the order of the type
/// table. Leaves out what the rules would refuse for the entity that stands at `key_offset` of a report's
/// record.
DictionaryScan start_scan(dictionary::TypeNumber type, dictionary::KeyClass key_class,
                          const Selection& selection, std::size_t key_offset = 0);

/// `ok`, `end_of_range`, or the status of a failed read, which is not shown.
[[nodiscard]] Status next_scanned_record(DictionaryScan& scan, std::span<char> buffer);

struct ListWalk {
  const records::WorkList* list = nullptr;
  dictionary::TypeNumber type = dictionary::TypeNumber::any;  ///< Entries of other types are passed over.
  int position = 0;
};

/// An entry that repeats the one before it is passed over, and so is an invalid one, after a system error.
std::optional<dictionary::EntityKey> next_listed_entity(ListWalk& walk);

/// Reads an entity of the project; `not_found` when there is none. Shows nothing.
[[nodiscard]] Status read_by_key(const dictionary::EntityKey& key, std::span<char> buffer,
                                 dictionary::KeyClass key_class = dictionary::KeyClass::entity);

}  // namespace sw::report
