// What the project in the current directory holds, for the tests that break something and then compare.
#pragma once

#include <map>
#include <string>

#include "dictionary/relationships.h"
#include "dictionary/stored_records.h"
#include "platform/drive.h"
#include "records/record_layer.h"
#include "support/machine_test.h"

namespace sw::test {

using NamedBytes = std::map<std::string, std::string>;

inline NamedBytes project_files() {
  NamedBytes files;
  for (const std::string& name : platform::list_directory(".")) files[name] = contents_of(name);
  return files;
}

inline void restore_project_files(const NamedBytes& files) {
  for (const std::string& name : platform::list_directory(".")) platform::remove_file(name);
  for (const auto& [name, bytes] : files) create_file(name, bytes);
}

/// The records of the closed dictionary, as "class type name". Of their headers only an entity's id is kept.
inline NamedBytes stored_records() {
  using namespace dictionary;
  NamedBytes found;
  records::FileSetHandle handle;
  EXPECT_EQ(records::fileopen(handle, "pcswd", records::FileMode::read_only), Status::ok);
  std::string buffer(record_buffer_size, '\0');
  while (records::record_next(handle, buffer) == Status::ok) {
    const auto [key, reserved, id] = load<StoredHead>(buffer);
    std::string data = buffer.substr(0, records::length_read(handle));
    store(data, AuditHeader{.entity_id = key.key_class == KeyClass::entity ? id.value() : 0});
    const std::string name(key.name.trimmed());
    found[format_text("%d %d %s", number_of(key.key_class), number_of(key.type_number), name.c_str())] = data;
  }
  return found;
}

/// The names that only one side has, or under which the two hold different bytes.
inline std::vector<std::string> differences(const NamedBytes& a, const NamedBytes& b) {
  NamedBytes different;
  std::ranges::set_symmetric_difference(a, b, std::inserter(different, different.end()));
  std::vector<std::string> names;
  for (const auto& [name, bytes] : different) names.push_back(name);
  return names;
}

}  // namespace sw::test
