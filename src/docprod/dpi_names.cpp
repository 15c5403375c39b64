/*
 * Makes up names for the publishing files of groups and fragments and puts them into their
 * records. A candidate is held against the names of the current run and those in both kinds of
 * record, and new ones are drawn until one clashes with none.
 */
#include "docprod/dpi_names.h"

#include <algorithm>
#include <vector>

#include "common/files.h"
#include "dictionary/audit.h"
#include "docprod/records.h"

namespace sw::docprod {
namespace {

using dictionary::TypeNumber;

template <class Record, class Field>
void collect_names(TypeNumber type, Field Record::*field, std::vector<std::string>& names) {
  auto cursor = init_cursor(built_in_type(type));
  Record record;
  while (read_next_entity(cursor, bytes_of(record)) == Status::ok) {
    names.push_back(upper_case((record.*field).view()));
  }
}

/// The middle of a unique name. That is new only within the session, while the records keep theirs for good.
std::string unused_name(const RunState& run, std::size_t width, std::size_t significant) {
  std::vector<std::string> taken;
  // Names of this run count too, since one that could not be stored is in no record.
  for (const auto& [file, part] : run.dpi_files) taken.push_back(file);
  collect_names(TypeNumber::document_group, &GroupRecord::outline_file_name, taken);
  collect_names(TypeNumber::document_fragment, &FragmentRecord::dpi_file_name, taken);
  while (true) {
    const std::string unique = unique_name();
    // With 8 characters and a width of 4 the start is (8 - 4 + 1) / 2 = 2, which gives the
    // characters at 2 to 5. The width must not exceed the length.
    std::string name = unique.substr((unique.size() - width + 1) / 2, width);
    const auto clashes = [&](std::string_view other) {
      return other.starts_with(name.substr(0, significant));
    };
    if (std::ranges::none_of(taken, clashes)) return name;
  }
}

}  // namespace

Status assign_dpi_name(const RunState& run, dictionary::DictionaryCursor& cursor,
                       dictionary::EntityRecord& record, std::span<char> field, std::size_t significant) {
  pad_copy(field, unused_name(run, field.size(), significant));
  if (stamp_audit_fields(record.header, dictionary::Stamp::changed) != Status::ok) return Status::ok;
  const Status status = rewrite_entity(cursor, slice(bytes_of(record), 0, cursor.entity_type->record_length));
  return dictionary::report_dictionary_error(status) == Status::ok ? Status::ok : Status::reported;
}

}  // namespace sw::docprod
