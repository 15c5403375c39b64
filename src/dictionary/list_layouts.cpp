/*
 * Keeps the list columns of each entity type in SLD.LST, a file of equal rows placed by type
 * number. `set_list_layout_path` has to run before the file is written or read, since both take
 * the path from the shared state. `type_list_columns` reads one row at each call, checks it and
 * remembers it, and falls back on the fixed columns of ANY when the row can't be used.
 */
#include "dictionary/list_layouts.h"

#include <algorithm>

#include "common/files.h"
#include "dictionary/system_definition.h"
#include "platform/file.h"
#include "platform/program.h"

namespace sw::dictionary {
namespace {

/// What `type_list_columns` answers from, for the rest of the program.
struct ListLayoutState {
  std::string path;         ///< Of SLD.LST; empty until the first load.
  ListColumnsRow last_row;  ///< What the file gave last.
};

ListLayoutState& list_layout_state() { return platform::program_state<ListLayoutState>(); }

const ListColumnsRow& columns_of_any() {
  // The second column starts where the first ends: 0 + 32 = 32, and the two together take 92
  // bytes.
  static const ListColumnsRow row{{ListColumn{.title = "Alternate Name", .offset = 0, .width = 32},
                                   ListColumn{.title = "Definition", .offset = 32, .width = 60}}};
  return row;
}

platform::File open_layouts(platform::OpenMode mode) { return {list_layout_state().path, mode}; }

// Row 0 is at the start of the file and row 3 begins after three whole rows, so a type's row is
// found without a search.
std::uint64_t place_of(TypeNumber number) { return number_of(number) * sizeof(ListLayoutRow); }

// The casts need offsets and widths that aren't negative, so `columns_fit_a_record` has to be
// asked first.
ListColumn column_of(const ListLayoutRow::Column& stored) {
  return {std::string(stored.title.trimmed()), static_cast<std::size_t>(stored.offset.value()),
          static_cast<std::size_t>(stored.width.value())};
}

}  // namespace

// Offsets count from the start of the form data. An offset of 32 with a width of 60 therefore
// needs `form_data_offset` + 92 bytes within the record buffer; ending exactly at its end is
// allowed.
bool columns_fit_a_record(const ListLayoutRow& row) {
  return std::ranges::all_of(row.columns, [](const ListLayoutRow::Column& column) {
    return column.offset >= 0 && column.width >= 0 &&
           form_data_offset + column.offset + column.width <= record_buffer_size;
  });
}

// Stops at the first row that can't be written, and the rows before it stay in the file. Closing
// counts too, since a write may fail only then.
Status write_list_layout_file(std::span<const ListLayoutRow> rows) {
  platform::File file = open_layouts(platform::OpenMode::update_or_create);
  const bool written = std::ranges::all_of(
      rows, [&](const ListLayoutRow& row) { return file.write_at(place_of(row.type_number), view_of(row)); });
  return written && file.close() ? Status::ok : Status::reported;
}

void set_list_layout_path() { list_layout_state().path = env_file_path("FORM", list_layout_file_name); }

/// Before any load only ANY has columns; any other type gets those that the file gave last, if any.
ListColumnsRow type_list_columns(const EntityTypeDescriptor& type) {
  ListLayoutState& state = list_layout_state();
  if (state.path.empty()) return type.type_number == TypeNumber::any ? columns_of_any() : state.last_row;
  ListLayoutRow row;
  // A row that can't be read or doesn't fit leaves `last_row` as it was.
  if (open_layouts(platform::OpenMode::read).read_at(place_of(type.type_number), bytes_of(row)) &&
      columns_fit_a_record(row)) {
    state.last_row = {{column_of(row.columns[0]), column_of(row.columns[1])}};
    return state.last_row;
  }
  return columns_of_any();
}

}  // namespace sw::dictionary
