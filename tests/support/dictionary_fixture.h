// A project dictionary for tests, from sources as docs/own-project.md describes them. Link the test with
// `swsetup`. A mistake in a source is thrown, and so fails the test with its line.
//
//   open_project(R"(
//     [ELE.Price]
//     Length = 5
//     [REC.Item]
//     Entry = ["Price", ["Part", 3, 2, "R"]]
//   )");
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/state_area.h"
#include "dictionary/entities.h"
#include "dictionary/system_definition.h"
#include "platform/file.h"
#include "session/session_block.h"
#include "standins/swsetup/entity_writer.h"
#include "standins/swsetup/installation.h"
#include "support/form_fixture.h"
#include "support/machine_test.h"

namespace sw::test {

inline const std::string starter_directory = SW_SOURCE_DIR "/starter";

/// The project is C:\PROJECT. It has the starter's types and forms, unless the test defines others before it
/// opens the project. For screen data, first `install_forms(source, forms::FormFile::user)`.
class DictionaryTest : public MachineTest {
 protected:
  ~DictionaryTest() override { dictionary::close_dictionary(dictionary::project_dictionary()); }

  /// Types, verbs, relationships, diagrams and forms in addition to the starter's.
  void extend_definition(std::string_view definition, std::string_view forms = {}) {
    std::vector<swsetup::Source> all_forms = swsetup::read_sources(starter_directory + "/forms");
    all_forms.push_back(swsetup::Source::parse(forms, "forms"));
    install(all_forms, {swsetup::Source::read(starter_directory + "/definition.toml"),
                        swsetup::Source::parse(definition, "definition")});
  }

  /// The same, in place of the starter's.
  void replace_definition(std::string_view definition, std::string_view forms) {
    install({swsetup::Source::parse(forms, "forms")}, {swsetup::Source::parse(definition, "definition")});
  }

  /// Opens the project's dictionary as a facility has it, and adds these entities.
  void open_project(std::string_view entities = {}) {
    prepare_project();
    ASSERT_EQ(dictionary::open_dictionary(dictionary::project_dictionary()), Status::ok);
    add_entities(entities);
  }

  /// The same with all of the starter's demo project: entities, diagrams, forms and files.
  void open_demo_project() {
    if (!defined_) extend_definition("");
    swsetup::install_project(starter_directory + "/projects/demo");
    open_project();
  }

  /// More entities for the open dictionary. One that it has stays as it is, but a diagram is drawn anew.
  static void add_entities(std::string_view entities) {
    swsetup::add_entities(std::array{swsetup::Source::parse(entities, "entities")});
  }

  /// Closes the dictionary and starts the program afresh, as the shell hands a facility off: with the tables
  /// in the session block. `open_project` opens the dictionary again.
  void close_project() {
    EXPECT_EQ(dictionary::close_dictionary(dictionary::project_dictionary()), Status::ok);
    restart_program();
    prepare_project();
  }

  /// The starter's menus and logo, for a program that opens the system dictionary too. The project has to be
  /// closed.
  void install_system_dictionary() {
    if (!defined_) extend_definition("");
    swsetup::install_system_dictionary(std::array{swsetup::Source::read(starter_directory + "/menus.toml")});
    prepare_project();
  }

  static dictionary::EntityTypeDescriptor& type(std::string_view code) {
    return *dictionary::entity_type_by_code(code);
  }

  static bool has_entity(std::string_view code, std::string_view name) {
    return dictionary::entity_id_of({code, name}).has_value();
  }

  /// A copy of the entity's record; a failure of the test when there is none.
  static std::string record_of(std::string_view code, std::string_view name) {
    std::string record(type(code).record_length, '\0');
    dictionary::DictionaryCursor cursor = dictionary::init_cursor(type(code));
    EXPECT_EQ(dictionary::read_entity(cursor, record, name), Status::ok) << code << " " << name;
    return record;
  }

 private:
  static session::SessionBlock& session_block() {
    return overlay<session::SessionBlock>(
        platform::memory_at(platform::session_block_address, sizeof(session::SessionBlock)));
  }

  /// Does for the definition what the start-up pass does.
  void install(const std::vector<swsetup::Source>& forms, const std::vector<swsetup::Source>& definition) {
    swsetup::install_definition(forms, definition);
    session_tables().session_mode_letter = dictionary::installing_mode;
    ASSERT_EQ(dictionary::load_system_definition(), Status::ok);
    ASSERT_TRUE(dictionary::copy_system_definition_to_block(platform::session_block_address));
    dictionary::free_system_definition();
    defined_ = true;
  }

  void prepare_project() {
    if (!defined_) extend_definition("");
    swsetup::start_project();
    state_area().sld_installed = 1;
    session_tables() = {platform::FarAddress::from_number(session_block().relationship_types_copy),
                        platform::FarAddress::from_number(session_block().field_locations_copy), 'F'};
  }

  bool defined_ = false;
};

}  // namespace sw::test
