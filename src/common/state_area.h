// The settings of the session, which each program takes from the session block and gives back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/layout.h"
#include "platform/machine.h"
#include "platform/port.h"
#include "platform/program.h"

namespace sw::inline common {

enum class DisplayCode : std::uint16_t {
  herc = 0x0100,
  terminal_3270 = 0x0200,
  tecm = 0x0400,  ///< COMPAQ too.
  model_6300 = 0x0800,
  egam = 0x1000,
  egac = 0x2001,
  egax = 0x2002,
  wang = 0x4000,
  tandem = 0x8000,
  ti = 0x8100,
};

/// The access levels with a meaning of their own.
enum class Access : std::int16_t { read_only = 64, update = 126, manager = 127 };

/// The types with a behaviour of their own. An output format is one of these too.
enum class PrinterType : std::int16_t {
  plain = 0,
  pcl_letter = 4,
  pcl_a4 = 5,
  condensed = 8,
  seven_bit = 9,
  caret_commands = 10,
  postscript = 11,
  line_spacing = 12,
  desk_top_publishing = 13,
};

/// The values of `dtp_target`: the desk-top publishing system that documents are made for.
namespace dtp_targets {
inline constexpr std::int16_t not_installed = -1;
inline constexpr std::int16_t ventura = 0;
inline constexpr std::int16_t none = 2;
inline constexpr std::int16_t unnamed = 3;
}  // namespace dtp_targets

struct PrinterSettings {
  Le<PrinterType> type;
  Le<std::int16_t> port;  ///< 0 LPT1, 1 LPT2, 2 COM1, 3 COM2.
  Le<std::int16_t> baud_code;
  Le<std::int16_t> landscape;

  [[nodiscard]] bool serial() const { return port >= platform::first_serial_port; }
};

/// What the shell does first when it runs again.
enum class FollowUp : std::int16_t {
  none = 0,
  restart_facility = 1,
  analysis_prep_then_restart = 2,
  exit_after_analysis_prep = 3,
  report_analysis_prep = 4,
  restart_after_failure = 5,
};

/// What a facility is started as: the type of its menu entry, or the run mode of a document job.
enum class FacilityType : std::int16_t {
  report_writer = 3,
  screen_data_reporting = 4,
  entity_list = 5,
  document_production = 9,
  after_document_run = 16,
  screen_design_job = 17,
  report_design_job = 18,
  untitled_entity_list = 19,
  graph_job = 20,  ///< For Graphics, Extended Analysis and Graph Verification.
  screen_data_report_job = 21,
  report_job = 22,
  graph_analysis_job = 23,
  graph_explosion_job = 25,
  system_definition = 29,
};

struct StateArea {
  Reserved<2> reserved_0;
  Le<std::int16_t> chosen_item;
  Reserved<4> reserved_4;
  TerminatedText<40> form_directory;  ///< Ends in a backslash.
  Reserved<24> reserved_48;
  FixedText<18> heading_title;
  Reserved<13> reserved_90;
  Le<DisplayCode> display_code;
  Reserved<12> reserved_105;
  PrinterSettings printer_a;
  Reserved<2> reserved_125;
  PrinterSettings printer_b;
  Reserved<2> reserved_135;
  Le<std::int16_t> dtp_target;
  Le<PrinterType> output_format;
  Le<std::int16_t> printer_select;
  Reserved<4> reserved_143;
  Le<std::int16_t> print_resident;
  FixedText<16> user_name;
  Reserved<4> reserved_165;
  char user_privilege = 0;  ///< S, P or U.
  Reserved<1> reserved_170;
  FixedText<32> project_name;
  Le<Access> user_access_level;
  Reserved<2> reserved_205;
  Le<std::int16_t> fill_colour;
  Le<std::int16_t> highlight_background;
  Le<std::int16_t> text_foreground;
  Le<std::int16_t> colour_word_4;
  Le<std::int16_t> colour_word_5;
  Le<std::int16_t> text_background;
  std::int8_t monochrome = 0;
  Le<FacilityType> facility_type;
  FixedText<32> job_file_name;
  FixedText<32> job_report_name;
  Le<std::int16_t> job_parameter;  ///< In: the word of the job line. Out: the facility's status.
  std::array<char, 4> job_option_letters;
  Reserved<11> reserved_292;
  std::uint8_t sld_installed = 0;
  std::uint8_t overstrike_mode = 0;
  Le<FollowUp> shell_follow_up;

  [[nodiscard]] const PrinterSettings& selected_printer() const {
    return printer_select == 0 ? printer_a : printer_b;
  }
  [[nodiscard]] bool is_monochrome() const { return monochrome > 0; }

  /// The colours that a session starts with.
  void set_default_colours();
};
static_assert(sizeof(StateArea) == 307 && offsetof(StateArea, display_code) == 103 &&
              offsetof(StateArea, printer_b) == 127 && offsetof(StateArea, user_name) == 149 &&
              offsetof(StateArea, fill_colour) == 207 && offsetof(StateArea, job_file_name) == 222 &&
              offsetof(StateArea, sld_installed) == 303);

/// The program's own copy.
StateArea& state_area();

/// The path of a file in the session's form directory.
std::string in_form_directory(std::string_view name);

/// Where the system definition's tables lie in the session block, from a facility's command line.
struct SessionTables {
  platform::FarAddress sld_first_table;   ///< The relationship types.
  platform::FarAddress sld_second_table;  ///< The field locations.
  char session_mode_letter = 0;  ///< 'T' during the start-up pass, 'F' after it, 0 without a session.
};

SessionTables& session_tables();

/// What the shell gives every facility: the segment and offset of the state area, then the tables.
struct FacilityCommandTail {
  platform::FarAddress state_area;
  SessionTables tables;

  [[nodiscard]] std::string text() const;
};

/// The segment that a command line begins with, and the offset that follows it or stands at
/// `offset_position`. Unless `size` bytes of the machine lie there, the program ends with a message.
platform::FarAddress address_from_command_line(platform::Arguments arguments, std::size_t size,
                                               std::size_t offset_position = 2);
/// Those bytes.
std::span<char> memory_from_command_line(platform::Arguments arguments, std::size_t size,
                                         std::size_t offset_position = 2);

/// Copies the area in and opens the message file.
void take_state_area(platform::Arguments arguments);

/// Copies the area back and closes the message file.
void give_back_state_area(platform::Arguments arguments);

}  // namespace sw::inline common
