// Audit stamps, locks, and what a user's access level allows.
#pragma once

#include <cstdint>
#include <span>

#include "common/flags.h"
#include "dictionary/entity_types.h"

namespace sw::dictionary {

enum class Stamp : std::uint8_t { added = 1, changed = 2, lock = 4, unlock = 8, project = 16 };
constexpr bool is_flag_set(Stamp) { return true; }

/// The bits of a command word that act on entities. Its other bits ask for reports.
enum class Command : std::uint16_t {
  none = 0,
  add = 0x001,
  remove = 0x002,
  modify = 0x004,
  inspect = 0x008,
  copy = 0x100,
  rename = 0x200,
};
constexpr bool is_flag_set(Command) { return true; }

enum class CommandKind { reads = 0, creates = 1, changes = 2 };
CommandKind command_kind(Command command);

enum class LockState { unlocked = 0, own = 1, other_user = 2 };
LockState entity_lock_state(const AuditHeader& header);

/// `ok`, or `reported` with nothing changed. A change to what another user has locked is refused at level 126
/// and has to be confirmed at level 127.
[[nodiscard]] Status stamp_audit_fields(AuditHeader& header, Stamp stamps);

/// Copies the audit fields behind the type's record, where its form shows them. `buffer` is the whole buffer.
void copy_audit_for_display(std::span<char> buffer, const EntityTypeDescriptor& type);

/// Refuses a command that changes data when the user may only read.
[[nodiscard]] Status check_command_allowed(Command command);

/// The same, and refuses to change what another user has locked. A user of level 127 may confirm, which
/// removes the lock from the header.
[[nodiscard]] Status check_entity_lock(Command command, AuditHeader& header);

bool confirm_lock_override(const AuditHeader& header);

}  // namespace sw::dictionary
