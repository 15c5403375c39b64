#include "standins/swsetup/swsetup.h"

#include <algorithm>
#include <filesystem>

#include "common/files.h"
#include "platform/console.h"
#include "platform/drive.h"
#include "platform/host.h"
#include "platform/machine.h"
#include "standins/swsetup/installation.h"
#include "standins/swsetup/mistakes.h"

namespace sw::swsetup {
namespace {

namespace fs = std::filesystem;

constexpr int mistake_exit_code = 1;

/// At the root of the installation. No project can have this name.
constexpr std::string_view draft_name = "SWSETUP.NEW";

constexpr std::string_view dictionary_data = "\\PCSWD.DAT";
constexpr std::string_view dictionary_index = "\\PCSWD.IDX";

/// What a project's directory holds that is added to, and not written anew.
constexpr std::string_view growing_files[] = {dictionary_data, dictionary_index, "\\RELS.LOG"};

/// The directory in which the new state of an installation takes shape.
class Draft {
 public:
  explicit Draft(const std::string& installation) : path_(installation + "/" + std::string(draft_name)) {
    std::error_code error;
    fs::remove_all(path_, error);
    require_written(fs::create_directory(path_, error), installation);
  }
  Draft(const Draft&) = delete;
  Draft& operator=(const Draft&) = delete;
  ~Draft() {
    platform::release_program_state();
    std::error_code error;
    fs::remove_all(path_, error);
  }

  [[nodiscard]] const std::string& path() const { return path_; }

 private:
  std::string path_;
};

std::string in_draft(const std::string& path) { return "\\" + std::string(draft_name) + path; }

void use_drive(const std::string& directory) {
  platform::release_program_state();
  platform::use_private_machine(directory);
}

void copy_to_draft(const std::string& project) {
  require_written(platform::make_directory(in_draft(project)), project);
  for (const std::string_view name : growing_files) {
    const std::string path = project + std::string(name);
    if (platform::file_exists(path)) {
      require_written(copy_file(path, in_draft(path)) == Status::ok, in_draft(path));
    }
  }
}

/// The paths of all directories and files beneath one of the draft's, each directory before what it holds.
std::vector<std::string> list_draft(const std::string& directory = {}) {
  std::vector<std::string> paths;
  for (const std::string& name : platform::list_directory(in_draft(directory))) {
    const std::string path = std::string(directory).append("\\").append(name);
    paths.push_back(path);
    if (platform::directory_exists(in_draft(path))) {
      std::ranges::copy(list_draft(path), std::back_inserter(paths));
    }
  }
  return paths;
}

/// A dictionary's index follows its data file. After a stop between the two, the old index would pass for
/// sound though it lacks the new entities, whereas a missing one is rebuilt.
void publish_file(const std::string& path) {
  if (path.ends_with(dictionary_data)) {
    const std::string index = path.substr(0, path.size() - dictionary_data.size()).append(dictionary_index);
    require_written(!platform::file_exists(index) || platform::remove_file(index), index);
  }
  require_written(platform::rename_file(in_draft(path), path), path);
}

/// Directories are made and files forced to the disk first: if either fails, no file has moved yet.
void publish_draft(const std::vector<std::string>& kept) {
  std::vector<std::string> files;
  for (const std::string& path : list_draft()) {
    if (platform::directory_exists(in_draft(path))) {
      require_written(platform::ensure_directory(path), path);
    } else if (std::ranges::count(kept, path) == 0 || !platform::file_exists(path)) {
      require_written(platform::File(in_draft(path), platform::OpenMode::update).sync(), path);
      files.push_back(path);
    }
  }
  for (const std::string& path : files) publish_file(path);
}

void update_installation(const std::string& sources, const std::string& directory) {
  const platform::InstallationLock lock(directory);
  if (!lock) {
    throw SourceError(
        platform::unwritable_directory(directory).value_or(directory + " is in use: end its session first"));
  }
  std::error_code error;
  if (fs::is_empty(directory, error)) fs::permissions(directory, fs::perms::owner_all, error);
  const Draft draft(directory);

  use_drive(directory);
  for (const std::string& project : list_projects(sources)) copy_to_draft("\\" + project);
  use_drive(draft.path());
  platform::machine().drive_is_scratch = true;
  const std::vector<std::string> kept = install_all(sources);
  use_drive(directory);
  publish_draft(kept);
}

}  // namespace

void set_up(const std::string& sources, const std::string& directory) {
  std::error_code error;
  if (!fs::is_directory(sources, error)) throw SourceError(sources + " is not a directory of sources");
  const bool made = fs::create_directories(directory, error);
  require_written(fs::is_directory(directory, error), directory);
  try {
    update_installation(sources, directory);
  } catch (const SourceError&) {
    if (made) fs::remove(directory, error);
    throw;
  }
}

int swsetup_main(platform::Arguments arguments) {
  if (arguments.size() != 3) {
    return platform::refuse_usage();
  }
  platform::run_unattended();
  try {
    set_up(arguments[1], arguments[2]);
    return 0;
  } catch (const SourceError& mistakes) {
    platform::print_error(printable(mistakes.what()));
    return mistake_exit_code;
  }
}

}  // namespace sw::swsetup
