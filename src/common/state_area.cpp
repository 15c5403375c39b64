/*
 * Moves the session's settings between the session block and the program's own copy. The command
 * line says where the block lies: take_state_area copies it in, the program works on the copy
 * through state_area(), and give_back_state_area stores it again. A command line that gives no
 * usable address ends the program.
 */
#include "common/state_area.h"

#include "common/messages.h"

namespace sw::inline common {
namespace {

// Counts index 0, which is not read here, then the segment, the offset, two table addresses and
// the mode letter.
constexpr std::size_t full_command_line = 6;

[[noreturn]] void refuse_command_line() {
  platform::print("The command line does not name the session's memory.\n");
  platform::end_program(platform::usage_exit_code);
}

std::uint32_t number_argument(platform::Arguments arguments, std::size_t index, std::uint32_t limit) {
  const auto number = index < arguments.size() ? parse_unsigned(arguments[index], limit) : std::nullopt;
  // Does not return, so the number is present below. A missing argument ends here just as an
  // unreadable one does.
  if (!number) refuse_command_line();
  return *number;
}

}  // namespace

void StateArea::set_default_colours() {
  fill_colour = 7;
  highlight_background = 4;
  text_foreground = 15;
  colour_word_4 = 0;
  colour_word_5 = 4;
  text_background = 0;
}

StateArea& state_area() { return platform::program_state<StateArea>(); }

std::string in_form_directory(std::string_view name) {
  return std::string(state_area().form_directory.view()).append(name);
}

SessionTables& session_tables() { return platform::program_state<SessionTables>(); }

std::string FacilityCommandTail::text() const {
  // The order must match the indexes that take_state_area reads: 1 and 2 for the state area, 3 and
  // 4 for the tables, 5 for the letter.
  return format_text("%u %u %u %u %c", state_area.segment, state_area.offset, tables.sld_first_table.number(),
                     tables.sld_second_table.number(), tables.session_mode_letter);
}

platform::FarAddress address_from_command_line(platform::Arguments arguments, std::size_t size,
                                               std::size_t offset_position) {
  const auto segment = static_cast<std::uint16_t>(number_argument(arguments, 1, UINT16_MAX));
  const auto offset = static_cast<std::uint16_t>(number_argument(arguments, offset_position, UINT16_MAX));
  if (platform::memory_at({segment, offset}, size).empty()) refuse_command_line();
  return {segment, offset};
}

std::span<char> memory_from_command_line(platform::Arguments arguments, std::size_t size,
                                         std::size_t offset_position) {
  return platform::memory_at(address_from_command_line(arguments, size, offset_position), size);
}

void take_state_area(platform::Arguments arguments) {
  state_area() = overlay<StateArea>(memory_from_command_line(arguments, sizeof(StateArea)));
  open_message_file();
  // With any other number of arguments the session tables keep their present values; only the
  // state area has been taken.
  if (arguments.size() != full_command_line) return;
  session_tables() = {platform::FarAddress::from_number(number_argument(arguments, 3, UINT32_MAX)),
                      platform::FarAddress::from_number(number_argument(arguments, 4, UINT32_MAX)),
                      arguments[5][0]};
}

void give_back_state_area(platform::Arguments arguments) {
  // Writes the whole area, reserved bytes included, so whatever changed in the block since
  // take_state_area is overwritten.
  store(memory_from_command_line(arguments, sizeof(StateArea)), state_area());
  close_message_file();
}

}  // namespace sw::inline common
