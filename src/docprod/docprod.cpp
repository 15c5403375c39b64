/*
 * Runs two menus, one of objects and one of actions, between taking the shared session memory and
 * giving it back. A chosen action becomes a document run, a dictionary command or a request for
 * the analysis preparation. Work for the shell ends both menu loops through shell_needed; the run
 * area carries the object and action across, so that the next start can show the outcome and open
 * the action menu of the same object.
 */
#include "docprod/docprod.h"

#include <array>
#include <utility>

#include "common/analysis_queue.h"
#include "dictionary/dictionary_file.h"
#include "docprod/menus.h"
#include "docprod/run.h"
#include "entity/commands.h"
#include "forms/prompts.h"
#include "report/interaction.h"

namespace sw::docprod {
namespace {

using entity::Action;
using session::DocumentRunArea;

struct Facility {
  DocumentRunArea& area;
  forms::Menu objects = object_menu();
  forms::Menu actions;

  // Exit is the item after the last object, so its index is one past the end of document_objects.
  // object() must not be called until this has been ruled out.
  [[nodiscard]] bool exit_chosen() const { return objects.current_item == std::ssize(document_objects); }
  [[nodiscard]] const DocumentObject& object() const { return document_objects[objects.current_item]; }

  /// The shell has jobs or the analysis preparation to run, and will start the facility again.
  [[nodiscard]] bool shell_needed() const {
    return area.run_status == session::jobs_requested ||
           state_area().shell_follow_up == FollowUp::analysis_prep_then_restart;
  }
};

void draw_screen(const Facility& facility) {
  console().clear_fill_cell = background_fill_cell();
  clear_screen();
  forms::show_title("    DOCUMENT PRODUCTION");
  draw_menu(facility.objects);
  console().screen_intact = true;
}

forms::NamePrompt name_prompt(const DocumentObject& object, Action action) {
  if (has(action, Action::copy | Action::rename)) {
    return {.first_label = "From", .second_label = "  To ", .two_names = true, .first_may_be_partial = true};
  }
  if (action == Action::output) {
    return {.first_label = "Name OR",
            .second_label = "Name Range",
            .two_names = true,
            .first_may_be_partial = true,
            .second_may_be_partial = true};
  }
  return {.first_label = object.name_label, .first_may_be_partial = true};
}

void dpf_name_and_act(Facility& facility, Action action) {
  dictionary::EntityTypeDescriptor& type = built_in_type(facility.object().type);
  std::array names{dictionary::EntityName(""), dictionary::EntityName("")};
  forms::clear_prompt_lines();
  if (prompt_for_names(bytes_of(names), name_prompt(facility.object(), action)) != Status::ok) return;
  // Verifying and executing go to a run, with the first name only; the other actions are
  // dictionary commands that get both names.
  if (has(action, Action::verify | Action::execute)) {
    return dpf_run_object(type, action, names[0], facility.area);
  }
  report::report_interactive() = has(action, Action::output | Action::list | Action::summary);
  entity::dictionary_command(type, action, names[0], names[1].view());
  forms::clear_destination_prompt();
}

/// A document is not made while the relationships of some diagrams are out of date.
bool analysis_is_done() {
  // An empty optional is never greater than 0, so at most one of the two messages appears. Both
  // cases give false; a count of 0 gives true.
  const auto waiting = analysis_queue_count();
  if (!waiting) acknowledge(Message::queue_missing);
  if (waiting > 0) show_message(Message::queue_pending);
  return waiting && *waiting <= 0;
}

void do_action(Facility& facility, Action action) {
  if (action == Action::analysis_prep) {
    request_analysis_prep();
    return;
  }
  const bool graph = facility.object().type == dictionary::TypeNumber::document_graph;
  if (graph && action == Action::execute && !analysis_is_done()) return;
  dpf_name_and_act(facility, action);
  // The menus have been drawn over. The message is fetched first because draw_screen clears the
  // screen, and is then shown again. When the shell is needed the menus are about to end, and
  // nothing is redrawn.
  if (!facility.shell_needed() && !console().screen_intact) {
    const std::string message = current_message();
    draw_screen(facility);
    draw_menu(facility.actions);
    show_message(message);
  }
  forms::clear_prompt_lines();
}

/// True when it ends because the user has clicked on the object menu.
bool dpf_action_menu(Facility& facility, Action preferred) {
  facility.actions = action_menu(facility.object(), preferred);
  draw_menu(facility.actions);
  while (!facility.shell_needed()) {
    const auto choice =
        forms::run_menu_list(std::array{&facility.objects, &facility.actions}, forms::cancellable_menu);
    // Index 0 is the object menu: a click there gives true, and run_menus then skips its own
    // object menu. A cancelled menu gives false, and the object menu runs again.
    if (choice.status != Status::ok || choice.active == 0) {
      clear_action_menu();
      return choice.status == Status::ok;
    }
    do_action(facility, current_action(facility.actions));
  }
  return false;
}

/// True, with the object of the run made current, when the shell has just carried out a run's jobs.
bool find_last_run(Facility& facility) {
  // The status is reset as it is read. Left at jobs_requested, it would make shell_needed true at
  // once and end the menu loops before they began.
  if (std::exchange(facility.area.run_status, Status::ok) != session::jobs_requested) return false;
  const auto type = dictionary::type_number_of_code(facility.area.run_object_code.view());
  const auto* object = std::ranges::find(document_objects, type, &DocumentObject::type);
  if (object != document_objects.end()) {
    facility.objects.current_item = static_cast<int>(object - document_objects.begin());
  }
  return true;
}

void run_menus(DocumentRunArea& area) {
  Facility facility{area};
  const bool after_jobs = find_last_run(facility);
  draw_screen(facility);
  show_analysis_prep_outcome();
  // Cleared before the loops for the same reason: a leftover restart request would end them.
  state_area().shell_follow_up = FollowUp::none;
  bool object_chosen = false;
  if (after_jobs) {
    const bool failed = area.run_summary_path.chars.front() == DocumentRunArea::job_failed;
    show_message(failed ? "Error: Doc fragment or complete graph not processed" : document_processed);
    object_chosen = dpf_action_menu(facility, Action{area.run_action_flags.value()});
  }
  while (!facility.shell_needed()) {
    if (!object_chosen) run_menu(facility.objects);
    if (facility.exit_chosen()) return;
    object_chosen = dpf_action_menu(facility, Action::none);
  }
}

DocumentRunArea& shared_run_area(platform::Arguments arguments) {
  const std::span<char> memory = memory_from_command_line(arguments, sizeof(session::SessionAreas));
  return overlay<session::SessionAreas>(memory).document_run_area;
}

DocumentRunArea take_run_area(platform::Arguments arguments) {
  take_state_area(arguments);
  return shared_run_area(arguments);
}

void give_back_run_area(platform::Arguments arguments, const DocumentRunArea& area) {
  shared_run_area(arguments) = area;
  give_back_state_area(arguments);
}

}  // namespace

int dpf_main(platform::Arguments arguments) {
  DocumentRunArea area = take_run_area(arguments);
  console().clear_fill_cell = background_fill_cell();
  // project lives to the end of the else branch, so its status can still be read there, and it is
  // destroyed before the areas go back.
  if (const dictionary::OpenDictionary project; project) {
    run_menus(area);
  } else {
    report_system_error(dictionary::open_dictionary_error, project.status());
    // Replaces a jobs_requested from the last start, which find_last_run had no chance to reset.
    area.run_status = Status::reported;
  }
  clear_screen();
  give_back_run_area(arguments, area);
  return 0;
}

}  // namespace sw::docprod
