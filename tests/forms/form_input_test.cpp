/*
 * Plays scripted keys and clicks into run_form_input and checks the cursor, the screen, the key
 * that ended the input and the bytes left in the record. The fixture's run queues the steps,
 * paints the form from the record and then starts the input. Typed text lands in record_, and the
 * tests read it back through order_, which shows the same bytes. The record lives on between runs
 * of one test, as do the region tops of the form and the resume point left by F4.
 */
#include "forms/form_input.h"

#include <random>

#include "common/messages.h"
#include "common/screen.h"
#include "forms/paint.h"
#include "order_form.h"

namespace sw::forms {
namespace {

using test::says;
using enum KeyCode;
using test::Click;
using test::Step;

constexpr InputFlags caller_pages = InputFlags::from_record | InputFlags::caller_pages;

Step cursor_at(int row, int column) {
  return [=] { EXPECT_EQ(std::pair(console().cursor_row, console().cursor_col), std::pair(row, column)); };
}
Step row_is(int row, std::string_view text) {
  return [=] { EXPECT_EQ(test::screen_row(row), text); };
}

class FormInput : public OrderForm {
 protected:
  KeyCode run(const std::vector<Step>& steps, InputFlags flags = InputFlags::from_record) {
    // Steps from an earlier script call come before these, which lets a test queue its keys first
    // and pass just the final checks.
    script(steps);
    paint_form(*form_, record_, Paint::all | Paint::defaults_where_blank);
    return run_form_input(*form_, record_, flags);
  }

  // Replaces the order form for the rest of the test. The underscores give the field widths, and
  // the first row of the screen text appears in screen row 4.
  void use_form(std::string_view name, std::string_view screen, std::string_view fields) {
    form_ = test::make_form("[[form]]\nname = '" + std::string(name) + "'\nscreen = '''" +
                                std::string(screen) + "'''\nfields = [" + std::string(fields) + "]",
                            name);
  }

  // A line is 4 characters of part and 2 of unit, so "nut ea|" is one line.
  std::string parts() const {
    std::string text;
    for (const auto& line : order_.lines) text.append(view_of(line)) += '|';
    return text;
  }
};

TEST_F(FormInput, FillsInEveryKindOfFieldAlongTheChain) {
  // f1 and end clear the date before "3/7" is typed. The region has two rows for four lines, so
  // entering the third part scrolls it and row 7 shows the second. The tab behind the note leads
  // on to the next form of the chain, where row 4 shows Terms.
  EXPECT_EQ(run({"Acme",
                 enter,
                 del,
                 "25",
                 tab,
                 f1,
                 end,
                 "3/7",
                 enter,
                 row_is(5, "Due  03/07/88  Sum 0.00"),
                 "nut",
                 tab,
                 tab,
                 "bolt",
                 tab,
                 tab,
                 "pin",
                 row_is(7, "Parts bolt ea"),
                 f1,
                 tab,
                 "Leave at the gate",
                 tab,
                 row_is(4, "Terms net"),
                 row_is(9, ""),
                 tab,
                 "Rail",
                 f3}),
            f3);
  EXPECT_EQ(order_.name.trimmed(), "Acme");
  EXPECT_EQ(order_.quantity, 25);
  EXPECT_EQ(unpack(order_.due), (Date{1988, 3, 7}));
  // The unit "ea" is the default, and it is in the record even on the fourth line, where no part
  // was typed.
  EXPECT_EQ(parts(), "nut ea|boltea|pin ea|    ea|");
  // The note is 10 wide. "the" does not fit behind "Leave at", so it moves to the second line and
  // two blanks fill the first.
  EXPECT_EQ(order_.note.trimmed(), "Leave at  the gate");
  EXPECT_EQ(order_.carrier.trimmed(), "Rail");
}

TEST_F(FormInput, KeysAndClicksMoveTheCursor) {
  // top is the number of lines scrolled off the region, which shows four lines in rows 7 and 8.
  // From row 4, six times down visits rows 5, 7 and 8, stays in 8 while top rises to 1 and 2, and
  // then leaves for row 9.
  const struct {
    std::vector<Step> keys;
    int row, column, top;
  } cases[] = {
      {{shift_tab, up, page_up, f1, home}, 4, 6, 0},
      {{right, right, down}, 5, 8, 0},
      {{tab, down}, 5, 13, 0},
      {{tab, down, down}, 7, 13, 0},
      {{down, down}, 7, 7, 0},
      {{down, down, down, down}, 8, 7, 1},
      {{down, down, down, down, down, down}, 9, 7, 2},
      {{down, down, down, down, up, up}, 7, 7, 0},
      {{Click{7, 13}, up}, 5, 13, 0},
      {{Click{8, 12}, tab}, 8, 7, 1},
      {{Click{8, 12}, tab, tab, tab, tab, tab}, 9, 7, 2},
      {{Click{8, 12}, tab, up, shift_tab}, 7, 12, 0},
      {{Click{7, 7}, shift_tab}, 5, 6, 0},
      {{Click{8, 12}, f1, home}, 5, 6, 0},
      {{Click{7, 7}, f1, enter}, 9, 7, 0},
      {{f1, down}, 9, 7, 0},
      {{Click{10, 9}, f2, Click{1, 1}}, 10, 9, 0},
      {{Click{10, 9}, up, up}, 8, 9, 0},
      {{Click{10, 9}, f1, up}, 4, 6, 0},
      {{right, Click{4, 2}, Click{5, 21}}, 4, 7, 0},
      {{f1, down, tab, shift_tab, row_is(4, "Name           Qty 1")}, 9, 7, 0},
      {{f1, down, page_down, page_down, page_up, page_up}, 4, 6, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(&c - cases);
    script(c.keys);
    EXPECT_EQ(run({cursor_at(c.row, c.column), f3}), f3);
    EXPECT_EQ(form_->region_tops[0], c.top);
  }
}

TEST_F(FormInput, ATextBlockKeepsItsWindowUntilTheFormIsPaintedAgain) {
  order_.note = "one       two       three     four";
  // Each line of the note is 10 characters. Moving down brings the third and fourth into view, and
  // they stay when the cursor leaves, so the + goes into "three". Paging away and back paints from
  // the first line again, so the - in row 10 goes into "two".
  EXPECT_EQ(run({f1, down, down, down, down, row_is(9, "Note  three"), shift_tab, Click{9, 9}, "+",
                 row_is(9, "Note  th+ree"), page_down, page_up, Click{10, 8}, "-", f3}),
            f3);
  EXPECT_EQ(order_.note.trimmed(), "one       t-wo      th+ree    four");

  use_form("CHECKED", "__\n\n_",
           "{ type = 'block', lines = 2 }, { lines = 2, fields = [{ required = true, rule = '1' }] }");
  pad_copy(record_, "a b 12");
  EXPECT_EQ(run({down, f3, " ", row_is(4, "a"), del, "1", Click{4, 2}, cursor_at(4, 2), row_is(4, "a"), f3}),
            f3);
}

TEST_F(FormInput, PassingThroughChangesNothing) {
  use_form("NARROW", "___ ________ ____", "{ type = 'integer' }, { type = 'date' }, { type = 'real' }");
  // The columns are too few for the value: 12345 shows as 123. Leaving an untouched field must
  // therefore not store what is shown.
  store(record_, Le<std::int16_t>(12345));
  store(record_, Le(pack({2010, 1, 2})), 2);
  store(record_, Le(1.23456), 4);
  const std::string before(view_of(order_));
  EXPECT_EQ(run({tab, tab, tab, cursor_at(4, 14), f3}), f3);
  EXPECT_EQ(view_of(order_), before);
}

TEST_F(FormInput, AnEntryThatFailsItsCheckHoldsTheCursor) {
  // The quantity starts with the default 1. "x" in front of it fails the format; 90 in front of it
  // makes 901, above the 500 of the rule. Neither tab nor f3 gets past a failing entry, until f1
  // and end clear it.
  EXPECT_EQ(
      run({f2, says("Who ordered"), tab, says(""), f2, says("No help is currently available"), "x", tab,
           says("Entry is inconsistent with the input format: 999"), del, "90", f3,
           says("Doesn't match rule: 1 THRU 500"), cursor_at(4, 20), f1, end, tab, cursor_at(5, 6), f3}),
      f3);
  EXPECT_EQ(order_.quantity, 0) << "a blank entry that is not required passes";
}

TEST_F(FormInput, ANumberThatIsAcceptedIsStoredAsItReads) {
  use_form("NUMBERS", "_______ ______",
           "{ type = 'integer', format = '99,999', rule = '> 999' }, { type = 'real', format = '99.9-' }");
  // The stored size sets a limit even without a rule for it: 40,000 fits the format but not 16
  // bits. Deleting the 4 leaves 0,000, which the rule refuses, and a 3 in its place makes 30,000.
  EXPECT_EQ(run({del, "40,000", tab, says("Doesn't match rule: -32768 THRU 32767"), del, tab,
                 says("Doesn't match rule: > 999"), "3", tab, f1, end, "1.5-", f3}),
            f3);
  EXPECT_EQ(load<Le<std::int16_t>>(view_of(order_)), 30000);
  // The format ends in a minus, so "1.5-" is read as a negative number.
  EXPECT_EQ(load<Le<double>>(view_of(order_), 2), -1.5);

  use_form("LONG", "___________", "{ type = 'integer', length = 4 }");
  EXPECT_EQ(run({f1, end, "21474836470", tab, says("Doesn't match rule: -2147483648 THRU 2147483647"), f1,
                 end, "-2147483648", f3}),
            f3);
  EXPECT_EQ(load<Le<std::int32_t>>(view_of(order_)), INT32_MIN);
}

TEST_F(FormInput, EscapeAsksFirstExceptOnTheDesignersForms) {
  const Step asks = says(Message::confirm_discard);
  // The right button acts as escape, so it brings the question up again after "n" has taken it
  // back.
  EXPECT_EQ(run({"A", escape, asks, "n", says(""), Click{1, 1, right_button}, "y"}), escape);
  EXPECT_THAT(test::status_line(), test::shows(Message::changes_discarded));
  use_form("FUTIL.SCROLL2", "_", "{}");
  EXPECT_EQ(run({escape}), escape);
  use_form("FUTIL.EDIT.1", "_ _", "{}, { name = 'related_desc' }");
  EXPECT_EQ(run({f4, tab, f4}), f4);
}

TEST_F(FormInput, AcceptingChecksRequiredFieldsOnEveryLine) {
  use_form("CHECKED", "_ _ _\n_ _\n_ _",
           "{}, { required = true }, { required = true, rule = '\"y\"' }, { lines = 5, fields = ["
           "{ required = true, rule = '1 THRU 8' }, { required = true, rule = '1 THRU 8' }] }");
  const std::string resume = "Press ESCAPE or, to resume input, any other key";
  const std::string three = "3 fields have errors.  " + resume, two = "2 fields have errors.  " + resume,
                    one = "One field has an error.  " + resume;
  // The n and the two 9s are the three errors. The second field is required and blank but has no
  // rule; it is not counted and is still blank at the end.
  pad_copy(record_, "  n1122334995");
  EXPECT_EQ(run({f3, says(three), escape}), escape);
  // insert switches to overtyping, so "y" replaces the n. The key that answers each message leads
  // to the first error left, which scrolls the region to its fourth and then its fifth line.
  EXPECT_EQ(run({insert, f3, " ", cursor_at(4, 5), "y", f3, says(two), " ", cursor_at(6, 3), row_is(6, "4 9"),
                 "4", f3, says(one), " ", cursor_at(6, 1), "5", f3}),
            f3);
  EXPECT_EQ(trimmed(view_of(order_)), "  y1122334455");
}

TEST_F(FormInput, InsertsAndDeletesLinesOfARegion) {
  // Three of the four lines are filled, so one more can be inserted. A second insert would push P2
  // out at the end and is refused.
  fill_lines(3);
  order_.note = "kept";
  run({f1, insert, says("Commands to insert or delete lines valid only in scroll regions and text blocks"),
       Click{8, 12}, f1, insert, cursor_at(8, 7), row_is(8, "           ea"), f1, insert,
       says("No more lines are available in this region"), f3});
  EXPECT_EQ(parts(), "P0  kg|    ea|P1  kg|P2  kg|");
  // One down from row 8 scrolls to the third line, P1. When it is deleted, P2 moves up and the
  // last line becomes blank with its default unit; nothing is drawn in from the note behind the
  // region.
  run({Click{8, 7}, down, f1, del, row_is(8, "      P2   kg"), f3});
  EXPECT_EQ(parts(), "P0  kg|    ea|P2  kg|    ea|");
  EXPECT_EQ(order_.note.trimmed(), "kept");
}

TEST_F(FormInput, F4LeavesAResumePointForOneInput) {
  EXPECT_EQ(run({Click{8, 7}, down, "x", f4}), f4);
  EXPECT_EQ(resume_point().pick_region_top, 1);
  EXPECT_EQ(region_line_offset(8, 7, *form_), 12);
  EXPECT_EQ(region_line_offset(8, 6, *form_), std::nullopt);
  EXPECT_EQ(record_[shown_value_offset(*form_, resume_point().resume_placement)], 'x');
  // With caller_pages the input resumes on the very line that F4 left. Without it the same field
  // is found again, but in the first row of the region. The resume point is then used up, and the
  // last run starts at the first field.
  EXPECT_EQ(run({cursor_at(8, 7), f4}, caller_pages), f4);
  EXPECT_EQ(run({cursor_at(7, 7), f3}), f3) << "by name, at the first placement";
  EXPECT_EQ(run({cursor_at(4, 6), f3}, caller_pages), f3);
}

TEST_F(FormInput, FlagsHandKeysToTheCaller) {
  // Stands for a key the input itself has no use for: it moves on to the next field, unless
  // return_other_keys hands it to the caller.
  const auto f5 = static_cast<KeyCode>(number_of(f4) + 1);
  EXPECT_EQ(run({page_up}, caller_pages), page_up);
  EXPECT_EQ(run({page_down}, caller_pages), page_down);
  // Tabbing out of the last field counts as page_down for a caller that turns the pages itself.
  EXPECT_EQ(run({f1, down, tab}, caller_pages), page_down);
  EXPECT_EQ(run({f5, cursor_at(4, 20), f3}), f3);
  EXPECT_EQ(run({tab, up, f5}, InputFlags::from_record | InputFlags::return_other_keys), f5);
  order_.name = "old";
  // With start_blank the stored "old" is gone; otherwise the N would have been put in front of it.
  EXPECT_EQ(run({"N", f3}, InputFlags::start_blank), f3);
  EXPECT_EQ(order_.name.trimmed(), "N");
}

TEST_F(FormInput, FieldsThatCannotBeEditedArePassedBothWays) {
  use_form("FIXED", "_ _ _ _ _",
           "{ editable = false }, { auto_skip = true }, { editable = false }, {}, { editable = false }");
  // The fields are in columns 1, 3, 5, 7 and 9, and just those in 3 and 7 can be edited. One
  // character fills the first of them and skips over 5 to 7. tab and shift_tab stay where they are
  // when no editable field follows in their direction.
  EXPECT_EQ(run({cursor_at(4, 3), "a", cursor_at(4, 7), tab, cursor_at(4, 7), shift_tab, cursor_at(4, 3),
                 shift_tab, cursor_at(4, 3), f3}),
            f3);
  // No keys are left in the script, so the input ends with input_failed.
  EXPECT_EQ(run({}, InputFlags::return_other_keys), input_failed);
}

TEST_F(FormInput, AFormWithoutInputFieldsScrollsAndEnds) {
  const Step notice = says("There are no input fields on this screen");
  EXPECT_EQ(
      run({page_down, page_down, notice, row_is(4, "Added by"), page_down, "x", escape, "n", escape, "Y"}),
      escape);
  use_form("SHOWN", "_", "{ lines = 3, fields = [{ output = true }] }");
  pad_copy(record_, "abc");
  // The region has three lines in a single row, so down scrolls it to "b" although there is no
  // field to move to.
  EXPECT_EQ(run({notice, down, row_is(4, "b"), page_up, escape}), escape);
  // Both buttons together act as f3.
  EXPECT_EQ(run({Click{1, 1, both_buttons}}), f3);
  EXPECT_EQ(test::status_line(), "");
}

TEST_F(FormInput, RandomKeysStayWithinAShortRecord) {
  // f3, f4 and escape are missing, as they would end the input before the 200 keys are through.
  const Step keys[] = {"7", "a b",  tab, enter,     shift_tab, up, down,        page_up,      page_down,
                       f1,  insert, del, backspace, home,      f2, Click{8, 8}, Click{10, 16}};
  std::mt19937 random(3);
  for (std::size_t size = 0; size <= sizeof(OrderRecord); size += 3) {
    // The buffer is one byte longer than record_, so a write just past the end would hit the #
    // that is checked after the run. The sizes go from 0 up to the full record in steps of 3.
    std::vector<char> record(size + 1, '#');
    record_ = std::span(record).first(size);
    for (int n = 0; n < 200; ++n) script({keys[random() % std::size(keys)]});
    EXPECT_EQ(run({escape, "y"}), escape);
    EXPECT_EQ(record.back(), '#');
  }
}

}  // namespace
}  // namespace sw::forms
