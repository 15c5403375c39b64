/*
 * Checks syscreate, which writes a new SYS file set, and sysconvert, which brings an old one to
 * the new layout. They run either as real programs in the drive's PROJECT directory, with input
 * and output in files under TMP, or through sysconvert_main within the test, where writes can be
 * made to fail. Tests build the old and the expected records byte by byte at 853 bytes each, and
 * stored_records reads the result back in key order after checking the file set.
 */
#include "systools/systools.h"

#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>

#include "common/layout.h"
#include "platform/drive.h"
#include "records/record_layer.h"
#include "records/repair.h"
#include "support/machine_test.h"
#include "support/terminal.h"

namespace sw::systools {
namespace {

using namespace std::string_literals;
using records::FileMode;
using test::contents_of;
using testing::ElementsAre;
using Records = std::vector<std::string>;

// Gives two bytes for each number, so words({-1, 0}) is FF FF 00 00.
std::string words(std::initializer_list<std::int16_t> numbers) {
  std::string bytes;
  for (const std::int16_t number : numbers) bytes += view_of(Le(number));
  return bytes;
}

// Starts from blanks and lays the fields over them in the order given, so a later field wins where
// two overlap. A field has to end within the 853 bytes, or the record grows.
std::string record(const std::vector<std::pair<std::size_t, std::string>>& fields) {
  std::string bytes(853, ' ');
  for (const auto& [position, field] : fields) bytes.replace(position, field.size(), field);
  return bytes;
}

/// Bytes that differ from their neighbours, so that a misplaced move shows.
std::string patterned(std::string_view key) {
  // Behind the key, the byte at offset n is '!' + n % 89: offset 34 holds 'C', and offset 89
  // starts again at '!'. None of these is a blank, so blanks that a conversion puts in stand out
  // as well.
  std::string bytes = padded(key, 34);
  while (bytes.size() < 853) bytes += static_cast<char>('!' + bytes.size() % 89);
  return bytes;
}

class SystemTools : public test::MachineTest {
 protected:
  /// Runs the real program by hand, and gives its exit code.
  int run(const std::string& program, std::string_view input = "") {
    drive_.write("TMP/IN", input);
    const std::string command = "cd '" + drive_ / "PROJECT" + "' && '" SW_PROGRAM_DIR "/" + program +
                                "' <../TMP/IN >../TMP/OUT 2>../TMP/ERR";
    const int status = std::system(command.c_str());
    output_ = drive_.read("TMP/OUT");
    errors_ = drive_.read("TMP/ERR");
    // std::system gives a wait status and not the exit code; on Linux a program that ends with 1
    // gives 256 here.
    return WEXITSTATUS(status);
  }

  static Records stored_records() {
    EXPECT_EQ(records::check_file_set("SYS"), std::nullopt);
    records::FileSetHandle file;
    EXPECT_EQ(fileopen(file, "SYS", FileMode::fixed_length), Status::ok);
    Records found;
    std::string bytes(853, '?');
    // The empty key finds the first record, and the loop ends at the first status that isn't ok.
    for (Status s = recgetk(file, bytes, ""); s == Status::ok; s = record_next(file, bytes)) {
      found.push_back(bytes);
    }
    return found;
  }

  // Replaces whatever SYS there is, so that loops can call it again for a fresh start.
  static void create_old_file(const Records& old_records) {
    remove_file_set(records::build_file_description("SYS"));
    records::FileSetHandle file;
    ASSERT_EQ(filecreat("SYS", FileMode::fixed_length, 853), Status::ok);
    ASSERT_EQ(fileopen(file, "SYS", FileMode::fixed_length), Status::ok);
    for (const std::string& old : old_records) ASSERT_EQ(recput(file, old), Status::ok);
  }

  static std::string both_files() { return contents_of("SYS.DAT") + contents_of("SYS.IDX"); }
  static Records files() { return platform::list_directory("."); }

  std::string output_, errors_;
};

TEST_F(SystemTools, SyscreateWritesTheFourDefaultRecordsAndNeverReplacesThem) {
  // Exit code 1 means that syscreate wrote the file, and 2 that it didn't. sysconvert ends with 1
  // in either case, so its output has to be looked at. Blank lines are passed over without a new
  // question, the 30 characters are one too many and bring the question again, and only the first
  // word of the last line is taken.
  EXPECT_EQ(run("syscreate", "\n  " + std::string(30, 'x') + "\n\nC:\\SW rest\n"), 1);
  EXPECT_EQ(
      output_,
      "\nCreating system file ...\n\n\nDirectory name: \n\nDirectory name: Writing Hardware Record ...\n"
      "Writing User Record ...\nWriting Project Record ...\nWriting Default Colors ...");
  const std::string colours = words({3, 4, 15, 0, 4, 0});
  std::string entries;
  // The 25 entries of 18 bytes fill 324 to 773. The last one starts at 756, so the "C" that is
  // laid at 758 afterwards falls into it and makes it " RC".
  for (int entry = 0; entry < 25; ++entry) entries += padded(" R", 18);
  EXPECT_THAT(
      stored_records(),
      ElementsAre(
          record({{0, "C"}, {32, colours}}),
          record(
              {{0, "H"}, {34, words({-1, 0, 0, 0, -1, 0, 0, 0})}, {50, "C:\\SW\\\0"s}, {110, words({15})}}),
          record({{0, "Pdemo"},
                  {32, "demo"},
                  {40, "C:\\SW\\\0"s},
                  {100, "user"},
                  {306, "G"},
                  {324, entries},
                  {758, "C"}}),
          record({{0, "Uuser"}, {52, "SPdemo"}, {821, words({-1, 0})}, {829, words({0}) + colours}})));

  const std::string before = both_files();
  EXPECT_EQ(run("syscreate", "other\n"), 2);
  EXPECT_EQ(output_, "\nCreating system file ...\n\nCouldn't create SYS.DAT \n");
  EXPECT_EQ(run("sysconvert"), 1);
  EXPECT_EQ(output_, "\nERROR converting SYS: It appears to have been converted already\n");
  EXPECT_EQ(both_files(), before);
}

TEST_F(SystemTools, SyscreateStoresTheDirectoryInCodePage437AndRefusesWhatItCantHold) {
  // Byte 94 is ö in code page 437. Typed in UTF-8, the 29 letters take 58 bytes, so the case
  // passes only if the limit counts characters.
  const std::string twenty_nine(29, '\x94');
  std::string typed_twenty_nine;
  for (int count = 0; count < 29; ++count) typed_twenty_nine += "ö";
  // An empty `stored` means that the input runs out before a usable name comes. The expected
  // "Größe" is split behind \xE1 because the e would otherwise be read as a further hex digit.
  const struct {
    std::string input, stored, complaint;
  } cases[] = {
      {"C:\\Größe\n",
       "C:\\Gr\x94\xE1"
       "e",
       ""},
      {typed_twenty_nine + "\n", twenty_nine, ""},
      {typed_twenty_nine + "ö C:\\SW\n", "C:\\SW", "longer than 29 characters"},
      {"C:\\€uro C:\\Euro\n", "C:\\Euro", "code page 437 can't hold that directory name\n"},
      {"C:\\\x94 C:\\Euro\n", "C:\\Euro", "code page 437 can't hold"},
      {"C:\\€uro\n", "", "can't hold"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.input);
    const bool stored = !c.stored.empty();
    EXPECT_EQ(run("syscreate", c.input), stored ? 1 : 2);
    EXPECT_THAT(errors_, testing::HasSubstr(c.complaint));
    EXPECT_EQ(output_.find("Writing") != std::string::npos, stored);
    if (!stored) {
      EXPECT_THAT(files(), testing::IsEmpty());
      continue;
    }
    // The directory is stored with a backslash and a null byte behind it, at 50 in the hardware
    // record and at 40 in the project record.
    const std::string directory = c.stored + "\\" + '\0';
    const Records found = stored_records();
    ASSERT_EQ(found.size(), 4);
    EXPECT_EQ(found[1].substr(50, directory.size()), directory);
    EXPECT_EQ(found[2].substr(40, directory.size()), directory);
    // syscreate refuses to run where a SYS exists, so the next case needs it gone.
    remove_file_set(records::build_file_description("SYS"));
  }
}

TEST_F(SystemTools, WithoutInputOrWithoutAFileTheyFailAndLeaveNothing) {
  EXPECT_EQ(run("syscreate", " \n"), 2);
  EXPECT_EQ(output_, "\nCreating system file ...\n\n\nDirectory name: \nCouldn't create SYS.DAT \n");
  EXPECT_EQ(errors_, "syscreate: no directory name was given\n");
  EXPECT_EQ(run("sysconvert"), 1);
  EXPECT_EQ(output_, "\nERROR converting SYS: fileopen returns 12\n");
  EXPECT_THAT(files(), testing::IsEmpty());
}

TEST_F(SystemTools, SysconvertMovesTheFieldsOfEveryRecord) {
  const std::string hardware = patterned("H").replace(34, 2, words({4})).replace(42, 2, words({10}));
  // Puts in 20 blanks at 80, 10 behind the next 16 bytes and one behind the next 181. The 31 bytes
  // from 743 to 773 are dropped for them, so the length stays 853.
  const auto moved = [](const std::string& old) {
    return old.substr(0, 80) + padded("", 20) + old.substr(80, 16) + padded("", 10) + old.substr(96, 181) +
           " " + old.substr(277, 466) + old.substr(774);
  };
  // These two projects agree in their first 32 bytes. Both have to come through, with a ahead of b
  // although b was stored first.
  const std::string twin = padded("Pone", 32);
  create_old_file(
      {patterned("Uann"), patterned(twin + "b"), hardware, patterned(twin + "a"), patterned("Ubob")});
  // The index gets a lower-case name on the host. The conversion has to find it and keep that
  // name, while the drive still lists it as SYS.IDX.
  std::filesystem::rename(drive_ / "PROJECT/SYS.IDX", drive_ / "PROJECT/sys.idx");
  EXPECT_EQ(run("sysconvert"), 1);
  EXPECT_EQ(output_, "");
  EXPECT_TRUE(std::filesystem::exists(drive_ / "PROJECT/sys.idx"));
  // The old file has no "C" record. The conversion adds one, and puts the same colours at 831 in
  // both users.
  const std::string colours = words({3, 1, 7, 0, 4, 0});
  EXPECT_THAT(
      stored_records(),
      ElementsAre(record({{0, "C"}, {32, colours}}),
                  (hardware.substr(0, 90) + padded("", 20) + hardware.substr(90, 24) + hardware.substr(134))
                      .replace(34, 2, words({5}))
                      .replace(42, 2, words({11})),
                  moved(patterned(twin + "a")), moved(patterned(twin + "b")),
                  patterned("Uann").replace(831, 12, colours), patterned("Ubob").replace(831, 12, colours)));
  EXPECT_THAT(files(), ElementsAre("SYS.DAT", "SYS.IDX"));
}

TEST_F(SystemTools, SysconvertLeavesLowPrinterTypesAndThoseThatAreNewAlready) {
  // Types -1 and 3 stay as they are. In the second pair the 11 marks the record as new already, so
  // its 4 stays too, though a 4 beside a 10 becomes a 5.
  for (const auto& [a, b] : {std::pair<std::int16_t, std::int16_t>(-1, 3), {11, 4}}) {
    const std::string printers = words({a, 0, 0, 0, b});
    create_old_file({record({{0, "H"}, {34, printers}}), patterned("P"), patterned("U")});
    sysconvert_main({});
    EXPECT_EQ(stored_records().at(1).substr(34, 10), printers);
  }
}

TEST_F(SystemTools, ADamagedIndexEndsAConversionLikeAnyOtherFailure) {
  create_old_file({patterned("H"), patterned("P"), patterned("U")});
  constexpr std::size_t member_of_root = 1024 + 13;
  test::create_file("SYS.IDX", contents_of("SYS.IDX").replace(member_of_root, 1, "\1"));
  EXPECT_EQ(run("sysconvert"), 1);
  EXPECT_EQ(output_, "\nKeyed file fatal error #207.");
  EXPECT_THAT(files(), ElementsAre("SYS.DAT", "SYS.IDX"));
}

TEST_F(SystemTools, AnInterruptAtTheQuestionLeavesNoFileInTheWayOfASecondTry) {
  // A real terminal is needed, since it is what turns \x03 into an interrupt; from a redirected
  // file it would be a plain byte.
  test::Terminal terminal({"/usr/bin/env", "-C", drive_ / "PROJECT", SW_PROGRAM_DIR "/syscreate"});
  ASSERT_TRUE(terminal.wait_for("Directory name:"));
  terminal.type("\x03");
  EXPECT_EQ(terminal.wait_for_exit(), 2);
  EXPECT_THAT(files(), testing::IsEmpty());
}

TEST_F(SystemTools, AConversionThatFailsLeavesTheOldFileForASecondTry) {
  // With no project record among the old ones, the conversion fails at its search for one.
  create_old_file({patterned("H"), patterned("U")});
  const std::string before = both_files();
  EXPECT_EQ(run("sysconvert"), 1);
  EXPECT_EQ(output_, "\nERROR converting SYS: recgetk(project) returns 101\n");
  EXPECT_EQ(both_files(), before);

  const Records old{patterned("H"), patterned("P"), patterned("U")};
  create_old_file(old);
  sysconvert_main({});
  const Records converted = stored_records();
  using enum platform::WriteFault::Effect;
  for (const auto effect : {fail_once, fail_from_then_on}) {
    // Fails write 1, then write 2, and so on, until a conversion ends before its fault is reached
    // and mend_writes returns false. The old file is made before the fault is set, so that its own
    // writes aren't counted.
    for (int write = 1;; ++write) {
      create_old_file(old);
      test::break_write(write, effect);
      sysconvert_main({});
      if (!test::mend_writes()) break;
      // After a single failure the old records have to be readable at once. When all later writes
      // fail too, only the second try is held to a result.
      if (effect == fail_once) {
        EXPECT_EQ(stored_records(), old) << write;
      }
      sysconvert_main({});
      ASSERT_EQ(stored_records(), converted) << write;
      EXPECT_THAT(files(), ElementsAre("SYS.DAT", "SYS.IDX"));
    }
  }
}

}  // namespace
}  // namespace sw::systools
