// Runs of Document Production on a small project, with the printer's port leading to a file.
#pragma once

#include <sstream>

#include "docprod/run.h"
#include "platform/drive.h"
#include "standins/swsetup/diagram_writer.h"
#include "support/dictionary_fixture.h"

namespace sw::docprod {

using namespace test;
using entity::Action;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using Lines = std::vector<std::string>;

// Derived tests open a project, describe entities with the add_ methods and draw, then call run,
// execute or errors_of. What a run did is read back from its status, the status line, the paper
// and the job list. The run area is kept from one run of a test to the next.
class DocumentTest : public DictionaryTest {
 protected:
  // Shape numbers of a diagram's objects. The graph's checks see no object in the ignored shape,
  // yet it counts towards the limit of 75.
  static constexpr int group = 21;
  static constexpr int fragment = 22;
  static constexpr int ignored = 39;

  struct Object {
    int shape;
    std::string name;
    // With the default an object comes after a root drawn at 0. Between equal first coordinates
    // the larger second one goes ahead.
    int first_coordinate = 10;
    int second_coordinate = 0;
  };

  DocumentTest() {
    set_up_printer();
    state_area().overstrike_mode = 1;
  }

  static void set_up_printer(PrinterType type = PrinterType{1}) {
    state_area().printer_a = {.type = type};
    state_area().output_format = type;
    platform::machine().settings.port_paths[0].assign("PAPER");
  }

  /// Objects have the ids 1, 2, ... and need not be in the dictionary.
  static void draw(const std::string& name, const std::vector<Object>& objects,
                   const std::vector<std::pair<int, int>>& connections) {
    swsetup::Diagram diagram;
    for (const Object& object : objects) {
      diagram.objects.push_back({static_cast<int>(diagram.objects.size()) + 1, object.shape, object.name, "",
                                 object.first_coordinate, object.second_coordinate});
    }
    for (const auto& [a, b] : connections) diagram.connections.push_back({1, a, b});
    // The entity is added first, because the file's name is read from its record.
    add_entities("[DCG.'" + name + "']\nobjects = []");
    create_file(file_of_graph(name), swsetup::diagram_file(diagram));
  }

  /// A group with these fragments.
  static void draw_group(const std::string& name, const std::string& root, const Lines& fragments) {
    std::vector<Object> objects{{group, root, 0}};
    std::vector<std::pair<int, int>> connections;
    for (const std::string& part : fragments) {
      objects.push_back({fragment, part});
      // After the push the size is the new fragment's id: the first fragment gives 2 and is joined
      // to object 1, the root.
      connections.emplace_back(1, objects.size());
    }
    draw(name, objects, connections);
  }

  static std::string file_of_graph(const std::string& name) {
    return type("DCG").file_name(record_of("DCG", name));
  }

  static void add_group(const std::string& name, const std::string& keys = "Outline = 'Y'") {
    add_entities("[DOC.'" + name + "']\nTitle = '" + name + "'\n" + keys);
  }

  static void add_fragment(const std::string& name, const std::string& kind, const std::string& action,
                           const std::string& entity, const std::string& parameters = "",
                           const std::string& keys = "") {
    add_entities("[DOF.'" + name + "']\nTitle = '" + name + "'\n'Fragment Type' = '" + kind +
                 "'\nAction = '" + action + "'\nEntity = '" + entity + "'\nParameters = '" + parameters +
                 "'\n" + keys);
  }

  /// A fragment that includes a file, which holds its name in brackets.
  static void add_text(const std::string& name, const std::string& keys = "") {
    // The brackets make each text, and its place in the order, recognisable on the paper.
    create_file(name + ".TXT", "<" + name + ">");
    add_fragment(name, "TXF", "I", name + ".TXT", "", keys);
  }

  Status run(std::string_view code, Action action, std::string_view name, const std::vector<Step>& steps) {
    // The keys must be waiting before the run starts, since the result is read as soon as the call
    // returns.
    script(steps);
    dpf_run_object(type(code), action, name, area_);
    return area_.run_status;
  }

  Status execute(std::string_view code, std::string_view name, const std::vector<Step>& steps = {"P"}) {
    return run(code, Action::execute, name, steps);
  }

  /// A listing of one page, each error as "name: message". None means that the run went well, and then only
  /// an Execute says so.
  Lines errors_of(std::string_view code, std::string_view name, Action action = Action::verify) {
    Lines errors;
    // Runs as a step of the script, while the listing is on the screen. The blank after it then
    // dismisses the page.
    const auto read_listing = [&] {
      for (int row = 1; screen_row(row).starts_with("Error in "); row += 2) {
        // Joins what follows the first colon to the message one row below, so "Error in Document
        // Fragment Description: Gone:" and its message become one line that starts with "Gone:"
        // once the blanks are skipped.
        errors.push_back(screen_row(row).substr(screen_row(row).find(':') + 1) + screen_row(row + 1));
      }
      for (std::string& error : errors) error = std::string(skip_blanks(error));
    };
    if (action == Action::execute) script({"P"});
    const Status status = run(code, action, name, {read_listing, " "});
    // Without errors no listing appears and its steps are left over. They must go, as read_listing
    // refers to the local errors.
    drop_script();
    EXPECT_EQ(status == Status::reported, !errors.empty()) << name << ": " << status_line();
    if (errors.empty()) {
      EXPECT_EQ(status_line(), action == Action::execute ? document_processed : "") << name;
    }
    return errors;
  }

  /// The lines of DPFDATA.BIN.
  static std::vector<session::DocumentJobLine> job_list() {
    std::vector<session::DocumentJobLine> jobs;
    std::istringstream list(contents_of(session::job_list_name));
    // Lines end in CR LF and getline takes off just the LF, so parse_job_line is given the CR as
    // well.
    for (std::string line; std::getline(list, line);) jobs.push_back(session::parse_job_line(line));
    return jobs;
  }

  [[nodiscard]] std::string paper() const { return drive_.read("PAPER"); }

  /// The names in the project's directory that have no extension, as every temporary file's.
  static Lines temporary_files() {
    Lines names = platform::list_directory(".");
    // Names that are not files are dropped too, so a directory without an extension does not pass
    // for a leftover.
    std::erase_if(names, [](const std::string& name) {
      return name.find('.') != name.npos || !platform::file_exists(name);
    });
    return names;
  }

  session::DocumentRunArea area_;
};

}  // namespace sw::docprod
