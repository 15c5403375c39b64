#pragma once

#include "common/printing/print_queue.h"
#include "common/state_area.h"
#include "platform/drive.h"
#include "support/machine_test.h"

namespace sw::test {

/// The selected printer is a plain one on LPT1, which is the file PAPER of the drive.
class PrinterTest : public MachineTest {
 protected:
  PrinterTest() {
    printer() = {};
    connect(0, "PAPER");
  }

  static PrinterSettings& printer() { return state_area().printer_a; }
  static void connect(int port, std::string_view path) {
    platform::machine().settings.port_paths[port].assign(path);
  }

  static void make_print_resident() {
    platform::machine().settings.print_resident = true;
    printing::detect_print_resident();
  }

  [[nodiscard]] std::string paper() const { return drive_.read("PAPER"); }
  static std::vector<std::string> files() { return platform::list_directory("."); }
};

}  // namespace sw::test
