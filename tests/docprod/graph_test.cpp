/*
 * Draws Document Graphs and checks the document that comes out, or the errors listed instead. On
 * the paper the outlines come first, indented by three blanks a level, then the texts, whose
 * bracketed names show the order of the parts. Graphs can include others through expansion
 * fragments, which brings in limits on depth, on circles and on the length of an outline. A graph
 * is often redrawn under the same name within a test, so the paper is emptied where an earlier run
 * has printed.
 */
#include "docprod/document_fixture.h"

namespace sw::docprod {
namespace {

using test::sees;
using testing::StartsWith;

class DocumentGraph : public DocumentTest {
 protected:
  DocumentGraph() {
    open_project();
    add_group("Root");
    add_group("Part");
    // Empty keys leave out the outline, so under this group the paper can show the texts alone.
    add_group("Plain", "");
    for (const char* name : {"A", "B", "C"}) add_text(name);
  }
};

TEST_F(DocumentGraph, TheCoordinatesGiveTheRootAndTheOrderOfParts) {
  add_group("Skipped", "Skip = 'y'");
  add_text("Hidden", "Suppress = 'y'");
  // Root is drawn at (0, 5) and Part at (0, 4), so Root is the root although Part is listed first.
  // Its parts follow as Part, B at 8 and A at 9. Connections may name their ends in either order,
  // and those of the ignored object 6 have no effect. Undescribed has no entity, but raises no
  // error under a group that is skipped.
  draw("G",
       {{group, "Part", 0, 4},
        {fragment, "A", 9, 1},
        {fragment, "B", 8, 1},
        {group, "Root", 0, 5},
        {fragment, "C"},
        {ignored, "", -5},
        {group, "Skipped"},
        {fragment, "Undescribed"},
        {fragment, "Hidden"}},
       {{4, 2}, {3, 4}, {1, 4}, {1, 5}, {6, 4}, {6, 5}, {4, 7}, {7, 8}, {4, 9}});
  EXPECT_EQ(execute("DCG", "G"), Status::ok);
  EXPECT_EQ(
      paper(),
      "\rRoot\r\n   Part\r\n      C\r\n   B\r\n   A\r\n\f\r   Part\r\n      C\r\n\f\r<C>\f\r<B>\f\r<A>\f");
  EXPECT_EQ(status_line(), "Document was successfully processed");
  EXPECT_THAT(temporary_files(), IsEmpty());
}

TEST_F(DocumentGraph, PartsInTheSamePlaceComeInTheOrderOfASelectionSort) {
  add_text("D");
  // The first pick swaps places with the first part, which can turn round parts that are level. In
  // the first case C changes places with A, giving C, B, A, where a stable sort would give C, A,
  // B. In the second, C swaps with A and then B with D, giving C, B, D, A. In the third C is
  // already in front and nothing moves.
  const struct {
    std::vector<Object> parts;  // Connected to the root in this order.
    std::string paper;
  } cases[] = {
      {{{fragment, "A", 10, 0}, {fragment, "B", 10, 0}, {fragment, "C", 10, 1}}, "\r<C>\f\r<B>\f\r<A>\f"},
      {{{fragment, "A", 10, 0}, {fragment, "D", 10, 0}, {fragment, "B", 10, 1}, {fragment, "C", 10, 2}},
       "\r<C>\f\r<B>\f\r<D>\f\r<A>\f"},
      {{{fragment, "C", 10, 1}, {fragment, "A", 10, 0}, {fragment, "B", 10, 0}}, "\r<C>\f\r<A>\f\r<B>\f"},
  };
  for (const auto& c : cases) {
    std::vector<Object> objects{{group, "Plain", 0, 5}};
    std::vector<std::pair<int, int>> connections;
    for (const Object& part : c.parts) {
      objects.push_back(part);
      connections.emplace_back(1, objects.size());
    }
    draw("G", objects, connections);
    drive_.write("PAPER", "");
    EXPECT_EQ(execute("DCG", "G"), Status::ok);
    EXPECT_EQ(paper(), c.paper) << c.paper;
  }
}

TEST_F(DocumentGraph, AGroupWithoutAnOutlineHidesOnlyItsOwnTitles) {
  draw("G", {{group, "Root", 0}, {group, "Plain", 1}, {fragment, "A"}, {fragment, "B", 2}},
       {{1, 2}, {2, 3}, {1, 4}});
  EXPECT_EQ(execute("DCG", "G"), Status::ok);
  // Plain and its part A keep their lines and indentation in Root's outline but lose their titles.
  // The text of A is still printed.
  EXPECT_EQ(paper(), "\rRoot\r\n   \r\n      \r\n   B\r\n\f\r<A>\f\r<B>\f");
}

TEST_F(DocumentGraph, EveryBrokenRuleIsListed) {
  const struct {
    std::vector<Object> objects;
    // In {151, {1, 1}} the 151 cannot be a pair, so the braces give a count and a value: 151 equal
    // connections. With 150 the same graph passes.
    std::vector<std::pair<int, int>> connections;
    Lines errors;
  } cases[] = {
      {{{ignored, "Root"}}, {}, {"Graph must contain at least one object."}},
      {{{fragment, "A", 0}, {group, "Root"}}, {{1, 2}}, {"A: Fragment has no parent. Revise graph."}},
      {{{group, "Root", 0}},
       {{1, 2}},
       {"Graph has a connection to no object. Try to display and resave graph."}},
      {std::vector<Object>(76, {ignored, ""}),
       {},
       {"Graph exceeds maximum of 75 objects or 150 connections. Revise Graph."}},
      {{{group, "Root"}},
       {151, {1, 1}},
       {"Graph exceeds maximum of 75 objects or 150 connections. Revise Graph."}},
      {{{group, "Root"}}, {150, {1, 1}}, {}},
      {{{group, "Root", 0}, {group, "Part", 1}, {group, "Plain", 2}, {fragment, "A"}},
       {{1, 2}, {1, 3}, {2, 4}, {3, 4}},
       {"A: Fragment has more than one connection. Only one is allowed. Revise Graph.",
        "A: Group or Fragment has more than one parent. Only one is allowed. Revise Graph."}},
      {{{group, "Root", 0}, {fragment, ""}, {group, ""}},
       {},
       {"Object needs to be described to the SWD.", "Object needs to be described to the SWD.",
        ": Fragment has no parent. Revise graph.",
        ": More than one root Group found. Only one is allowed. Revise Graph."}},
      {{{group, "Root", 0},
        {group, ""},
        {fragment, "A"},
        {group, "Part"},
        {group, "Lost"},
        {fragment, "Gone"}},
       {{1, 2}, {2, 5}, {5, 6}},
       {"Object needs to be described to the SWD.", "A: Fragment has no parent. Revise graph.",
        "Part: More than one root Group found. Only one is allowed. Revise Graph.",
        "Lost: One or more Groups needs to be described to the SWD.",
        "Gone: Fragment needs to be described to the SWD."}},
  };
  for (const auto& c : cases) {
    draw("G", c.objects, c.connections);
    EXPECT_EQ(errors_of("DCG", "G"), c.errors);
    // An Execute must find the same errors in the same order as a Verify, and clean up after them.
    EXPECT_EQ(errors_of("DCG", "G", Action::execute), c.errors);
    EXPECT_THAT(temporary_files(), IsEmpty());
  }
}

TEST_F(DocumentGraph, ItsFileMustBeSoundAndInTheProjectsDirectory) {
  const auto unreadable = ElementsAre(StartsWith("Graph file not found or not readable."));
  draw_group("G", "Root", {"A"});
  // The sound contents are copied before the next line spoils the file. The second refusal is then
  // due to the directory and not to the contents.
  create_file("\\TMP\\G", contents_of(file_of_graph("G")));
  create_file(file_of_graph("G"), "I\n");
  EXPECT_THAT(errors_of("DCG", "G"), unreadable);

  std::string record = record_of("DCG", "G");
  pad_copy(type("DCG").file_name_field(record), "\\TMP\\G");
  dictionary::DictionaryCursor cursor = init_cursor(type("DCG"));
  ASSERT_EQ(rewrite_entity(cursor, record), Status::ok);
  EXPECT_THAT(errors_of("DCG", "G"), unreadable);
}

TEST_F(DocumentGraph, AGroupHasAtMostFifteenParts) {
  draw_group("G", "Root", Lines(15, "A"));
  EXPECT_THAT(errors_of("DCG", "G"), IsEmpty());
  draw_group("G", "Root", Lines(17, "A"));
  const auto too_many = StartsWith("Root: You have exceeded the maximum of 15 child nodes");
  const auto orphan = StartsWith("A: Fragment has no parent");
  // Each of the two parts beyond 15 is reported twice: once for the group that cannot take it, and
  // once as a fragment left without a parent.
  EXPECT_THAT(errors_of("DCG", "G"), ElementsAre(too_many, too_many, orphan, orphan));
}

TEST_F(DocumentGraph, ExpansionsGoFourDeepAndNeverInACircle) {
  // G12 begins with the name of G1, so a search for circles that compared just the beginnings
  // would refuse a sound graph.
  for (const std::string name : {"G1", "G12", "G3", "G4", "G5", "None"}) {
    add_fragment("To " + name, "EXP", "I", name);
  }
  draw_group("G0", "Plain", {"To G1"});
  draw_group("G1", "Plain", {"To G12", "B"});
  draw_group("G12", "Plain", {"To G3"});
  draw_group("G3", "Plain", {"To G4"});
  draw_group("G4", "Part", {"To G5"});
  draw_group("G5", "Plain", {"A"});
  // From G1 the expansions are G12, G3, G4 and G5, which makes exactly four. Starting from G0 adds
  // G1 as a fifth.
  EXPECT_EQ(execute("DCG", "G1"), Status::ok);
  EXPECT_THAT(paper(), testing::EndsWith("\f\r<A>\f\r<B>\f"));

  const std::string too_deep = "Graph exceeds maximum of 4 expansion levels. Revise Graph.";
  EXPECT_THAT(errors_of("DCG", "G0"), ElementsAre(too_deep));
  drive_.write("PAPER", "");
  EXPECT_EQ(execute("DCG", "G0"), Status::reported);
  EXPECT_EQ(status_line(), " Errors were discovered in the document. Please correct and try again.");
  const auto plain = testing::Field(&session::DocumentJobLine::type, session::JobType::group);
  // The jobs gathered before the error stay in the list: G0, G1, G12 and G3 have the group Plain,
  // and G4 has Part with its outline. Nothing of them is printed.
  EXPECT_THAT(job_list(),
              ElementsAre(plain, plain, plain, plain,
                          testing::Field(&session::DocumentJobLine::type, session::JobType::outline)));
  EXPECT_THAT(temporary_files(), IsEmpty());
  EXPECT_EQ(paper(), "");

  draw_group("G12", "Plain", {"To G1", "To None"});
  const std::string circle = "G1: Document Graph references itself in an Expansion Graph. Revise.";
  EXPECT_THAT(errors_of("DCG", "G1"),
              ElementsAre(circle, StartsWith("None: Cannot find that Document Graph.")));
  // Verifying the graph names the missing graph itself, whereas executing the fragment names the
  // fragment that asks for it.
  EXPECT_THAT(errors_of("DOF", "To G1", Action::execute),
              ElementsAre(circle, StartsWith("To None: Cannot find the entity")));
}

TEST_F(DocumentGraph, AnExpansionByItselfMayShareItsGraphsNameAndGetsItsOutline) {
  add_fragment("G", "EXP", "I", "G");
  draw_group("G", "Root", {"A"});
  EXPECT_EQ(execute("DOF", "G"), Status::ok);
  // The same name is no circle, as one is a fragment and the other a graph. The outline starts one
  // level in, below the expansion.
  EXPECT_EQ(paper(), "\r   Root\r\n      A\r\n\f\r<A>\f");
}

TEST_F(DocumentGraph, TheOutlineHoldsSeventyEntries) {
  add_fragment("Sixteen", "EXP", "I", "Fifteen");
  draw_group("Fifteen", "Plain", Lines(14, "A"));
  // Fifteen makes 15 entries, its group and 14 texts, and the fragment Sixteen adds its own. With
  // Root this comes to 1 + 4 * 16 + 5 = 70, so one more B is too many. Under Plain no outline is
  // made and the limit does not apply.
  Lines parts{"Sixteen", "Sixteen", "Sixteen", "Sixteen", "B", "B", "B", "B", "B"};
  draw_group("G", "Root", parts);
  EXPECT_THAT(errors_of("DCG", "G", Action::execute), IsEmpty());
  parts.push_back("B");
  draw_group("G", "Root", parts);
  EXPECT_THAT(errors_of("DCG", "G", Action::execute),
              ElementsAre(StartsWith("Outline exceeds maximum of 70 items.")));
  draw_group("G", "Plain", parts);
  EXPECT_THAT(errors_of("DCG", "G", Action::execute), IsEmpty());
}

TEST_F(DocumentGraph, ALongListingComesAPageAtATime) {
  draw_group("G", "Root", Lines(11, "Gone"));
  const auto first_page = [] {
    // Errors take two rows each, so the eleventh starts on row 21 and its message moves to the top
    // of the next page. As errors_of reads one page, this test scripts the run itself.
    EXPECT_EQ(screen_row(21), "Error in Document Fragment Description: Gone:");
    EXPECT_EQ(screen_row(23), "                  [ Type any key when ready to proceed ]");
  };
  const auto last_page = [] {
    EXPECT_EQ(screen_row(1), " Fragment needs to be described to the SWD.");
    EXPECT_THAT(screen_row(3), HasSubstr("Type any key"));
    EXPECT_EQ(status_line(), " Errors were discovered in the document. Please correct and try again.");
  };
  EXPECT_EQ(run("DCG", Action::verify, "G", {first_page, " ", last_page, " "}), Status::reported);
}

}  // namespace
}  // namespace sw::docprod
