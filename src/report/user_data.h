// A sequential file of entity records from outside the dictionary. docs/formats/report-data.md describes it.
#pragma once

#include <span>

#include "common/status.h"
#include "platform/file.h"

namespace sw::report {

/// Reads the next record, laid out as an entity's, into as much of the buffer as it fills; the rest is zero.
/// `ok`, `end_of_range`, `bad_user_record` or `bad_user_entity`. Shows nothing.
[[nodiscard]] Status read_user_record(platform::File& file, std::span<char> buffer);

}  // namespace sw::report
