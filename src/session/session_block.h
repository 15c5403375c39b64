// The loader's block of memory, through which each program hands the next one over.
#pragma once

#include <cstddef>
#include <cstdint>

#include "common/layout.h"
#include "common/state_area.h"
#include "session/document_run.h"

namespace sw::session {

enum class Request : std::int16_t { end_session = -1, run_shell = 0, run_program = 1 };

/// How the last program ended. Only the sign counts.
enum class LoaderStatus : std::int16_t { failed = -1, ok = 0, not_executed = 1 };

/// A command line in DOS form: its length, its characters and a carriage return.
struct CommandTail {
  std::uint8_t length = 0;
  std::array<char, 63> chars;

  [[nodiscard]] std::string_view view() const { return slice(as_text(chars), 0, length); }

  /// False, with nothing changed, when the text doesn't fit.
  [[nodiscard]] bool assign(std::string_view text) {
    if (text.size() >= chars.size()) return false;
    length = static_cast<std::uint8_t>(text.copy(chars.data(), text.size()));
    chars[length] = '\r';
    return true;
  }
};

/// The copies of the system definition's tables follow it, up to the end of its segment.
struct SessionBlock {
  Le<std::uint16_t> sld_end_offset;
  Le<std::uint16_t> shell_slot_offset;  ///< From `loader_area` to where the start-up pass names the shell.
  Reserved<80> loader_area;
  TerminatedText<80> next_program;
  CommandTail command_tail;
  Le<Request> request;
  Le<LoaderStatus> loader_status;
  Le<std::uint32_t> relationship_types_copy;  ///< A far address, as is the next.
  Le<std::uint32_t> field_locations_copy;
  char mode_letter = 0;
  Le<std::uint16_t> swapfile_number;
  StateArea state_area;
  DocumentRunArea document_run_area;
};
static_assert(sizeof(SessionBlock) == 719 && offsetof(SessionBlock, next_program) == 84 &&
              offsetof(SessionBlock, request) == 228 && offsetof(SessionBlock, state_area) == 243);

}  // namespace sw::session
