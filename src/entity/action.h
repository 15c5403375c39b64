#pragma once

#include <cstdint>

#include "common/flags.h"
#include "dictionary/audit.h"

namespace sw::entity {

/// What a menu item asks of an entity type: one action, or a set of them. The low half is a command word.
enum class Action : std::uint32_t {
  none = 0,
  add = 0x0001,
  remove = 0x0002,
  modify = 0x0004,
  inspect = 0x0008,
  output = 0x0010,
  list = 0x0020,
  relationship_list = 0x0040,
  generate = 0x0080,
  copy = 0x0100,
  rename = 0x0200,
  summary = 0x0400,
  relationship_summary = 0x0800,
  entity_list = 0x1000,
  execute = 0x4000,
  explosion = 0x8000,
  audit = 0x0001'0000,
  verify = audit,  ///< In Document Production, which has no audit report.
  missing_entity = 0x0004'0000,
  expanded_output = 0x0040'0000,
  where_used = 0x0080'0000,
  analysis_prep = 0x0200'0000,
};
constexpr bool is_flag_set(Action) { return true; }

constexpr dictionary::Command command_of(Action action) { return static_cast<dictionary::Command>(action); }

}  // namespace sw::entity
