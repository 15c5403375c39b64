// The PC that the programs of a session share: its first megabyte and the device state that outlives a
// program. The loader makes it as one shared mapping; a program without a loader has a private one.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "platform/console.h"

namespace sw::platform {

/// A text inside the shared mapping, which can hold no pointers.
template <std::size_t Capacity>
class SharedText {
 public:
  [[nodiscard]] std::string_view view() const { return {chars_.data(), size_}; }

  /// False, with nothing changed, when the text doesn't fit.
  bool assign(std::string_view text) {
    if (text.size() > Capacity) return false;
    size_ = text.copy(chars_.data(), Capacity);
    return true;
  }

 private:
  std::size_t size_ = 0;
  std::array<char, Capacity> chars_{};
};

struct VideoState {
  std::uint8_t mode = 3;
  std::uint16_t text_segment = 0xB800;  ///< The text page on show: the one last drawn on.
  int cursor_row = 0;                   ///< From 0, as is the column.
  int cursor_column = 0;
  bool block_cursor = false;
  bool blink_enabled = true;  ///< Attribute bit 7 blinks; otherwise it brightens the background.
  std::uint32_t bells = 0;    ///< Counts the sounds made.
};

/// What decides the picture of a graphics mode, beside the video memory. A change of mode resets it.
struct GraphicsState {
  struct Controller {
    std::uint8_t selected = 0;
    std::uint8_t set_reset = 0;
    std::uint8_t enabled = 0;  ///< The planes that take their bit of `set_reset` in place of the data.
    std::uint8_t bit_mask = 0xFF;
  };
  struct Caption {
    SharedText<80> text;
    int top = 0;
    int height = 0;
  };

  bool enabled_by_port = false;  ///< Some adapters show graphics without leaving their text mode.
  Controller controller;         ///< The EGA's, as are the planes.
  std::array<std::array<std::uint8_t, 0x8000>, 4> planes{};
  Caption caption;
};

/// Keys and clicks in the order made. The loader adds at the tail and the running program takes the head.
struct InputQueue {
  std::array<InputEvent, 1024> events{};
  std::atomic<std::uint32_t> head = 0;
  std::atomic<std::uint32_t> tail = 0;

  [[nodiscard]] bool empty() const { return head == tail; }
  [[nodiscard]] bool full() const { return tail - head == events.size(); }
  [[nodiscard]] InputEvent front() const { return events[head % events.size()]; }
  void pop() { ++head; }
  void push(InputEvent event) {
    if (full()) return;
    events[tail % events.size()] = event;
    ++tail;
  }
};

/// The seam at which a test breaks the disk. Every write, resize, sync and rename is one step.
struct WriteFault {
  enum class Effect : std::uint8_t { none, fail_once, fail_from_then_on, stop_process };
  static constexpr int stopped_exit_code = 99;

  Effect effect = Effect::none;
  std::int64_t at_step = 0;  ///< The step that the effect strikes, counted from 1.
  std::int64_t steps = 0;    ///< Steps taken so far.
};

/// What SESSION.TOML decides.
struct Settings {
  SharedText<2048> environment;  ///< NAME=value, each ended by a NUL.
  std::uint16_t free_paragraphs = 0x9000;
  bool print_resident = false;
  std::array<SharedText<1024>, 4> port_paths;  ///< In the order of `port_names`; empty for no printer.
};

struct Machine {
  std::array<char, 0x100000> memory{};
  VideoState video;
  GraphicsState graphics;
  InputQueue input;
  Settings settings;
  SharedText<4096> drive_root;         ///< The host directory that is drive C:.
  SharedText<4096> program_directory;  ///< The host directory that holds the loader and the programs.
  SharedText<256> current_directory;   ///< Beneath the root, without a backslash at either end.
  std::array<char, 7> last_unique_name{};
  std::atomic<bool> program_waiting = false;  ///< The screen stays as it is until the next input.
  std::atomic<bool> stop_requested = false;
  bool drive_is_scratch = false;  ///< Nothing on it need outlive a crash, so a sync does nothing.
  WriteFault write_fault;
  SharedText<4096> change_record;  ///< The host file of the recorder of changes; none when empty.
  std::uint64_t free_bytes_limit = UINT64_MAX;  ///< The seam at which a test fills the disk.
};

/// The machine that this program runs on.
Machine& machine();

/// True when the machine is a loader's.
bool in_session();

/// Starts over on a fresh private machine whose drive C: is the given host directory. A recorder of changes
/// goes on recording.
void use_private_machine(std::string_view host_directory);

inline constexpr std::size_t paragraph_size = 16;  ///< From one segment to the next.
inline constexpr int paragraphs_per_kb = 1024 / paragraph_size;
inline constexpr std::size_t segment_size = 0x10000;

struct FarAddress {
  std::uint16_t segment = 0;
  std::uint16_t offset = 0;

  static constexpr FarAddress from_number(std::uint32_t number) {
    return {static_cast<std::uint16_t>(number >> 16), static_cast<std::uint16_t>(number)};
  }
  [[nodiscard]] constexpr std::uint32_t number() const { return std::uint32_t{segment} << 16 | offset; }
  bool operator==(const FarAddress&) const = default;
};

/// The `size` bytes at an address; empty when they reach past the segment or the machine's memory.
std::span<char> memory_at(FarAddress address, std::size_t size);

/// Where the loader keeps the session block. The block has the whole segment.
inline constexpr FarAddress session_block_address{0x1000, 0};

/// A segment that a program may open to another one that it runs and waits for.
inline constexpr std::uint16_t program_data_segment = 0x2000;

/// The value of a variable of the session's environment.
std::optional<std::string_view> environment_value(std::string_view name);

/// Sets a variable, or removes it when there is no value. False when the environment is full.
bool set_environment_value(std::string_view name, std::optional<std::string_view> value);

}  // namespace sw::platform
