#include "records/keyed/slots.h"

#include "records/keyed/fault.h"

namespace sw::records::keyed {

std::string_view read_slot(const KeyedFile& file, Position position) {
  const std::size_t length = file.header().record_length;
  require(position != 0, position_zero);
  require(in_use(file, position, length) && position % length == 0, beyond_logical_end);
  return read_bytes(file, position, length);
}

Position store_in_slot(KeyedFile& file, std::string_view record) {
  FileHeader& header = file.header();
  Position position = header.delete_chain;
  if (position == 0) {
    position = allocate(file, record.size());
  } else {
    const std::string_view slot = read_slot(file, position);
    require(is_deleted(slot), broken_delete_chain);
    header.delete_chain = load<DeletedSlot>(slot).next;
  }
  write_bytes(file, position, record);
  header.entries = header.entries + 1;
  return position;
}

void free_slot(KeyedFile& file, Position position) {
  FileHeader& header = file.header();
  write_bytes(file, position, view_of(DeletedSlot{.next = header.delete_chain}));
  header.delete_chain = position;
  header.entries = header.entries - 1;
}

}  // namespace sw::records::keyed
