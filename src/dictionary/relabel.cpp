/*
 * Changes the labels of one entity in one diagram's file. The diagram's record gives its type and
 * file name, and the rows of the system definition tell which shapes and connection kinds can
 * stand for the entity's type there. Each matching row makes one pass over the file.
 */
#include "diagram/rename.h"
#include "dictionary/entities.h"
#include "dictionary/journalled.h"
#include "dictionary/record_store.h"
#include "dictionary/system_definition.h"

namespace sw::dictionary {

Status relabel_diagram_items(EntityId diagram_id, TypeNumber element_type, std::string_view old_name,
                             std::string_view new_name) {
  EntityRecord record;
  Status status = read_entity_by_id(diagram_id, bytes_of(record));
  const EntityTypeDescriptor* type = entity_type_by_code(record.header.type_code.view());
  if (status != Status::ok || type == nullptr) return status;
  auto file = diagram::open_graph_file(type->file_name(view_of(record)), diagram::AccessMode::indexed);
  if (!file) return Status::ok;

  // A type may be drawn in several shapes, and each of them is relabelled.
  const auto relabel = [&](const auto& row, auto rename, std::uint8_t code) {
    // `status` is shared by all passes, so the first failure turns the remaining ones into no-ops.
    if (status != Status::ok || row.diagram_type != type->type_number || row.entity_type != element_type) {
      return;
    }
    const diagram::RenameResult result = rename(file, trimmed(old_name), trimmed(new_name), code);
    // A name that failed to be written counts as well, since the file may have been changed by
    // then.
    if (result.count > 0 || result.status == diagram::name_not_written) ++project_dictionary().writes;
    status = result.status;
  };
  for (const ObjectTypeRow& row : system_definition().object_types) {
    relabel(row, diagram::rename_graph_objects, row.shape);
  }
  for (const ConnectionTypeRow& row : system_definition().connection_types) {
    relabel(row, diagram::rename_graph_connections, row.kind);
  }
  return status == diagram::file_not_opened ? Status::ok : status;
}

}  // namespace sw::dictionary
