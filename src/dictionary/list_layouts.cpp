#include "dictionary/list_layouts.h"

#include <algorithm>

#include "common/files.h"
#include "dictionary/system_definition.h"
#include "platform/file.h"

namespace sw::dictionary {
namespace {

platform::File open_layouts(platform::OpenMode mode) {
  return {env_file_path("FORM", list_layout_file_name), mode};
}

std::uint64_t place_of(TypeNumber number) { return number_of(number) * sizeof(ListLayoutRow); }

ListColumn column_of(const ListLayoutRow::Column& stored) {
  return {std::string(stored.title.trimmed()), static_cast<std::size_t>(stored.offset.value()),
          static_cast<std::size_t>(stored.width.value())};
}

}  // namespace

bool columns_fit_a_record(const ListLayoutRow& row) {
  return std::ranges::all_of(row.columns, [](const ListLayoutRow::Column& column) {
    return column.offset >= 0 && column.width >= 0 &&
           form_data_offset + column.offset + column.width <= record_buffer_size;
  });
}

Status write_list_layout_file(std::span<const ListLayoutRow> rows) {
  platform::File file = open_layouts(platform::OpenMode::update_or_create);
  const bool written = std::ranges::all_of(
      rows, [&](const ListLayoutRow& row) { return file.write_at(place_of(row.type_number), view_of(row)); });
  return written && file.close() ? Status::ok : Status::reported;
}

ListColumnsRow type_list_columns(const EntityTypeDescriptor& type) {
  ListLayoutRow row;
  if (open_layouts(platform::OpenMode::read).read_at(place_of(type.type_number), bytes_of(row)) &&
      columns_fit_a_record(row)) {
    return {{column_of(row.columns[0]), column_of(row.columns[1])}};
  }
  return {{ListColumn{.title = "Alternate Name", .offset = 0, .width = 32},
           ListColumn{.title = "Definition", .offset = 32, .width = 60}}};
}

}  // namespace sw::dictionary
