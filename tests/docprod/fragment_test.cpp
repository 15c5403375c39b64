/*
 * Runs single Document Fragments to see which descriptions are accepted and where the work of an
 * accepted one goes. A case holds the fields of one fragment, which add turns into a new entity
 * for errors_of or execute to run. An executed fragment either leaves lines in DPFDATA.BIN and
 * prints nothing, or prints its report at once. Each test calls open first, because the cases name
 * the entities and the text file made there.
 */
#include "docprod/document_fixture.h"

namespace sw::docprod {
namespace {

// What expected holds depends on the test: a part of an error message, a line of the job list or a
// regular expression for the paper.
struct Case {
  std::string type, action, entity, parameters;
  std::string expected;
};

class Fragments : public DocumentTest {
 protected:
  // Kept out of the constructor because a test may have to extend the definition before the
  // project is opened.
  void open() {
    // Item names Weight, which has no entity of its own, so that a report of missing entities has
    // something to find. "Fl*" matches Flow and "Flow 2" but not Other.
    open_project(R"(
      [ELE.Price]
      [REC.Item]
      Entry = ["Price", "Weight"]
      [SCD.Form]
      [RED.Sheet]
      [REP.Sizes]
      [SDR.Sales]
      [DFD.Flow]
      objects = []
      [DFD.'Flow 2']
      objects = []
      [DFD.Other]
      objects = []
    )");
    create_file("NOTE.TXT", "");
  }

  std::string add(const Case& c, const std::string& keys = "") {
    // The first fragment of a test is F1, a name that the expected summary of the pictures relies
    // on.
    const std::string name = "F" + std::to_string(++count_);
    add_fragment(name, c.type, c.action, c.entity, c.parameters, keys);
    return name;
  }

  /// `expected` is a part of the first error's message, or empty for no error.
  void expect_verdicts(const std::vector<Case>& cases) {
    for (const Case& c : cases) {
      const Lines errors = errors_of("DOF", add(c));
      const std::string label = c.type + " " + c.action + " " + c.entity + " " + c.parameters;
      EXPECT_EQ(errors.empty(), c.expected.empty()) << label;
      // Just the first error is compared. An empty expected text is part of any string, so the
      // check above is the one that demands no errors.
      EXPECT_THAT(errors.empty() ? "" : errors.front(), HasSubstr(c.expected)) << label;
      // Verifying must not leave any jobs behind, even for a fragment that is in order.
      EXPECT_EQ(contents_of("DPFDATA.BIN"), "");
    }
  }

  int count_ = 0;
};

TEST_F(Fragments, AreCheckedByTheRulesOfTheirType) {
  open();
  // Neighbouring rows mark the limits: SAR takes 60 lines but not 61, and LLB takes 99 levels but
  // neither 0 nor 100. A wild card is accepted for the action S, yet refused where one file,
  // report or graph has to be named. The STR row passes although the project has no entity of that
  // name.
  expect_verdicts({
      {"  ele", " ", "Pr*", "", ""},
      {"ELE", "S", "Pr", "", "Cannot find the entity"},
      {"ELE", "S", "", "", "Cannot find the entity"},
      {"ELE", "I", "Price", "", "Illegal Fragment Type"},
      {"ELS", "R", "*", "", "Illegal Fragment Type"},
      {"XYZ", "S", "Price", "", "Type code you specified is invalid"},
      {"DFD more", "S", "Flow", "", "Type code you specified is invalid"},
      {"REC Contains ELE", "m", "Nothing", "", ""},
      {"PRC Sends DAF", "M", "*", "", "Illegal Fragment Type"},
      {"TXF", "I", "note.txt", "", ""},
      {"TXF", "I", "N*", "", "Wild card"},
      {"TXF", "I", "NONE.TXT", "", "Cannot find Text File"},
      {"TXF", "I", "C:NOTE.TXT", "", "do not include path"},
      {"TXF", "I", "../PROJECT/NOTE.TXT", "", "do not include path"},
      {"REP", "R", "S*", "", "Wild card"},
      {"REP", "S", "S*", "", ""},
      {"SCD", "R", "Form", "", ""},
      {"SCD", "R", "Form", "d", "Illegal Fragment Type"},
      {"SCD", "I", "Form", "S,X", "Illegal Fragment Type"},
      {"SCD", "S", "Form", "X", ""},
      {"SAR", "R", "Flow", "60", ""},
      {"SAR", "R", "Flow", "61", "number of Description lines"},
      {"GER", "R", "Flow", "dfd,0", ""},
      {"GER", "R", "Flow", "DFD", "Explosion Depth"},
      {"GER", "R", "Flow", "DFD,X", "Explosion Depth"},
      {"GER", "R", "Price", "ELE,1", "Illegal Fragment Type"},
      {"RCA", "R", "", "4", ""},
      {"RCA", "R", "", "a", "Illegal Fragment Type"},
      {"RCA", "R", "", "6,100", ""},
      {"RCA", "X", "", "6,100", "Illegal Fragment Type"},
      {"KVA", "R", "", "8", ""},
      {"DVA", "R", "", "3,M", ""},
      {"DVA", "R", "", "3,2", "Illegal Fragment Type"},
      {"EAA", "R", "", "3", "left blank"},
      {"EAA", "R", "Item", "A", "Cannot find the entity"},
      {"EAA", "X", "", "3", ""},
      {"UER", "R", "Fl*", "DFD", ""},
      {"UER", "R", "Price", "ELE", "Illegal Fragment Type"},
      {"DFR", "R", "", "", "left blank"},
      {"TGR", "R", "Flow", "", "Type code you specified is invalid"},
      {"STR", "R", "Of a type that is not defined", "", ""},
      {"LLB", "R", "Flow", "99", ""},
      {"LLB", "R", "Fl*", "1", "Wild card"},
      {"LLB", "R", "Flow", "0", "number of levels"},
      {"LLB", "R", "Flow", "100", "number of levels"},
      {"LLB", "R", "Flow", "1a", "number of levels"},
  });
  // Checked by itself because expect_verdicts adds no further keys. ElementsAre also demands that
  // this be the one error.
  EXPECT_THAT(errors_of("DOF", add({"ELE", "S", "Price"}, "'DPI File' = '../X'")),
              ElementsAre(HasSubstr("do not include path")));
}

TEST_F(Fragments, TransformationGraphsTakeThePlaceOfDataFlowDiagrams) {
  // Must come before open. With this type defined TGR becomes valid and DFR invalid, LLB no longer
  // finds the data flow diagram Flow, and KVA stops at 7 where it took 8 before.
  extend_definition(
      "[types]\nTRG = { number = 50, name = 'Transformation Graph', form = 'D.GRA.1', file = 'diagram' }");
  open();
  add_entities("[TRG.Control]\nobjects = []");
  expect_verdicts({
      {"TGR", "R", "Control", "", ""},
      {"DFR", "R", "Flow", "", "Type code you specified is invalid"},
      {"LLB", "R", "Flow", "1", "Cannot find the entity"},
      {"KVA", "R", "", "7", ""},
      {"KVA", "R", "", "8", "Illegal Fragment Type"},
      {"KVA", "X", "", "5", "Illegal Fragment Type"},
  });
}

TEST_F(Fragments, JobsForOtherFacilitiesAreLeftToTheShell) {
  open();
  const std::string flow = padded("Flow", 32);
  const Case cases[] = {
      {"DFD", "I", "Flow", "", "1 NAME " + type("DFD").file_name(record_of("DFD", "Flow"))},
      {"SCD", "I", "Form", "S,N", "4 NAME " + padded("Form", 32) + " S Y N"},
      {"SCD", "R", "Form", "", "4 NAME " + padded("Form", 32) + "  N "},
      {"RED", "R", "Sheet", "", "8 NAME " + padded("Sheet", 32)},
      {"REP", "R", "Sizes", "", "9 NAME " + padded("Sizes", 32) + " 2 22"},
      {"SDR", "R", "Sales", "", "9 NAME " + padded("Sales", 32) + " 2 21"},
      {"SAR", "R", "Flow", "12", "12 NAME " + flow + " 12"},
      {"GER", "R", "Flow", "dfd,3", "13 NAME " + flow + " DFD 3"},
      {"RCA", "R", "Flow", "5,20", "16 NAME " + flow + " RCA.R5.20"},
      {"EAA", "X", "Flow", "a", "16 NAME " + flow + " EAA.XA"},
      {"UER", "R", "Flow", "DFD", "26 NAME " + flow + " DFD U"},
      {"DFR", "R", "Flow", "", "27 NAME " + flow + " T"},
      {"STR", "R", "Flow", "", "29 NAME " + flow + " S"},
      {"LLB", "R", "Flow", "4", "30 NAME " + flow + " 4 L"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(execute("DOF", add(c)), session::jobs_requested) << c.type;
    std::string line = contents_of("DPFDATA.BIN");
    // The second field is a generated name of seven characters that differs between runs, so it is
    // replaced before comparing: "12 abcdefg Flow" becomes "12 NAME Flow". As the whole file is
    // compared, a line left from the case before would fail the test.
    EXPECT_EQ(line.replace(line.find(' ') + 1, 7, "NAME"), c.expected + " \r\n");
  }
  EXPECT_EQ(paper(), "");
  EXPECT_EQ(area_.run_object_code.view(), "dof");
}

TEST_F(Fragments, StandardReportsArePrintedAtOnce) {
  open();
  set_up_printer(PrinterType::condensed);
  // Takes a name that a temporary file could get. The run has to leave this file as it is and
  // remove its own.
  create_file("DPF0", "the user's");
  const Case cases[] = {
      {"ELE", "", "Price", "", "\x0F.*ELEMENT - SUMMARY OUTPUT.*Price"},
      {"ELE", "U", "*", "", "\x0F.*AUDIT OUTPUT.*Price"},
      {"ELE", "W", "Price", "", "\x12.*WHERE USED.*Item"},
      {"REC", "N", "Item", "", "\x12.*EXPANDED OUTPUT.*Price"},
      {"DFD", "O", "Other", "", "\x12.*DATA FLOW DIAGRAM - OUTPUT"},
      {"ELE Contained-In REC", "S", "", "", "SUMMARY OUTPUT.*Price +Item"},
      {"REC Contains ELE", "M", "Item", "", "MISSING ENTITY.*Weight"},
  };
  for (const Case& c : cases) {
    // Emptied for each case, so that a match cannot come from an earlier report.
    drive_.write("PAPER", "");
    EXPECT_EQ(execute("DOF", add(c)), Status::ok) << c.expected;
    EXPECT_THAT(paper(), testing::ContainsRegex(c.expected));
  }
  EXPECT_THAT(temporary_files(), ElementsAre("DPF0"));
  EXPECT_EQ(contents_of("DPF0"), "the user's");
}

TEST_F(Fragments, EachOfManyPicturesGetsAJobAndANumberedFile) {
  open();
  // The wild card finds two diagrams. The file name is cut to CHAR to make room for a number, and
  // in the summary the second row has an asterisk in place of the fragment's name.
  const std::string name = add({"DFD", "I", "Fl*"}, "'DPI File' = 'CHARTS'");
  EXPECT_EQ(execute("DOF", name, {"V", KeyCode::enter, KeyCode::enter}), session::jobs_requested);
  EXPECT_THAT(
      contents_of(area_.run_summary_path.view()),
      testing::EndsWith("-\nF1                              CHAR1.GEM  Flow                            DFD\n"
                        "*                               CHAR2.GEM  Flow 2                          DFD\n"));
  EXPECT_EQ(std::ranges::count(contents_of("DPFDATA.BIN"), '\n'), 2);
}

}  // namespace
}  // namespace sw::docprod
