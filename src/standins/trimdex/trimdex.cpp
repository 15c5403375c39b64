#include "standins/trimdex/trimdex.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "common/files.h"
#include "common/messages.h"
#include "common/state_area.h"
#include "platform/code_page.h"
#include "platform/console.h"
#include "platform/drive.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "platform/program.h"
#include "platform/settings.h"
#include "records/description.h"

namespace sw::trimdex {
namespace {

namespace fs = std::filesystem;

/// The system file has no room for a longer one.
constexpr std::size_t longest_project_directory = 59;

/// Ends in a backslash. Unlike `env_file_path`, this leaves a bad setting for the start-up pass to report.
std::string form_directory() {
  const std::string directory(environment_setting("FORM").value_or(""));
  return directory.ends_with('\\') ? directory : directory + '\\';
}

/// The full path of a host directory of the drive, ending in a backslash.
std::string drive_directory(const fs::path& host) {
  std::string path = "C:" + host.string().substr(platform::machine().drive_root.view().size()) + '/';
  std::ranges::replace(path, '/', '\\');
  return platform::ascii_upper(path);
}

/// A name from a dictionary may hold any byte.
void print_report(std::string report) {
  std::ranges::replace_if(
      report, [](char c) { return (c < ' ' || c > '~') && c != '\n'; }, '?');
  std::fputs(report.c_str(), stdout);
  std::fflush(stdout);
}

int refuse(const std::string& reason) { return platform::fail_program("trimdex", reason); }

void act_as_manager() {
  state_area().form_directory.assign(form_directory());
  state_area().user_name = "trimdex";
  state_area().user_access_level = Access::manager;
  platform::run_unattended();
}

/// One that the drive refuses to the programs: a link that leads out of the installation.
bool leads_out(const std::string& file) {
  const std::size_t name = file.rfind('\\') + 1;
  const std::optional<std::string> directory = platform::host_path(file.substr(0, name));
  return directory && platform::find_host_entry(*directory, file.substr(name)) && !platform::host_path(file);
}

/// The first folder on the way to the file, or the file itself, that leads out.
std::optional<std::string> link_out_to(const std::string& file) {
  for (std::size_t end = file.find('\\', 3); end != std::string::npos; end = file.find('\\', end + 1)) {
    if (leads_out(file.substr(0, end))) return file.substr(0, end);
  }
  return leads_out(file) ? std::optional(file) : std::nullopt;
}

/// A file with another name, which the drive writes through to no program.
bool has_other_names(const std::string& file) {
  const std::optional<std::string> host = platform::host_path(file);
  std::error_code error;
  return host && fs::is_regular_file(*host, error) && fs::hard_link_count(*host, error) > 1 && !error;
}

/// The programs would refuse it, and so it is left as it is.
std::optional<Outcome> refused(const std::string& path) {
  for (const char* extension : {".DAT", ".IDX"}) {
    const std::string file = platform::ascii_upper(path) + extension;
    if (const std::optional<std::string> link = link_out_to(file)) {
      return Outcome{false, *link +
                                " is a link that leads out of the installation, which no program opens.\n" +
                                "  NOT repaired: put the " + (*link == file ? "file" : "folder") +
                                " itself in its place, and run trimdex again.\n"};
    }
    if (has_other_names(file)) {
      return Outcome{false,
                     file + " has another name as well, and no program writes through it.\n" +
                         "  NOT repaired: put a copy of the file in its place, and run trimdex again.\n"};
    }
  }
  return std::nullopt;
}

/// A project folder that is a link out of the installation, which the walk doesn't follow.
bool is_linked_project(const fs::directory_entry& entry, const std::string& data_file) {
  std::error_code error;
  return entry.is_symlink(error) && fs::is_directory(entry.path(), error) &&
         platform::find_host_entry(entry.path().string(), data_file) &&
         link_out_to(drive_directory(entry.path()) + data_file);
}

int repair_all(const std::vector<std::string>& dictionaries) {
  act_as_manager();
  const OpenMessageFile messages;
  bool sound = true;
  bool untouched = true;
  for (const std::string& path : dictionaries) {
    const std::optional<Outcome> refusal = refused(path);
    const Outcome outcome = refusal ? *refusal : repair_dictionary(path);
    print_report(outcome.report);
    sound = sound && outcome.sound;
    untouched = untouched && outcome.report.empty();
  }
  if (untouched) print_report("Every dictionary is sound.\n");
  return sound ? EXIT_SUCCESS : EXIT_FAILURE;
}

}  // namespace

std::vector<std::string> find_dictionaries() {
  std::vector<std::string> paths;
  const std::string data_file = platform::ascii_upper(records::project_dictionary_name) + ".DAT";
  std::error_code error;
  for (fs::recursive_directory_iterator
           entry(platform::machine().drive_root.view(), fs::directory_options::skip_permission_denied, error),
       end;
       entry != end; entry.increment(error)) {
    const bool linked = is_linked_project(*entry, data_file);
    if (!linked && platform::ascii_upper(entry->path().filename().string()) != data_file) continue;
    const std::string directory = drive_directory(linked ? entry->path() : entry->path().parent_path());
    if (directory.size() <= longest_project_directory) {
      paths.push_back(directory + records::project_dictionary_name);
    }
  }
  std::ranges::sort(paths);
  paths.insert(paths.begin(), form_directory() + records::system_dictionary_name);
  std::erase_if(paths, [](const std::string& path) {
    return !platform::file_exists(path + ".dat") && !link_out_to(platform::ascii_upper(path) + ".DAT");
  });
  return paths;
}

int trimdex_main(platform::Arguments arguments) {
  if (arguments.size() != 2 || arguments[1].starts_with('-')) {
    return platform::refuse_usage();
  }
  const std::string& directory = arguments[1];
  platform::use_private_machine(directory);
  if (const auto problem = platform::load_settings()) return refuse(directory + "/" + *problem);
  const platform::InstallationLock lock(directory);
  if (!lock) {
    return refuse(
        platform::unwritable_directory(directory).value_or(directory + " is in use: end its session first"));
  }
  return repair_all(find_dictionaries());
}

}  // namespace sw::trimdex
