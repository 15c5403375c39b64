/*
 * Checks the environment at the start of a session, reads the system definition and the menus from
 * the system dictionary, and leaves them for the shell. One MenuImage passes through the steps:
 * the definition gives it its titles and the name of the top menu, load_menus fills it from that
 * name, and it then goes to the swap file. The steps share the session block and the state area,
 * which are therefore attached and copied in first. Whichever way startup_main returns,
 * startup_exit has put the next request into the block.
 */
#include "startup/startup.h"

#include <cstddef>

#include "common/files.h"
#include "common/printing/print_queue.h"
#include "common/screen.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/system_definition.h"
#include "platform/console.h"
#include "platform/drive.h"
#include "session/attached_block.h"
#include "session/environment.h"
#include "session/swap_file.h"
#include "startup/checks.h"
#include "startup/errors.h"
#include "startup/logo.h"
#include "startup/menu_loader.h"
#include "startup/system_entity.h"

namespace sw::startup {
namespace {

using session::session_block;

constexpr int dictionary_failure_exit_code = 26;
constexpr char facility_mode = 'F';
constexpr char shell_program[] = "SWTop.Exe";

// The exit code alone decides the request: 0 asks for the shell, and any other, such as 26, ends
// the session.
int startup_exit(int exit_code) {
  session_block().request = exit_code == 0 ? session::Request::run_shell : session::Request::end_session;
  return exit_code;
}

int startup_fail_exit() {
  printing::finish_print_queue();
  if (!platform::set_current_directory(env_file_path("FORM"))) {
    platform::print("\n Bad Directory Specified \n");
  }
  return startup_exit(dictionary_failure_exit_code);
}

// Gives Status::reported, so that a caller can show its text and fail in one statement.
Status print_failure(std::string_view text) {
  session::clear_to_blanks();
  platform::print(text);
  return Status::reported;
}

int report_blr_full() {
  print_failure("Fatal Error - Insufficient BLRArea\n");
  return startup_exit(session::fatal_exit_code);
}

// The block and the session tables each hold a mode letter, and both are set here. The block's
// changes again in hand_over_to_shell, once the menus are loaded.
void begin_installing() {
  state_area().sld_installed = 1;
  session_block().mode_letter = session_tables().session_mode_letter = dictionary::installing_mode;
  session_block().relationship_types_copy = session_block().field_locations_copy = 0;
}

Status install_system_definition(session::MenuImage& image) {
  if (!dictionary::copy_system_definition_to_block(session::block_address())) {
    return print_failure("\n\tThe current Customized SLD is too large to run Skeinwright.\n");
  }
  const auto definition = read_system_entity<session::SystemDefinitionEntity>(
      dictionary::TypeNumber::system_definition, session::system_definition_name);
  if (!definition) return Status::reported;
  printing::detect_print_resident();
  draw_logo(definition->logo);
  image.top_menu_name = definition->top_menu_name.view();
  image.menu_title = definition->menu_title.trimmed();
  image.system_label = definition->system_label.trimmed();
  state_area().heading_title = image.menu_title;
  console().clear_fill_cell = background_fill_cell();
  clear_screen();
  return Status::ok;
}

/// Everything that needs the system dictionary, which is closed again however this ends.
Status read_system_dictionary(session::MenuImage& image) {
  // Asked before begin_installing, so a dictionary that wasn't closed properly leaves the mode
  // letters and the copies in the block as they were.
  if (dictionary::check_dictionary_closed(dictionary::system_dictionary()) ==
      dictionary::not_closed_properly) {
    return print_failure(
        "\n\tERROR opening System Dictionary\n"
        "\tRun TRIMDEX if NOT using a Network.\n"
        "\tOtherwise, see your System Manager.\n");
  }
  begin_installing();
  // Declared before `system` and so destroyed after it: the message file outlives the open
  // dictionary, and both last until load_menus has returned.
  const OpenMessageFile messages;
  const dictionary::OpenDictionary system(dictionary::system_dictionary());
  if (!system) {
    session::clear_to_blanks();
    return report_system_error(system_dictionary_error, system.status());
  }
  const Status status = install_system_definition(image);
  return status == Status::ok ? load_menus(image) : status;
}

void name_the_shell() {
  // Only the offset moves, the segment stays that of the block. With a shell_slot_offset of 0 the
  // name would start at the first byte of loader_area. It takes ten bytes, nine characters and the
  // terminating zero.
  platform::FarAddress slot = session::block_address();
  slot.offset += offsetof(session::SessionBlock, loader_area) + session_block().shell_slot_offset;
  store(platform::memory_at(slot, sizeof shell_program), std::to_array(shell_program));
}

int hand_over_to_shell(const session::MenuImage& image) {
  session_block().mode_letter = facility_mode;
  session::copy_state_area_out();
  const session::SwapResult result = session::write_menu_image(image);
  if (result == session::SwapResult::arena_full) return report_blr_full();
  if (result != session::SwapResult::ok) session::report_swapfile_error();
  name_the_shell();
  return startup_exit(0);
}

}  // namespace

int startup_main(platform::Arguments arguments) {
  // The state area comes out of the block, so the block is attached first. The colours and the
  // follow-up are set after the copy, which would otherwise overwrite them.
  session::attach_session_block(arguments);
  session::copy_state_area_in();
  // The messages of the checks need colours to be seen in.
  state_area().set_default_colours();
  state_area().shell_follow_up = FollowUp::none;
  check_display_type();
  if (check_tmp_dir() != Status::ok) {
    platform::print(
        "\nThe temporary files are currently directed to an invalid directory.\n"
        "Please enter a new 'SET TMP=' statement.\n");
    return startup_exit(session::fatal_exit_code);
  }
  session::MenuImage image;
  return read_system_dictionary(image) == Status::ok ? hand_over_to_shell(image) : startup_fail_exit();
}

}  // namespace sw::startup
