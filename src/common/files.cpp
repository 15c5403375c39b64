/*
 * Builds paths from environment variables, makes up names for files and copies files.
 * `unique_name` keeps its last name in the state of `platform::machine()` and counts on from
 * there, past the names found in the current and the TMP directory. It gets the latter from
 * `env_file_path`, which can end the program.
 */
#include "common/files.h"

#include <algorithm>
#include <array>

#include "common/layout.h"
#include "platform/clock.h"
#include "platform/console.h"
#include "platform/drive.h"
#include "platform/file.h"
#include "platform/machine.h"
#include "platform/program.h"

namespace sw::inline common {
namespace {

using UniqueName = std::array<char, 7>;

constexpr std::size_t longest_path = 63;
// Exactly 32 characters, so any five bits pick one.
constexpr std::string_view name_alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZ012345";

[[noreturn]] void refuse_environment(std::string_view message) {
  platform::print(message);
  platform::end_program(bad_environment_exit_code);
}

/// Spreads the bits of the date and the time over seven places of five bits each.
UniqueName name_from_clock() {
  const platform::LocalTime now = platform::local_time();
  // For 7 March 1988 the first two positions are 8 and 28, which give "I2". Some bits of the year
  // and the day are left out, so equal names can recur and have to be checked.
  const std::array positions{(now.year & 15) * 2 + (now.day >> 3 & 1),
                             (now.day & 7) * 4 + (now.month >> 3),
                             (now.month & 7) * 4 + (now.minute >> 3 & 3),
                             (now.minute & 7) * 4 + ((now.hour & 0x30) >> 3),
                             (now.hour & 15) * 2 + (now.hundredths >> 5 & 1),
                             now.hundredths & 31,
                             now.second & 31};
  UniqueName name{};
  std::ranges::transform(positions, name.begin(), [](int position) { return name_alphabet[position]; });
  return name;
}

/// Characters 3 to 6 count on like an odometer, which takes a million names to come round.
void advance(UniqueName& name) {
  for (int i = 5; i >= 2; --i) {
    // Goes from '5' round to 'A', and such a wrap carries to the left: "ABC5" becomes "ABDA".
    name[i] = name_alphabet[(name_alphabet.find(name[i]) + 1) % name_alphabet.size()];
    if (name[i] != name_alphabet.front()) return;
  }
}

}  // namespace

std::optional<std::string_view> environment_setting(std::string_view variable, std::size_t most_blanks) {
  auto value = platform::environment_value(variable);
  if (!value) value = platform::environment_value(std::string(variable) + " ");
  if (!value) return std::nullopt;
  const std::size_t blanks = value->size() - skip_blanks(*value).size();
  // With three leading blanks and `most_blanks` 1, two of them stay.
  return value->substr(std::min(blanks, most_blanks));
}

std::string env_file_path(std::string_view variable, std::string_view file_name) {
  const auto setting = environment_setting(variable);
  if (!setting && variable != "TMP" && variable != "tmp") refuse_environment("environment vector is not set");
  std::string path = setting ? std::string(*setting) : platform::current_path();
  // With an empty file name the result is the directory itself, which `unique_name` lists.
  if (!path.ends_with('\\')) path += '\\';
  path += file_name;
  // Checked with the file name added, so the limit holds for the full path.
  if (path.size() > longest_path) {
    refuse_environment("The " + std::string(variable) + " path is too long: " + path);
  }
  return path;
}

std::string unique_name() {
  std::vector<std::string> taken = platform::list_directory(".");
  std::ranges::move(platform::list_directory(env_file_path("TMP")), std::back_inserter(taken));
  UniqueName& name = platform::machine().last_unique_name;
  // All NULs mean that no name has been given yet. The reference writes the new name back for the
  // next call.
  if (name == UniqueName{}) {
    name = name_from_clock();
  } else {
    advance(name);
  }
  const auto has_the_name = [&](std::string_view file) {
    // Compares up to the first dot, so a name is taken whatever extension it has.
    return file.substr(0, file.find('.')) == as_text(name);
  };
  while (std::ranges::any_of(taken, has_the_name)) advance(name);
  return std::string(as_text(name));
}

Status copy_file(std::string_view source, std::string_view target) {
  platform::File from(source, platform::OpenMode::read);
  // The source is opened first, so a missing one leaves the target untouched.
  if (!from) return Status::reported;
  platform::File to(target, platform::OpenMode::create);
  return copy_file_blocks(to, from) && to.close_synced() ? Status::ok : Status::reported;
}

bool copy_file_blocks(platform::File& target, platform::File& source) {
  std::array<char, 16384> block{};
  // No count is a failed read and ends the loop; a count of 0 is the end of the file and the one
  // way to success.
  while (const auto count = source.read(block)) {
    if (*count == 0) return true;
    if (!target.write({block.data(), *count})) break;
  }
  return false;
}

}  // namespace sw::inline common
