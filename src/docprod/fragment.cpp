/*
 * Turns the stored record of a document fragment into the FragmentWork that a run goes by. The
 * type text decides its kind: a code is looked up in the table and among the entity types, and
 * other text is read as a relationship type. Faults in the description are logged and give no
 * fragment, with the status still ok. For a summary, a fragment without a publishing file name is
 * given one.
 */
#include "docprod/fragment.h"

#include <array>

#include "docprod/dpi_names.h"
#include "docprod/records.h"
#include "session/summary_line.h"

namespace sw::docprod {
namespace {

using session::JobType;
using enum FragmentKind;

constexpr FragmentType analysis_type(std::string_view code) {
  return {code, extended_analysis, "RX", JobType::extended_analysis};
}

/// Any other code is that of an entity type.
constexpr std::array<FragmentType, 20> fragment_types{{
    {"SCD", screen_design, "IUSWNOR", JobType::screen_design},
    {"RED", entity, "USWNOR", JobType::report_design},
    {"REP", report, "USWNOR", JobType::report},
    {"SDR", report, "USWNOR", JobType::report},
    {"TXF", text_file, "I", JobType::text_file},
    {session::expansion_code, expansion, "I"},
    {"SAR", graph_analysis, "R", JobType::graph_analysis},
    {"GER", graph_explosion, "R", JobType::graph_explosion},
    {"UER", verification, "R", JobType::verify_entities},
    {"DFR", verification, "R", JobType::verify_data_flows},
    {"STR", verification, "R", JobType::verify_transitions},
    {"TGR", verification, "R", JobType::verify_transformations},
    {"LLB", verification, "R", JobType::verify_levels},
    analysis_type("RCA"),
    analysis_type("KVA"),
    analysis_type("DVA"),
    analysis_type("DNA"),
    analysis_type("SRA"),
    analysis_type("EAA"),
    analysis_type("EVA"),
}};

/// The code, in upper case, when the text is nothing else.
std::optional<std::string> split_fragment_type(std::string_view text) {
  // SCD, in capitals or not, is a code. A text of the same length that holds two words, such as A
  // B, is not, and is tried as a relationship type.
  if (text.size() != sizeof(dictionary::TypeCode) || first_word(text) != text) return std::nullopt;
  return upper_case(text);
}

bool settle_relationship_type(FragmentWork& fragment) {
  fragment.relationship_type = dictionary::parse_relationship_type_text(fragment.type_text);
  if (!fragment.relationship_type) return false;
  // The fragment is about the entities of the first side; without a type there the text is
  // refused.
  fragment.entity_type = relationship_type_sides(*fragment.relationship_type).first;
  fragment.type = {.kind = relationship, .actions = fragment.relationship_type->implied() ? "SM" : "S"};
  return fragment.entity_type != nullptr;
}

/// False for a text that names no type.
bool settle_type(std::string_view text, FragmentWork& fragment) {
  const std::optional<std::string> code = split_fragment_type(text);
  fragment.type_text = code.value_or(std::string(text));
  if (!code) return settle_relationship_type(fragment);
  fragment.entity_type = dictionary::entity_type_by_code(*code);
  // A row of the table wins over an entity type with the same code. entity_type keeps what the
  // look-up gave, which may be null for such a row.
  const auto* row = std::ranges::find(fragment_types, *code, &FragmentType::code);
  if (row != fragment_types.end()) {
    fragment.type = *row;
  } else if (fragment.entity_type != nullptr && fragment.entity_type->kind == dictionary::FileKind::diagram) {
    fragment.type = {.kind = diagram, .actions = "IUSWNO", .job = JobType::picture};
  } else {
    fragment.type = {.kind = entity, .actions = "USWNO"};
  }
  return row != fragment_types.end() || fragment.entity_type != nullptr;
}

void split_fragment_parameters(FragmentWork& fragment) {
  const std::string& options = fragment.options;
  // Splits at the first comma or blank: ab,cd ef gives AB and cd. Only the first parameter is put
  // in upper case; without a separator it takes the whole text.
  const std::size_t separator = std::min(options.find_first_of(", "), options.size());
  fragment.parameter_1 = upper_case(options.substr(0, separator));
  fragment.parameter_2 = first_word(slice(options, separator + 1));
}

FragmentWork fragment_of(const FragmentRecord& record) {
  FragmentWork fragment{
      .name = std::string(record.header.entity_name.trimmed()),
      .description = blank_controls(record.description.trimmed()),
      .action = record.action_letter > ' ' ? to_upper(record.action_letter) : default_action,
      .options = blank_controls(record.parameters.view()),
      .entity = blank_controls(record.entity_name.trimmed())};
  split_fragment_parameters(fragment);
  return fragment;
}

}  // namespace

// ok does not mean that there is a fragment: after a logged error the optional is left as it was,
// so the caller must look into it. suppressed and reported leave it alone too.
Status dpf_read_fragment(RunState& run, std::string_view name, std::optional<FragmentWork>& fragment) {
  auto cursor = init_cursor(built_in_type(dictionary::TypeNumber::document_fragment));
  dictionary::EntityRecord buffer;
  if (read_entity(cursor, bytes_of(buffer), name) != Status::ok) {
    dpf_log_error(run.errors, ErrorIn::fragment, "Fragment needs to be described to the SWD.", name);
    return Status::ok;
  }
  // The record lies over the buffer, so a name that assign_dpi_name writes through field is read
  // back into dpi_name below, whether it was stored or not.
  auto& record = overlay<FragmentRecord>(bytes_of(buffer));
  if (is_yes(record.suppress_flag)) return suppressed;
  FragmentWork found = fragment_of(record);
  if (!settle_type(skip_blanks(record.fragment_type.trimmed()), found)) {
    dpf_log_error(run.errors, ErrorIn::fragment, invalid_type, name);
    return Status::ok;
  }
  if (run.output.summary && first_word(record.dpi_file_name.view()).empty()) {
    const std::span field(record.dpi_file_name.chars);
    // Pictures chosen by a wildcard share the first 4 characters and differ in the number after
    // them, so those 4 alone must be unlike other names.
    const bool numbered = found.is_picture() && found.has_wildcard();
    if (assign_dpi_name(run, cursor, buffer, field, numbered ? picture_stem_width : field.size()) !=
        Status::ok) {
      return Status::reported;
    }
  }
  found.dpi_name = first_word(record.dpi_file_name.view());
  fragment = std::move(found);
  return Status::ok;
}

}  // namespace sw::docprod
