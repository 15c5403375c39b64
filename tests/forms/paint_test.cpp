/*
 * Paints forms on the screen and prints them line by line, comparing rows of text with what a
 * record holds. The flags given to paint_form decide which fields appear, whether defaults are
 * loaded or fields emptied in the record, and whether the user may scroll. Scroll positions and
 * the mark that defaults are loaded are kept in the form between calls, so the order of paints
 * within a test matters. Printing pulls lines from a FormPrinting until none is left.
 */
#include "forms/paint.h"

#include "common/screen.h"
#include "forms/form_print.h"
#include "order_form.h"

namespace sw::forms {
namespace {

using test::sees;
using enum KeyCode;
using Painting = OrderForm;
using Printing = OrderForm;

TEST_F(Painting, ShowsTheRecordInTheFormsArea) {
  order_ = {{"Acme"}, 12, pack({1988, 3, 7}), 3.5};
  fill_lines(3);
  order_.note = "first line2nd line  third";
  // The form's area starts at row 4: the title above it must survive, while the text on row 6 must
  // be cleared.
  put_text("title", 3, 1);
  put_text("left over", 6, 1);
  EXPECT_EQ(paint_form(*form_, record_), none);
  EXPECT_EQ(screen_rows_text(3, 11),
            "title\n"
            "Name Acme      Qty 12\n"
            "Due  03/07/88  Sum 3.50\n"
            "\n"
            "Parts P0   kg\n"
            "      P1   kg\n"
            "Note  first line\n"
            "      2nd line\n"
            "\n");
  EXPECT_NE(cell_at(4, 6).attribute, cell_at(5, 20).attribute) << "input fields stand out";

  // Sum is the one output field of this form. The area is cleared first, so labels and input
  // fields disappear.
  paint_form(*form_, record_, Paint::output_fields);
  EXPECT_EQ(screen_rows_text(4, 5), "\n                   3.50\n");
  // With no record there is nowhere to put defaults: the fields stay blank, and the form must not
  // be marked as loaded, or a later paint with a record would go without them.
  paint_form(*form_, {}, Paint::all | Paint::load_defaults);
  EXPECT_EQ(screen_rows_text(4, 5), "Name           Qty\nDue            Sum\n");
  EXPECT_FALSE(form_->defaults_loaded);
}

// The record starts with a name, a note and one line with unit kg. Loading defaults overwrites all
// of these, while defaults_where_blank keeps them and fills the rest, counting a quantity of 0 as
// blank. Terms belongs to the next form, so its value shows that the chain was followed.
TEST_F(Painting, LoadsTheWholeChainOnce) {
  const struct {
    Paint flag;
    std::string_view name, unit, other_unit, terms, note;
    int quantity;
  } cases[] = {{Paint::load_defaults, "        ", "ea", "ea", "net", "", 1},
               {Paint::empty_fields, "        ", "  ", "  ", "", "", 0},
               {Paint::defaults_where_blank, "AB      ", "kg", "ea", "net", "hi", 1}};
  for (const auto& c : cases) {
    order_ = {};
    order_.name.chars = {'A', 'B'};
    order_.note = "hi";
    fill_lines(1);
    // The mark set by the case before would otherwise keep this case's flag from taking effect.
    form_->defaults_loaded = false;
    paint_form(*form_, record_, c.flag);
    EXPECT_EQ(order_.name.view(), c.name);
    EXPECT_EQ(order_.quantity, c.quantity);
    EXPECT_EQ(order_.lines[0].unit.view(), c.unit);
    EXPECT_EQ(order_.lines[3].unit.view(), c.other_unit);
    EXPECT_EQ(order_.note.view(), padded(c.note, 40));
    EXPECT_EQ(order_.terms.trimmed(), c.terms);
  }
  // The mark is now set for both forms, so emptying does nothing and "net" remains. The second
  // form's data begins where the first form's record ends.
  paint_form(*form_, record_, Paint::empty_fields);
  paint_form(*form_->next_form, record_.subspan(form_->record_length), Paint::empty_fields);
  EXPECT_EQ(order_.terms.trimmed(), "net");
}

TEST_F(Painting, BrowsingScrollsTheChosenRegionWithinItsData) {
  const FormHandle form = test::make_form(R"([[form]]
    name = "TWO"
    screen = "_  _\n_"
    fields = [{ lines = 4, fields = [{}] }, { lines = 2, fields = [{}] }])",
                                          "TWO");
  // The first region takes abcd and shows two lines; the second takes XY and shows one.
  std::string record = "abcdXY";
  const auto sees = [](std::string_view rows) { return [=] { EXPECT_EQ(screen_rows_text(4, 5), rows); }; };
  // The first region can scroll by 4 - 2 = 2, so the third down has no effect and c and d stay.
  // After f1, down, the keys scroll the second region, by one at most. Then f1, up goes back to
  // the first, and the last up leaves it at b.
  script({up, sees("a  X\nb\n"), down, down, down, sees("c  X\nd\n"), f1, down, f1, down, down, down,
          sees("c  Y\nd\n"), f1, up, up, page_down});
  EXPECT_EQ(paint_form(*form, record, Paint::all | Paint::browse), page_down);
  // Keeping the tops shows where browsing stopped; the plain paint below starts both regions at
  // their first lines again.
  paint_form(*form, record, Paint::all | Paint::keep_region_tops);
  sees("b  Y\nc\n")();
  paint_form(*form, record);
  sees("a  X\nb\n")();
}

// Joins the printed lines with trailing blanks removed. The member pointer picks which string of a
// line to collect, its text or its underlining.
std::string printed(const Form& form, std::string_view record,
                    std::string FormPrintLine::*part = &FormPrintLine::text) {
  std::string page;
  FormPrinting printing{form, record};
  while (const auto line = next_form_print_line(printing)) page.append(trimmed(*line.*part)) += '\n';
  return page;
}

TEST_F(Printing, AddsTheUsedLinesThatTheScreenHasNoRoomFor) {
  order_.name = "Acme";
  fill_lines(1);
  order_.lines[1].unit = order_.lines[2].unit = "ea";
  order_.lines[3] = {{"last"}, {"ea"}};
  order_.note = "one       two                 four";
  // A scrolled region must not change the print, which still begins with P0.
  form_->region_tops[0] = 2;
  // The twelve rows above and these thirteen make a page of 25.
  const std::string below(13, '\n');
  EXPECT_EQ(printed(*form_, view_of(order_)),
            "\n\n\n"
            "Name Acme      Qty 1\n"
            "Due  00/00/00  Sum 0.00\n"
            "\n"
            "Parts P0   kg\n"
            "\n"
            "      last ea\n"
            "Note  one\n"
            "      two\n"
            "      four\n" +
                below);
  EXPECT_EQ(printed(*form_, view_of(order_), &FormPrintLine::underline),
            "\n\n\n"
            "     ________      ___\n"
            "     ________      ______\n"
            "\n"
            "      ____ __\n"
            "\n"
            "      ____ __\n"
            "      __________\n"
            "      __________\n"
            "      __________\n" +
                below);
}

TEST_F(Printing, NeighboursPrintEachOfTheirLinesOnce) {
  const FormHandle form = test::make_form(R"([[form]]
    name = "SIDE"
    top = 1
    screen = "_:_ _ _\n      _"
    fields = [{ lines = 2, fields = [{}, {}] }, { type = "block", lines = 3 }, { type = "block", lines = 3 }])",
                                          "SIDE");
  // Extra lines of neighbours share rows: c:d stands beside 2, and 3 follows alone. They come
  // before the form's second row, so Y, which has its place there, prints after them, and Z after
  // Y.
  EXPECT_EQ(printed(*form, "abcd123XYZ"), "a:b 1 X\nc:d 2\n    3\n      Y\n      Z\n");
}

TEST_F(Printing, ABlockDoesNotBringOutTheUnusedLinesBesideIt) {
  const FormHandle form = test::make_form(R"([[form]]
    name = "SIDE"
    top = 1
    screen = "_ _"
    fields = [{ lines = 3, fields = [{ default = "d" }] }, { type = "block", lines = 3 }])",
                                          "SIDE");
  EXPECT_EQ(printed(*form, "add1 3"), "a 1\n  3\n");
}

}  // namespace
}  // namespace sw::forms
