/*
 * Builds small menus, draws them, runs them on scripted keys and clicks, and checks the status,
 * the chosen item and the highlight on the screen. The shared menu mixes selectable items with
 * ones that are disabled, blanked or not drawn, so moves and clicks have something to pass over. A
 * run leaves its choice in current_item, where the next run starts. The highlight is read back
 * from cell attributes, which is why the fixture fixes the monochrome setting first.
 */
#include "forms/menu.h"

#include "common/state_area.h"
#include "support/machine_test.h"

namespace sw::forms {
namespace {

using test::says;
using enum KeyCode;
using test::Click;

// The hot key is the first character of the text, so items in one menu need different initials.
// Text beyond eight characters is cut when drawn.
MenuItem item(const std::string& text, int row, ItemFlags flags = ItemFlags::selectable) {
  return {.text_lines = {text}, .item_width = 8, .hot_key = text[0], .row_offset = row, .item_flags = flags};
}

class Menus : public test::MachineTest {
 protected:
  Menus() { state_area().monochrome = 1; }

  /// The first letters of the items that are marked as current.
  static std::string marked(int column = 10) {
    std::string letters;
    // Rows 5 to 11 cover the six items, whose offsets 0 to 5 start at row 5, and one further row
    // for the second line of Exit.
    for (int row = 5; row <= 11; ++row) {
      const Cell cell = cell_at(row, column);
      if (cell.attribute == 0x07 && is_letter(cell.character)) letters += cell.character;
    }
    return letters;
  }

  // Add, at index 1, is current at the start. The menu stands at column 10 and row 5, so Exit with
  // offset 5 is on row 10.
  Menu menu_{{item("Off", 0, ItemFlags::disabled), item("Add", 1), item("Blank", 2, ItemFlags::blanked),
              item("Copy", 3), item("Hidden", 4, ItemFlags::not_drawn), item("Exit", 5)},
             1,
             10,
             5};
};

TEST_F(Menus, DrawsItemsByTheirFlagsAndLines) {
  menu_.items[5].text_lines = {"Exit", "second line", "third"};
  // A line_count below the number of texts wins: "third" is not drawn.
  menu_.items[5].line_count = 2;
  draw_menu(menu_);
  const std::string margin(9, ' ');
  EXPECT_THAT(test::screen_text(),
              testing::HasSubstr(margin + "Off\n" + margin + "Add\n\n" + margin + "Copy\n\n" + margin +
                                 "Exit\n" + margin + "second l\n\n"));
  EXPECT_EQ(marked(), "A");
  // Swapping gives the normal attribute to the items that are not current, so the letters are
  // those of Off, Copy, Exit and its second line. Blank and Hidden show no letter.
  draw_menu(menu_, {.swapped_styles = true});
  EXPECT_EQ(marked(), "OCEs");
}

// Moves skip the unselectable items and wrap: from Add, space and two downs pass Copy and Exit and
// return to Add. In "obc" the keys of Off and Blank do nothing, and c chooses without enter.
// Escape and the right button do not end this menu, as it is not cancellable. On the row of Copy,
// columns 9 and 19 miss while 18 still hits.
TEST_F(Menus, KeysAndClicksChoose) {
  const struct {
    std::vector<test::Step> keys;
    char chosen;
  } cases[] = {
      {{enter}, 'A'},
      {{down, f3}, 'C'},
      {{right, tab, enter}, 'E'},
      {{space, down, down, enter}, 'A'},
      {{up, enter}, 'E'},
      {{left, shift_tab, enter}, 'C'},
      {{down, "e"}, 'E'},
      {{"obc"}, 'C'},
      {{escape, Click{1, 1, right_button}, home, enter}, 'A'},
      {{Click{5, 10}, Click{7, 10}, Click{8, 19}, Click{8, 9}, down, down, Click{8, 18}}, 'C'},
  };
  for (const auto& c : cases) {
    // The run before left its choice here; without the reset the moves would start from another
    // item.
    menu_.current_item = 1;
    draw_menu(menu_);
    script(c.keys);
    EXPECT_EQ(run_menu(menu_), Status::ok);
    EXPECT_EQ(current_hot_key(menu_), c.chosen);
    EXPECT_EQ(marked(), std::string(1, c.chosen));
  }
}

TEST_F(Menus, AnItemThatIsNotDrawnAnswersToItsKeyButIsNeverTheStart) {
  // One script serves both runs: h ends the first at once, and enter is left for the second. That
  // run cannot start on the hidden item 4 and falls back to Add, not to Exit, which comes next.
  script({"h", enter});
  EXPECT_EQ(run_menu(menu_), Status::ok);
  EXPECT_EQ(menu_.current_item, 4);
  EXPECT_EQ(run_menu(menu_), Status::ok);
  EXPECT_EQ(menu_.current_item, 1);
}

TEST_F(Menus, HelpAndRefusalsLastOneKeyAndCancellingRestoresTheMark) {
  const auto says = [](std::string text) { return [text] { EXPECT_EQ(test::status_line(), text); }; };
  menu_.items[3].help_text = "Make a copy";
  draw_menu(menu_);
  // Down clears the refusal and makes Copy current, so the second f2 shows that item's own help.
  // The cancel then has to take the mark from Copy back to Add.
  script({f2, says("Please see your Reference Guide for help"), "z", says("This is not a known command"),
          down, says(""), f2, says("Make a copy"), Click{1, 1, both_buttons}});
  EXPECT_EQ(run_menu(menu_, cancellable_menu), Status::cancelled);
  EXPECT_EQ(menu_.current_item, 1);
  EXPECT_EQ(marked(), "A");
}

TEST_F(Menus, AClickChoosesInAnEarlierMenu) {
  Menu submenu{{item("One", 0), item("Two", 1)}, 0, 40, 5};
  draw_menu(menu_);
  draw_menu(submenu);
  // The c chooses Copy and passes control to the submenu, where down moves to Two. The click on
  // row 10 then lands on Exit in the first menu, which becomes active again, and the submenu's
  // mark returns to One.
  script({"c", down, Click{10, 12}});
  const MenuChoice choice = run_menu_list(std::array{&menu_, &submenu});
  EXPECT_EQ(std::tuple(choice.status, choice.active, menu_.current_item), std::tuple(Status::ok, 0, 5));
  EXPECT_EQ(marked() + marked(40), "EO");
}

TEST_F(Menus, NothingToSelectIsNoReasonToHang) {
  // The starting index 9 is outside the list, and the one item is absent. Down and up must still
  // come back, so that escape is reached.
  Menu menu{{item("Off", 0, ItemFlags::absent)}, 9};
  script({down, up, escape});
  EXPECT_EQ(run_menu(menu, cancellable_menu), Status::cancelled);
}

}  // namespace
}  // namespace sw::forms
