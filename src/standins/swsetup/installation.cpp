/*
 * Writes an installation to the drive from a directory of sources. `install_all` sets up the
 * settings and directories, then the messages, the forms with the definition, the system
 * dictionary and the system file, and after these each project in a directory of its own. The
 * project steps work on the current directory, so it must be changed before them. The order
 * counts, since later steps use what earlier ones wrote. Mistakes in the sources are thrown as a
 * `SourceError`.
 */
#include "standins/swsetup/installation.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

#include "common/analysis_queue.h"
#include "common/messages.h"
#include "common/state_area.h"
#include "dictionary/relationships.h"
#include "dictionary/system_definition.h"
#include "platform/drive.h"
#include "platform/host.h"
#include "platform/settings.h"
#include "records/description.h"
#include "standins/swsetup/definition_writer.h"
#include "standins/swsetup/entity_writer.h"
#include "standins/swsetup/form_writer.h"
#include "standins/swsetup/menu_check.h"
#include "standins/swsetup/message_writer.h"
#include "standins/swsetup/mistakes.h"
#include "standins/swsetup/system_file_writer.h"

namespace sw::swsetup {
namespace {

// Made in every installation, and so not free as names of projects.
constexpr std::string_view fixed_directories[] = {"SW", "TMP", "PRINTER"};

/// Sorted, and without the hidden ones.
std::vector<std::string> names_in(const std::string& directory) {
  std::vector<std::string> names = platform::list_host_directory(directory);
  std::erase_if(names, [](const std::string& name) { return name.starts_with('.'); });
  // Directory listings of a host have no set order; without the sort, the order in which sources
  // are read could differ between hosts.
  std::ranges::sort(names);
  return names;
}

void write(std::string_view path, std::string_view bytes) {
  require_written(platform::write_file(path, bytes), path);
}

void copy_in(const std::string& source, std::string_view path) { write(path, read_host_file(source)); }

void make_directory(std::string_view path) { require_written(platform::ensure_directory(path), path); }

// The write removes and recreates the files, so open form files are closed first. The sources are
// compiled before it starts, so a mistake in them leaves the old form file in place.
void install_form_file(const std::string& path, std::span<const Source> sources) {
  forms::close_form_files();
  require_written(write_form_file(path, compile_forms(sources)), path);
}

/// Whichever dictionary it is, it is opened as the project's: that one gets the relationships.
std::vector<std::string> fill_dictionary(const std::string& path, std::span<const Source> entity_sources) {
  session_tables().session_mode_letter = dictionary::whole_file_mode;
  dictionary::OpenDictionary open(dictionary::project_dictionary(), path);
  if (!open) {
    throw SourceError("the dictionary in " + platform::current_path() + " can't be opened: run trimdex");
  }
  // The log may hold entries from earlier runs, so its content before and after is compared. A
  // change only gives a notice; the dictionary stays as filled.
  const auto overflows = platform::read_file(dictionary::overflow_log_name);
  std::vector<std::string> data_files = add_entities(entity_sources);
  // Closed before the log is read again, so that anything logged up to the close is counted too.
  require_written(open.close(), path);
  if (platform::read_file(dictionary::overflow_log_name) != overflows) {
    platform::print_error("Some relationships did not fit: read RELS.LOG in " + platform::current_path() +
                          ".");
  }
  return data_files;
}

/// The settings are only checked: an installation is always laid out alike.
void install_settings(const std::string& sources) {
  copy_in(sources + "/session.toml", platform::settings_path());
  if (const auto problem = platform::load_settings()) throw SourceError(sources + ": " + *problem);
  for (const std::string_view name : fixed_directories) make_directory(name);
  platform::set_environment_value("FORM", "C:\\SW");
  platform::set_environment_value("TMP", "C:\\TMP");
  state_area().form_directory.assign("C:\\SW\\");
  state_area().user_name = "swsetup";
  state_area().user_access_level = Access::manager;
}

/// What has a misspelt name would be left out in silence.
void check_project_sources(const std::string& directory) {
  for_each_checked(names_in(directory), [&](const std::string& name) {
    if (name == "entities" || name == "forms" || name == "files") return;
    throw SourceError(directory + "/" + name + ": a project holds only entities/, forms/ and files/");
  });
}

}  // namespace

// The order of the names matters for forms: `like` finds only forms read earlier, so `a.toml`
// can't refer to one in `b.toml`.
std::vector<Source> read_sources(const std::string& directory) {
  std::vector<Source> sources;
  for_each_checked(names_in(directory), [&](const std::string& name) {
    if (name.ends_with(".toml")) sources.push_back(Source::read(directory + "/" + name));
  });
  return sources;
}

std::vector<std::string> list_projects(const std::string& sources) {
  std::vector<std::string> projects = names_in(sources + "/projects");
  // Names are compared in upper case, so `Demo` and `demo` clash, and so does `tmp` with a fixed
  // directory.
  std::vector<std::string> taken(std::begin(fixed_directories), std::end(fixed_directories));
  for_each_checked(projects, [&](const std::string& name) {
    const std::string path = sources + "/projects/" + name;
    const auto is_allowed = [](char c) { return is_letter(c) || is_digit(c) || c == '_' || c == '-'; };
    std::error_code error;
    // With the error code, a failed lookup gives false instead of a filesystem exception, and so
    // ends in the same rejection.
    if (!std::filesystem::is_directory(path, error) || name.size() > platform::longest_file_stem ||
        !std::ranges::all_of(name, is_allowed)) {
      throw SourceError(path + ": a project is a directory, named with up to 8 letters, digits, - or _");
    }
    if (std::ranges::count(taken, upper_case(name)) > 0) throw SourceError(path + ": this name is taken");
    taken.push_back(upper_case(name));
  });
  return projects;
}

void install_definition(std::span<const Source> form_sources, std::span<const Source> definition_sources) {
  install_form_file(in_form_directory("formsys"), form_sources);
  write(in_form_directory(dictionary::definition_file_name), compile_definition(definition_sources));
}

void install_system_dictionary(std::span<const Source> entity_sources) {
  const std::string path = in_form_directory(records::system_dictionary_name);
  require_written(dictionary::create_dictionary(path), path);
  fill_dictionary(path, entity_sources);
}

void start_project() {
  const std::string name(records::project_dictionary_name);
  if (!platform::file_exists(name + ".dat")) require_written(dictionary::create_dictionary(name), name);
  if (!platform::file_exists(analysis_queue_name)) {
    // A new queue is only a header of zero bytes, with no entries behind it.
    write(analysis_queue_name, std::string(analysis_queue_header_size, '\0'));
  }
}

// `start_project` comes before `fill_dictionary`, which opens the dictionary but doesn't create
// it. The form file is replaced as a whole, while the dictionary is added to.
std::vector<std::string> install_project(const std::string& project_sources) {
  check_project_sources(project_sources);
  start_project();
  install_form_file("formuser", read_sources(project_sources + "/forms"));
  std::vector<std::string> kept =
      fill_dictionary(records::project_dictionary_name, read_sources(project_sources + "/entities"));
  kept.emplace_back(analysis_queue_name);

  const std::string files = project_sources + "/files/";
  for_each_checked(names_in(files), [&](const std::string& name) {
    // Runs after the forms and the dictionary are written, so a file that has the name of one of
    // those is rejected and doesn't overwrite it.
    if (!platform::is_plain_name(name) || platform::file_exists(name)) {
      throw SourceError(files + name + ": the name is taken, or is not one that DOS allows");
    }
    copy_in(files + name, name);
    kept.push_back(name);
  });
  return kept;
}

std::vector<std::string> install_all(const std::string& sources) {
  install_settings(sources);
  write(in_form_directory(message_file_name), compile_messages(Source::read(sources + "/messages.toml")));
  // Needs the file written just above, and keeps it open until the function returns.
  const OpenMessageFile messages;
  install_definition(read_sources(sources + "/forms"),
                     std::array{Source::read(sources + "/definition.toml")});
  const Source menus = Source::read(sources + "/menus.toml");
  install_system_dictionary(std::array{menus});
  check_menus(menus);
  // Checked here, ahead of the system file, which is given these names, and of the first project's
  // directory.
  const std::vector<std::string> projects = list_projects(sources);
  write_system_file(in_form_directory(""), Source::read(sources + "/users.toml"), projects);

  std::vector<std::string> kept{platform::settings_path()};
  const std::string project_sources = sources + "/projects/";
  for_each_checked(projects, [&](const std::string& project) {
    const std::string directory = "\\" + project + "\\";
    make_directory("\\" + project);
    // `install_project` writes relative to the current directory, so without this the files would
    // land in the wrong one.
    require_written(platform::set_current_directory("\\" + project), directory);
    state_area().project_name = project;
    for (const std::string& name : install_project(project_sources + project)) {
      // `install_project` gives bare names; `notes.txt` of project `demo` becomes
      // `\DEMO\NOTES.TXT`.
      kept.push_back(upper_case(directory + name));
    }
  });
  return kept;
}

}  // namespace sw::swsetup
