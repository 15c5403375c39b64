/*
 * Decides whether a fragment may be emitted as it was typed. dpf_check_fragment tests the action
 * letter against the type, hands the fragment to the check for its kind, and then tests the DPI
 * name. The checks return a Fault, whose empty text means a pass, and they neither log nor change
 * the fragment. Logging is left to dpf_check_fragment at the end, so a new check has just to
 * return its message.
 */
#include <array>

#include "dictionary/entities.h"
#include "docprod/fragment.h"
#include "platform/drive.h"

namespace sw::docprod {
namespace {

using dictionary::entity_type_by_code;
using dictionary::EntityTypeDescriptor;
using session::JobType;

/// The message of the rule that a fragment breaks; empty when it breaks none.
using Fault = std::string_view;

// The constants are compared by their text further down, so this message must stay different from
// the others.
constexpr Fault illegal_fragment = "Illegal Fragment Type, Output Action, Parameters, or Name. Revise.";
constexpr Fault illegal_wildcard = "Wild card (*) illegal for this Fragment's Type and/or Output Action.";
constexpr Fault entity_missing = "Cannot find the entity you specified. Verify the spelling and use of case.";
constexpr Fault name_blank = "Fragment name field has been left blank.";

constexpr int most_description_lines = 60;
// The message for a wrong depth spells out this limit, so the two have to change together.
constexpr int deepest_explosion = 9;
constexpr int most_balanced_levels = 99;

/// How many reports an extended analysis has under the actions R and X.
struct AnalysisReports {
  std::string_view code;
  int with_r = 0;
  int with_x = 0;
};

// Reports are numbered from 1, so a count is also the last number allowed. For RCA, report 6
// passes under R but not under X, where the last is 5.
constexpr std::array<AnalysisReports, 7> analysis_reports{{{"RCA", 6, 5},
                                                           {"KVA", 8, 5},
                                                           {"DVA", 3, 1},
                                                           {"DNA", 7, 7},
                                                           {"SRA", 3, 2},
                                                           {"EAA", 6, 5},
                                                           {"EVA", 2, 1}}};

// Where this holds, TRG stands in for DFD in the level check, and the data flow check gives way to
// the transformation check.
bool trg_type_present() { return entity_type_by_code("TRG") != nullptr; }

// Both bounds belong to the range.
bool is_between(std::string_view number, int least, int most) {
  return leading_number(number) >= least && leading_number(number) <= most;
}

/// Null unless the text is the code of a type of diagram.
const EntityTypeDescriptor* diagram_type(std::string_view code) {
  // The length is tested first, so a parameter that is too long or too short counts as no type and
  // is not looked up.
  const EntityTypeDescriptor* type =
      code.size() == sizeof(dictionary::TypeCode) ? entity_type_by_code(code) : nullptr;
  return type != nullptr && type->kind == dictionary::FileKind::diagram ? type : nullptr;
}

// A null type counts as a missing entity here, unlike in dpf_find_fragment_entity. The name counts
// up to its first '*': "ABC*" is searched for with length 3, and a name without a star with the
// full width of an entity name.
Fault find_entity(const FragmentWork& fragment, const EntityTypeDescriptor* type) {
  if (type == nullptr) return entity_missing;
  auto cursor = init_cursor(*type);
  return find_entity_key(cursor, fragment.entity, fragment.name_length()) == Status::ok ? Fault{}
                                                                                        : entity_missing;
}

/// A type that the system definition lacks is left to the facility that gets the job.
Fault dpf_find_fragment_entity(const FragmentWork& fragment, std::string_view code) {
  const EntityTypeDescriptor* type = entity_type_by_code(code);
  return type == nullptr ? Fault{} : find_entity(fragment, type);
}

Fault check_text_file(const FragmentWork& fragment) {
  // Separators and drive colons are refused before the name is used to open a file.
  if (fragment.entity.find_first_of("\\/:") != std::string::npos) return path_not_allowed;
  const std::string_view name = fragment.text_file_name();
  // The file is opened just to prove that it can be read, and the temporary is gone by the end of
  // the condition. The name tried is the one cut to 13 characters, which is also the name that the
  // job gets.
  if (first_word(name) == name && platform::File(name, platform::OpenMode::read)) return {};
  return "Cannot find Text File in project subdirectory. Check spelling/location.";
}

Fault check_screen_design(const FragmentWork& fragment) {
  // The entity is looked up before the options, so a missing entity is the fault that gets
  // reported when both are wrong. The option letters don't matter under the default action.
  if (const Fault fault = find_entity(fragment, fragment.entity_type); !fault.empty()) return fault;
  const bool options_known = is_one_of(fragment.options[0], "SDN ") && is_one_of(fragment.options[2], "SDN ");
  return options_known || fragment.action == default_action ? Fault{} : illegal_fragment;
}

Fault check_graph_analysis(const FragmentWork& fragment) {
  if (!is_between(fragment.parameter_1, 0, most_description_lines)) {
    return "Invalid number of Description lines for Analysis Report. Please reenter.";
  }
  // DFD is preferred when the system has both types. With neither, the null type ends as
  // entity_missing.
  return find_entity(fragment, entity_type_by_code(entity_type_by_code("DFD") != nullptr ? "DFD" : "TRG"));
}

Fault check_graph_explosion(const FragmentWork& fragment) {
  // Zero is allowed just when the text itself begins with 0, so a text that merely reads as zero
  // is refused. "0" is tested against 0 to 9, while "12" is tested against 1 to 9 and fails.
  if (!is_between(fragment.parameter_2, fragment.parameter_2.starts_with('0') ? 0 : 1, deepest_explosion)) {
    return "Invalid Graph Explosion Depth. Please enter number between 0 and 9.";
  }
  const EntityTypeDescriptor* type = diagram_type(fragment.parameter_1);
  return type == nullptr ? illegal_fragment : find_entity(fragment, type);
}

/// Parameter 1 is the number of a report, or A for all of them.
Fault dpf_check_analysis_fragment(const FragmentWork& fragment) {
  // The result is used without a test for the end, so each type of the extended analysis kind must
  // have a row in the table.
  const AnalysisReports& reports =
      *std::ranges::find(analysis_reports, fragment.type.code, &AnalysisReports::code);
  const int last = fragment.action == run_action ? reports.with_r : reports.with_x;
  const bool all = fragment.parameter_1 == "A";
  // True when the run takes in a report of the given range: under R, "A" takes in all of them and
  // "5" lies within 5 to 6. Under X it is false.
  const auto runs_any = [&](int first_report, int last_report) {
    return fragment.action == run_action &&
           (all || is_between(fragment.parameter_1, first_report, last_report));
  };
  // KVA loses its last report when the TRG type is present: R then ends at 7 instead of 8, and X
  // at 4 instead of 5. "A" passes without a range test.
  if (!all &&
      !is_between(fragment.parameter_1, 1, reports.code == "KVA" && trg_type_present() ? last - 1 : last)) {
    return illegal_fragment;
  }
  // Reports 5 and 6 of RCA need a second parameter from 1 to 100 under R, and so does "A", which
  // includes them.
  if (reports.code == "RCA" && runs_any(5, 6) && !is_between(fragment.parameter_2, 1, 100)) {
    return illegal_fragment;
  }
  if (reports.code == "DVA" && leading_number(fragment.parameter_2) != 1 && fragment.parameter_2 != "M") {
    return illegal_fragment;
  }
  // Reports 3 and 4 of EAA under R are about one element, so they need a name. For the other
  // analyses the entity field is not looked at.
  if (reports.code != "EAA" || !runs_any(3, 4)) return {};
  return fragment.entity.empty() ? name_blank : dpf_find_fragment_entity(fragment, "ELE");
}

Fault dpf_check_verification_fragment(const FragmentWork& fragment) {
  if (fragment.entity.empty()) return name_blank;
  switch (fragment.type.job) {
    case JobType::verify_entities:
      return diagram_type(fragment.parameter_1) == nullptr
                 ? illegal_fragment
                 : dpf_find_fragment_entity(fragment, fragment.parameter_1);
    case JobType::verify_data_flows:
      // The data flow and transformation checks exclude each other: the presence of TRG makes the
      // first an invalid type, and its absence the second.
      return trg_type_present() ? invalid_type : dpf_find_fragment_entity(fragment, "DFD");
    case JobType::verify_transformations:
      return trg_type_present() ? dpf_find_fragment_entity(fragment, "TRG") : invalid_type;
    case JobType::verify_transitions:
      return dpf_find_fragment_entity(fragment, "TRD");
    default:
      if (fragment.has_wildcard()) return illegal_wildcard;
      // A number that can't be parsed becomes 0 here, so it gets the same message as a typed 0.
      if (parse_unsigned(fragment.parameter_1, most_balanced_levels).value_or(0) == 0) {
        return "Invalid number of levels for Level Balancing Report. Please reenter.";
      }
      return dpf_find_fragment_entity(fragment, trg_type_present() ? "TRG" : "DFD");
  }
}

Fault check_by_kind(const RunState& run, const FragmentWork& fragment) {
  const bool wildcard = fragment.has_wildcard();
  switch (fragment.type.kind) {
    case FragmentKind::relationship:
      return {};
    case FragmentKind::screen_design:
      return check_screen_design(fragment);
    case FragmentKind::report:
      // A wildcard is refused just for the run action; under another action it goes on to the
      // search by prefix.
      return wildcard && fragment.action == run_action ? illegal_wildcard
                                                       : find_entity(fragment, fragment.entity_type);
    case FragmentKind::text_file:
      return wildcard ? illegal_wildcard : check_text_file(fragment);
    case FragmentKind::expansion:
      if (!run.execute) return {};  // Walking it will tell.
      return wildcard ? illegal_wildcard : dpf_find_fragment_entity(fragment, "DCG");
    case FragmentKind::graph_analysis:
      return wildcard ? illegal_wildcard : check_graph_analysis(fragment);
    case FragmentKind::graph_explosion:
      return wildcard ? illegal_wildcard : check_graph_explosion(fragment);
    case FragmentKind::extended_analysis:
      return dpf_check_analysis_fragment(fragment);
    case FragmentKind::verification:
      return dpf_check_verification_fragment(fragment);
    default:
      return find_entity(fragment, fragment.entity_type);
  }
}

}  // namespace

bool dpf_check_fragment(RunState& run, const FragmentWork& fragment) {
  // The action comes first, so the checks by kind see just letters that the type allows.
  Fault fault =
      is_one_of(fragment.action, fragment.type.actions) ? check_by_kind(run, fragment) : illegal_fragment;
  if (fault.empty() && !fragment.dpi_name.empty() && !platform::is_plain_name(fragment.dpi_name)) {
    fault = path_not_allowed;
  }
  if (fault.empty()) return true;
  dpf_log_error(run.errors, ErrorIn::fragment, fault, fragment.name);
  // An extended analysis gets the general message after the particular one, unless that was
  // already the fault. An EAA fragment without its name logs name_blank and then illegal_fragment.
  if (fragment.type.kind == FragmentKind::extended_analysis && fault != illegal_fragment) {
    dpf_log_error(run.errors, ErrorIn::fragment, illegal_fragment, fragment.name);
  }
  return false;
}

}  // namespace sw::docprod
