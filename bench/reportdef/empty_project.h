/*
 * Sets up a project in a temporary directory and keeps it open for as long as the object lives.
 * The constructor installs the definition, starts the project and opens its dictionary, and the
 * destructor undoes this before the directory goes. All of it works on state shared by the whole
 * program, so one such object should live at a time. A dictionary that can't be opened doesn't
 * throw but leaves open false, which the user of the class has to test.
 */
#pragma once

#include <array>
#include <string>

#include "common/state_area.h"
#include "dictionary/system_definition.h"
#include "platform/program.h"
#include "standins/swsetup/installation.h"
#include "support/temporary_directory.h"

namespace sw::bench {

/// An empty project with the starter's types, open on a machine of its own.
class EmptyProject {
 public:
  EmptyProject() {
    const std::string starter = SW_SOURCE_DIR "/starter";
    platform::use_private_machine(drive_.path());
    platform::set_environment_value("FORM", "C:\\");
    state_area().form_directory.assign("C:\\");
    swsetup::install_definition(swsetup::read_sources(starter + "/forms"),
                                std::array{swsetup::Source::read(starter + "/definition.toml")});
    swsetup::start_project();
    session_tables().session_mode_letter = dictionary::whole_file_mode;
    open = open_dictionary(dictionary::project_dictionary()) == Status::ok;
  }
  ~EmptyProject() {
    close_dictionary(dictionary::project_dictionary());
    platform::release_program_state();
  }

  bool open = false;

 private:
  test::TemporaryDirectory drive_;
};

}  // namespace sw::bench
