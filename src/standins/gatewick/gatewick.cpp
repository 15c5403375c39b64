/*
 * Asks for a user and a project on one screen and turns the answers into settings for the waiting
 * shell. The work is done on this program's own state area, which is filled from the shell's at
 * the start and copied back at the end; the outcome goes into the login pair. Each answer is
 * edited in place and looked up in the records of the system file until one matches or the user
 * gives up. The settings change after both questions are answered, so giving up leaves them as
 * they were.
 */
#include "standins/gatewick/gatewick.h"

#include <string>

#include "common/find.h"
#include "common/messages.h"
#include "common/screen.h"
#include "forms/line_editor.h"
#include "forms/prompts.h"
#include "platform/console.h"
#include "platform/drive.h"
#include "session/environment.h"
#include "session/login.h"
#include "standins/gatewick/system_file.h"

namespace sw::gatewick {
namespace {

using session::ProjectRecord;
using session::UserRecord;

// The width is that of the record's name field, so the field on the screen is as wide as a stored
// name can be.
struct Question {
  std::string_view label;
  int row = 0;
  std::size_t width = 0;
  std::string_view help;  ///< What F2 shows.
};
constexpr Question user_question{
    .label = "User",
    .row = 10,
    .width = sizeof(UserRecord::name),
    .help = "Your user name: it sets what you may do, your printer and your colours"};
constexpr Question project_question{
    .label = "Project",
    .row = 12,
    .width = sizeof(ProjectRecord::name),
    .help = "The project to work in: the session opens its dictionary and files"};
// Has to enclose both questions, in rows 10 and 12, and the answers, which start at column 30.
constexpr Area login_box{.top = 9, .bottom = 13, .left = 18, .right = 62};
constexpr int label_column = 21;
constexpr int answer_column = 30;

void draw_login_screen() {
  console().clear_fill_cell = background_fill_cell();
  clear_screen();
  forms::show_title(state_area().heading_title.trimmed());
  // Starts after clear_screen, so that the box gets this fill and the rest of the screen keeps the
  // background.
  const ScopedFill fill;
  clear_area(login_box);
  show_message("Type a name or keep the one shown, then press Enter.  Esc ends the session.");
}

void show_answer(const Question& question, std::string_view answer, Style style) {
  put_text(question.label, question.row, label_column);
  // The padding wipes what is left of a longer answer shown before.
  put_text(padded(answer, question.width), question.row, answer_column, style);
}

/// The first key of an answer, after any F2s, each of which shows the help.
KeyCode first_key(const Question& question, const forms::EditOptions& options) {
  // The key is read outside the line editor, so the cursor has to be put on the answer by hand.
  set_cursor(question.row, answer_column);
  KeyCode key = forms::read_edit_key(options.mode).code;
  while (key == KeyCode::f2) {
    show_message(question.help);
    key = forms::read_edit_key(options.mode).code;
  }
  return key;
}

/// A character that is typed first replaces the proposed answer. False when the user gives up.
bool edit_answer(const Question& question, std::string& answer) {
  const forms::EditOptions options{.row = question.row, .column = answer_column};
  answer = padded(answer, question.width);
  show_answer(question, answer, options.style);
  // Read apart from the editor because it decides between replacing and editing: with ANNA
  // proposed, typing B leaves just B, while an arrow key opens the editor on ANNA.
  KeyCode key = first_key(question, options);
  if (forms::is_typed(key)) {
    answer = padded(std::string(1, character_of(key)), question.width);
    show_answer(question, answer, options.style);
  }
  // Enter, F3 or Esc as the first key skips the editor, so the proposed answer can be taken with
  // one key. Any other key that ends edit_line, such as F2, leads back into it with the text kept.
  while (key != KeyCode::enter && key != KeyCode::f3 && key != KeyCode::escape) {
    key = forms::edit_line(answer, options, trimmed_length(answer));
    if (key == KeyCode::f2) show_message(question.help);
  }
  return key != KeyCode::escape;
}

// An exact match wins over one that ignores case, so of two records named anna and ANNA each can
// still be reached. The result points into the vector and holds while that is unchanged.
template <class Record>
const Record* find_named(const std::vector<Record>& records, std::string_view name) {
  name = skip_blanks(trimmed(name));
  const Record* exact = find_row(records, name, [](const Record& record) { return record.name.trimmed(); });
  if (exact != nullptr) return exact;
  return find_row_if(records,
                     [&](const Record& record) { return compare_nocase(record.name.trimmed(), name) == 0; });
}

/// Asks until the answer names one of the records. Null when the user gives up.
template <class Record>
const Record* ask_for(const Question& question, const std::vector<Record>& records,
                      std::string_view proposed) {
  const Record* record = find_named(records, proposed);
  // An unknown proposal is replaced by the first record's name. That needs a list with at least
  // one record, which read_system_file ensures for users and projects.
  std::string answer((record != nullptr ? record : &records.front())->name.trimmed());
  while (edit_answer(question, answer)) {
    record = find_named(records, answer);
    if (record != nullptr) return record;
    show_message(std::string(question.label) + " \"" + std::string(trimmed(answer)) + "\" is not known here");
  }
  return nullptr;
}

/// Makes the chosen project's directory current.
const ProjectRecord* enter_project(const SystemFile& file, std::string_view proposed) {
  // A project whose directory can't be entered leads back to the question, which again starts from
  // the first proposal. A project that is returned has its directory current already.
  while (const ProjectRecord* project = ask_for(project_question, file.projects, proposed)) {
    if (platform::set_current_directory(project->directory.view())) return project;
    show_message("The project's directory is missing: " + std::string(project->directory.view()));
  }
  return nullptr;
}

void take_settings(StateArea& state, const UserRecord& user, const session::HardwareRecord& hardware) {
  state.user_name = user.name;
  state.user_privilege = user.privilege;
  // A level of 0 in the record stands for a manager; other values are taken over as they are.
  state.user_access_level = user.access_level == 0 ? Access::manager : Access{user.access_level.value()};
  state.printer_a = hardware.printer_a;
  state.printer_b = hardware.printer_b;
  state.printer_select = user.printer_select;
  // Depends on the printers and the selection stored just above, so it has to follow them.
  state.output_format = state.selected_printer().type;
  state.dtp_target = user.dtp_target;
  state.fill_colour = user.colours[0];
  state.highlight_background = user.colours[1];
  state.text_foreground = user.colours[2];
  state.colour_word_4 = user.colours[3];
  state.colour_word_5 = user.colours[4];
  state.text_background = user.colours[5];
}

// When just the project is to change, no user is asked for: user stays null, the name in the state
// area is shown, and the current project is proposed instead of the one in the user's record.
Status log_in(const SystemFile& file, session::LoginMode mode) {
  StateArea& state = state_area();
  draw_login_screen();
  const UserRecord* user = nullptr;
  if (mode != session::LoginMode::change_project) {
    const FixedText<16> proposed =
        state.user_name.blank() ? session::new_user_record().name : state.user_name;
    user = ask_for(user_question, file.users, proposed.view());
    if (user == nullptr) return Status::cancelled;
  }
  show_answer(user_question, (user != nullptr ? user->name : state.user_name).view(), Style::normal);
  const ProjectRecord* project =
      enter_project(file, user != nullptr ? user->current_project.view() : state.project_name.view());
  if (project == nullptr) return Status::cancelled;
  // Waits until the project is settled as well, since a cancelled login mustn't leave the new
  // user's settings behind.
  if (user != nullptr) take_settings(state, *user, file.hardware);
  state.project_name = project->name.view();
  return Status::ok;
}

session::LoginPair& login_pair(platform::Arguments arguments) {
  return overlay<session::LoginPair>(memory_from_command_line(arguments, sizeof(session::LoginPair),
                                                              session::LoginCommandTail::pair_position));
}

}  // namespace

// Both areas belong to the waiting shell and are reached through the command line. Without a
// system file the program returns 1 before it writes to either.
int gatewick_main(platform::Arguments arguments) {
  auto& shell_state_area = overlay<StateArea>(memory_from_command_line(arguments, sizeof(StateArea)));
  session::LoginPair& pair = login_pair(arguments);
  state_area() = shell_state_area;
  const std::optional<SystemFile> file = read_system_file();
  if (!file) {
    session::clear_to_blanks();
    platform::print("Nobody can log in: SYS.DAT can't be read, or holds no user or no project.\n");
    return 1;
  }
  // A cancelled login also ends with exit code 0, so the shell has to look at the result in the
  // pair.
  pair.result = log_in(*file, pair.mode);
  shell_state_area = state_area();
  return 0;
}

}  // namespace sw::gatewick
