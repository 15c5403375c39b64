/*
 * Runs trimdex when a dictionary was not closed cleanly. repair_installation looks at the
 * dictionaries that trimdex finds, repair_project at that of one project, and both lead to
 * run_trimdex, which shows the output and waits for a key.
 */
#include "standins/loader/repair.h"

#include <algorithm>

#include "dictionary/repair.h"
#include "platform/drive.h"
#include "platform/graphics.h"
#include "platform/machine.h"
#include "platform/video.h"
#include "records/description.h"
#include "standins/trimdex/trimdex.h"

namespace sw::loader {
namespace {

// Setting the mode again clears the screen; monochrome stays monochrome.
void blank_screen() {
  const bool monochrome = platform::machine().video.text_segment == platform::monochrome_segment;
  platform::set_video_mode(monochrome ? platform::video_modes::monochrome_text
                                      : platform::video_modes::colour_text);
}

/// What trimdex prints stays on the screen until a key, and is printed again when the session ends.
void run_trimdex(Supervisor& supervisor) {
  if (platform::machine().stop_requested) return;
  blank_screen();
  platform::teletype("A dictionary was left in need of repair, so skeinwright runs trimdex.\n\n");
  // The supervisor's output grows from run to run, so only what lies past this size belongs to
  // trimdex.
  const std::size_t printed_before = supervisor.program_output().size();
  const auto exit_code =
      supervisor.run("trimdex", {"trimdex", std::string(platform::machine().drive_root.view())});
  platform::teletype(supervisor.program_output().substr(printed_before));
  // A missing exit code is treated like a negative one.
  if (exit_code.value_or(-1) < 0) platform::teletype("trimdex could not be run to its end.\n");
  platform::teletype("\nPress any key to go on.");
  supervisor.await_new_key();
  blank_screen();
}

}  // namespace

void repair_installation(Supervisor& supervisor) {
  if (!std::ranges::all_of(trimdex::find_dictionaries(), dictionary::is_closed_cleanly)) {
    run_trimdex(supervisor);
  }
}

void repair_project(Supervisor& supervisor, const std::string& directory) {
  const std::string path = directory + '\\' + records::project_dictionary_name;
  // A project without a dictionary file needs no repair. When one does, trimdex still gets the
  // root of the drive, not this directory.
  if (platform::file_exists(path + ".dat") && !dictionary::is_closed_cleanly(path)) run_trimdex(supervisor);
}

}  // namespace sw::loader
