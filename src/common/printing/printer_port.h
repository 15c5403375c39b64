// The port of the selected printer.
#pragma once

#include "common/state_area.h"
#include "platform/port.h"

namespace sw::printing {

/// The line format of the printer's type with the rate of its baud code. A type or a code that the tables
/// don't have gets 8 bits without parity, or 9600 baud.
platform::SerialFormat serial_format(const PrinterSettings& printer);

/// Opens the selected printer's port and, when it is serial, sets the line up.
platform::Port port_setup();

}  // namespace sw::printing
