/*
 * Drives document production through a terminal: the tests press keys, wait for a text on the
 * screen, leave, and then look at the files in the project and at the printer's output.
 * `open_graphs` notes the project's files right after the login, and `leave_and_list_new_files`
 * compares against that note, so the first must run before the second. Changes to the source of
 * the installation come before `open_graphs`, whose session works with them.
 */
#include <set>
#include <sstream>

#include "support/session_fixture.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

using testing::ElementsAre;
using testing::IsEmpty;

constexpr std::string_view documents = "projects/demo/entities/documents.toml";
constexpr std::string_view processed = "Document was successfully processed";

/// The files of "Requirements" in the order of its tree, and something that each of them says.
const std::vector<std::pair<std::string, std::string>> requirements{
    {"REQS", "The order system: requirements\r\n   Introduction\r\n   What the system does\r\n"},
    {"INTRO", "The firm takes orders"},
    {"PROC", "   What the system does\r\n      The processes in brief\r\n      Taking an order, in full\r\n"},
    {"BRIEF", "Collect Payment"},
    {"TAKE", "Orders arrive by post"},
    {"DATA", "      Records and elements\r\n"},
    {"RECORD", "Remittance"},
    {"SIZES", "The shortest first"},
    {"USES", "ELEMENT - WHERE USED"},
};

class DocumentSession : public SessionTest {
 protected:
  // Ends in the menu of document graphs. The files are listed after the login, so what the login
  // itself writes into the project doesn't count as new.
  void open_graphs() {
    log_in();
    before_ = project_files();
    press("D", "Doc Fragment");
    press("G", "Verify");
  }

  // Stops at the question for the output; the test then types the answer, such as P for the
  // printer or F for a file.
  void execute(const std::string& graph) { press("X" + graph + keys::enter, "Where should output go?"); }

  /// Leaves, and gives the names that are new in the project's directory, but for the job list.
  std::vector<std::string> leave_and_list_new_files() {
    type(std::string(keys::escape) + "E");
    leave();
    // By now the session has ended, so work files still in TMP would be left over for good.
    EXPECT_TRUE(fs::is_empty(installation / "TMP"));
    std::vector<std::string> names;
    // With the job list among the old names it is passed over whether or not this run made it.
    // Both sets are sorted, which `set_difference` requires, and the result is sorted too.
    before_.insert("DPFDATA.BIN");
    std::ranges::set_difference(project_files(), before_, std::back_inserter(names));
    return names;
  }

  // Splits at form feeds. A form feed at the very end opens no further page: "A\fB\f" gives the
  // two pages A and B.
  static std::vector<std::string> pages_of(const std::string& text) {
    std::vector<std::string> pages;
    std::istringstream stream(text);
    for (std::string page; std::getline(stream, page, '\f');) pages.push_back(page);
    return pages;
  }

  static void expect_requirements(const std::string& text) {
    const std::vector<std::string> pages = pages_of(text);
    // The assertion leaves this function when the counts differ, so the loop can index both lists
    // with the same `i`.
    ASSERT_EQ(pages.size(), requirements.size()) << text;
    for (std::size_t i = 0; i < pages.size(); ++i) {
      EXPECT_THAT(pages[i], testing::HasSubstr(requirements[i].second));
    }
  }

  /// The graph "Jobs" has a fragment for each row: its type, action, entity and parameters.
  void add_jobs_graph(const std::vector<std::array<std::string, 4>>& fragments) {
    std::string objects = "{ shape = 21, name = 'Jobs' }";
    std::string connections;
    // A row with three strings leaves the fourth empty, which gives the fragment empty parameters.
    for (const auto& [code, action, entity, parameters] : fragments) {
      // The type code is also the fragment's name, so a code may occur once in a graph; a second
      // row with it would define the same table again. The values stand in single quotes, where
      // TOML knows no escapes, so they can't contain a single quote.
      append_to_source(documents, "[DOF." + code + "]\n'Fragment Type' = '" + code + "'\nAction = '" +
                                      action + "'\nEntity = '" + entity + "'\nParameters = '" + parameters +
                                      "'\n");
      objects += ", { shape = 22, name = '" + code + "' }";
      connections += "{ from = 'Jobs', to = '" + code + "' }, ";
    }
    // The graph is written last because its object and connection lists are gathered in the loop.
    // For a row "PRC" they gain an object named PRC and a connection from Jobs to PRC.
    append_to_source(documents, "[DOC.Jobs]\n[DCG.Jobs]\nobjects = [" + objects + "]\nconnections = [" +
                                    connections + "]\n");
  }

 private:
  std::set<std::string> project_files() {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(installation / "DEMO")) {
      names.insert(entry.path().filename());
    }
    return names;
  }

  // The names found by `open_graphs`; empty until then, which would make every file in the project
  // look new.
  std::set<std::string> before_;
};

TEST_F(DocumentSession, RequirementsIsVerifiedAndPrinted) {
  open_graphs();
  press(std::string("V") + keys::enter, "Data Definitions");
  press(std::string(keys::down) + keys::enter, "DOCUMENT PRODUCTION");
  // Waits until the bottom row is blank before the next keys are typed.
  EXPECT_TRUE(terminal().wait_until([&] { return terminal().row(24).empty(); })) << terminal().text();
  execute("Requirements");
  press("P", processed);
  EXPECT_THAT(leave_and_list_new_files(), IsEmpty());
  expect_requirements(installation.read("PRINTER/LPT1.PRN"));
}

TEST_F(DocumentSession, RequirementsGoesIntoABatchFile) {
  open_graphs();
  execute("Requirements");
  // The name made of Z sorts behind the name that the program chooses for the document's own file,
  // so `files[0]` below is the document and `files[1]` the batch file.
  press(std::string("FZZZZZZZ") + keys::enter, processed);
  const std::vector<std::string> files = leave_and_list_new_files();
  ASSERT_THAT(files, ElementsAre(testing::_, "ZZZZZZZ.BAT"));
  EXPECT_THAT(installation.read("DEMO/ZZZZZZZ.BAT"), testing::StartsWith("plotfeed " + files[0] + " \r\n"));
  // Making the batch file prints nothing. The printer file appears when plotfeed is run on the
  // document below, so the pages checked at the end come from that run.
  EXPECT_FALSE(installation.has("PRINTER/LPT1.PRN"));
  EXPECT_EQ(Terminal({SW_PROGRAM_DIR "/plotfeed", installation / ("DEMO/" + files[0])}).wait_for_exit(), 0);
  expect_requirements(installation.read("PRINTER/LPT1.PRN"));
}

TEST_F(DocumentSession, RequirementsBecomesFilesForDeskTopPublishing) {
  // The user's type decides which outputs are offered; the V typed below needs type 4 here.
  replace_in_source("users.toml", "a = { type = 1", "a = { type = 4");
  open_graphs();
  execute("Requirements");
  press(std::string("V") + keys::enter + keys::enter, processed);
  EXPECT_THAT(leave_and_list_new_files(), ElementsAre("REQUIREM"));
  const std::string summary = installation.read("DEMO/REQUIREM/REQUIREM.DPI");
  std::size_t place = 0;
  std::string text;
  for (const auto& [name, words] : requirements) {
    // Each search starts where the last name was found, so the summary must list the files in the
    // order of the tree. After a miss `place` is npos, and the names that follow are reported as
    // missing too.
    EXPECT_NE(place = summary.find(" " + name + ".TXT", place), summary.npos) << name;
    // The added form feed turns each file into one page, so that the joined text can go through
    // the same check as printed output.
    text += installation.read("DEMO/REQUIREM/" + name + ".TXT") + '\f';
  }
  expect_requirements(text);
  // Files for publishing carry no escape character, and so no printer control sequences that begin
  // with one.
  EXPECT_EQ(text.find('\x1B'), text.npos);
}

TEST_F(DocumentSession, AFaultyGraphListsAllItsErrorsInOneRun) {
  // Three independent faults: a fragment cut off from its parent, a text file that doesn't exist,
  // and an entity that isn't in the dictionary. The pattern below wants all three in one report,
  // with the fragment that has no parent first.
  replace_in_source(documents, "  { from = \"Processes\", to = \"Taking an Order\" },\n", "");
  replace_in_source(documents, "INTRO.TXT", "NONE.TXT");
  replace_in_source(documents, "Entity = \"Customer Number\"", "Entity = \"Nobody\"");
  open_graphs();
  execute("Requirements");
  press("P", "Errors were discovered in the document");
  EXPECT_THAT(terminal().text(),
              testing::ContainsRegex(
                  "Taking an Order:\n Fragment has no parent.*Introduction:\n Cannot find Text File.*"
                  "Customer Number Uses:\n Cannot find the entity"));
  press(" ", "Verify");
  EXPECT_THAT(leave_and_list_new_files(), IsEmpty());
  EXPECT_FALSE(installation.has("PRINTER/LPT1.PRN"));
}

TEST_F(DocumentSession, AJobWhoseFacilityIsMissingFailsTheRun) {
  add_jobs_graph({{"PRC", "S", "*"}, {"DFD", "I", "Order System"}, {"ELE", "S", "*"}});
  open_graphs();
  execute("Jobs");
  press(std::string("F") + keys::enter, "Error: Doc fragment or complete graph not processed");
  // The run was told to write a file, yet after the failure neither that file nor one from a job
  // before it is left in the project.
  EXPECT_THAT(leave_and_list_new_files(), IsEmpty());
}

TEST_F(DocumentSession, OtherFacilitiesGetTheirJobsInTheStateArea) {
  std::string items;
  int position = 0;
  // Builds one menu item for each facility and points all of them at the same program. The first
  // turn gives [1, 'Graphics', '1', 'FAC', 'Graphics'].
  for (const std::string name : {"Graphics", "Screen Design", "Report Design", "Graph Analysis",
                                 "Extended Analysis", "Graph Verification"}) {
    const std::string number = std::to_string(++position);
    items += "[" + number + ", '" + name + "', '" + number + "', 'FAC', '" + name + "'], ";
    append_to_source("menus.toml", "[FAC.'" + name + "']\nProgram = 'recorder.exe'\n");
  }
  append_to_source("menus.toml", "[MNU.Others]\nItem = [" + items + "]\n");
  replace_in_source("menus.toml", "Item = [", "Item = [[5, 'O Others', 'O', 'MNU', 'Others'],");
  // Exactly 32 characters, the last of them a 9, so a name cut short by one character would show
  // in the recorder's output.
  const std::string longest = "A name of thirty-two characters9";
  append_to_source(documents, "[SCD.'" + longest + "']\n[RED.Invoice]\n");
  add_jobs_graph({{"DFD", "I", "Order System"},
                  {"SCD", "I", longest, "S,N"},
                  {"RED", "R", "Invoice"},
                  {"SAR", "R", "Order System", "12"},
                  {"GER", "R", "Order System", "DFD,3"},
                  {"RCA", "R", "Order", "5,20"},
                  {"LLB", "R", "Order System", "4"},
                  {"DFR", "R", "Order*"}});
  // The project's directory must exist before the recorder can be copied into it. The copy is
  // named RECORDER, and the menus start it as recorder.exe.
  install();
  fs::copy_file(SW_RECORDER, installation / "DEMO/RECORDER");
  open_graphs();
  execute("Jobs");
  press("P", processed);
  EXPECT_THAT(leave_and_list_new_files(), IsEmpty());
  // The recorder prints the mode, the name, the number, the option letters and what follows the
  // first eight characters of the output name. So "DFD,3" of the GER row arrives as number 3 with
  // the letters DFD, and "5,20" of the RCA row as the word RCA.R5.20. The first job's name is
  // matched by a pattern because it is a file name made during the run.
  EXPECT_THAT(pages_of(installation.read("PRINTER/LPT1.PRN")),
              ElementsAre(testing::MatchesRegex("\rmode 20: [A-Z0-9]+\\.DFD; 1; ; "),
                          "\rmode 17: " + longest + "; 1; SYN; ", "\rmode 18: Invoice; 1; ; ",
                          "\rmode 23: Order System; 12; ; ", "\rmode 25: Order System; 3; DFD; ",
                          "\rmode 20: Order; 1; ; RCA.R5.20", "\rmode 20: Order System; 1; L; 4",
                          "\rmode 20: Order*; 1; T; 4"));
}

}  // namespace
}  // namespace sw::test
