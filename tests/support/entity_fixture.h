// A project dictionary as several users and their commands leave it.
#pragma once

#include <string>
#include <vector>

#include "common/analysis_queue.h"
#include "dictionary/audit.h"
#include "reportdef/entity_list.h"
#include "support/dictionary_fixture.h"

namespace sw::test {

/// Has the user "ada" lock an entity of the open project.
inline void lock_for_ada(std::string_view code, std::string_view name) {
  dictionary::EntityTypeDescriptor& type = *dictionary::entity_type_by_code(code);
  dictionary::DictionaryCursor cursor = init_cursor(type);
  std::string record(type.record_length, '\0');
  ASSERT_EQ(read_entity(cursor, record, name), Status::ok);
  dictionary::header_of(record).locked_by = "ada";
  dictionary::header_of(record).lock_mark = dictionary::AuditHeader::locked;
  ASSERT_EQ(rewrite_entity(cursor, record), Status::ok);
}

/// The source of entities of a type that are named by a stem and the numbers from 001 on.
inline std::string numbered_entities(const char* code, const char* stem, int count) {
  std::string source;
  for (int number = 1; number <= count; ++number) source += format_text("[%s.%s%03d]\n", code, stem, number);
  return source;
}

class EntityTest : public DictionaryTest {
 protected:
  using Names = std::vector<std::string>;

  static Names names_of(std::string_view code) {
    Names names;
    dictionary::DictionaryCursor cursor = init_cursor(type(code));
    for (dictionary::AuditHeader header; read_next_entity(cursor, bytes_of(header)) == Status::ok;) {
      names.emplace_back(header.entity_name.trimmed());
    }
    return names;
  }

  static dictionary::AuditHeader audit_of(std::string_view code, std::string_view name) {
    return load<dictionary::AuditHeader>(record_of(code, name));
  }

  /// The names in an entity list, continuations included.
  static Names entries_of(std::string_view list) {
    records::WorkList entries;
    EXPECT_EQ(reportdef::create_entity_list(entries), Status::ok);
    EXPECT_EQ(load_entity_list(load<reportdef::EntityListRecord>(record_of("ELS", list)), entries),
              Status::ok);
    Names names;
    for (dictionary::EntityReference entry;
         list_get(entries, std::ssize(names), bytes_of(entry)) == Status::ok;) {
      names.emplace_back(entry.key.entity_name.trimmed());
    }
    return names;
  }

  static void queue_a_diagram() {
    ASSERT_EQ(analysis_queue_add({{"WAITING.DFD"}, 99}, QueueMode::append), QueueResult::ok);
  }
};

}  // namespace sw::test
