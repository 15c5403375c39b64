// A document fragment: one piece of output, as its record describes it.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "dictionary/relationship_types.h"
#include "docprod/run_state.h"

namespace sw::docprod {

/// The output actions beside the letters of the standard reports.
inline constexpr char include_action = 'I';
inline constexpr char run_action = 'R';
inline constexpr char default_action = 'S';

inline constexpr std::size_t longest_text_file_name = 13;
inline constexpr std::string_view invalid_type = "The Fragment Type code you specified is invalid.";

enum class FragmentKind {
  entity,
  diagram,
  relationship,
  screen_design,
  report,
  text_file,
  expansion,
  graph_analysis,
  graph_explosion,
  extended_analysis,
  verification,
};

struct FragmentType {
  std::string_view code;
  FragmentKind kind = FragmentKind::entity;
  std::string_view actions;
  session::JobType job = session::JobType::standard_report;  ///< For the actions that are no standard report.
};

struct FragmentWork {
  std::string name;
  std::string description;
  FragmentType type;
  std::string type_text;  ///< The code in upper case, or the text of a relationship type.
  const dictionary::EntityTypeDescriptor* entity_type = nullptr;
  std::optional<dictionary::RelationshipTypeRow> relationship_type;
  char action = default_action;
  std::string options;  ///< The parameters as they were typed.
  std::string parameter_1;
  std::string parameter_2;
  std::string entity;  ///< Or the name of a text file.
  std::string dpi_name;

  [[nodiscard]] bool has_wildcard() const { return entity.find('*') != entity.npos; }
  [[nodiscard]] bool is_picture() const {
    return type.kind == FragmentKind::diagram && action == include_action;
  }
  [[nodiscard]] std::string_view text_file_name() const {
    return trimmed(slice(entity, 0, longest_text_file_name));
  }

  /// How much of `entity` a name has to begin with.
  [[nodiscard]] std::size_t name_length() const {
    return std::min(entity.find('*'), dictionary::entity_name_width);
  }
};

inline constexpr Status suppressed{2};

/// Gives a fragment without a DPI name one when the run has a summary. `fragment` stays empty for one that is
/// `suppressed`, and for one whose fault has been logged.
[[nodiscard]] Status dpf_read_fragment(RunState& run, std::string_view name,
                                       std::optional<FragmentWork>& fragment);

/// Logs what is wrong with the fragment's action, parameters or entity, and is true when nothing is.
[[nodiscard]] bool dpf_check_fragment(RunState& run, const FragmentWork& fragment);

/// Adds the lines of a checked fragment to the summary and to the jobs, and writes a standard report at once.
/// An expansion is the caller's to walk.
[[nodiscard]] Status dpf_emit_fragment(RunState& run, const FragmentWork& fragment);

/// The same for a fragment whose action is the letter of a standard report, without the summary.
[[nodiscard]] Status dpf_run_standard_report(RunState& run, const FragmentWork& fragment);

}  // namespace sw::docprod
