/*
 * Turns the source of a form into its tables by matching field entries with runs in the screen
 * picture. `lay_out_form` keeps a `Draft` that the steps share: entries take runs from the picture
 * in source order, claim their record bytes, and then add a definition with its placements.
 * Literals follow, then the placements are sorted, and last the end mark and the area are set.
 * Offsets inside the draft count from the form's start, while `at`, `start` and `end` count record
 * bytes, except within a scroll region, where a field's `at` counts from the start of a line.
 */
#include "standins/swsetup/form_source.h"

#include <algorithm>
#include <bitset>
#include <tuple>

#include "common/messages.h"
#include "common/screen.h"
#include "forms/form_tables.h"
#include "standins/swsetup/field_source.h"
#include "standins/swsetup/screen_picture.h"

namespace sw::swsetup {
namespace {

using forms::largest_record;
using forms::PlacementKind;

constexpr int default_top = 4;

/// Where hidden fields are placed: after everything else, and outside every region.
constexpr Run hidden_place{screen_rows, 1, screen_columns};

/// A field whose runs are taken from the picture.
struct Field {
  Source entry;
  forms::FormInputField definition;
  std::vector<Run> runs;  ///< One for each occurrence.
  int offset = 0;

  [[nodiscard]] int size() const { return definition.field.value_size() * static_cast<int>(runs.size()); }
};

/// The data lines over which fields repeat.
struct Lines {
  // The lines in the record, which may be more than the `rows` on the screen; `stride` is the
  // bytes from one to the next. The defaults let a single field pass as one line.
  int count = 1;
  int stride = 0;
  int rows = 1;
};

struct Draft {
  ScreenPicture picture;
  int start = 0;  ///< The record byte of offset 0.
  int limit = 0;  ///< The offset that no field may pass.
  int next_offset = 0;
  // The highest end of a field or region so far; it becomes the form's length when the source has
  // no `end`.
  int reach = 0;
  // The offsets that input fields have claimed. Output fields aren't entered, so they may show
  // bytes that another field has.
  std::bitset<largest_record> input_bytes;
  forms::Form form;
};

// Returns the entry's byte offset in the table, not its index: with entries of 10 bytes, the third
// gives 20.
template <class Entry>
Le<std::int16_t> add_definition(std::vector<Entry>& table, const Entry& entry) {
  table.push_back(entry);
  return static_cast<std::int16_t>((table.size() - 1) * sizeof(Entry));
}

void place(forms::Form& form, Run run, PlacementKind kind, Le<std::int16_t> definition, int occurrence = 0) {
  form.placements.push_back({static_cast<std::uint8_t>(run.row), static_cast<std::uint8_t>(run.column),
                             static_cast<std::uint8_t>(occurrence), kind, definition});
}

// Each occurrence uses up a field of the picture, so the order of the calls decides which entry
// gets which run. Hidden fields take none. The widths must agree because one definition serves all
// occurrences.
Field take_field(Draft& draft, const Source& entry) {
  Field field{entry};
  for (int left = entry["repeat"].number_or(1, 1, UINT8_MAX); left > 0; --left) {
    const std::optional<Run> run = is_hidden_field(entry) ? hidden_place : draft.picture.take_field();
    if (!run) entry.reject("the picture has no field left for this one");
    field.runs.push_back(*run);
    if (run->width != field.runs[0].width) entry.reject("the runs of a repeated field differ in width");
  }
  const int rows = is_block_field(entry) ? draft.picture.take_like_rows(field.runs[0], entry["rows"]) : 1;
  field.definition = define_field(entry, field.runs[0].width, rows, draft.form);
  return field;
}

void claim_bytes(Draft& draft, const Field& field, Lines lines) {
  const int end = field.offset + (lines.count - 1) * lines.stride + field.size();
  if (end > draft.limit) {
    field.entry.reject(format_text("the field ends at %d, but the form at %d", draft.start + end,
                                   draft.start + draft.limit));
  }
  draft.reach = std::max(draft.reach, end);
  if (!is_input_field(field.entry)) return;
  for (int n = 0; n < lines.count * field.size(); ++n) {
    // Walks the field's bytes line by line and skips those between: in the same example, n = 7
    // gives 10 + 20 + 2 = 32.
    const int byte = field.offset + n / field.size() * lines.stride + n % field.size();
    if (draft.input_bytes[byte]) {
      field.entry.reject(format_text("another field has byte %d", draft.start + byte));
    }
    draft.input_bytes[byte] = true;
  }
}

void add_field(Draft& draft, Field& field, Lines lines) {
  claim_bytes(draft, field, lines);
  forms::Form& form = draft.form;
  field.definition.field.data_offset = static_cast<std::int16_t>(field.offset);
  const bool input = is_input_field(field.entry);
  const Le<std::int16_t> definition = input ? add_definition(form.input_fields, field.definition)
                                            : add_definition(form.output_fields, field.definition.field);
  // One definition gets a placement for each run on each row: 2 runs over 5 rows make 10, with
  // occurrences 0 and 1 on each row. Data lines beyond the rows get none.
  for (int row = 0; row < lines.rows; ++row) {
    for (int occurrence = 0; const Run& run : field.runs) {
      place(form, {run.row + row, run.column},
            input ? PlacementKind::input_field : PlacementKind::output_field, definition, occurrence++);
    }
  }
}

// `at` counts from byte 0 of the record: with a start of 100, an `at` of 120 gives 20. Without it,
// the field follows the entry before it.
int offset_of(const Draft& draft, const Source& entry) {
  return entry["at"].number_or(draft.start + draft.next_offset, draft.start, draft.start + draft.limit) -
         draft.start;
}

void add_single_field(Draft& draft, const Source& entry) {
  Field field = take_field(draft, entry);
  field.offset = offset_of(draft, entry);
  add_field(draft, field, {});
  draft.next_offset = field.offset + field.size();
}

/// With offsets that count from the start of a line.
std::vector<Field> take_line_fields(Draft& draft, const Source& region) {
  std::vector<Field> fields;
  int next_offset = 0;
  for (const Source& entry : region["fields"].items()) {
    if (is_block_field(entry)) entry.reject("a scroll region can't hold a block");
    Field& field = fields.emplace_back(take_field(draft, entry));
    field.offset = entry["at"].number_or(next_offset, 0, UINT8_MAX);
    next_offset = field.offset + field.size();
    if (next_offset > UINT8_MAX) entry.reject("a line of a scroll region has at most 255 bytes");
  }
  return fields;
}

/// From the first field that shows to the end of the last.
Run span_of(const std::vector<Field>& fields, const Source& region) {
  std::optional<Run> span;
  for (const Field& field : fields) {
    if (is_hidden_field(field.entry)) continue;
    if (!span) span = field.runs.front();
    if (field.runs.back().row != span->row) {
      field.entry.reject("the fields of a scroll region must share a row");
    }
    // Measured from the first field's column, gaps included: a start at column 5 and a last run at
    // 30 with width 8 give 33.
    span->width = field.runs.back().column + field.runs.back().width - span->column;
  }
  if (!span) region.reject("a scroll region needs a field that shows");
  return *span;
}

void add_region(Draft& draft, const Source& entry) {
  entry.allow_only({"fields", "lines", "at", "line_bytes", "rows"});
  std::vector<Field> fields = take_line_fields(draft, entry);
  const Run span = span_of(fields, entry);
  // The greatest end rather than the last one, since `at` may put a later field before an earlier
  // one.
  int needed = 0;
  for (const Field& field : fields) needed = std::max(needed, field.offset + field.size());
  const int rows = draft.picture.take_like_rows(span, entry["rows"]);
  const Lines lines{entry["lines"].number(rows, largest_record),
                    entry["line_bytes"].number_or(needed, needed, UINT8_MAX), rows};
  const int offset = offset_of(draft, entry);
  for (Field& field : fields) {
    // Hidden fields join the region at its first cell, so that they repeat with each row like
    // those that show.
    if (is_hidden_field(field.entry)) std::ranges::fill(field.runs, span);
    field.offset += offset;
    add_field(draft, field, lines);
  }
  draft.next_offset = offset + lines.count * lines.stride;
  // `claim_bytes` checks only the fields, so the spare bytes of the last line may pass the limit.
  // They are cut off here.
  draft.reach = std::max(draft.reach, std::min(draft.next_offset, draft.limit));
  draft.form.regions.push_back({.first_row = static_cast<std::uint8_t>(span.row),
                                .last_row = static_cast<std::uint8_t>(span.row + rows - 1),
                                .first_column = static_cast<std::uint8_t>(span.column),
                                .last_column = static_cast<std::uint8_t>(span.column + span.width - 1),
                                .data_lines = static_cast<std::int16_t>(lines.count),
                                .line_bytes = static_cast<std::uint8_t>(lines.stride)});
}

void add_literals(Draft& draft, const Source& bright) {
  const std::vector<PictureLiteral> literals = draft.picture.literals();
  std::vector<std::string> bright_texts;
  for (const Source& item : bright.items()) {
    bright_texts.push_back(item.text());
    std::ranges::replace(bright_texts.back(), '~', ' ');
    if (std::ranges::count(literals, bright_texts.back(), &PictureLiteral::text) == 0) {
      item.reject("the picture has no literal \"" + item.text() + "\"");
    }
  }
  for (const auto& [run, text] : literals) {
    const Style style = std::ranges::count(bright_texts, text) > 0 ? Style::bright : Style::normal;
    const forms::FormLiteral literal{.attribute = static_cast<std::uint8_t>(style),
                                     .width = static_cast<std::int16_t>(run.width),
                                     .text = pool_add(draft.form.text_pool, text)};
    place(draft.form, run, PlacementKind::literal, add_definition(draft.form.literals, literal));
  }
}

/// Screen order, in which a whole region stands at its first cell.
void order_placements(forms::Form& form) {
  // A region at row 5, column 10 lends that place to all its cells, so its cell at row 7 still
  // comes before a field at row 6. Placements in the same cell keep their order.
  std::ranges::stable_sort(form.placements, {}, [&](const forms::FormPlacement& placement) {
    const std::optional<int> region = forms::region_at(placement.row, placement.column, form);
    return std::tuple(region ? form.regions[*region].first_row : placement.row,
                      region ? form.regions[*region].first_column : placement.column, placement.row,
                      placement.column);
  });
  for (forms::ScrollRegion& region : form.regions) {
    region.line_fields = std::ranges::count_if(form.placements, [&](const forms::FormPlacement& placement) {
      return placement.row == region.first_row && region.contains(placement.row, placement.column);
    });
  }
}

// Adds a hidden output field at `length` when the fields alone don't cover that length exactly, as
// with an `end` beyond the last field.
void mark_end(forms::Form& form, int length) {
  if (forms::covered_length(form) == length) return;
  const forms::FormOutputField mark{.field_flags = number_of(forms::FieldFlag::hidden),
                                    .data_offset = static_cast<std::int16_t>(length),
                                    .picture = {""},
                                    .field_name = {""}};
  place(form, hidden_place, PlacementKind::output_field, add_definition(form.output_fields, mark));
}

void set_area(forms::FormHeader& header, const Source& source, Area area) {
  if (source) {
    const std::vector<Source> edges = source.items();
    if (edges.size() != 4) source.reject("`area` must be [top, bottom, left, right]");
    area.top = edges[0].number(1, screen_rows);
    area.bottom = edges[1].number(area.top, screen_rows);
    area.left = edges[2].number(1, screen_columns);
    area.right = edges[3].number(area.left, screen_columns);
  }
  header.area_top = area.top;
  header.area_bottom = area.bottom;
  header.area_left = area.left;
  header.area_right = area.right;
}

}  // namespace

// The form's own table stands first, so its keys win. If no table has the key, the result is the
// own table's missing entry, and the callers' defaults apply.
Source FormSource::operator[](std::string_view key) const {
  for (const Source& table : tables) {
    if (table[key]) return table[key];
  }
  return tables.front()[key];
}

forms::Form lay_out_form(const FormSource& source) {
  const int top = source["top"].number_or(default_top, 1, status_row - 1);
  Draft draft{ScreenPicture(source["screen"], top), source["start"].number_or(0, 0, largest_record)};
  // With `start` 100 and `end` 400, offsets may run to 300. This must be set before fields are
  // added, as `claim_bytes` tests against it.
  draft.limit = source["end"].number_or(largest_record, draft.start, largest_record) - draft.start;
  for (const Source& entry : source["fields"].items()) {
    entry["fields"] ? add_region(draft, entry) : add_single_field(draft, entry);
  }
  add_literals(draft, source["bright"]);
  order_placements(draft.form);
  mark_end(draft.form, source["end"] ? draft.limit : draft.reach);
  set_area(draft.form.header, source["area"],
           {top, source.chained ? status_row - 1 : std::max(top, draft.picture.bottom())});
  return std::move(draft.form);
}

}  // namespace sw::swsetup
