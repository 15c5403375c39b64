// The printer ports. Each is a host file, FIFO or device that SESSION.TOML names.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/code_page.h"

namespace sw::platform {

/// By port number.
inline constexpr std::array<std::string_view, 4> port_names{"LPT1", "LPT2", "COM1", "COM2"};
inline constexpr int first_serial_port = 2;

/// A byte that PRINT would not let through, and the text that stands for it in a file to be printed. While
/// PRINT is resident, so is the printer driver, which turns the text back on its way to a port.
struct ProtectedByte {
  char byte;
  std::string_view text;
};
inline constexpr std::array<ProtectedByte, 2> protected_bytes{{{'\t', "#*!&"}, {end_of_text, "#*!@"}}};

/// The BIOS's initialisation byte: rate, parity, stop bits and word length in 3, 2, 1 and 2 bits.
using SerialFormat = std::uint8_t;

std::optional<int> port_number(std::string_view name);

/// True for an absolute path, and for a relative one that leads out of the installation neither by `..` nor
/// through a link.
bool stays_in_installation(std::string_view path);

/// False for a port that doesn't exist or has no path, one whose path leads out of the installation, and a
/// file with another name (a hard link).
bool port_connected(int number);

/// An open port.
class Port {
 public:
  /// A serial device gets the format, and XON/XOFF flow control.
  explicit Port(int number, SerialFormat format = 0);
  Port(const Port&) = delete;
  Port& operator=(const Port&) = delete;
  ~Port();

  /// True when the port is open and, if it has modem lines, they say clear to send and data set ready.
  [[nodiscard]] bool printer_ready() const;

  /// Returns when all has left. False when the port refuses a byte, or takes none for two minutes. A file
  /// that refuses is put back as it was when the port opened.
  [[nodiscard]] bool send(std::string_view bytes);

  /// True once a send has failed because the disk that holds the port's file is full.
  [[nodiscard]] bool disk_full() const { return disk_full_; }

 private:
  void open_port(int number);
  /// Hands the bytes over one after the other, and waits while the printer holds them back.
  [[nodiscard]] bool port_send_byte(std::string_view bytes);
  [[nodiscard]] bool drain();
  [[nodiscard]] bool admits_change();
  void note_failure(int error);
  void put_file_back();

  int descriptor_ = -1;
  bool serial_ = false;
  bool unsent_ = false;  ///< A send broke off, and the line may still hold some of it.
  std::string path_;     ///< On the host.
  bool file_ = false;    ///< The port is a plain file, on a disk that can fill.
  bool made_ = false;    ///< The file is the port's own: it wasn't there before.
  std::int64_t size_at_open_ = 0;
  bool disk_full_ = false;
  std::string unsynced_folder_;  ///< The host folder of a file made for the port, until it is synced.
};

}  // namespace sw::platform
