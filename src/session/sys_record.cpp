/*
 * Builds the first records of a new system file, one function to a kind. Each record starts as
 * blanks with its kind letter, and the function then sets the fields that need a value. A number
 * that has to be 0 must be set as well.
 */
#include "session/sys_record.h"

#include <algorithm>

namespace sw::session {
namespace {

template <class Record>
Record blank_record(SysKind kind) {
  Record record;
  // Overwrites the members' initial zeros too: a 16-bit number that is not set afterwards reads
  // 0x2020, which is 8224.
  std::ranges::fill(bytes_of(record), ' ');
  record.kind = kind;
  return record;
}

/// The field stays blank after the NUL.
void set_directory(std::span<char> field, std::string_view directory) {
  // Copies at most one character less than the field holds: in 60 bytes, 59 characters and the NUL
  // at index 59. An empty field would make the size wrap.
  field[directory.copy(field.data(), field.size() - 1)] = '\0';
}

}  // namespace

HardwareRecord new_hardware_record(std::string_view system_directory) {
  auto record = blank_record<HardwareRecord>(SysKind::hardware);
  record.printer_a = record.printer_b = PrinterSettings{.type = no_printer};
  set_directory(record.system_directory.chars, system_directory);
  record.setting_110 = 15;
  return record;
}

UserRecord new_user_record(std::string_view name, std::string_view project) {
  auto record = blank_record<UserRecord>(SysKind::user);
  record.name = name;
  record.privilege = 'S';
  record.current_project_kind = SysKind::project;
  record.current_project = project;
  record.dtp_target = dtp_targets::not_installed;
  record.printer_select = 0;
  record.access_level = 0;
  record.colours = standard_colours;
  return record;
}

ProjectRecord new_project_record(std::string_view directory, std::string_view name, std::string_view owner) {
  auto record = blank_record<ProjectRecord>(SysKind::project);
  record.name = name;
  record.short_name = name;
  set_directory(record.directory.chars, directory);
  record.owner = owner;
  record.setting_306 = 'G';
  record.entries.fill({" R"});
  record.entries.back() = " RC";
  return record;
}

DefaultColorsRecord new_default_colors_record(const SysColours& colours) {
  auto record = blank_record<DefaultColorsRecord>(SysKind::default_colours);
  record.colours = colours;
  return record;
}

}  // namespace sw::session
