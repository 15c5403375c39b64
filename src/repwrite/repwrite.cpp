/*
 * Runs the program from taking the state area to giving it back. `facility_type` picks a row of
 * `modes`, and `run_mode` either loops over the menus or runs one job without them. The
 * dictionaries are opened first, and the status of a failed start or of the run goes through
 * `rw_close` into `job_parameter`, which is why the state area is given back last.
 */
#include "repwrite/repwrite.h"

#include <algorithm>
#include <array>
#include <optional>

#include "common/analysis_queue.h"
#include "common/state_area.h"
#include "dictionary/type_binding.h"
#include "entity/commands.h"
#include "report/output_kinds.h"
#include "repwrite/actions.h"
#include "repwrite/errors.h"
#include "repwrite/job.h"

namespace sw::repwrite {
namespace {

using dictionary::TypeNumber;

struct Mode {
  FacilityType facility_type;
  TypeNumber type;
  std::string_view title;
  bool is_job = false;
};

constexpr std::array<Mode, 6> modes{{
    {FacilityType::report_writer, TypeNumber::report, "REPORT WRITER"},
    {FacilityType::screen_data_reporting, TypeNumber::screen_data_report, "SCREEN DATA REPORTING"},
    {FacilityType::entity_list, TypeNumber::entity_list, "ENTITY LIST"},
    {FacilityType::untitled_entity_list, TypeNumber::entity_list, ""},
    {FacilityType::report_job, TypeNumber::report, "", true},
    {FacilityType::screen_data_report_job, TypeNumber::screen_data_report, "", true},
}};

/// Stands for the routines of the library that this program goes without.
template <class... Arguments>
Status absent_routine_stub(Arguments... /*arguments*/) {
  return Status::reported;
}

Status run_menus(const Mode& mode) {
  console().clear_fill_cell = background_fill_cell();
  // Makes the first `tidy_screen` draw the whole screen.
  console().screen_intact = false;
  MenuScreen screen{mode.title};
  while (true) {
    tidy_screen(screen);
    show_analysis_prep_outcome();
    const std::optional<entity::Action> action = choose_action(screen);
    if (!action) return Status::ok;
    rw_do_action(screen, built_in_type(mode.type), *action);
    // When this follow-up is set after an action, the loop ends with `ok`, as Exit does, and the
    // menu is not shown again.
    if (state_area().shell_follow_up == FollowUp::analysis_prep_then_restart) return Status::ok;
    dictionary::release_type_forms_and_cursors();
  }
}

Status check_opened(const dictionary::OpenDictionary& file) {
  return file ? Status::ok : report_system_error(dictionary::open_dictionary_error, file.status());
}

/// Opening and closing a sound dictionary would leave it as it was, and wait for the disk four times.
Status check_system_dictionary() {
  dictionary::DictionaryFile& system = dictionary::system_dictionary();
  if (state_area().sld_installed == 0 || check_dictionary_closed(system) == Status::ok) return Status::ok;
  // The temporary is gone once the check has returned, so the system dictionary is not held open
  // by it.
  return check_opened(dictionary::OpenDictionary(system));
}

struct Facility {
  const Mode* mode = nullptr;
  std::optional<dictionary::OpenDictionary> project;  ///< None when the start fails before it is tried.
};

Status rw_open_dictionaries(Facility& facility) {
  if (const Status status = check_system_dictionary(); status != Status::ok) return status;
  facility.mode = std::ranges::find(modes, state_area().facility_type.value(), &Mode::facility_type);
  if (facility.mode == modes.end()) return report_system_error(facility_type_error, last_status());
  return check_opened(facility.project.emplace());
}

Status run_mode(const Mode& mode) {
  return mode.is_job ? run_report_job(built_in_type(mode.type)) : run_menus(mode);
}

/// Leaves the status for the shell, or that of a close that fails.
void rw_close(Facility& facility, Status status) {
  clear_screen();
  // A start that failed early left `project` empty, and a failed open left it false; neither is
  // closed.
  const Status closed = facility.project && *facility.project ? facility.project->close() : Status::ok;
  // A failed close replaces even an earlier failure. For a job this field held the destination
  // until now, so it may be written only after the run.
  state_area().job_parameter = static_cast<std::int16_t>(closed == Status::ok ? status : closed);
}

}  // namespace

int rw_main(platform::Arguments arguments) {
  take_state_area(arguments);
  report::explosion_formatter() = absent_routine_stub;
  entity::rename_follow_up() = absent_routine_stub;
  Facility facility;
  const Status opened = rw_open_dictionaries(facility);
  // `mode` is sure to point to a row only when the opening has succeeded, so it is not
  // dereferenced otherwise.
  rw_close(facility, opened == Status::ok ? run_mode(*facility.mode) : opened);
  give_back_state_area(arguments);
  return 0;
}

}  // namespace sw::repwrite
