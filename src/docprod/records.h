// The starts of the records of groups and fragments. Their notes follow.
#pragma once

#include <cstddef>

#include "dictionary/entity_record.h"

namespace sw::docprod {

// Any other character, a zero byte included, counts as no.
constexpr bool is_yes(char flag) { return to_upper(flag) == 'Y'; }

struct GroupRecord {
  dictionary::AuditHeader header;
  FixedText<56> description;
  Reserved<4> reserved_176;
  FixedText<4> outline_file_name;
  Reserved<2> reserved_184;
  char skip_flag = 0;
  char outline_flag = 0;
};
// The walk lays this struct over the bytes of a stored record, so a member that moves would make
// it read the wrong field. The outline name has four characters, at 180 to 183.
static_assert(offsetof(GroupRecord, outline_file_name) == 180 && offsetof(GroupRecord, outline_flag) == 187);

struct FragmentRecord {
  dictionary::AuditHeader header;
  FixedText<56> description;
  Reserved<4> reserved_176;
  FixedText<6> dpi_file_name;
  FixedText<40> fragment_type;
  char action_letter = 0;
  FixedText<5> parameters;
  dictionary::EntityName entity_name;
  char suppress_flag = 0;
  Reserved<1> reserved_265;
};
// Here the file name takes 180 to 185, directly before the type at 186.
static_assert(sizeof(FragmentRecord) == 266 && offsetof(FragmentRecord, fragment_type) == 186 &&
              offsetof(FragmentRecord, entity_name) == 232);

}  // namespace sw::docprod
