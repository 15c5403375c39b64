/*
 * Turns the settings of an installation's source into the records of its system file and writes
 * them as one file set. `write_system_file` has `system_records` build the whole list in memory,
 * and that calls the readers for printers, colours and users. A setting that a reader refuses ends
 * the work through `reject`, before anything is written. Colours pass down in steps: the standard
 * set, the installation's changes to it, then a user's own changes to that.
 */
#include "standins/swsetup/system_file_writer.h"

#include <algorithm>

#include "platform/port.h"
#include "session/sys_record.h"
#include "standins/swsetup/file_set_writer.h"
#include "standins/swsetup/mistakes.h"

namespace sw::swsetup {
namespace {

using session::SysColours;

/// In the order of their codes.
constexpr std::array baud_rates{9600, 4800, 2400, 1200, 600, 300, 150, 110};

// `reject` doesn't return, so the port and the rate are used after their checks without another
// test. A printer that the source leaves out is stored as `no_printer`.
PrinterSettings read_printer(const Source& source) {
  if (!source) return {.type = session::no_printer};
  source.allow_only({"type", "port", "baud", "landscape"});
  const auto port = platform::port_number(source["port"].text());
  if (!port) source.reject("the ports are LPT1, LPT2, COM1 and COM2");
  // The record holds the rate's place in `baud_rates`, not the rate: 1200 is at place 3. A rate
  // left out reads as 9600, place 0.
  const auto* rate =
      std::ranges::find(baud_rates, source["baud"].number_or(baud_rates.front(), 0, INT32_MAX));
  if (rate == baud_rates.end()) source.reject("the rates are 110, 150, 300, 600, 1200, 2400, 4800 and 9600");
  return {.type = static_cast<PrinterType>(source["type"].number(1, number_of(PrinterType::line_spacing))),
          .port = *port,
          .baud_code = rate - baud_rates.begin(),
          .landscape = source["landscape"].flag() ? 1 : 0};
}

// Works on its own copy of the colours and overwrites just the four named places. A key left out
// keeps what the caller passed in.
SysColours read_colours(const Source& source, SysColours colours) {
  constexpr std::pair<std::string_view, std::size_t> places[] = {
      {"fill", 0}, {"highlight", 1}, {"text", 2}, {"background", 5}};
  source.allow_only({"fill", "highlight", "text", "background"});
  for (const auto& [key, place] : places) colours[place] = source[key].number_or(colours[place], 0, 15);
  return colours;
}

/// The programs would let a user of any other level change everything, whoever has locked it.
Access read_access(const Source& source) {
  // There is no default level: an `access` left out reads as 0 and has to match a level as a given
  // number does.
  for (const Access level : {Access::manager, Access::update, Access::read_only}) {
    if (source.number_or(0, INT32_MIN, INT32_MAX) == number_of(level)) return level;
  }
  source.reject("`access` is 127, 126 or 64");
}

session::UserRecord read_user(const std::string& name, const Source& source, const SysColours& colours,
                              std::span<const std::string> projects) {
  source.allow_only({"access", "privilege", "project", "printer", "dtp_target", "colours"});
  const std::string project = source["project"].text();
  // The comparison is exact, so the project `demo` isn't found in a list that has `DEMO`.
  if (std::ranges::find(projects, project) == projects.end()) source.reject("there is no project " + project);
  session::UserRecord user = session::new_user_record(name, project);
  // The name is read back from the record's field and must come out unchanged. " ANN" returns as
  // "ANN" and is refused.
  if (name.empty() || skip_blanks(user.name.trimmed()) != name) {
    source.reject("a user's name has from 1 to 16 characters, and no blank at either end");
  }
  user.privilege = source["privilege"].choice<char>({{"S", 'S'}, {"P", 'P'}, {"U", 'U'}}, 'U');
  user.dtp_target =
      source["dtp_target"].number_or(dtp_targets::ventura, dtp_targets::not_installed, dtp_targets::unnamed);
  user.printer_select = source["printer"].choice<std::int16_t>({{"a", 0}, {"b", 1}}, 0);
  user.access_level = number_of(read_access(source["access"]));
  user.colours = read_colours(source["colours"], colours);
  return user;
}

// The order of the records is fixed here: hardware, default colours, the users as the source lists
// them, then the projects.
std::vector<std::string> system_records(const std::string& directory, const Source& source,
                                        std::span<const std::string> projects) {
  source.allow_only({"printers", "colours", "users"});
  source["printers"].allow_only({"a", "b"});
  session::HardwareRecord hardware = session::new_hardware_record(directory);
  hardware.printer_a = read_printer(source["printers"]["a"]);
  hardware.printer_b = read_printer(source["printers"]["b"]);
  const SysColours colours = read_colours(source["colours"], session::standard_colours);

  std::vector<std::string> records;
  records.emplace_back(view_of(hardware));
  records.emplace_back(view_of(session::new_default_colors_record(colours)));
  const auto users = source["users"].entries();
  // The project records below take a name from `users.front()`, which needs a list that isn't
  // empty.
  if (users.empty()) source.reject("there must be at least one user");
  for_each_checked(users, [&](const auto& user) {
    records.emplace_back(view_of(read_user(user.first, user.second, colours, projects)));
  });
  for (const std::string& project : projects) {
    // Project `demo` gets the path C:\DEMO\.
    const std::string path = "C:\\" + upper_case(project) + "\\";
    records.emplace_back(view_of(session::new_project_record(path, project, users.front().first)));
  }
  return records;
}

}  // namespace

void write_system_file(const std::string& directory, const Source& source,
                       std::span<const std::string> projects) {
  const std::vector<std::string> all = system_records(directory, source, projects);
  const std::string name = directory + std::string(session::system_file_name);
  require_written(write_file_set(name, sizeof(session::SysRecord), all), name);
}

}  // namespace sw::swsetup
