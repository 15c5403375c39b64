// The records of SYS.DAT: the printers, users and projects of an installation. Their first 34 bytes are the
// key, and what no field sets is blank.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "common/layout.h"
#include "common/state_area.h"

namespace sw::session {

/// The file set's name, in the directory that holds it.
inline constexpr std::string_view system_file_name = "SYS";

enum class SysKind : char { default_colours = 'C', hardware = 'H', project = 'P', user = 'U' };

/// A record of any kind. `std::bit_cast` turns it into the layout of its kind and back.
struct SysRecord {
  SysKind kind{};
  Reserved<852> body;
};
static_assert(sizeof(SysRecord) == 853);

using SysColours = std::array<Le<std::int16_t>, 6>;

inline constexpr SysColours standard_colours{3, 4, 15, 0, 4, 0};

/// The printer type that stands for no printer.
inline constexpr PrinterType no_printer{-1};

struct HardwareRecord {
  SysKind kind{};
  Reserved<33> reserved_1;
  PrinterSettings printer_a;
  PrinterSettings printer_b;
  TerminatedText<60> system_directory;  ///< Ends in a backslash.
  Le<std::int16_t> setting_110;
  Reserved<741> reserved_112;
};
static_assert(sizeof(HardwareRecord) == sizeof(SysRecord) && offsetof(HardwareRecord, printer_a) == 34 &&
              offsetof(HardwareRecord, system_directory) == 50);

struct UserRecord {
  SysKind kind{};
  FixedText<16> name;
  Reserved<35> reserved_17;
  char privilege = 0;              ///< S, P or U.
  SysKind current_project_kind{};  ///< With the name, the start of the project's key.
  FixedText<31> current_project;
  Reserved<736> reserved_85;
  Le<std::int16_t> dtp_target;
  Le<std::int16_t> printer_select;
  Reserved<4> reserved_825;
  Le<std::int16_t> access_level;  ///< An `Access`. The login takes 0 as a manager's.
  SysColours colours;
  Reserved<10> reserved_843;
};
static_assert(sizeof(UserRecord) == sizeof(SysRecord) && offsetof(UserRecord, privilege) == 52 &&
              offsetof(UserRecord, dtp_target) == 821 && offsetof(UserRecord, colours) == 831);

struct ProjectRecord {
  SysKind kind{};
  FixedText<31> name;
  FixedText<8> short_name;       ///< Its first two characters are part of the key.
  TerminatedText<60> directory;  ///< Ends in a backslash.
  FixedText<16> owner;
  Reserved<190> reserved_116;
  char setting_306 = 0;
  Reserved<17> reserved_307;
  std::array<FixedText<18>, 25> entries;  ///< Kept for the system manager.
  Reserved<79> reserved_774;
};
static_assert(sizeof(ProjectRecord) == sizeof(SysRecord) && offsetof(ProjectRecord, directory) == 40 &&
              offsetof(ProjectRecord, setting_306) == 306 && offsetof(ProjectRecord, entries) == 324);

/// The colours of new users. A file of the older layout lacks it.
struct DefaultColorsRecord {
  SysKind kind{};
  Reserved<31> reserved_1;
  SysColours colours;
  Reserved<809> reserved_44;
};
static_assert(sizeof(DefaultColorsRecord) == sizeof(SysRecord) &&
              offsetof(DefaultColorsRecord, colours) == 32);

// The records of a new file. A directory is given with its closing backslash, and is cut to 59 characters.

HardwareRecord new_hardware_record(std::string_view system_directory);
UserRecord new_user_record(std::string_view name = "user", std::string_view project = "demo");
ProjectRecord new_project_record(std::string_view directory, std::string_view name = "demo",
                                 std::string_view owner = "user");
DefaultColorsRecord new_default_colors_record(const SysColours& colours = standard_colours);

}  // namespace sw::session
