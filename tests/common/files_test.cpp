/*
 * Checks how file paths are built from environment variables, how unique names are found and how
 * files are copied, all on the test machine's drive.
 */
#include "common/files.h"

#include <set>

#include "support/machine_test.h"

namespace sw {
namespace {

using Files = test::MachineTest;
using platform::set_environment_value;

TEST_F(Files, APathComesFromItsVariable) {
  set_environment_value("TMP", std::nullopt);
  EXPECT_EQ(env_file_path("TMP", "A.TMP"), "C:\\PROJECT\\A.TMP");
  // A blank after the variable's name, blanks before its value and a backslash at its end all make
  // no difference to the path.
  set_environment_value("TMP ", "  C:\\TEMP\\");
  EXPECT_EQ(env_file_path("TMP", "A.TMP"), "C:\\TEMP\\A.TMP");
  // Sixty leading blanks are skipped, and no more.
  for (const std::size_t blanks : {60U, 61U, 80U}) {
    set_environment_value("TMP", std::string(blanks, ' ') + "C:\\T");
    EXPECT_EQ(env_file_path("TMP", "A"), std::string(blanks - 60, ' ') + "C:\\T\\A") << blanks;
  }

  set_environment_value("FORM", std::nullopt);
  EXPECT_EQ(test::exit_code_of([] { env_file_path("FORM"); }), 254);
  EXPECT_EQ(test::screen_row(1), "environment vector is not set");
  EXPECT_EQ(test::exit_code_of([] { env_file_path("SYS", std::string(58, 'X')); }), 254);
}

TEST_F(Files, AUniqueNameComesFromTheClockAndAvoidsExistingFiles) {
  // One file is in the current directory and has an extension, the other is in \TMP and has none.
  // Each rules out its name, so the sixth letter goes from A over B to C.
  test::create_file("I2MUSAA.TXT", "");
  test::create_file("\\TMP\\I2MUSBA", "");
  EXPECT_EQ(unique_name(), "I2MUSCA");
}

TEST_F(Files, NoUniqueNameNorItsMiddleComesTwiceInASession) {
  std::set<std::string> middles;
  for (int i = 0; i < 1100; ++i) {
    // A restart must not begin the series again, so the set of middles is kept across eleven of
    // them.
    if (i % 100 == 0) restart_program();
    ASSERT_TRUE(middles.insert(unique_name().substr(2, 4)).second);
  }
}

TEST_F(Files, ACopyIsWholeOrFails) {
  const std::string bytes = std::string(40000, '\x1a') + "\r\n";
  test::create_file("A", bytes);
  EXPECT_EQ(copy_file("A", "B"), Status::ok);
  EXPECT_EQ(test::contents_of("B"), bytes);
  EXPECT_EQ(copy_file("MISSING", "B"), Status::reported);
  // The names differ only in case and mean one file. Opening it for writing would empty the
  // source, so the copy must fail before that.
  EXPECT_EQ(copy_file("A", "a"), Status::reported);
  EXPECT_EQ(test::contents_of("A"), bytes);
  test::break_write(2);
  EXPECT_EQ(copy_file("A", "C"), Status::reported);
}

}  // namespace
}  // namespace sw
