/*
 * Decides whether the current user may change an entity, and maintains the lock and history fields
 * in its header. check_entity_lock judges a command and stamp_audit_fields updates the header;
 * both consult the access level and user name in state_area(). They share override_lock, so once a
 * manager has confirmed, the header is unlocked and a later stamp on it doesn't ask again. Only
 * the header in memory changes, and writing it to the dictionary is left to the caller.
 */
#include "dictionary/audit.h"

#include <string>

#include "common/date.h"
#include "common/state_area.h"
#include "dictionary/display.h"

namespace sw::dictionary {
namespace {

std::int32_t audit_date() {
  const Date date = today();
  // Two digits each for year, month and day: year 1991, month 3, day 7 gives 910307.
  return date.year % 100 * 10000 + date.month * 100 + date.day;
}

// The level must match exactly; a higher level doesn't include a lower one.
bool user_is(Access level) { return state_area().user_access_level == level; }

bool locked_by_other(const AuditHeader& header) { return entity_lock_state(header) == LockState::other_user; }

void unlock(AuditHeader& header) {
  header.locked_by = FixedText<16>{};
  header.lock_date = 0;
  header.lock_mark = 0;
}

void lock(AuditHeader& header) {
  header.locked_by = state_area().user_name;
  header.lock_date = audit_date();
  header.lock_mark = AuditHeader::locked;
}

// The right side is evaluated first, so the report gets the earlier status before its own result
// replaces it.
Status refuse_stamp() { return last_status() = report_system_error(stamp_refused_error, last_status()); }

// Refuses pairs that contradict each other, and leaves a user who may only read the unlock and
// project stamps.
bool stamps_allowed(Stamp stamps) {
  if (has(stamps, Stamp::added) && has(stamps, Stamp::changed)) return false;
  if (has(stamps, Stamp::lock) && has(stamps, Stamp::unlock)) return false;
  return !user_is(Access::read_only) || !has(stamps, Stamp::added | Stamp::changed | Stamp::lock);
}

/// Only a manager is asked; the lock means nothing to the levels that aren't checked.
Status override_lock(AuditHeader& header) {
  if (!user_is(Access::manager)) return Status::ok;
  if (!confirm_lock_override(header)) return Status::reported;
  unlock(header);
  return Status::ok;
}

Status count_change(AuditHeader& header) {
  if (locked_by_other(header)) {
    if (user_is(Access::update)) return refuse_stamp();
    if (override_lock(header) != Status::ok) return Status::reported;
  }
  // The count has 16 bits, so 65535 is followed by 0.
  header.change_count = static_cast<std::uint16_t>(header.change_count + 1);
  return Status::ok;
}

void show_lock_message(const AuditHeader& header, Message message) {
  std::string text = message_text(message);
  // The message text begins with room for the user name, which is filled at the field's full
  // width.
  text.replace(0, sizeof(header.locked_by), blank_controls(header.locked_by.view()));
  show_entity_message(header.entity_name.view(), text);
}

}  // namespace

CommandKind command_kind(Command command) {
  // Creating is tested first, so a command word with both add and modify counts as creating, and
  // check_entity_lock then ignores the lock.
  if (has(command, Command::add | Command::copy)) return CommandKind::creates;
  return has(command, Command::remove | Command::modify | Command::rename) ? CommandKind::changes
                                                                           : CommandKind::reads;
}

LockState entity_lock_state(const AuditHeader& header) {
  // The mark alone tells whether a lock is held; the name only tells whose it is.
  if (header.lock_mark == 0) return LockState::unlocked;
  return header.locked_by.trimmed() == state_area().user_name.trimmed() ? LockState::own
                                                                        : LockState::other_user;
}

Status stamp_audit_fields(AuditHeader& header, Stamp stamps) {
  if (!stamps_allowed(stamps)) return refuse_stamp();
  if (has(stamps, Stamp::lock)) {
    lock(header);
  } else if (has(stamps, Stamp::unlock | Stamp::added)) {
    unlock(header);
  }
  if (has(stamps, Stamp::changed) && count_change(header) != Status::ok) return Status::reported;
  if (has(stamps, Stamp::added)) {
    header.added_by = state_area().user_name;
    header.date_added = audit_date();
    header.change_count = 0;
  }
  // A new entity gets its changed fields too, together with a change count of 0.
  if (has(stamps, Stamp::added | Stamp::changed)) {
    header.changed_by = state_area().user_name;
    header.date_changed = audit_date();
  }
  if (has(stamps, Stamp::added | Stamp::project)) header.added_in_project = state_area().project_name.view();
  return Status::ok;
}

void copy_audit_for_display(std::span<char> buffer, const EntityTypeDescriptor& type) {
  // A type whose record ends before the form data, such as one of length 0, gets no copy. For the
  // others the buffer must have room for the audit fields after record_length.
  if (type.record_length < form_data_offset) return;
  store(buffer, load<Reserved<audit_fields_size>>(as_text(buffer), audit_fields_offset), type.record_length);
}

Status check_command_allowed(Command command) {
  if (user_is(Access::read_only) && command_kind(command) != CommandKind::reads) {
    return report_failure(Message::read_only_user);
  }
  return Status::ok;
}

Status check_entity_lock(Command command, AuditHeader& header) {
  if (check_command_allowed(command) != Status::ok) return Status::reported;
  // Commands that read or create pass whatever the lock, and the user's own lock stops nothing.
  if (command_kind(command) != CommandKind::changes || !locked_by_other(header)) return Status::ok;
  if (!user_is(Access::update)) return override_lock(header);
  show_lock_message(header, Message::locked_by_user);
  return Status::reported;
}

bool confirm_lock_override(const AuditHeader& header) {
  show_lock_message(header, Message::confirm_lock_override);
  const KeyCode answer = wait_key();
  clear_message();
  return is_key(answer, 'Y');
}

}  // namespace sw::dictionary
