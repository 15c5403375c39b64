/*
 * Holds the table that ties each print format to its formatter, line width and flags, and finds a
 * row by the bits of a format. Opening a stream picks the row, whose flags then settle domain,
 * destination and paging. The Explosion row alone reaches its formatter through a pointer that the
 * program can replace.
 */
#include "report/output_kinds.h"

#include <array>

#include "common/find.h"
#include "common/printing/printer_setup.h"
#include "platform/program.h"
#include "report/formats/formatters.h"

namespace sw::report {
namespace {

using enum KindFlags;
using printing::narrow_width;
using printing::wide_width;
using reportdef::PrintFormat;

struct ReplaceableFormatters {
  Formatter explosion = write_explosion;
};

// The table is constant, so it names this stand-between, which looks up the routine in force at
// each record.
Status explode(ReportOutput& output, std::string_view record) {
  return explosion_formatter()(output, record);
}

constexpr int panel_width = 76;
constexpr int listing_width = narrow_width - 1;
constexpr KindFlags in_pages = printed | paged;
constexpr KindFlags for_dictionary = for_entities | for_relationships;

// The first match wins, so the order of rows counts: a format with the bits of both `list` and
// `entity_summary` gets the `list` row. The last two rows have no formatter; their records must
// not go to `write_report_record`, which calls that pointer.
constexpr std::array<OutputKind, 14> output_kinds{{
    {PrintFormat::list, show_entity_list_line, panel_width, on_screen | for_entities},
    {PrintFormat::record_screens, show_record_screens, narrow_width,
     on_screen | for_entities | for_screen_data},
    {PrintFormat::entity_summary, write_entity_summary, wide_width, in_pages | for_entities},
    {PrintFormat::output, write_form_image, narrow_width, in_pages | for_entities | for_screen_data},
    {PrintFormat::explosion, explode, wide_width, in_pages | for_entities},
    {PrintFormat::relationship_list, show_relationship_list_line, panel_width, on_screen | for_relationships},
    {PrintFormat::relationship_summary, write_relationship_summary, narrow_width,
     in_pages | for_relationships},
    {PrintFormat::relationship_rows, append_relationship_row, 0, for_dictionary},
    {PrintFormat::entity_list, append_entity_key, 0, for_dictionary},
    {PrintFormat::audit, write_audit_record, wide_width, in_pages | for_entities},
    {PrintFormat::user_defined, write_user_defined_record, 0, in_pages | for_dictionary | for_screen_data},
    {PrintFormat::missing_entity, write_relationship_summary, narrow_width, in_pages | for_relationships},
    {PrintFormat::where_used, nullptr, listing_width, in_pages | for_dictionary},
    {PrintFormat::expanded_output, nullptr, listing_width, in_pages | for_dictionary},
}};

}  // namespace

Formatter& explosion_formatter() { return platform::program_state<ReplaceableFormatters>().explosion; }

const OutputKind* find_output_kind(PrintFormat format) {
  return find_row_if(output_kinds, [&](const auto& row) { return has(format, row.mask); });
}

}  // namespace sw::report
