/*
 * Makes SYS.DAT in two stages: an empty file set is created first, then opened and filled with
 * four records once the user has typed a directory. The directory goes into the hardware and the
 * project record. A failure prints its text where it happens and comes back as false or an empty
 * optional, and syscreate_main then removes the files, so that no half-filled set stays.
 */
#include <optional>
#include <string>

#include "platform/code_page.h"
#include "platform/console.h"
#include "records/record_layer.h"
#include "session/sys_record.h"
#include "systools/systools.h"

namespace sw::systools {
namespace {

using platform::print;
using records::FileMode;
using session::system_file_name;

constexpr int success_exit_code = 1;
constexpr int failure_exit_code = 2;
// Counted without the backslash that directory_of adds, so the finished text has at most 30
// characters.
constexpr std::size_t longest_directory = 29;

constexpr std::string_view not_created = "\nCouldn't create SYS.DAT \n";

bool succeeded(Status status, std::string_view failure) {
  if (status != Status::ok) print(failure);
  return status == Status::ok;
}

void complain(const std::string& reason) { platform::print_error("syscreate: " + reason); }

/// The typed word in code page 437, with a backslash after it; none, once the user is told why, for a word
/// that can't be a directory.
std::optional<std::string> directory_of(const std::string& word) {
  // Converted before it is measured: in code page 437 a character is one byte, so size() counts
  // characters. A name of 29 passes, one of 30 is refused.
  const std::optional<std::string> directory = platform::code_page_text(word);
  if (!directory) {
    complain("code page 437 can't hold that directory name");
  } else if (directory->size() > longest_directory) {
    complain("the directory name is longer than " + std::to_string(longest_directory) + " characters");
  } else {
    return *directory + '\\';
  }
  return std::nullopt;
}

/// Asks until a word can be the directory; none at the end of the input.
std::optional<std::string> ask_directory() {
  while (true) {
    const std::optional<std::string> word = platform::ask_word("\n\nDirectory name: ");
    // The end of the input has to leave the loop, since asking again could bring no word. A
    // refused word only leads to the next question.
    if (!word) {
      complain("no directory name was given");
      return std::nullopt;
    }
    if (std::optional<std::string> directory = directory_of(*word)) return directory;
  }
}

bool write_records(records::FileSetHandle& file, std::string_view directory) {
  const auto write = [&](std::string_view progress, const auto& record, std::string_view failure) {
    // Printed before the write, so the last progress line on the screen names the record that
    // failed. The chain of && below stops there.
    print(progress);
    return succeeded(recput(file, view_of(record)), failure);
  };
  return write("Writing Hardware Record ...\n", session::new_hardware_record(directory),
               "\nCouldn't write hardware record.\n\n") &&
         write("Writing User Record ...\n", session::new_user_record(),
               "\n\nCouldn't write User Record.\n") &&
         write("Writing Project Record ...\n", session::new_project_record(directory),
               "\n\nCouldn't write Project Record.\n") &&
         write("Writing Default Colors ...", session::new_default_colors_record(),
               "\n\nCouldn't write Default Colors.\n");
}

bool fill_system_file() {
  records::FileSetHandle file;
  if (!succeeded(fileopen(file, system_file_name, FileMode::fixed_length), "\nCouldn't open SYS.DAT\n\n")) {
    return false;
  }
  // Asked only once the file is open, so nobody types a name for a file that can't be filled.
  const std::optional<std::string> directory = ask_directory();
  if (!directory) print(not_created);
  return directory && write_records(file, *directory) && succeeded(fileclos(file), not_created);
}

}  // namespace

int syscreate_main(platform::Arguments) {
  print("\nCreating system file ...\n");
  // Nothing is removed after this failure: the name may belong to an existing SYS.DAT, which must
  // stay.
  if (!succeeded(filecreat(system_file_name, FileMode::fixed_length, sizeof(session::SysRecord)),
                 not_created)) {
    return failure_exit_code;
  }
  if (fill_system_file()) return success_exit_code;
  remove_file_set(records::build_file_description(system_file_name));
  return failure_exit_code;
}

}  // namespace sw::systools
