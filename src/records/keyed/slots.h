// The records of a fixed-length data file. Each change of a slot is one write.
#pragma once

#include <string_view>

#include "records/keyed/keyed_file.h"

namespace sw::records::keyed {

/// A whole slot, in use or deleted.
std::string_view read_slot(const KeyedFile& file, Position position);

inline bool is_deleted(std::string_view slot) { return slot.front() == DeletedSlot::deleted; }

/// Takes the slot that was deleted last, or a new one.
Position store_in_slot(KeyedFile& file, std::string_view record);

void free_slot(KeyedFile& file, Position position);

}  // namespace sw::records::keyed
