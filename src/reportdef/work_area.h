// The description of one report, as the editor changes it and a run reads it.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "common/flags.h"
#include "dictionary/definition_rows.h"
#include "forms/field_descriptor.h"
#include "reportdef/print_format.h"

namespace sw::reportdef {

/// Fields are named by their positions in the catalogue. This one marks an empty rule, sort slot or column.
inline constexpr int no_field = 127;

using FieldName = FixedText<forms::field_name_size>;
using RuleLines = std::array<FixedText<48>, 2>;
using Titles = std::array<FixedText<40>, 2>;

inline constexpr std::size_t max_selection_rules = 5;
inline constexpr std::size_t max_sort_fields = 9;
inline constexpr std::size_t max_print_columns = 20;

enum class AreaFlags : std::uint16_t {
  none = 0,
  plain_reads = 0x0001,  ///< Records are read back without the search flags.
  own_form = 0x0002,     ///< The Output format prints the entity type's own form.
  screen_data = 0x0008,
  user_data = 0x0010,
  relationships = 0x0020,
  listed = 0x0040,  ///< `entity_list` holds a valid name.
  from_key_list = 0x0100,
  from_row_list = 0x0200,
  missing_entities = 0x0400,
  keys_only = 0x0800,  ///< Keys are delivered in place of records.
  every_type = 0x1000,
  all_verbs = 0x2000,  ///< In both directions.
  every_row = 0x4000,
  all_verbs_forward = 0x8000,
};
constexpr bool is_flag_set(AreaFlags) { return true; }

/// A record passes when the field matches both lines.
struct SelectionRule {
  int field = no_field;
  RuleLines lines;

  [[nodiscard]] bool used() const { return field != no_field; }
};

/// The verbs that an expansion follows.
struct VerbBlock {
  struct Verb {
    FixedText<32> name;  ///< One that begins with '*' stands for all verbs.
    dictionary::VerbCode code = dictionary::no_verb;
    bool inverse = false;
  };

  std::vector<Verb> verbs;  ///< None means all.
  int levels = 1;
};

struct PrintFormatBlock {
  PrintFormat format = PrintFormat::none;
  Titles titles;
  FixedText<forms::form_name_size> screen_data_form;
  int first_page = 1;  ///< A run leaves the number of the next page here.
};

enum class Summary : char { none = 0, count = 'C', total = 'T' };

struct PrintColumn {
  int field = no_field;
  FixedText<16> header;
  Summary summary = Summary::none;
  int width = 0;

  [[nodiscard]] bool used() const { return field != no_field; }
};

using ColumnTable = std::array<PrintColumn, max_print_columns>;

/// A new one is empty throughout. A rule, sort slot or column may be empty before a used one, when the
/// definition names a field that the domain has lost.
struct ReportWorkArea {
  ReportWorkArea() { sort_fields.fill(no_field); }

  [[nodiscard]] bool screen_data() const { return has(flags, AreaFlags::screen_data); }
  [[nodiscard]] bool relationships() const { return has(flags, AreaFlags::relationships); }

  AreaFlags flags = AreaFlags::none;
  FixedText<32> domain;  ///< An entity type's long name, a relationship type's text or an SDE entity's name.
  FixedText<12> data_file;  ///< Of screen data.
  std::size_t record_size = 0;
  std::size_t key_offset = 0;
  std::size_t key_length = 0;
  dictionary::EntityName entity_list;  ///< Restricts the report, unless it is blank.
  VerbBlock verb_block;
  std::vector<forms::FieldDescriptor> catalogue;
  std::array<SelectionRule, max_selection_rules> selection_rules;
  std::array<int, max_sort_fields> sort_fields{};
  PrintFormatBlock print_format;
  ColumnTable columns;  ///< Of the User-Defined format.
};

/// Gives the work area twenty empty columns.
inline void new_column_table(ReportWorkArea& area) { area.columns = {}; }

/// The width of the used columns, with one blank between each two.
int column_line_width(const ColumnTable& columns);

/// Also sets the flag `listed` when the name is a valid one.
void set_entity_list_name(ReportWorkArea& area, std::string_view name);

/// `no_field` for a blank name and, after a message, for one that the catalogue lacks.
int field_position_by_name(const ReportWorkArea& area, std::string_view name);

/// Blanks for a position outside the catalogue.
FieldName field_name_at(const ReportWorkArea& area, int position);

}  // namespace sw::reportdef
