/*
 * Runs the two converters on small files and checks the targets they write; a result of 1 means
 * success. lexmorph has to remove printer commands and leave the text, while the target of
 * glyphwarp equals its source here.
 */
#include "standins/converters/converters.h"

#include "common/printing/printer_setup.h"
#include "common/state_area.h"
#include "support/file_steps.h"
#include "support/machine_test.h"

namespace sw::converters {
namespace {

using namespace test;
using Words = std::vector<std::string>;
using Converters = MachineTest;

TEST_F(Converters, LexmorphTakesOutWhatAnyPrinterIsSent) {
  const std::string text = "Caf\x82\t^ 5W\r\n\fEnd";
  // The sequence ending in 4W announces four bytes of data: a, Esc, newline and Z. They must be
  // skipped by count, as the Esc among them starts no command.
  create_file("\\SW\\LJXXPRTW.FNT", "\x1B)s4Wa\x1B\nZ\x1B*c5F");
  for (const int type : {1, 4, 5, 8, 12}) {
    state_area().printer_a = {.type = static_cast<PrinterType>(type)};
    platform::TextWriter report("REPORT");
    printing::download_soft_font(132, report);
    report.write_binary(printing::printer_setup_string(132) + text + "^IS10^-^PN^-\x1B");
    ASSERT_TRUE(report.close());
    EXPECT_EQ(lexmorph(Words{"lexmorph", "REPORT", "\\TMP\\OUT.TXT"}), 1);
    EXPECT_EQ(contents_of("\\TMP\\OUT.TXT"), text) << type;
  }
}

TEST_F(Converters, NeitherTakesAMissingFileOrWritesOverItsSource) {
  // The literal is split because E is a hexadecimal digit and would become part of the \x1B
  // escape.
  create_file("PICTURE",
              "\x1B"
              "E");
  EXPECT_EQ(glyphwarp(Words{"glyphwarp", "PICTURE", "OUT.GEM", "a"}), 1);
  // PICTURE and picture are one file, so the second pair would overwrite its source. The directory
  // NO does not exist.
  for (const auto& [source, target] :
       {std::pair("NONE", "OUT.GEM"), {"PICTURE", "picture"}, {"PICTURE", "NO\\X"}}) {
    EXPECT_NE(glyphwarp(Words{"glyphwarp", source, target, "a"}), 1) << target;
    EXPECT_NE(lexmorph(Words{"lexmorph", source, target}), 1) << target;
  }
  EXPECT_EQ(contents_of("PICTURE"),
            "\x1B"
            "E");
  EXPECT_EQ(contents_of("OUT.GEM"), contents_of("PICTURE"));
}

/// The shell deletes the source, and the run's end announces the target.
TEST_F(Converters, EachTargetIsOnTheDiskWhenTheConverterEnds) {
  create_file("REPORT", "text");
  const auto steps = watch_file_steps([] {
    EXPECT_EQ(glyphwarp(Words{"glyphwarp", "REPORT", "OUT.GEM", "a"}), 1);
    EXPECT_EQ(lexmorph(Words{"lexmorph", "REPORT", "OUT.TXT"}), 1);
  });
  for (const char* target : {"OUT.GEM", "OUT.TXT"}) {
    // Syncing a file's data does not by itself make its directory entry durable, so both are
    // checked.
    EXPECT_TRUE(status_at_last_sync(steps, target) && status_at_name_sync(steps, target)) << target;
  }
}

}  // namespace
}  // namespace sw::converters
