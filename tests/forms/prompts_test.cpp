/*
 * Runs the prompts for names and for an output destination on scripted keys, then checks the
 * returned status, the prompt rows and the files on the test drive. Names travel in one string of
 * fixed-width slots that is edited in place. A destination is chosen from a menu; choosing a file
 * leads on to a name prompt, which comes back until the name can be opened. The result is spread
 * over output_destination, output_name and the writer passed in, so the tests compare them
 * together.
 */
#include "forms/prompts.h"

#include <filesystem>

#include "platform/drive.h"
#include "support/machine_test.h"

namespace sw::forms {
namespace {

using test::says;
using enum KeyCode;

class Prompts : public test::MachineTest {
 protected:
  // Filled by ask_output_destination; it tests false as long as no file has been opened.
  platform::TextWriter file_;
};

TEST_F(Prompts, NamesStandAtTheRightWithTheirLabelsCut) {
  // Two slots of 40 characters, one after the other. The last option gives this width, and the
  // string must be twice as long.
  std::string names = padded("old", 40) + padded("", 40);
  // Going up puts the cursor at the start of the first name, so x is inserted before "old".
  script({down, "new", up, "x", enter});
  EXPECT_EQ(prompt_for_names(names, {"A label of 20 chars.", "To", true, false, false, 40}), Status::ok);
  EXPECT_EQ(names, padded("xold", 40) + padded("new", 40));
  // Labels get 14 columns, so the 20-character one loses its last six and a short one is filled
  // with blanks.
  EXPECT_EQ(test::screen_row(21), std::string(33, ' ') + "A label of 20 xold");
  EXPECT_EQ(test::screen_row(22), std::string(33, ' ') + "To            new");

  clear_prompt_lines();
  EXPECT_EQ(test::screen_row(21) + test::screen_row(22), "");
}

TEST_F(Prompts, ARefusedNameTakesTheCursor) {
  constexpr std::string_view refusal = "Name cannot begin with a blank or contain a *";
  std::string names(64, ' ');
  // The first name may hold a *, so enter refuses the blank second name and moves the cursor
  // there. *b is typed into that slot and refused too; the cursor is back at its start, so del
  // removes the * and leaves b.
  script({f2, says("Please type in a source name ( may use * ) and a destination name"), "a*", enter,
          says(::testing::Eq(refusal)), "*b", f3, says(::testing::Eq(refusal)), del, enter});
  EXPECT_EQ(prompt_for_names(names, {"From", "To", true, true}), Status::ok);
  EXPECT_EQ(names, padded("a*", 32) + padded("b", 32));

  // The same string still begins with a*, which this prompt refuses because its options do not
  // allow a *.
  script({f2, says(::testing::Eq(name_help)), tab, enter, says(::testing::Eq(refusal)), escape});
  EXPECT_EQ(prompt_for_names(names, {"Name"}), Status::cancelled);
}

TEST_F(Prompts, TheScreenOpensNoFileAndThePrinterASpoolFile) {
  script({says("Where should output go?"), "s"});
  EXPECT_EQ(ask_output_destination(file_), Status::ok);
  EXPECT_EQ(std::tie(output_destination(), output_name()), std::tuple(Destination::screen, "CON"));
  EXPECT_FALSE(file_);
  EXPECT_THAT(test::screen_row(23), testing::MatchesRegex(" {47}[A-Z0-9]{7}\\.PRN    Screen    Printer"));

  script({"p"});
  EXPECT_EQ(ask_output_destination(file_), Status::ok);
  EXPECT_EQ(output_destination(), Destination::printer);
  EXPECT_TRUE(file_);
  // The spool file is the sole entry in the directory, which also shows that choosing the screen
  // created nothing.
  EXPECT_THAT(platform::list_directory("."), testing::ElementsAre(output_name()));
}

TEST_F(Prompts, TheMenuStartsOnTheItemChosenLast) {
  script({"s"});
  ASSERT_EQ(ask_output_destination(file_), Status::ok);
  script({enter});
  ASSERT_EQ(ask_output_destination(file_), Status::ok);
  EXPECT_EQ(output_destination(), Destination::screen);

  script({"p"});
  ASSERT_EQ(ask_output_destination(file_), Status::ok);
  // Cancelling resets the destination, yet the next enter must still choose the printer: the menu
  // remembers its item separately.
  script({escape});
  EXPECT_EQ(ask_output_destination(file_), Status::cancelled);
  script({enter});
  ASSERT_EQ(ask_output_destination(file_), Status::ok);
  EXPECT_EQ(output_destination(), Destination::printer);

  // After a restart the menu begins on its first item, the file, so enter leads to the name
  // prompt.
  restart_program();
  script({enter, says("Enter file name"), escape});
  EXPECT_EQ(ask_output_destination(file_), Status::cancelled);
}

TEST_F(Prompts, AFileNameIsAskedForUntilItOpensAndNeverEmptiesAnOpenFileOrOneOutside) {
  test::create_file("PCSWD.DAT", "precious");
  // This handle has to stay open through the whole test, since the refusal of PCSWD.DAT depends on
  // it.
  const platform::File dictionary("PCSWD.DAT", platform::OpenMode::update);
  const test::TemporaryDirectory outside;
  outside.write("SECRET", "kept");
  // HL.TXT is a second name for a file outside the drive, so emptying it on opening would destroy
  // SECRET.
  std::filesystem::create_hard_link(outside / "SECRET", drive_ / "PROJECT/HL.TXT");
  // F1 and end clear the suggested name, and enter on the empty field just asks again. The leading
  // blank of " pcswd.dat" is refused first; del removes it, and the same name then fails because
  // the file is open. HL.TXT fails as well, and out.txt is the first name that opens.
  script({enter,
          says("Enter file name"),
          f1,
          end,
          enter,
          " pcswd.dat",
          enter,
          says("File name cannot have embedded blanks; choose another"),
          del,
          enter,
          says("Unable to open that file"),
          enter,
          f1,
          end,
          "hl.txt",
          enter,
          says("Unable to open that file"),
          enter,
          f1,
          end,
          "out.txt",
          enter});
  ASSERT_EQ(ask_output_destination(file_), Status::ok);
  EXPECT_EQ(std::tie(output_destination(), output_name()), std::tuple(Destination::file, "out.txt"));
  file_.write("line\n");
  EXPECT_TRUE(file_.close());
  // The writer turns a line feed into carriage return and line feed. The name keeps the case that
  // was typed, while the file is found under capitals.
  EXPECT_EQ(test::contents_of("OUT.TXT"), "line\r\n");
  EXPECT_EQ(test::contents_of("PCSWD.DAT"), "precious");
  EXPECT_EQ(outside.read("SECRET"), "kept");
}

TEST_F(Prompts, CancellingTheMenuOrTheNameChoosesNothing) {
  for (const std::vector<test::Step>& keys : {std::vector<test::Step>{escape}, {"f", escape}}) {
    // An earlier choice is planted so that the checks below show it being cleared, whether escape
    // comes at the menu or at the name prompt.
    output_destination() = Destination::file;
    output_name() = "EARLIER";
    script(keys);
    EXPECT_EQ(ask_output_destination(file_), Status::cancelled);
    EXPECT_EQ(std::tie(output_destination(), output_name()), std::tuple(Destination::none, ""));
    EXPECT_EQ(test::screen_row(23), "");
  }
}

}  // namespace
}  // namespace sw::forms
