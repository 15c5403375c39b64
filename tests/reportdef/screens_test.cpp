/*
 * Runs the screens for selection rules, sort fields, formats and columns on a work area, without
 * the editor's menu around them. The fixture fills the area with the fields of a domain, a script
 * supplies the keys and clicks, and the tests then look at what the screen left in the area.
 * Changes already accepted stay there even when a screen returns cancelled, and several tests rely
 * on that. In rules and sort fields, 127 marks an unused slot.
 */
#include "reportdef/screens.h"

#include "reportdef/catalogue.h"
#include "support/dictionary_fixture.h"

namespace sw::reportdef {
namespace {

using test::says;
using test::sees;
using enum KeyCode;
using test::screen_row;
using test::Step;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

/// Of the fields of an element.
enum Field { name, alias, definition, data_type, length, decimals, unit, picture, edit_rule, default_value };

// Fields are listed 13 to a column, from row 11 and 19 characters apart: field 4 is at row 15,
// column 24, and field 20 at row 18, column 43. Place 21 holds no field; choosing it ends a screen
// with ok, whereas escape ends it with cancelled.
test::Click pick(int field) { return {11 + field % 13, 24 + 19 * (field / 13)}; }
test::Click header_at(int column) { return {6, column}; }

class Screens : public test::DictionaryTest {
 protected:
  Screens() {
    open_project();
    use_domain("Element");
  }

  // The area is assigned in place, so screens_, which works on this same object, stays valid.
  // Flags, rules and columns set earlier are lost, so set them after this call.
  void use_domain(std::string_view domain) {
    area_ = ReportWorkArea();
    area_.domain = domain;
    ASSERT_EQ(build_field_catalogue(area_, Catalogue::full), Status::ok);
    drop_type_field(area_);
  }

  Status edit_columns() {
    area_.print_format.format = PrintFormat::user_defined;
    return edit_print_columns(screens_);
  }

  /// Each as "header:width", and its summary.
  std::vector<std::string> columns() const {
    std::vector<std::string> texts;
    // Stops at the first unused column. A used one behind a gap would be missing from the result,
    // which is how a test sees that columns were packed.
    for (const PrintColumn& c : area_.columns) {
      if (!c.used()) break;
      texts.push_back(format_text("%s:%d", std::string(c.header.trimmed()).c_str(), c.width));
      if (c.summary != Summary::none) texts.back() += static_cast<char>(c.summary);
    }
    return texts;
  }

  ReportWorkArea area_;
  // Must be declared after area_, which it refers to.
  ReportScreens screens_{area_};
};

TEST_F(Screens, RulesAreAddedEditedAndEmptiedAndThenPacked) {
  // Five rules are all that the area holds, so the sixth field, unit, is refused below.
  for (const Field field : {name, alias, definition, data_type, length}) script({pick(field), "> 1", f3});
  script({sees(15, "Length           *"), pick(unit), says("You can't select on any more fields")});
  // Opening a field that has a rule shows its lines again. Emptying them and accepting removes the
  // rule, and the mark beside the field goes too.
  script({pick(alias), sees(9, "> 1"), f1, end, f3, sees(12, "Alternate Name     ")});
  script({pick(length), tab, "< 9", f3});
  // The edit is abandoned with escape and "Y", so the rule on name keeps "> 1".
  script({pick(name), del, "<", escape, "Y"});
  script({pick(21)});
  EXPECT_EQ(pick_selection_fields(screens_), Status::ok);

  std::vector<std::string> rules;
  for (const SelectionRule& rule : area_.selection_rules) {
    rules.push_back(std::to_string(rule.field) + std::string(rule.lines[0].trimmed()) +
                    std::string(rule.lines[1].trimmed()));
  }
  // The slot of the emptied alias rule is closed up: later rules move forward and the unused slot
  // goes to the end.
  EXPECT_THAT(rules, ElementsAre("0> 1", "2> 1", "3> 1", "4> 1< 9", "127"));
}

TEST_F(Screens, OnlyARuleOnTheTypeOfAnyEntityIsUpperCased) {
  use_domain("Any Entity Type");
  script({pick(0), "\"ele\"", f3, pick(1), "\"ele\"", f3, escape});
  EXPECT_EQ(pick_selection_fields(screens_), Status::cancelled);
  EXPECT_EQ(area_.selection_rules[0].lines[0].trimmed(), "\"ELE\"");
  EXPECT_EQ(area_.selection_rules[1].lines[0].trimmed(), "\"ele\"");
}

TEST_F(Screens, SortNumbersAreCheckedAndThenPacked) {
  script({says("Which sort field?"), pick(length), says("What sort number?"), "5",
          sees(15, "Length           5")});
  script({pick(name), "5", says("A sort field already exists with this number"), "0",
          says("Enter a number from 1 to maximum, or [SPACE] to delete"), "1"});
  // Name moves from 1 to 9, unit gets the freed 1 and loses it again with a space, and the escapes
  // change nothing. That leaves length at 5 and name at 9, which are packed into the first two
  // slots in that order.
  script(
      {pick(name), "9", pick(unit), "1", pick(unit), " ", pick(length), escape, pick(alias), escape, escape});
  EXPECT_EQ(pick_sort_fields(screens_), Status::cancelled);
  EXPECT_THAT(area_.sort_fields, ElementsAre(length, name, 127, 127, 127, 127, 127, 127, 127));

  // All nine slots are taken, so a tenth field is refused before any number is asked for.
  area_.sort_fields = {0, 1, 2, 3, 4, 5, 6, 7, 8};
  script({pick(default_value), says("You can't sort on any more fields"), pick(21)});
  EXPECT_EQ(pick_sort_fields(screens_), Status::ok);
}

TEST_F(Screens, EachDomainOffersItsOwnFormats) {
  const struct {
    const char *domain, *offered;
    AreaFlags flags = AreaFlags::none;
  } cases[] = {
      {"Element", "1 User-Defined 2 Output 3 Summary 4 List 5 Audit 6 Expanded 7 Where Used "},
      {"REC Contains ELE", "1 User-Defined 2 Summary 3 List 4 Missing Entity "},
      {"PRC Feeds PRC", "1 User-Defined 2 Summary 3 List "},
      {"Element", "1 User-Defined 2 Output ", AreaFlags::screen_data},
  };
  for (const auto& c : cases) {
    use_domain(c.domain);
    // Added after use_domain(), which resets the flags.
    area_.flags |= c.flags;
    std::string offered;
    script({[&] {
              for (int row = 10; row < 24; row += 2) {
                if (!screen_row(row).empty()) offered += std::string(skip_blanks(screen_row(row))) + ' ';
              }
            },
            escape});
    EXPECT_EQ(pick_print_format(screens_), Status::cancelled);
    EXPECT_EQ(offered, c.offered);
    EXPECT_EQ(area_.print_format.format, PrintFormat::none);
  }
}

TEST_F(Screens, EveryFormatButAListHasATitle) {
  script({"4"});
  EXPECT_EQ(pick_print_format(screens_), Status::ok);
  EXPECT_EQ(area_.print_format.format, PrintFormat::list);

  // These keys serve the two calls below. The cursor starts on List, the current format, so one
  // step down is Audit. In the second call the new format stays, but its title is dropped with
  // escape and "Y", and the old title remains.
  script({down, enter, says("Enter title"), "Who did what", f3, "7", "Dropped", escape, "Y"});
  EXPECT_EQ(pick_print_format(screens_), Status::ok);
  EXPECT_EQ(area_.print_format.format, PrintFormat::audit);
  EXPECT_EQ(pick_print_format(screens_), Status::cancelled);
  EXPECT_EQ(area_.print_format.format, PrintFormat::where_used);
  EXPECT_EQ(area_.print_format.titles[0].trimmed(), "Who did what");
}

TEST_F(Screens, ColumnsArePlacedChangedAndDeleted) {
  script({sees(11, "Name            32"), "D", says("No columns are currently defined")});
  // The first column has nothing to be placed among, so only the second brings the question. A
  // click on a header puts the new column before it: unit goes ahead of name, and picture ahead of
  // length.
  script({pick(name), pick(length), says("Where among column headers?"), enter, pick(unit), header_at(1)});
  script({pick(decimals), escape, pick(picture), header_at(42)});
  // With picture in place, length begins at column 63, where it gets its total. Name gets a count;
  // the count on the first column is taken off again, and picture is deleted.
  script({"O", header_at(63), "C", header_at(9), "C", enter, "N", enter, "D", header_at(42)});
  script({"H", enter, "Sold ", enter, "H", enter, "Not ", escape});
  script({"W", header_at(9), "20", enter, says("Column truncated")});
  // Widths from 1 to 80 are accepted. After each refusal the first column keeps its 7.
  for (const char* width : {"0", "81", "x", ""}) {
    script({"W", enter, width, enter, says("Column is too wide or narrow")});
  }
  script({pick(21)});
  EXPECT_EQ(edit_columns(), Status::ok);
  EXPECT_THAT(columns(), ElementsAre("Sold Unit:7", "Name:20C", "Length:6T"));
  // The header "Sold Unit" is cut to the column's 7 characters, and one blank separates the
  // columns.
  EXPECT_EQ(screen_row(6), "Sold Un Name                 Length");
  EXPECT_EQ(screen_row(7), "        Count                Total");
}

TEST_F(Screens, ALineHolds132CharactersAndTwentyColumns) {
  // With the blank between them the columns take 60 + 1 + 70 = 131 characters. That leaves no room
  // for another column; a width of 62 would make 133, and 61 gives exactly 132.
  area_.columns[1] = {definition, {"Left"}, Summary::none, 60};
  area_.columns[3] = {edit_rule, {"Right"}, Summary::none, 70};
  const Step too_wide = says("Columns are too wide in total");
  script({pick(20), too_wide, "W", enter, "62", enter, too_wide, "W", enter, "61", enter});
  // The screen shows 80 of the 132 characters, so scrolling stops at -52 however often the key is
  // pressed. "Right" starts at character 63 and so appears at column 11, after ten blanks.
  script({">", ">", ">", sees(6, "          Right"), [&] { EXPECT_EQ(screens_.preview_scroll, -52); }});
  script({"<", "<", "<", escape});
  EXPECT_EQ(edit_columns(), Status::cancelled);
  EXPECT_THAT(columns(), ElementsAre("Left:61", "Right:70")) << "the gaps of lost fields are closed";
  EXPECT_EQ(screens_.preview_scroll, 0);

  // Columns this narrow stay far below the line limit, so the refusal can only come from their
  // number.
  area_.columns.fill({unit, {"U"}, Summary::none, 1});
  script({pick(unit), says("Can't add any more columns"), escape});
  EXPECT_EQ(edit_columns(), Status::cancelled);
}

TEST_F(Screens, AMissingFormEndsTheScreenWithAMessage) {
  test::install_forms("[[form]]\nname = 'OTHER'\nscreen = 'Text'");
  script({pick(name), sees(24, test::system_error_text("SWD", 4, 101)), enter});
  EXPECT_EQ(pick_selection_fields(screens_), Status::not_found);
}

}  // namespace
}  // namespace sw::reportdef
