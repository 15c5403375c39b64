/*
 * Checks the conversion of text files to PostScript in two ways: by comparing the program's text,
 * and by letting Ghostscript run it and report where each string lands. `convert` writes IN.TXT
 * and returns IN.PSP, and `rendered` builds on it, so a failed conversion shows in either. The
 * rendering tests need the gs command on the host.
 */
#include "common/printing/postscript.h"

#include <cstdlib>
#include <sstream>

#include "platform/drive.h"
#include "support/machine_test.h"

namespace sw::printing {
namespace {

using namespace test;
using enum PrintResult;
using testing::ElementsAre;

std::string repeated(std::string_view text, int times) {
  std::string all;
  while (times-- > 0) all += text;
  return all;
}

class PostScript : public MachineTest {
 protected:
  /// The program, with line feeds for line ends.
  static std::string convert(std::string_view text, Scan scan = Scan::short_scan) {
    create_file("IN.TXT", text);
    EXPECT_EQ(text_to_postscript("IN.TXT", scan), printed);
    std::string program = contents_of("IN.PSP");
    std::erase(program, '\r');
    return program;
  }

  /// What Ghostscript finds on each page of letter paper: "x,y text" for every text, in points.
  std::vector<std::vector<std::string>> rendered(std::string_view text) {
    convert(text);
    // Each show first prints its point and its string. `bind` puts the built-in operators into the
    // new procedures, without which they would call themselves for ever. Points are in device
    // space, counted from the top: the first line is at 772 - 12 = 760, and 792 - 760 gives the 32
    // of the tests.
    drive_.write("WATCH.PS", R"(
      /show { currentpoint transform exch round cvi =only (,) print round cvi =only ( ) print dup = show } bind def
      /showpage { (PAGE) = showpage } bind def)");
    // At 72 dots per inch a device unit is one point. Error output goes to SHOWN as well, so that
    // a failed run can be explained.
    const std::string command =
        "cd " + drive_.path() +
        " && gs -q -dBATCH -dNOPAUSE -sDEVICE=pbmraw -r72 -sPAPERSIZE=letter -o PAGES "
        "WATCH.PS PROJECT/IN.PSP >SHOWN 2>&1";
    EXPECT_EQ(std::system(command.c_str()), 0) << drive_.read("SHOWN");
    std::vector<std::vector<std::string>> pages;
    std::vector<std::string> page;
    std::istringstream shown(drive_.read("SHOWN"));
    for (std::string line; std::getline(shown, line);) {
      // PAGE closes a page and leaves an empty one for the next. A line that ends with a blank
      // comes from an empty string, which isn't worth listing.
      if (line == "PAGE") {
        pages.push_back(std::exchange(page, {}));
      } else if (!line.ends_with(' ')) {
        page.push_back(line);
      }
    }
    return pages;
  }
};

TEST_F(PostScript, TheProgramOfAShortText) {
  // A lone carriage return moves back to the left edge without changing vpos, so the underscores
  // land on "ab". Even an empty text gives a page.
  EXPECT_EQ(
      convert("a(b)\\\r\nab\r__\r\n"),
      "/newline\n{/vpos vpos 12 sub def\n 45 vpos moveto } def\n/Courier findfont\n11 scalefont\nsetfont\n"
      "/vpos 772 def\nnewline\n"
      "(a\\(b\\)\\\\) show\nnewline\n"
      "(ab) show\n45 vpos moveto\n(__) show\nnewline\n"
      "() show\nnewline\nshowpage\n");
  EXPECT_THAT(convert(""),
              testing::EndsWith("setfont\n/vpos 772 def\nnewline\n() show\nnewline\nshowpage\n"));
}

TEST_F(PostScript, ALongLineEarlyOnChoosesTheWideLayout) {
  const auto x = [](int count) { return std::string(count, 'x'); };
  // The short scan ends with the fifteenth line: 83 characters after 14 line ends choose the wide
  // layout, 90 after 15 don't. A carriage return starts the count afresh, so 60 and 40 on one line
  // stay narrow.
  const struct {
    std::string text;
    bool wide;
    Scan scan = Scan::short_scan;
  } cases[] = {
      {x(82) + "\r\n", false},
      {repeated("\n", 14) + x(83), true},
      {repeated("\n", 15) + x(90), false},
      {repeated("\n", 90) + x(90), true, Scan::long_scan},
      {x(60) + '\r' + x(40), false},
      {x(10) + '\r' + x(82), true},
      // Of a line longer than 149, the rest is looked at as the next line.
      {x(74) + '\r' + x(74) + x(90), true},
      {repeated("\n", 13) + x(74) + '\r' + x(74) + "\n" + x(90), true},
      {repeated("\n", 14) + x(74) + '\r' + x(74) + x(5) + "\n" + x(90), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(convert(c.text, c.scan).find("90 rotate") != std::string::npos, c.wide) << c.text;
  }
}

TEST_F(PostScript, GhostscriptPutsPortraitTextInPlace) {
  const std::string long_line(70, 'x');
  // The third page comes from overflow: 63 lines fill the second, and the next one is 82
  // characters long, one more than fits, so the z wraps.
  const auto pages = rendered("f(a)) \\ (\n" + long_line + "\r" + std::string(70, '_') + "\f" +
                              repeated("line\n", 63) + std::string(81, 'y') + "z");
  ASSERT_EQ(pages.size(), 3U);
  EXPECT_THAT(pages[0],
              ElementsAre("45,32 f(a)) \\ (", "45,44 " + long_line, "45,44 " + std::string(70, '_')));
  EXPECT_EQ(pages[1].size(), 63U);
  // The 63rd line is at 32 + 62 * 12 = 776.
  EXPECT_EQ(pages[1].back(), "45,776 line");
  EXPECT_THAT(pages[2], ElementsAre("45,32 " + std::string(81, 'y'), "45,44 z"));
}

TEST_F(PostScript, ALineThatFillsTheLayoutIsOneLine) {
  const std::string full(81, 'y');
  const std::string escaped(80, '(');
  // A line of exactly 81 must not be followed by an empty one: the 55th is at 32 + 54 * 12 = 680.
  // The 80 brackets take 160 characters once escaped, but count as 80.
  auto pages = rendered(repeated(full + "\n", 54) + full + "\f" + escaped + "\n" + full + "\r" + full + "\n" +
                        std::string(82, 'z'));
  ASSERT_EQ(pages.size(), 2U);
  EXPECT_EQ(pages[0].size(), 55U);
  EXPECT_EQ(pages[0].back(), "45,680 " + full);
  EXPECT_THAT(pages[1], ElementsAre("45,32 " + escaped, "45,44 " + full, "45,44 " + full,
                                    "45,56 " + std::string(81, 'z'), "45,68 z"));

  // The same for the wide layout, where 133 characters fit a line and 81 lines a page.
  const std::string wide(133, 'w');
  pages = rendered(repeated(wide + "\n", 80) + wide);
  ASSERT_EQ(pages.size(), 1U);
  EXPECT_EQ(pages[0].size(), 81U);
}

TEST_F(PostScript, GhostscriptTurnsEveryWidePage) {
  const std::string line(132, 'w');
  const auto pages = rendered(repeated(line + "\n", 82));
  ASSERT_EQ(pages.size(), 2U);
  // Here x grows with the lines, since the page is turned: 25 + 80 * 7 = 585.
  EXPECT_EQ(pages[0].size(), 81U);
  EXPECT_EQ(pages[0].back(), "585,747 " + line);
  // showpage resets the graphics state, so the rotation has to be repeated for the second page.
  EXPECT_THAT(pages[1], ElementsAre("25,747 " + line));
}

TEST_F(PostScript, NamesItsFileAfterTheText) {
  // The directory goes, the part after the last dot is replaced, and what is left is cut to eight
  // characters.
  const std::pair<std::string_view, std::string_view> cases[] = {
      {"REPORT.TXT", "REPORT.PSP"}, {"LONGNAMES.LST", "LONGNAME.PSP"}, {"A.B.C", "A.B.PSP"},
      {"ABC1234", "ABC1234.PSP"},   {"C:\\DOCS\\X.TXT", "X.PSP"},      {"../Y", "Y.PSP"}};
  for (const auto& [file, expected] : cases) EXPECT_EQ(postscript_name(file), expected);
}

TEST_F(PostScript, AFailureLeavesTheTextAndNothingElse) {
  EXPECT_EQ(text_to_postscript("IN.TXT", Scan::short_scan), file_not_opened);
  create_file("IN.TXT", "text");
  create_file("OWN.PSP", "text");
  // The output would have the same name as the text and overwrite it while it is read, so it is
  // refused.
  EXPECT_EQ(text_to_postscript("OWN.PSP", Scan::short_scan), not_converted);
  EXPECT_EQ(contents_of("OWN.PSP"), "text");
  break_write(1);
  EXPECT_EQ(text_to_postscript("IN.TXT", Scan::short_scan), disk_full);
  // No IN.PSP is listed, so the output begun before the failed write was removed.
  EXPECT_THAT(platform::list_directory("."), ElementsAre("IN.TXT", "OWN.PSP"));
}

}  // namespace
}  // namespace sw::printing
