// An open project with a metamodel just large enough for each kind of relationship.
#pragma once

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "common/state_area.h"
#include "dictionary/audit.h"
#include "dictionary/entities.h"
#include "dictionary/relationship_types.h"
#include "dictionary/relationships.h"
#include "support/form_fixture.h"
#include "support/machine_test.h"

namespace sw::dictionary {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::StartsWith;
using ::testing::UnorderedElementsAre;

inline constexpr TypeNumber dfd = TypeNumber::spare_diagram;
inline constexpr TypeNumber prc = TypeNumber::process;
inline constexpr TypeNumber daf = TypeNumber::data_flow;
inline constexpr TypeNumber rec = TypeNumber::record;
inline constexpr TypeNumber ele = TypeNumber::element;

// These codes link the verb rows of Definition to its relationship rows. Code 1 belongs to
// shows_verb.
enum Verb : VerbCode { contains = 2, reads = 3, writes = 4, explodes_to = 5, sends_to = 6 };

/// The record of a process.
struct Process {
  // The members must lie without gaps, because the field locations in Definition count in bytes
  // from the end of the 120-byte header: inputs at 0, outputs at 4 * 35 = 140, the diagram name at
  // 280.
  AuditHeader header;
  std::array<EntityKey, 4> inputs;
  std::array<EntityKey, 4> outputs;
  EntityName diagram;
};

template <class Row>
std::string section(Section letter, const std::vector<Row>& rows) {
  // A section is a letter, a 16-bit row count and a 16-bit length in bytes, followed by the rows
  // exactly as they lie in memory. Both numbers are cut to 16 bits, so a section must stay below
  // 64 KB.
  const SectionHeader header{letter, static_cast<std::uint16_t>(rows.size()),
                             static_cast<std::uint16_t>(rows.size() * sizeof(Row))};
  std::string bytes(view_of(header));
  for (const Row& row : rows) bytes += view_of(row);
  return bytes;
}

// A type without a file of its own: file name offset -1, a blank kind and no extension.
inline StoredEntityType type_row(TypeNumber number, std::string_view code, int length,
                                 std::string_view name) {
  return {number, static_cast<std::int16_t>(length), -1, code, {"PLAIN"}, -1, ' ', {""}, name};
}

inline EntityKey key(std::string_view code, std::string_view name) { return {code, name}; }

inline std::string text_of(const EntityKey& entity) {
  // Turns the key's bytes "PRCp" into "PRC p". The trimmed text needs at least three characters,
  // since insert throws beyond the end.
  return std::string(trimmed(view_of(entity))).insert(3, " ");
}

// The rows of a system definition file, open to change so that a test can damage one before
// calling file. Tests refer to rows by index, for example relationships[2], so new rows belong at
// the end of a list.
struct Definition {
  std::vector<StoredEntityType> types{
      {dfd, 200, 120, {"DFD"}, {"PLAIN"}, 0, 'S', {"DFD"}, {"Data Flow Diagram"}},
      type_row(prc, "PRC", sizeof(Process), "Process"),
      type_row(daf, "DAF", 200, "Data Flow"),
      type_row(rec, "REC", 5042, "Record"),
      type_row(ele, "ELE", 300, "Element"),
      type_row(TypeNumber::table_of_codes, "TAB", 5048, "Table of Codes"),
      type_row(TypeNumber::relationship_verb, "RLV", 248, "Relationship Verb"),
      type_row(TypeNumber::shape, "SHP", 868, "Shape"),
      type_row(TypeNumber::system_definition, "SYD", 4260, "System Definition"),
  };
  std::vector<VerbRow> verbs{
      {{"Shows"}, {"Shown-By"}, shows_verb, 1},
      {{"Contains"}, {"Contained-In"}, contains, 1},
      {{"Reads"}, {"Is Read By"}, reads},
      {{"Writes"}, {"Written-By"}, writes},
      {{"Explodes-To"}, {"Explodes-From"}, explodes_to},
      {{"Sends-To"}, {"Receives-From"}, sends_to},
  };
  std::vector<ObjectTypeRow> objects{{dfd, 1, prc}, {dfd, 2, prc}};
  std::vector<ConnectionTypeRow> connections{{dfd, 7, daf}};
  std::vector<GraphTypeRow> graphs{{dfd}};
  // Where a last number is given, it is an index into locations: 0 the element list, 1 the inputs,
  // 2 the outputs, 3 the diagram name. These rows are implied by a field of the record; the rows
  // with flags 0 have no such field.
  std::vector<StoredRelationshipType> relationships{
      {{"X.GRA.OBJ"}, shows_verb, dfd, prc, 0, 354},
      {{"X.GRA.OBJ"}, shows_verb, dfd, daf, 0, 354},
      {{""}, contains, rec, ele, 1, 184, 0},
      {{""}, contains, rec, rec, 1, 184, 0},
      {{""}, contains, rec, TypeNumber::any, 3, 184, 0},
      {{""}, reads, prc, TypeNumber::any, 1, 184, 1},
      {{""}, writes, prc, TypeNumber::any, 1, 184, 2},
      {{""}, explodes_to, prc, dfd, 1, 184, 3},
      {{"X.OBJ.OBJ"}, sends_to, prc, prc, 0, 784},
  };
  // A row gives group offset, type code offset, value offset, occurrences and stride. Input 2 thus
  // has its code at 2 * 35 = 70 and its name at 73. Offset -1 means that no type code is stored.
  // The element list ends at 120 + 92 + 115 * 42 = 5042, the length of a REC record.
  std::vector<FieldLocationRow> locations{
      {92, -1, 0, 115, 42, 42}, {0, 0, 3, 4, 35, 32}, {140, 0, 3, 4, 35, 32}, {280, -1, 0, 1, 0, 32}};
  std::vector<ListLayoutRow> layouts{{prc, {{{280, 32, {"Diagram"}}, {3, 20, {"First input"}}}}}};

  [[nodiscard]] std::string file() const {
    return "B" + section(Section::entity_types, types) + section(Section::verbs, verbs) +
           section(Section::object_types, objects) + section(Section::connection_types, connections) +
           section(Section::graph_types, graphs) + section(Section::relationship_types, relationships) +
           section(Section::field_locations, locations) + section(Section::list_layouts, layouts);
  }
};

inline constexpr std::string_view definition_path = "C:\\SW\\sld.cmp";

class SmallProject : public test::MachineTest {
 protected:
  // The forms and the definition file must exist before the dictionary is created and opened.
  // EXPECT is used because ASSERT returns from its function, which a constructor does not allow.
  SmallProject() {
    test::install_forms(R"(
      [[form]]
      name = "PLAIN"
      screen = "Plain"
      fields = [{ name = "Data", hidden = true, length = 5000 }]
      [[form]]
      name = "SHORT"
      screen = "Short"
      fields = [{ name = "Data", hidden = true, length = 10 }])");
    test::create_file(definition_path, Definition().file());
    EXPECT_EQ(create_dictionary("pcswd"), Status::ok);
    EXPECT_EQ(open_dictionary(project_dictionary()), Status::ok);
  }

  /// Closes the dictionary and starts another program, which opens it.
  void reopen() {
    EXPECT_EQ(close_dictionary(project_dictionary()), Status::ok);
    restart_program();
    EXPECT_EQ(open_dictionary(project_dictionary()), Status::ok);
  }

  /// Expects a wait for a key with this on the status line.
  void expect_message(const ::testing::Matcher<std::string>& text, test::Step answer = " ") {
    // Must be called before the action that waits. The check runs when the wait comes, so it
    // captures its own copy of the matcher.
    script({[text] { EXPECT_THAT(test::status_line(), text); }, answer});
  }

  // The code must belong to a known type, as the result is dereferenced unchecked. Callers may
  // pass a whole record, which begins with its type code.
  static DictionaryCursor cursor_of(std::string_view code) { return init_cursor(*entity_type_by_code(code)); }

  static std::string record_of(const EntityKey& entity, std::string_view data = {}) {
    // Zero bytes in the length of the type, with the key at the start and data written over the
    // bytes after the header. Data that reaches past the end would lengthen the record.
    std::string record(entity_type_by_code(entity.type_code.view())->record_length, '\0');
    store(record, entity);
    return record.replace(form_data_offset, data.size(), data);
  }

  static Status add(std::span<char> record) {
    DictionaryCursor cursor = cursor_of(as_text(record));
    return add_entity(cursor, record);
  }

  static Status rewrite(std::span<char> record) {
    DictionaryCursor cursor = cursor_of(as_text(record));
    return rewrite_entity(cursor, record);
  }

  static Status erase(const EntityKey& entity) {
    // The deletion works on the entity at which the cursor stands, so the key has to be found
    // first. If that fails, its status is returned and nothing is deleted.
    DictionaryCursor cursor = cursor_of(view_of(entity));
    const Status status = find_entity_key(cursor, entity.entity_name.view());
    return status == Status::ok ? delete_entity(cursor) : status;
  }

  static EntityId add_new(const EntityKey& entity, std::string_view data = {}) {
    std::string record = record_of(entity, data);
    EXPECT_EQ(add(record), Status::ok) << text_of(entity);
    // The id is read from the same buffer, since add_entity writes the new id into the record's
    // header.
    return header_of(record).entity_id;
  }

  /// Every entry of a class as "PRC a Sends-To PRC b", followed by " in DFD d" unless the related entity or
  /// the holder itself is its source. An id that is gone reads as "??? gone".
  static std::multiset<std::string> stored_relationships(KeyClass key_class = KeyClass::relationships) {
    const auto name = [](EntityId id) { return text_of(entity_key_by_id(id).value_or(key("???", "gone"))); };
    // A multiset, so that an entry stored twice shows up as two lines.
    std::multiset<std::string> lines;
    RelationshipRecord record;
    for (const EntityTypeDescriptor& type : entity_types()) {
      DictionaryCursor cursor = init_cursor(type, project_dictionary(), key_class);
      while (read_next_entity(cursor, bytes_of(record)) == Status::ok) {
        // A record whose last entry is gone must be removed, not stored empty.
        EXPECT_GT(record.entry_count, 0);
        const std::string holder = text_of(record.header.key());
        for (const RelationshipEntry& entry : record.entries()) {
          const std::string source = name(entry.source_id);
          const std::string rest = " " +
                                   std::string(verb_by_code(entry.verb_code)->name(entry.inverse != 0)) +
                                   " " + name(entry.related_id);
          if (key_class == KeyClass::diagram_relationships) {
            // In this class the holder is the diagram and the entry's source is the entity that
            // the line starts with.
            lines.insert(source + rest + " in " + holder);
          } else {
            lines.insert(holder + rest +
                         (entry.source_id == entry.related_id || source == holder ? "" : " in " + source));
          }
        }
      }
    }
    return lines;
  }
};

}  // namespace sw::dictionary
