/*
 * Runs add_or_modify_entity on a test project with scripted keys, then checks the returned status,
 * the stored record and its audit header. Keys and checks are queued with script and carried out
 * while the edit runs, so whatever a test prepares has to be queued before the edit call that uses
 * it. Checks placed between keys look at the screen of that moment. Several tests press F4 to step
 * from an entry into the entity it names, which puts one edit inside another, and then check what
 * becomes of the outer one.
 */
#include "entity/editing.h"

#include "common/screen.h"
#include "entity/commands.h"
#include "support/entity_fixture.h"

namespace sw::entity {
namespace {

using namespace test;
using enum KeyCode;
using dictionary::Command;
using ::testing::AllOf;
using ::testing::AnyOf;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::Not;

class Editing : public EntityTest {
 protected:
  // The steps join whatever earlier script calls have queued, so a long session can be built up in
  // parts and just its tail, or nothing, passed here.
  Status edit(std::string_view code, Command command, std::string_view name, const std::vector<Step>& steps) {
    script(steps);
    return add_or_modify_entity(type(code), name, command);
  }

  /// Starts an entity list, types an entry and presses F4 on it.
  void step_into(const std::string& code, const std::string& name) {
    // The tabs count from the first field of the list, so the cursor has to be there when these
    // keys are reached.
    script({"\t\t\t" + code + "\t" + name, f4});
  }

  // The name is captured by value, because the check runs later, when the caller's string may be
  // gone.
  static Step title_is(const std::string& name) {
    return [name] { EXPECT_THAT(screen_row(2), EndsWith("  " + name)); };
  }

  /// The type CHN has the forms C1 to C9, of one field each, and the audit trail. C0 could stand before them.
  void open_with_chain() {
    std::string forms;
    // Each form names the next one and C9 leads to the audit trail, so a chain from C1 has ten
    // forms and one from C0 eleven. The field of C2, which the relationship to EXT uses, is 32
    // wide, the others 8.
    for (int n = 0; n <= 9; ++n) {
      forms += format_text("[[form]]\nname = 'C%d'\narea = [4, 22, 1, 80]\nscreen = 'Page %d %s'\n", n, n,
                           std::string(n == 2 ? 32 : 8, '_').c_str());
      forms += format_text("fields = [{ name = 'F%d' }]\nnext = '%s'\n", n,
                           n < 9 ? format_text("C%d", n + 1).c_str() : "D.AUD.1");
    }
    extend_definition(R"(
      types.CHN = { number = 70, name = "Chain", form = "C1" }
      relationships."CHN Holds EXT" = { field = "F2" }
    )",
                      forms);
    open_project("[EXT.Bank]");
  }
};

TEST_F(Editing, OnlyTheSaveKeyStoresAndStamps) {
  open_project();
  EXPECT_EQ(edit("PRC", Command::add, "Spin", {"Lost", escape, "Y"}), Status::cancelled);
  EXPECT_FALSE(has_entity("PRC", "Spin"));
  EXPECT_EQ(edit("PRC", Command::add, "Spin", {title_is("Spin"), "yarn", f3}), Status::ok);

  // A second user tells the two audit names apart: tester stays as the one who added Spin, bob
  // becomes the one who changed it. The count ends at 1 because neither the add nor the cancelled
  // change raises it.
  state_area().user_name = "bob";
  EXPECT_EQ(edit("PRC", Command::modify, "Spin", {"Lost", escape, "Y"}), Status::cancelled);
  EXPECT_EQ(edit("PRC", Command::modify, "Spin", {"Make ", page_down, sees("tester"), f3}), Status::ok);
  EXPECT_THAT(record_of("PRC", "Spin"), AllOf(HasSubstr("Make yarn"), Not(HasSubstr("Lost"))));
  const dictionary::AuditHeader audit = audit_of("PRC", "Spin");
  EXPECT_EQ(audit.added_by.trimmed(), "tester");
  EXPECT_EQ(audit.changed_by.trimmed(), "bob");
  EXPECT_EQ(audit.change_count, 1);
}

// The expected record shows the layout: F1 takes 8 bytes, F2 32, F3 to F8 six times 8, of which
// just the first is filled, hence "three" padded to 48, and F9 the last 8.
TEST_F(Editing, EachFormOfAChainEditsItsOwnPartOfTheRecord) {
  open_with_chain();
  script({page_up, sees("Page 1"), "one", page_down, "B*", f4, enter, sees("Page 2 Bank")});
  script({f4, title_is("Bank"), f3, sees("Page 2 Bank"), shift_tab, sees("Page 1 one")});
  script({page_down, page_down, "three"});
  // From page 3 the seventh page_down reaches the audit trail. The eighth finds no further form
  // and stays there, so a single page_up leads to page 9.
  script(std::vector<Step>(8, page_down));
  EXPECT_EQ(edit("CHN", Command::add, "Long", {sees("Audit trail"), page_up, "nine", f3}), Status::ok);
  EXPECT_EQ(blank_controls(record_of("CHN", "Long").substr(dictionary::form_data_offset)),
            padded("one", 8) + padded("Bank", 32) + padded("three", 48) + padded("nine", 8));
}

TEST_F(Editing, TheNameInAShortFieldDoesNotRunIntoItsNeighbour) {
  open_with_chain();
  install_forms(R"(form = [
    { name = "C1", screen = "________ ____ ____", fields = [{ name = "F1" }, { name = "F2" }, { name = "Next" }] },
    { name = "D.PLAIN.1", screen = "____", fields = [{ name = "Any" }] },
  ])");
  // F2 is 4 wide here, so "Bank" fills it and "side" follows in the very next byte. Next is filled
  // first, so that its text is already in the record when F4 reads the name; the title check shows
  // that reading stops at the end of the field.
  EXPECT_EQ(edit("CHN", Command::add, "Short",
                 {"\t\tside", shift_tab, "B*", f4, enter, f4, title_is("Bank"), f3, f3}),
            Status::ok);
  EXPECT_THAT(record_of("CHN", "Short"), HasSubstr("Bankside"));
}

TEST_F(Editing, AChainOfElevenFormsIsRefused) {
  open_with_chain();
  // Starting at C0 makes eleven forms with the audit trail, one more than the chain from C1 that
  // can be edited.
  type("CHN").form_name = "C0";
  EXPECT_EQ(edit("CHN", Command::add, "Long", {sees("System Error DLF 21"), " "}), Status::reported);
}

TEST_F(Editing, AStepComesBackToTheSameLineOfAScrolledRegion) {
  open_project("[ELE.Price]\n[REC.Item]\nEntry = ['Price']");
  std::string before;
  script({"\t\t"});
  // Twenty lines down the region has scrolled, so coming back has to restore the scroll position
  // as well as the cursor.
  script(std::vector<Step>(20, down));
  script({"Weight", [&] { before = screen_text(); }, f4, title_is("Weight"), f3});
  // The s lands in front of "Weight", so the cursor was back at the start of the same entry.
  // Discarding the step leaves sWeight in the list, and the del passed to edit takes the s out
  // again.
  script({[&] { EXPECT_EQ(screen_text(), before); }, "s", f4, title_is("sWeight"), escape, "Y"});
  EXPECT_EQ(edit("REC", Command::modify, "Item", {del, f3}), Status::ok);
  EXPECT_EQ(names_of("ELE"), (Names{"Price", "Weight"}));

  // Saving has closed the gap, and sorted the line without a number to the front.
  const auto record = load<dictionary::ElementListRecord>(record_of("REC", "Item"));
  EXPECT_EQ(record.entries[0].name.trimmed(), "Weight");
  // Index 20 is where Weight was typed: the first line plus twenty moves down.
  EXPECT_TRUE(record.entries[20].name.blank());
}

TEST_F(Editing, StepsNestSixDeepAndNeverIntoWhatIsOpen) {
  open_project();
  // L0 is the outer edit and L1 to L6 are steps inside it. These keys are queued now and reached
  // once the edit of L0 starts.
  for (int level = 1; level <= 6; ++level) step_into("ELS", "L" + std::to_string(level));
  step_into("ELS", "L7");
  script({title_is("L6"), says(Message::nesting_too_deep), f3});
  // With L6 saved, the cursor is back on its name in L5, so one tab leads to the next line. L1 is
  // open further out and L5 is the list itself; both are refused, yet stay as entries.
  script({title_is("L5"), "\tELS\tL1", f4, title_is("L5"), says(Message::already_being_edited)});
  script({"\tELS\tL5", f4, says(Message::already_being_edited)});
  // Six saves close L5, L4, L3, L2, L1 and at last L0. L7 is missing from the names because its
  // step was refused.
  EXPECT_EQ(edit("ELS", Command::add, "L0", std::vector<Step>(6, f3)), Status::ok);
  EXPECT_EQ(names_of("ELS"), (Names{"L0", "L1", "L2", "L3", "L4", "L5", "L6"}));
  EXPECT_EQ(entries_of("L0"), Names{"L1"});
  EXPECT_EQ(entries_of("L5"), (Names{"L6", "L1", "L5"}));
}

TEST_F(Editing, WhateverAStepMeetsTheOuterEditGoesOn) {
  // The steps have to end back in the outer list, since its title check and the saving f3 are
  // queued right behind them.
  const struct {
    std::string code, name;
    std::vector<Step> steps;
  } cases[] = {
      {"", "Spin", {says(Message::related_type_unknown), " "}},
      {"DFD", "Sketch", {says(Message::cannot_add_here)}},
      {"ENT", "Risk", {says(Message::cannot_add_here)}},
      {"DOC", "Missing", {says(Message::entity_not_found)}},
      {"DOC", "Guide", {title_is("Guide"), "x", sees("Audit trail"), "x"}},
      {"REP", "All", {sees("Reports on      Element"), escape}},
      {"PRC", "Locked", {sees("; ada")}},
      {"PRC", "Q*", {says(Message::no_entities_match)}},
      {"PRC", "L*", {sees("Locked"), escape}},
  };
  open_project("[DOC.Guide]\n[REP.All]\nDomain = 'Element'\n[PRC.Locked]");
  lock_for_ada("PRC", "Locked");
  state_area().user_access_level = Access::update;
  // Each case adds a list of its own, List 1, List 2 and so on, because the one before is already
  // stored.
  for (int number = 0; const auto& c : cases) {
    const std::string list = "List " + std::to_string(++number);
    // F4 on a field that names no entity is refused without ending the edit. "Kept" shows later
    // that text typed before a step is still there when the list is saved.
    script({"Kept", f4, says(Message::no_related_entity), " "});
    step_into(c.code, c.name);
    script(c.steps);
    EXPECT_EQ(edit("ELS", Command::add, list, {title_is(list), sees(c.name), f3}), Status::ok) << c.name;
    EXPECT_THAT(record_of("ELS", list), HasSubstr("Kept"));
  }
  // The keys typed at Guide turned its pages and changed nothing, so no change was counted.
  EXPECT_EQ(audit_of("DOC", "Guide").change_count, 0);
  EXPECT_FALSE(has_entity("DFD", "Sketch"));
}

TEST_F(Editing, AFailureInsideAStepEndsTheOuterEditWithoutStoringIt) {
  // break_write sits in a step of its own, so that writing fails when Spin is saved and not
  // sooner.
  const struct {
    std::string code, name;
    std::vector<Step> steps;
  } cases[] = {
      {"MOD", "Formless", {sees("System Error SWD  4"), " "}},
      {"PRC",
       "Spin",
       {title_is("Spin"), [] { break_write(1); }, f3, says(HasSubstr("System Error SWD")), " "}},
  };
  open_project();
  type("MOD").form_name = "NONE";
  for (const auto& c : cases) {
    step_into(c.code, c.name);
    const Status ending = edit("ELS", Command::add, "Outer", c.steps);
    EXPECT_THAT(ending, Not(AnyOf(Status::ok, Status::cancelled))) << c.name;
    // Writing has to work again before the next case starts.
    mend_writes();
    EXPECT_FALSE(has_entity("ELS", "Outer")) << c.name;
    EXPECT_FALSE(has_entity(c.code, c.name)) << c.name;
  }
}

TEST_F(Editing, AnEntityTypeStaysInTheEditorUntilItCanBeApplied) {
  // One field at offset 5904 is enough to make the record of this form too long for an entity
  // type.
  extend_definition("", R"(
    [[form]]
    name = "HUGE"
    screen = "_"
    fields = [{ name = "Last", at = 5904 }]
  )");
  open_project();
  // A refused save leaves the editor open with the cursor on the first field, so the tabs count
  // from there: one to the code, two to the number, three to the form. The length is the number of
  // old characters to delete.
  const auto retype = [&](const std::string& tabs, int length, const std::string& text) {
    script({tabs});
    script(std::vector<Step>(length, del));
    script({text, f3});
  };
  // Code, number and form are all unusable at first, and the refusals come one at a time: the code
  // in use, the unknown form, the form that is too long, and last the number, which 71 settles.
  script({"Kept\tprc\t"});
  retype("", 1, "9\tNONE");
  script({says(Message::type_code_in_use), " "});
  retype("\t", 3, "rsk");
  script({sees("NONE" + numbered(Message::type_form_not_found) + "Risk"), " "});
  retype("\t\t\t", 4, "HUGE");
  script({says(Message::type_form_too_long), " "});
  retype("\t\t\t", 4, "D.PLAIN.1");
  script({sees("System Error SWD 34"), " "});
  retype("\t\t", 1, "71");
  EXPECT_EQ(edit("ENT", Command::add, "Risk", {}), Status::ok);
  EXPECT_THAT(record_of("ENT", "Risk"), HasSubstr("Kept"));
  // The new type can be looked up at once, and under capitals although it was typed as rsk.
  ASSERT_NE(dictionary::entity_type_by_code("RSK"), nullptr);
  EXPECT_EQ(type("RSK").long_name, "Risk");
  EXPECT_EQ(type("RSK").form_name, "D.PLAIN.1");
  EXPECT_EQ(type("RSK").record_length, type("EXT").record_length);
}

TEST_F(Editing, NewVerbsAndTheirCopiesGetCodesOfTheirOwn) {
  open_project();
  EXPECT_EQ(edit("RLV", Command::add, "Spins", {f3}), Status::ok);
  EXPECT_EQ(copy_entity("Spins", "Twists", type("RLV")), Status::ok);
  // The comparison starts behind the header, so differing audit data cannot make it pass. Nothing
  // was typed into Spins, so what differs was filled in by the program.
  EXPECT_NE(record_of("RLV", "Spins").substr(dictionary::form_data_offset),
            record_of("RLV", "Twists").substr(dictionary::form_data_offset));
}

}  // namespace
}  // namespace sw::entity
