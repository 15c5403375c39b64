/*
 * Runs the startup program against a small system dictionary and checks the session block and the
 * menu image it leaves for the shell. The fixture creates the dictionary with a System Definition,
 * and each test adds menus and facilities before calling run. Menus link to other menus and to
 * facilities by type and name, and startup follows these links to fill the image. The failing
 * cases check the exit code, the message and that the dictionary is closed again.
 */
#include "startup/startup.h"

#include "dictionary/dictionary_file.h"
#include "platform/drive.h"
#include "records/record_layer.h"
#include "session/attached_block.h"
#include "session/swap_file.h"
#include "session/system_entities.h"
#include "startup/checks.h"
#include "support/machine_test.h"

namespace sw::startup {
namespace {

using dictionary::TypeNumber;
using session::Request;
using session::session_block;
using test::says;
using ::testing::HasSubstr;

// The item's key is the first letter of its text, or a blank for an empty row.
session::MenuItemRow row(int position, std::string_view text, std::string_view type, std::string_view name) {
  return {static_cast<std::uint8_t>(position), text, {}, text.empty() ? ' ' : text.front(), {type, name}};
}

/// A system dictionary with nothing but the System Definition, whose top menu is "Main".
class Startup : public test::MachineTest {
 protected:
  Startup() {
    // The length is given because the text holds NUL bytes, which would otherwise end it early.
    test::create_file("C:\\SW\\SLD.CMP", std::string_view("BR\0\0\0\0F\0\0\0\0", 11));
    EXPECT_EQ(dictionary::create_dictionary("C:\\SW\\sld"), Status::ok);
    add(TypeNumber::system_definition, session::system_definition_name,
        session::SystemDefinitionEntity{.top_menu_name = {"Main"}, .menu_title = {"SHORT"}});
    session_block().shell_slot_offset = 80;
    // A run that succeeds sets run_shell and a missing top menu sets end_session, so finding this
    // value afterwards shows that startup left the request alone.
    session_block().request = Request::run_program;
  }

  // Stores the head in the dictionary and puts the entity's record in the same file set. Ids count
  // up from 1 in the order of the calls, so heads and records stay in step.
  template <class Entity>
  void add(TypeNumber type, std::string_view name, Entity entity) {
    store(bytes_of(entity),
          dictionary::StoredHead{
              {dictionary::KeyClass::entity, type, name}, {}, static_cast<dictionary::EntityId>(++last_id_)});
    records::FileSetHandle file;
    ASSERT_EQ(records::fileopen(file, "C:\\SW\\sld", records::FileMode::variable_length), Status::ok);
    ASSERT_EQ(records::recput(file, view_of(entity)), Status::ok);
  }

  // The rows must fit into the menu's fixed item array, since the copy does not check. Help is
  // keyed by item position, and 200 is a position that no item has.
  void add_menu(std::string_view name, const std::vector<session::MenuItemRow>& rows) {
    session::MenuEntity menu{};
    std::ranges::copy(rows, menu.items.begin());
    menu.help = {{{2, {"About the second"}}, {200, {"About nothing"}}}};
    add(TypeNumber::menu, name, menu);
  }

  int run(const std::vector<test::Step>& steps) {
    // Drops what the last run kept in memory, so that one test can run startup several times.
    platform::release_program_state();
    script(steps);
    return test::exit_code_of([] {
             platform::end_program(startup_main(std::vector<std::string>{"SWStart", "4096", "0"}));
           })
        .value();
  }

  static Status dictionary_state() {
    return dictionary::check_dictionary_closed(dictionary::system_dictionary());
  }

  int last_id_ = 0;
};

TEST_F(Startup, TakesTheFirstDisplayTypeThatBeginsWithTheSetting) {
  // Twenty blanks and EGAC make 24 characters, which is still accepted. One more blank makes 25
  // and is refused in the loop below.
  const std::string twenty_blanks(20, ' ');
  const std::string indented = twenty_blanks + "EGAC";
  const std::pair<std::string_view, int> cases[] = {{"ega", 0x1000},    {"  EGAC", 0x2001}, {"   ", 0x0100},
                                                    {"Compaq", 0x0400}, {"TA", 0x8000},     {"TI", 0x8100},
                                                    {indented, 0x2001}};
  for (const auto& [setting, code] : cases) {
    platform::set_environment_value("DSP", setting);
    check_display_type();
    EXPECT_EQ(number_of(state_area().display_code.value()), code) << setting;
  }
  for (const std::string& setting : {"EGAC" + std::string(40, 'C'), twenty_blanks + " EGAC"}) {
    platform::set_environment_value("DSP", setting);
    EXPECT_EQ(run({}), 254);
    EXPECT_EQ(test::status_line(), "Unsupported Display Type");
  }
  // The display is refused before startup touches the request.
  EXPECT_EQ(session_block().request, Request::run_program);
}

TEST_F(Startup, TmpMustExistAndBeAnchored) {
  // The directory exists, so NEAR is refused for being relative and not for being missing.
  ASSERT_TRUE(platform::make_directory("NEAR"));
  const std::pair<std::optional<std::string_view>, bool> cases[] = {{"C:\\", true},      {"\\", true},
                                                                    {"C:\\TMP\\", true}, {std::nullopt, true},
                                                                    {"NEAR", false},     {"D:\\", false}};
  for (const auto& [setting, usable] : cases) {
    platform::set_environment_value("TMP", setting);
    EXPECT_EQ(check_tmp_dir() == Status::ok, usable) << setting.value_or("unset");
  }
}

TEST_F(Startup, BuildsTheMenusAndNamesTheShell) {
  // A later row for the same position replaces the earlier one, and position 9 is dropped. Neither
  // link to Gone is looked up, or the run would need another key for its message.
  add_menu("Main",
           {row(1, "A Replaced", "FAC", "Gone"), row(1, "T Tools", "MNU", "Tools"), row(2, "", "", ""),
            row(5, "D Draw with a text that is too long", "FAC", "Draw"), row(9, "N Ninth", "FAC", "Gone")});
  // The last link of a menu stored without its trailing blanks is read back ending in NULs.
  session::MenuItemRow cut = row(2, "2 Draw", "FAC", "Draw");
  std::fill(cut.link.name.chars.begin() + 4, cut.link.name.chars.end(), '\0');
  add_menu("Tools", {cut});
  add(TypeNumber::facility, "Draw",
      session::FacilityEntity{{}, {"draw.exe x"}, {"C:\\BIN\\"}, 7, {"fast"}, 'S', 'M', 'N'});
  ASSERT_EQ(run({" "}), 0);

  const session::SessionBlock& block = session_block();
  EXPECT_EQ(block.request, Request::run_shell);
  EXPECT_EQ(block.next_program.view(), "SWTop.Exe");
  EXPECT_EQ(block.mode_letter, 'F');
  // The segment 4096 from the command line fills the high word: 4096 * 65536 is 0x1000'0000.
  EXPECT_EQ(block.relationship_types_copy, 0x1000'0000U + 719);
  EXPECT_EQ(block.state_area.heading_title.view(), padded("SHORT", 18));
  EXPECT_EQ(block.state_area.form_directory.view(), "C:\\SW\\");
  EXPECT_EQ(block.state_area.sld_installed, 1);

  session::MenuImage image;
  ASSERT_EQ(session::read_menu_image(image), session::SwapResult::ok);
  std::vector<std::string> top;
  for (const forms::MenuItem& item : image.top_menu.items) {
    top.push_back(
        format_text("%d %d %s", item.row_offset, number_of(item.item_flags), item.text_lines[0].c_str()));
  }
  // Position p lies at row offset 2 * (p - 1), so 5 gives 8. The gap at 2 to 4 is filled with
  // placeholder items, and the long text is cut to 20 characters.
  EXPECT_THAT(top, ::testing::ElementsAre("0 0 T Tools", "2 3 x", "4 3 x", "6 3 x",
                                          "8 0 D Draw with a text t", "14 0 E EXIT"));
  EXPECT_EQ(image.branches[0].submenu.items.at(1).help_text, "About the second");
  EXPECT_EQ(image.branches[0].facilities[1].value().name.view(), padded("Draw", 32));
  // A facility linked straight from the top menu takes slot 0 of its branch, here branch 4 for
  // position 5.
  const session::FacilityEntry& entry = image.branches[4].facilities[0].value();
  // The command is cut at its first blank and the directory is put in front.
  EXPECT_EQ(entry.program_command.view(), "C:\\BIN\\draw.exe");
  EXPECT_EQ(view_of(entry).substr(104, 9), "\7SMNfast ");
}

TEST_F(Startup, GoesOnWithoutWhatIsMissingBeneathTheTopMenu) {
  // Each broken link costs a message and a key but not the session. Facility D is not filled in
  // after G is missed, yet the menus in rows 3 and 4 are still visited.
  add_menu("Main", {row(1, "G", "FAC", "Gone"), row(2, "D", "FAC", "Draw"), row(3, "M", "MNU", "Gone"),
                    row(4, "V", "MNU", "Void")});
  add_menu("Void", {});
  add(TypeNumber::facility, "Draw", session::FacilityEntity{});
  ASSERT_EQ(run({" ", says(HasSubstr("Facility Gone")), " ", says(HasSubstr("Menu Gone")), " ",
                 says(HasSubstr("[message 20]Void")), " "}),
            0);
  session::MenuImage image;
  ASSERT_EQ(session::read_menu_image(image), session::SwapResult::ok);
  EXPECT_FALSE(image.branches[1].facilities[0]) << "a missing facility ends the scan";
  EXPECT_TRUE(image.branches[2].submenu.items.empty());
}

// Without a top menu there is nothing to run, but startup must still close the dictionary before
// it gives up.
TEST_F(Startup, AMissingTopMenuEndsTheSessionInTheFormDirectory) {
  EXPECT_EQ(run({" ", says(Message::entity_not_in_system_dictionary), " "}), 26);
  EXPECT_EQ(session_block().request, Request::end_session);
  EXPECT_EQ(platform::current_path(), "C:\\SW");
  EXPECT_EQ(dictionary_state(), Status::ok);
}

TEST_F(Startup, MenusThatOverfillTheArenaEndTheSession) {
  std::vector<session::MenuItemRow> top;
  std::vector<session::MenuItemRow> facilities;
  // Eight submenus with eight facilities each make 64 entries, more than the arena holds.
  for (int position = 1; position <= 8; ++position) {
    top.push_back(row(position, "M", "MNU", "Full"));
    facilities.push_back(row(position, "D", "FAC", "Draw"));
  }
  add_menu("Main", top);
  add_menu("Full", facilities);
  add(TypeNumber::facility, "Draw", session::FacilityEntity{});
  EXPECT_EQ(run({" "}), 3);
  EXPECT_EQ(test::screen_row(1), "Fatal Error - Insufficient BLRArea");
  EXPECT_EQ(dictionary_state(), Status::ok);
}

TEST_F(Startup, TablesTooLargeForTheBlockAreRefused) {
  // 2700 rows of 24 bytes are 64,800 bytes. That still fits the 16-bit size field, so the refusal
  // comes from the block's limit and not from a wrapped size.
  constexpr int rows = 2700;
  std::string section = "BR";
  section.append(view_of(Le<std::uint16_t>(rows))).append(view_of(Le<std::uint16_t>(rows * 24)));
  for (int i = 0; i < rows; ++i) section.append("A.NAME.OF.16.CHS\1\1\1\0\0\0\xFF\0", 24);
  test::create_file("C:\\SW\\SLD.CMP", section);
  EXPECT_EQ(run({}), 26);
  EXPECT_THAT(test::screen_text(), HasSubstr("The current Customized SLD is too large to run Skeinwright."));
}

TEST_F(Startup, ASystemDictionaryThatCannotBeUsedEndsTheSession) {
  // Left open on purpose, so that startup finds the dictionary not closed.
  ASSERT_EQ(dictionary::open_dictionary(dictionary::system_dictionary()), Status::ok);
  EXPECT_EQ(run({}), 26);
  EXPECT_THAT(test::screen_text(), HasSubstr("Run TRIMDEX if NOT using a Network."));
  // With its data file gone the dictionary fails in another way, which shows its own message but
  // gives the same exit code.
  ASSERT_TRUE(platform::remove_file("C:\\SW\\SLD.DAT"));
  EXPECT_EQ(run({says(HasSubstr("System Error TOP  1.")), " "}), 26);
}

}  // namespace
}  // namespace sw::startup
