/*
 * Turns the selected printer's settings into an open port, joining the rate bits with the data,
 * parity and stop bits.
 */
#include "common/printing/printer_port.h"

namespace sw::printing {

platform::SerialFormat serial_format(const PrinterSettings& printer) {
  constexpr platform::SerialFormat eight_bits_two_stop_bits = 0x07;
  constexpr platform::SerialFormat seven_bits_even_parity = 0x1A;
  // 9600, 4800, 2400, 1200, 600, 300, 150 and 110 baud.
  constexpr std::array<platform::SerialFormat, 8> rates{0xE0, 0xC0, 0xA0, 0x80, 0x60, 0x40, 0x20, 0x00};
  const bool known_rate = printer.baud_code >= 0 && printer.baud_code < std::ssize(rates);
  // The rate fills the top three bits and the format the low five, so OR joins them: baud code 3
  // on a seven-bit printer gives 0x80 | 0x1A = 0x9A.
  return rates[known_rate ? printer.baud_code.value() : 0] |
         (printer.type == PrinterType::seven_bit ? seven_bits_even_parity : eight_bits_two_stop_bits);
}

platform::Port port_setup() {
  const PrinterSettings& printer = state_area().selected_printer();
  return platform::Port(printer.port, serial_format(printer));
}

}  // namespace sw::printing
