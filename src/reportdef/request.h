// From what the user asked of a report or an entity list to the work area that does it.
#pragma once

#include <array>
#include <cstdint>

#include "dictionary/audit.h"
#include "reportdef/work_area.h"

namespace sw::reportdef {

inline constexpr auto execute_command = static_cast<dictionary::Command>(0x4000);

/// How an entity list is added or modified. The first four after `screen_input` are `records::MergeMode`s.
enum class ListOperation : std::int16_t {
  none = -1,
  screen_input = 0,
  set_union = 1,
  intersection = 2,
  difference = 3,
  subtraction = 4,
  selection = 5,
  sort_by_name = 6,
  selection_from_list = 7,
  report_execution = 8,
  sort = 9,
};

struct ReportRequest {
  dictionary::TypeNumber type = dictionary::TypeNumber::report;  ///< REP, SDR or ELS.
  dictionary::Command command = execute_command;                 ///< Or `add`, or `modify`.
  ListOperation operation = ListOperation::none;
  std::array<dictionary::EntityName, 3> names;  ///< The entity's own, then the two that its action asks for.

  [[nodiscard]] bool on_list() const { return type == dictionary::TypeNumber::entity_list; }
  [[nodiscard]] bool adds() const { return has(command, dictionary::Command::add); }
  [[nodiscard]] bool executes() const { return has(command, execute_command); }
  [[nodiscard]] bool merges_lists() const {
    return operation >= ListOperation::set_union && operation <= ListOperation::subtraction;
  }
  [[nodiscard]] bool runs_report_into_list() const {
    return on_list() && operation == ListOperation::report_execution;
  }
};

/// Replaces the work area. The definition of a REP or SDR is the one in the current record buffer, which is
/// left as it is. A catalogue that the user will pick fields from has gone through `drop_type_field`.
/// Every failure is shown.
[[nodiscard]] Status load_report_definition(ReportWorkArea& area, const ReportRequest& request);

}  // namespace sw::reportdef
