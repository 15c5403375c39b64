/*
 * Compares the bytes that prepare a printer with literal expectations: the start sequence for a
 * type and width, the soft font, and the byte that describes a serial line. The font tests go
 * through OUT.PRN, and one of them prints that file to show that protected bytes come out
 * restored.
 */
#include "common/printing/printer_setup.h"

#include "common/printing/print_file.h"
#include "common/printing/printer_port.h"
#include "common/printing/printer_test.h"

namespace sw::printing {
namespace {

using namespace test;
using enum PrinterType;

class PrinterSetup : public PrinterTest {
 protected:
  static std::string downloaded(int width) {
    platform::TextWriter output("OUT.PRN");
    download_soft_font(width, output);
    EXPECT_TRUE(output.close());
    return contents_of("OUT.PRN");
  }
};

TEST_F(PrinterSetup, StartSequences) {
  const std::string font = "~&l0L~(8U~(s0P~(s0S~(s0B~(s3T";  // ~ stands for Esc.
  const struct {
    PrinterType type;
    std::int16_t landscape;
    int width;
    std::string expected;
  } cases[] = {
      {pcl_letter, 0, 80, "~&l02A" + font + "~&l0O~&l3E~&l006D~&a5L~&a0R~(s10V~(s12H"},
      {pcl_a4, 0, 81, "~&l26A" + font + "~&l0O~&l3E~&l8.3C~&a5L~&a0R~(s7.2V~(s20H"},
      {pcl_letter, 1, 132, "~&l02A" + font + "~&l1O~&l3E~&l5.9C~&a6L~(s7.2V~(s16H~&a0R"},
      {pcl_a4, 1, 80, "~&l26A" + font + "~&l1O~&l3E~&l5.7C~&a6L~(s7.2V~(s16H~&a0R"},
      {condensed, 0, 132, {15}},
      {condensed, 0, 80, {18}},
      {caret_commands, 0, 132, "^PY^-\n^IOL^-^PN^-"},
      {caret_commands, 0, 80, ""},
      {line_spacing, 0, 80, "~A\f~2"},
      {plain, 1, 132, ""},
  };
  // These cases are set in printer_b, so they also depend on the selection being followed; the
  // other tests fill printer_a.
  state_area().printer_select = 1;
  for (auto c : cases) {
    state_area().printer_b = {.type = c.type, .landscape = c.landscape};
    std::ranges::replace(c.expected, '~', '\x1B');
    EXPECT_EQ(printer_setup_string(c.width), c.expected);
  }
}

TEST_F(PrinterSetup, TakesTheSoftFontOfThePaperOrElseTheGeneralOne) {
  EXPECT_EQ(downloaded(80), "");
  printer().type = pcl_a4;
  // Without a font file the reset, Esc E, is still sent. The octal escape ends after three digits,
  // whereas \x1B would take the E as a further digit.
  EXPECT_EQ(downloaded(132), "\033E");
  create_file("\\SW\\LJXXPRTW.FNT", "general");
  EXPECT_EQ(downloaded(132), "\033Egeneral");
  create_file("\\SW\\LJA4PRTW.FNT", "a4\n\t\x1A");
  EXPECT_EQ(downloaded(132), "\033Ea4\n\t\x1A");
  printer() = {.type = pcl_letter, .landscape = 1};
  create_file("\\SW\\LJLTLNDN.FNT", "letter");
  EXPECT_EQ(downloaded(80), "\033Eletter");
}

TEST_F(PrinterSetup, AFontIsProtectedFromPrintAndReachesEitherKindOfPortWhole) {
  make_print_resident();
  connect(2, "SERIAL");
  printer().type = pcl_letter;
  create_file("\\SW\\LJXXPRTN.FNT", "#\t\x1A#*!");
  // Only the tab and 0x1A are replaced, by #*!& and #*!@. The first # and the final #*! stay as
  // they are.
  EXPECT_EQ(downloaded(80), "\033E##*!&#*!@#*!");
  ASSERT_EQ(print_file("OUT.PRN", PrintFlags::keep), PrintResult::printed);
  EXPECT_EQ(paper(), "\033E#\t\x1A#*!\f");
  printer().port = 2;
  ASSERT_EQ(print_file("OUT.PRN", PrintFlags::keep), PrintResult::printed);
  EXPECT_EQ(drive_.read("SERIAL"), "\r" + paper());
}

TEST_F(PrinterSetup, SerialFormats) {
  EXPECT_EQ(serial_format({.type = seven_bit, .baud_code = 3}), 0x9A);
  EXPECT_EQ(serial_format({.type = plain, .baud_code = 7}), 0x07);
  // Codes 8 and -1 give the same byte. Its low five bits, 0x07, are shared by plain and
  // line_spacing, while seven_bit has others.
  EXPECT_EQ(serial_format({.type = line_spacing, .baud_code = 8}), 0xE7);
  EXPECT_EQ(serial_format({.type = plain, .baud_code = -1}), 0xE7);
}

}  // namespace
}  // namespace sw::printing
