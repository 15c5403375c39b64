/*
 * Runs pick_entity with scripted keys and clicks and checks the page layout, the way through the
 * pages and the name that comes back. The fixture queues the steps and then opens the list, so
 * checks among the steps see the list while it is up. Stored entities come from the test project,
 * while lists of types and relationships come from the system definition and differ in matching
 * and paging.
 */
#include "entity/pick_list.h"

#include "common/screen.h"
#include "support/entity_fixture.h"

namespace sw::entity {
namespace {

using namespace test;
using enum KeyCode;
using ::testing::ElementsAreArray;
using ::testing::StartsWith;

class PickList : public EntityTest {
 protected:
  /// The chosen name, or the status as a number.
  std::string pick(std::string_view code, std::string_view pattern, const std::vector<Step>& steps,
                   PickMode mode = PickMode::one) {
    script(steps);
    // The name is argument and result at once: the pattern goes in and the choice comes out. With
    // any status but ok it has to come back unchanged.
    dictionary::EntityName name = pattern;
    const Status status = pick_entity(name, type(code), mode);
    if (status == Status::ok) return std::string(name.trimmed());
    EXPECT_EQ(name.trimmed(), pattern);
    return std::to_string(number_of(status));
  }

  static int lines_shown() {
    // A list has at most 18 lines, in screen rows 6 to 23. Counting stops at the first empty row,
    // and page markers count as lines.
    int count = 0;
    while (count < 18 && !screen_row(6 + count).empty()) ++count;
    return count;
  }

  /// Looks at each page and turns it. The last has to refuse that.
  std::vector<int> page_lengths(std::string_view code, std::string_view pattern, int pages, PickMode mode) {
    std::vector<int> lengths;
    // There is one page_down for each page, so the one on the last page is answered with last_page
    // before escape closes the list. The steps hold a reference to lengths, which works because
    // pick runs them before this method returns.
    for (int page = 0; page < pages; ++page) script({[&] { lengths.push_back(lines_shown()); }, page_down});
    pick(code, pattern, {says(Message::last_page), escape}, mode);
    return lengths;
  }
};

TEST_F(PickList, ShowsTheMatchesWithTheirFirstListColumn) {
  open_project(R"(
    [PRC.Mix]
    [PRC.Spin]
    Label = "Make yarn"
    [PRC.Spool]
    Label = "A label that is too long for the second column"
    [PRC.Weave]
  )");
  // Set beforehand, so that the check after the pick shows that pick_entity cleared it.
  console().screen_intact = true;
  // The long label is cut after 38 characters, and row 8 is empty because Mix and Weave do not
  // match.
  const auto look = [] {
    EXPECT_EQ(screen_row(2), "  Process");
    EXPECT_EQ(screen_row(4), "    Entity name                          Label");
    EXPECT_EQ(screen_row(6), "   Spin. . . . . . . . . . . . . . . . .Make yarn");
    EXPECT_EQ(screen_row(7),
              "   Spool................................A label that is too long for the secon");
    EXPECT_EQ(screen_row(8), "");
    EXPECT_NE(cell_at(6, 3).attribute, cell_at(7, 3).attribute);
  };
  // What follows the star does not count, as "Sp*x" still lists Spin and Spool. Case does count
  // for stored names, as "sp*" finds nothing.
  EXPECT_EQ(pick("PRC", "Sp*x", {look, enter}), "Spin");
  EXPECT_FALSE(console().screen_intact);
  EXPECT_EQ(pick("PRC", "sp*", {}), "102");
  EXPECT_THAT(status_line(), shows(Message::no_entities_match));
}

TEST_F(PickList, PagesHoldEighteenLinesWithTheirMarkers) {
  // Markers for the next and the previous page take lines of their own. 19 entities make 17 and a
  // marker, then a marker and 2; 35 make 17, 16 and 2, as the middle page has both markers. In
  // mode one_or_all the line for all matches takes one more, so 18 entities split into 16 and 2.
  const struct {
    const char* stem;
    int entities;
    PickMode mode;
    std::vector<int> lines;
  } cases[] = {
      {"A", 18, PickMode::one, {18}},        {"B", 19, PickMode::one, {18, 3}},
      {"C", 34, PickMode::one, {18, 18}},    {"D", 35, PickMode::one, {18, 18, 3}},
      {"E", 17, PickMode::one_or_all, {18}}, {"F", 18, PickMode::one_or_all, {18, 3}},
  };
  open_project();
  for (const auto& c : cases) add_entities(numbered_entities("EXT", c.stem, c.entities));
  for (const auto& c : cases) {
    EXPECT_THAT(page_lengths("EXT", std::string(c.stem) + '*', std::ssize(c.lines), c.mode),
                ElementsAreArray(c.lines))
        << c.stem;
  }
}

TEST_F(PickList, KeysAndClicksChoose) {
  open_project(numbered_entities("EXT", "X", 40));
  // Forty names make pages of X001 to X017, X018 to X033 and X034 to X040. Page 2 starts with a
  // marker in row 6, so a click on row 7 takes X018, while rows 5 and 24 lie outside the list and
  // do nothing. From the marker at the foot of page 1, tab wraps round to X001.
  const struct {
    std::vector<Step> steps;
    std::string_view chosen;
  } cases[] = {
      {{up, enter}, "X017"},  // The highlight starts on the marker of the next page ...
      {{tab, f3}, "X001"},
      {{enter, enter, " ", Click{1, 1, both_buttons}}, "X034"},  // ... and on the last page at the top.
      {{"++", enter, "-", right, down, enter}, "X002"},
      {{page_down, Click{5, 9}, Click{24, 9}, Click{7, 9}}, "X018"},
      {{page_up, sees("You cannot page up"), left, shift_tab, enter}, "X016"},
      {{"?", down, says(Message::invalid_pick_key), escape}, "26"},  // A refusal stays until the choice.
      {{page_up, right, sees("You cannot page up"), enter}, "X001"},
      {{Click{7, 9, right_button}}, "26"},
  };
  for (const auto& c : cases) EXPECT_EQ(pick("EXT", "", c.steps), c.chosen);
  // The first line stands for all matches and gives back the pattern itself; one line further down
  // is the first name.
  EXPECT_EQ(pick("EXT", "X00*", {enter}, PickMode::one_or_all), "X00*");
  EXPECT_EQ(pick("EXT", "X00*", {down, enter}, PickMode::one_or_all), "X001");
}

TEST_F(PickList, TypeListsComeFromTheSystemDefinition) {
  open_project("[ENT.Stored]");
  const auto look = [] {
    EXPECT_EQ(screen_row(6), "   Record. . . . . . . . . . . . . . . .REC");
    EXPECT_EQ(screen_row(7), "   REC Contains ELE.....................Element");
    EXPECT_THAT(screen_row(10), StartsWith("   REC Contained-In REC"));
  };
  // Case does not count here: "rec*" finds both Record and REC Contains ELE.
  EXPECT_EQ(pick("DLS", "rec*", {look, down, enter}), "REC Contains ELE");
  EXPECT_EQ(pick("SWR", "rec*", {enter}), "REC Carried-By DAF");
  EXPECT_EQ(pick("ENT", "Re*", {up, enter}), "Report Design");
  EXPECT_EQ(pick("ENT", "Menu*", {}), "-2");
  // Mode one_stored leaves out the types of the definition, so the entity of the project comes up.
  EXPECT_EQ(pick("ENT", "*", {enter}, PickMode::one_stored), "Stored");
}

TEST_F(PickList, ATypeListNeverEndsWithAPageOfOnlyAMarker) {
  std::string types = "[types]\n";
  // Seventeen names begin with Zone and the last with Zip, so "Zo*" finds 17 and "Z*" 18.
  for (int n = 0; n < 18; ++n) {
    types += format_text("Q%02d = { number = %d, name = '%s %d', form = 'D.PLAIN.1' }\n", n, 70 + n,
                         n < 17 ? "Zone" : "Zip", n);
  }
  extend_definition(types);
  open_project();
  EXPECT_THAT(page_lengths("ENT", "Zo*", 1, PickMode::one), ElementsAreArray({17}));
  // Eighteen types take 17 lines and a marker, then a marker and one name, whereas 18 stored
  // entities fit on one page, as case A of the page test shows.
  EXPECT_THAT(page_lengths("ENT", "Z*", 2, PickMode::one), ElementsAreArray({18, 2}));
}

}  // namespace
}  // namespace sw::entity
