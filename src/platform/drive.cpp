#include "platform/drive.h"

#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "platform/code_page.h"
#include "platform/disk.h"
#include "platform/host.h"
#include "platform/machine.h"

namespace sw::platform {
namespace {

namespace fs = std::filesystem;

using Names = std::vector<std::string>;

constexpr std::string_view separators = "\\/";

bool is_forbidden(char character) {
  return character < ' ' || std::string_view("*?:").find(character) != std::string_view::npos;
}

/// As DOS reads a name: in upper case, without the blanks and dots at its end.
std::string canonical_name(std::string_view name) {
  return ascii_upper(name.substr(0, name.find_last_not_of(" .") + 1));
}

void follow(Names& names, std::string_view path) {
  while (!path.empty()) {
    const std::string_view step = path.substr(0, path.find_first_of(separators));
    path.remove_prefix(std::min(step.size() + 1, path.size()));
    if (step == ".." && !names.empty()) names.pop_back();
    if (std::string name = canonical_name(step); !name.empty()) names.push_back(std::move(name));
  }
}

/// The names that lead from the root to a path.
std::optional<Names> names_from_root(std::string_view path) {
  path = path.substr(0, path.find('\0'));
  if (path.find_first_not_of(' ') == std::string_view::npos) return std::nullopt;
  if (ascii_upper(path.substr(0, 2)) == std::string{drive_letter, ':'}) path.remove_prefix(2);
  if (std::ranges::any_of(path, is_forbidden)) return std::nullopt;
  Names names;
  if (path.find_first_of(separators) != 0) follow(names, machine().current_directory.view());
  follow(names, path);
  return names;
}

/// True when what an existing host path leads to, or a link that leads nowhere, lies outside the drive.
bool resolves_outside(const std::string& path) {
  std::error_code error;
  const std::string target = fs::canonical(path, error).string() + "/";
  return error || !target.starts_with(std::string(machine().drive_root.view()) + "/");
}

bool leads_out(const std::string& path) {
  std::error_code error;
  return fs::is_symlink(path, error) && resolves_outside(path);
}

bool exists_as_entry(const std::string& path) {
  std::error_code error;
  return fs::exists(fs::symlink_status(path, error));
}

fs::file_type type_of(std::string_view path) {
  std::error_code error;
  const auto host = host_path(path);
  return host ? fs::status(*host, error).type() : fs::file_type::not_found;
}

}  // namespace

std::optional<std::string> host_path(std::string_view path) {
  const auto names = names_from_root(path);
  std::string host(machine().drive_root.view());
  if (!names || host.empty()) return std::nullopt;
  for (const std::string& name : *names) {
    const auto entry = find_host_entry(host, name);
    if (!entry && &name != &names->back()) return std::nullopt;
    host.append("/").append(entry.value_or(name));
    if (leads_out(host)) return std::nullopt;
  }
  return host;
}

bool host_path_stays_on_drive(std::string_view relative_path) {
  std::string host(machine().drive_root.view());
  int depth = 0;
  for (bool known = true; !relative_path.empty();) {
    const std::string_view name = relative_path.substr(0, relative_path.find('/'));
    relative_path.remove_prefix(std::min(name.size() + 1, relative_path.size()));
    depth += name == ".." ? -1 : name.empty() || name == "." ? 0 : 1;
    host.append("/").append(name);
    known = known && exists_as_entry(host);
    if (depth < 0 || (known && resolves_outside(host))) return false;
  }
  return true;
}

bool is_file_name_character(char character) {
  return character > ' ' &&
         std::string_view("\"*+,./:;<=>?[\\]|\x7F\xFF").find(character) == std::string_view::npos;
}

bool is_plain_name(std::string_view name) {
  return !canonical_name(name).empty() && name.find_first_of(separators) == std::string_view::npos &&
         std::ranges::none_of(name, is_forbidden);
}

std::string current_path() {
  return std::string{drive_letter, ':', '\\'}.append(machine().current_directory.view());
}

bool set_current_directory(std::string_view path) {
  const auto names = names_from_root(path);
  if (!names || !directory_exists(path)) return false;
  std::string joined;
  for (const std::string& name : *names) joined.append(joined.empty() ? "" : "\\").append(name);
  return machine().current_directory.assign(joined);
}

bool make_directory(std::string_view path) {
  std::error_code error;
  const auto host = host_path(path);
  return host && fs::create_directory(*host, error);
}

bool ensure_directory(std::string_view path) { return directory_exists(path) || make_directory(path); }

bool directory_exists(std::string_view path) { return type_of(path) == fs::file_type::directory; }

bool file_exists(std::string_view path) { return type_of(path) == fs::file_type::regular; }

std::vector<std::string> list_directory(std::string_view path) {
  const auto host = host_path(path);
  Names names = host ? list_host_directory(*host) : Names{};
  std::ranges::transform(names, names.begin(), ascii_upper);
  std::ranges::sort(names);
  return names;
}

bool remove_file(std::string_view path) {
  const auto host = host_path(path);
  if (!host || is_held_open(*host) || unlink(host->c_str()) != 0) return false;
  record_change(RecordedChange::Kind::remove, *host);
  return true;
}

bool rename_file(std::string_view from, std::string_view to) {
  const auto source = host_path(from);
  const auto target = host_path(to);
  if (!source || !target || is_held_open(*source) || is_held_open(*target)) return false;
  if (!admit_write() || std::rename(source->c_str(), target->c_str()) != 0) return false;
  record_change(RecordedChange::Kind::rename, *source, *target);
  const std::string from_folder = folder_of(*source);
  const std::string to_folder = folder_of(*target);
  return sync_folder(to_folder) && (from_folder == to_folder || sync_folder(from_folder));
}

std::optional<std::uint64_t> free_bytes(char drive) {
  if (to_upper(drive) != drive_letter) return std::nullopt;
  std::error_code error;
  const fs::space_info space = fs::space(machine().drive_root.view(), error);
  return error ? std::nullopt
               : std::optional(std::min<std::uint64_t>(space.available, machine().free_bytes_limit));
}

}  // namespace sw::platform
