// What stands between the choice of a facility and its hand-off: the user's rights, memory and disk space.
#include <algorithm>
#include <initializer_list>
#include <string>

#include "common/analysis_queue.h"
#include "common/files.h"
#include "common/messages.h"
#include "common/screen.h"
#include "session/environment.h"
#include "shell/hand_off.h"

namespace sw::shell {
namespace {

using session::FacilityEntry;

constexpr int kb_not_needed = 95;  ///< Of SWSIZE, what the shell itself takes while it asks.
constexpr std::int64_t low_tmp_space = 1'024'000;
// Enough for the project's disk once the TMP disk has passed its own, higher limit.
constexpr std::int64_t low_project_space = 30'000;
constexpr int notice_row = 11;
constexpr int notice_column = 3;
constexpr const char* continue_question = "Do you want to continue? (Y/N)";

// M admits managers alone and L everyone but read-only users; any other letter sets no limit.
bool access_allowed(char letter) {
  const Access level = state_area().user_access_level;
  if (to_upper(letter) == 'M') return level == Access::manager;
  return to_upper(letter) != 'L' || level != Access::read_only;
}

// S admits just the users whose privilege is S, and P everyone but those with U; any other letter
// sets no limit.
bool privilege_allowed(char letter) {
  const char privilege = to_upper(state_area().user_privilege);
  if (to_upper(letter) == 'S') return privilege == 'S';
  return to_upper(letter) != 'P' || privilege != 'U';
}

// Finds the part anywhere in the command, with case counting, so a directory name that holds it
// matches too.
bool command_holds(const FacilityEntry& entry, std::string_view part) {
  return entry.program_command.view().find(part) != std::string_view::npos;
}

/// Shows a notice on a screen of its own. True when the key that answers it is Y.
bool ask(std::initializer_list<std::string> lines) {
  // This wipes the menu, so a caller that doesn't go on to the facility has to leave through
  // return_to_menu, not with a bare message.
  clear_screen();
  int row = notice_row;
  for (const std::string& line : lines) put_text(line, row++, notice_column);
  return is_key(wait_key(), 'Y');
}

/// In KB. A facility that is being started again has been through this check.
int ram_shortfall(const Shell& shell) {
  const FollowUp follow_up = state_area().shell_follow_up;
  if (follow_up == FollowUp::restart_facility || follow_up == FollowUp::restart_after_failure) return 0;
  // The division rounds down to whole KB. With SWSIZE at 459 a facility needs 364 KB; 20480 free
  // paragraphs are 320 KB, which gives a shortfall of 44.
  const int available = platform::machine().settings.free_paragraphs / platform::paragraphs_per_kb;
  return std::max(shell.image.shell_state_block.swsize - kb_not_needed - available, 0);
}

void refuse_for_memory(Shell& shell, int shortfall, const char* second_line) {
  // The answer is ignored: any key leads back to the menu.
  ask({format_text("Skeinwright requires that you have %dKB more RAM than", shortfall), second_line, "",
       "Press any key to continue"});
  return_to_menu(shell, unable_to_execute);
}

bool accepts_shortfall(int shortfall) {
  return ask({format_text("We recommend that you have %dKB more RAM than", shortfall),
              "your system currently provides to use this facility.", "", continue_question});
}

bool accepts_low_space(const char* first_line) {
  return ask({first_line, "have insufficient space to complete actions in this facility.",
              "You may lose functionality or be unable to save data.       ", continue_question});
}

/// False when space is low and the user doesn't want to go on.
bool check_disk_space() {
  const std::string_view tmp = environment_setting("TMP").value_or("");
  // A TMP without a drive letter gives no figure, and -1 stands for that below.
  const bool names_drive = tmp.size() > 1 && tmp[1] == ':';
  const std::int64_t tmp_space = names_drive ? session::free_disk_space(tmp[0]) : -1;
  // A user who accepts low space here isn't asked about the project's disk as well.
  if (tmp_space >= 0 && tmp_space <= low_tmp_space) {
    return accepts_low_space("WARNING: Disk where your TMP directory is located may       ");
  }
  // With 2000000 free on the TMP drive, the project's disk needs more than 30000. Without a figure
  // for TMP it has to meet the higher limit, 1024000, itself.
  return session::free_disk_space() > (tmp_space >= 0 ? low_project_space : low_tmp_space) ||
         accepts_low_space("WARNING: Disk where your project directory is located may   ");
}

void prepare_document_run(Shell& shell) {
  // Has to come before enter, which overwrites the state that is saved here.
  shell.image.shell_state_block.saved_state = shell.state();
  shell.enter(ShellState::start_document_production);
  shell.docprod_fresh = shell.shell_redraw = true;
}

// Decides by facility how a shortfall of memory is met: Document Production and commands with SGF
// are refused outright, while for others the user may take the risk. Document Production isn't
// handed off from here; it becomes the shell's next state, which the main loop runs.
void start_if_resources_allow(Shell& shell, const FacilityEntry& entry) {
  const int shortfall = ram_shortfall(shell);
  if (state_area().facility_type == FacilityType::document_production) {
    if (shortfall == 0) return prepare_document_run(shell);
    return refuse_for_memory(shell, shortfall, "your system currently provides to enter this facility.");
  }
  if (shortfall > 0 && command_holds(entry, "SGF")) {
    return refuse_for_memory(shell, shortfall, "your system currently provides to enter this facilty.");
  }
  // Memory is asked about first, and a no there skips the disk check. A restarted facility has no
  // shortfall but still goes through the disk check.
  if ((shortfall > 0 && !accepts_shortfall(shortfall)) || !check_disk_space()) {
    return return_to_menu(shell, "");
  }
  hand_off_facility(shell, entry);
}

/// Stays in the menu. A refused restart has no menu on the screen yet, and must not be tried again for ever.
void refuse(Shell& shell, std::string_view reason) {
  // report_last_program turns shell_redraw off for a restart too, though no menu was drawn, so the
  // flag alone wouldn't tell.
  if (shell.shell_redraw || state_area().shell_follow_up == FollowUp::restart_facility) {
    return return_to_menu(shell, reason);
  }
  show_message(reason);
}

}  // namespace

// Runs the checks from the cheapest to those that ask the user, and the first that fails gives the
// reason shown. The item is used directly as an index, so it must lie within the branch's
// facilities.
void start_facility(Shell& shell, int item) {
  session::MenuImage& image = shell.image;
  // The position equal to menu_count() has to be turned away before it is used as an index into
  // branches.
  if (image.top_menu.current_item == image.menu_count()) return refuse(shell, unable_to_execute);
  image.current_top_item = image.top_menu.current_item;
  state_area().chosen_item = item;
  const std::optional<FacilityEntry>& entry = image.branches[image.current_top_item].facilities[item];
  if (!entry) return refuse(shell, unable_to_execute);
  if (!access_allowed(entry->access_letter)) {
    return refuse(shell, "You do not have the access level for this facility");
  }
  if (!privilege_allowed(entry->privilege_letter)) {
    return refuse(shell, "You do not have the privilege for this facility");
  }
  // start_if_resources_allow reads the type from the state area, so it must be stored before that
  // call.
  state_area().facility_type = static_cast<FacilityType>(entry->facility_type);
  if (command_holds(*entry, "APF")) {
    // The message file stays open just for the confirmation. A no leaves the follow-up as it was.
    if (const OpenMessageFile messages; !confirm_analysis_queue()) return refuse(shell, "");
    state_area().shell_follow_up = FollowUp::report_analysis_prep;
  }
  start_if_resources_allow(shell, *entry);
}

}  // namespace sw::shell
