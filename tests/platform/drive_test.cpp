/*
 * Checks how DOS paths, files, text and commands map to a host directory that serves as drive C.
 * The platform functions take the DOS side, with C:\PROJECT as the current directory, while drive_
 * looks at the same files from the host.
 */
#include "platform/drive.h"

#include <sys/stat.h>

#include <filesystem>

#include "platform/file.h"
#include "platform/process.h"
#include "platform/text_file.h"
#include "support/machine_test.h"

namespace sw::platform {
namespace {

using Drive = test::MachineTest;
namespace fs = std::filesystem;

TEST_F(Drive, FindsNamesInAnyCaseAndCreatesThemInUpperCase) {
  drive_.write("Mixed/note.txt", "lower");
  drive_.write("Mixed/both", "lower");
  drive_.write("Mixed/BOTH", "upper");
  // Case, the kind of slash and trailing blanks make no difference, and surplus ".." steps stop at
  // the root.
  for (const char* path :
       {"\\MIXED\\NOTE.TXT", "c:/mixed/Note.Txt", "..\\mixed\\.\\note.txt  ", "C:../../../mixed/note.txt"}) {
    EXPECT_EQ(read_file(path), "lower") << path;
  }
  // Both spellings exist on the host, and the upper-case one wins.
  EXPECT_EQ(read_file("/mixed/both"), "upper");
  ASSERT_TRUE(set_current_directory("../mixed"));
  EXPECT_EQ(current_path(), "C:\\MIXED");
  ASSERT_TRUE(write_file("new.txt", "new"));
  EXPECT_EQ(drive_.read("Mixed/NEW.TXT"), "new");
}

TEST_F(Drive, NoPathReachesAFileOutside) {
  const test::TemporaryDirectory outside;
  outside.write("SECRET", "kept");
  fs::create_symlink(outside.path(), drive_ / "PROJECT/DOOR");
  fs::create_symlink(outside / "SECRET", drive_ / "PROJECT/LINK");
  // Its target doesn't exist yet, so a write that followed the link would create a file outside.
  fs::create_symlink(outside / "NEW", drive_ / "PROJECT/DANGLING");
  // Climbs from PROJECT past the root to the other temporary directory, which normally has the
  // same parent.
  const std::string sibling = "../../" + fs::path(outside.path()).filename().string() + "/SECRET";
  for (const std::string& path : std::vector<std::string>{"DOOR/SECRET", "DOOR/NEW", "LINK", "DANGLING",
                                                          "D:\\X", outside / "SECRET", sibling}) {
    EXPECT_FALSE(read_file(path)) << path;
    EXPECT_FALSE(write_file(path, "lost")) << path;
    EXPECT_FALSE(remove_file(path)) << path;
  }
  EXPECT_FALSE(set_current_directory("DOOR"));
  EXPECT_EQ(outside.read("SECRET"), "kept");
  EXPECT_FALSE(outside.has("NEW"));

  // A link is followed as long as its target lies on the drive.
  fs::create_symlink(drive_ / "TMP", drive_ / "PROJECT/INSIDE");
  EXPECT_TRUE(write_file("INSIDE/X", "") && drive_.has("TMP/X"));
}

TEST_F(Drive, OnlyRegularFilesOpen) {
  // Opening a pipe that has no writer would normally block, so it has to be refused beforehand.
  ASSERT_EQ(mkfifo((drive_ / "PROJECT/PIPE").c_str(), 0600), 0);
  for (const char* path : {"PIPE", "\\TMP", "", "A*", "A\nB"}) {
    EXPECT_FALSE(File(path, OpenMode::read) || File(path, OpenMode::create)) << path;
  }
}

TEST_F(Drive, AnOpenFileCannotBeEmptiedReplacedOrDeleted) {
  test::create_file("PCSWD.DAT", "precious");
  test::create_file("OTHER", "other");
  File held("PCSWD.DAT", OpenMode::update);
  // The same file under another spelling, with a final dot, so the refusal can't depend on
  // comparing names.
  EXPECT_FALSE(File("..\\project\\pcswd.dat.", OpenMode::create));
  EXPECT_FALSE(File("PCSWD.DAT", OpenMode::append));
  EXPECT_FALSE(rename_file("OTHER", "PCSWD.DAT"));
  EXPECT_FALSE(remove_file("PCSWD.DAT"));
  EXPECT_EQ(read_file("PCSWD.DAT"), "precious");
  ASSERT_TRUE(held.close());
  EXPECT_TRUE(remove_file("PCSWD.DAT"));
}

TEST_F(Drive, TextModeWritesCrLfAndReadsEitherLineEnd) {
  TextWriter writer("TEXT");
  writer.write("one\nover\rprint\n");
  // The literal is split because the b of "beyond" would otherwise be read as a further hex digit
  // of \x1a.
  writer.write_binary(
      "a long line\nlast\x1a"
      "beyond the end");
  ASSERT_TRUE(writer.close());
  EXPECT_THAT(drive_.read("PROJECT/TEXT"), ::testing::StartsWith("one\r\nover\rprint\r\na long line\nlast"));

  TextReader reader("TEXT");
  // The limit of 10 cuts "a long line" to "a long lin" and the rest of that line is dropped. The
  // lone carriage return doesn't end a line, but \x1a ends the text.
  for (const char* line : {"one", "over\rprint", "a long lin", "last"}) EXPECT_EQ(reader.read_line(10), line);
  EXPECT_FALSE(reader.read_line());
  EXPECT_FALSE(reader.failed());
}

TEST_F(Drive, AFailedWriteShowsWhenTheTextIsClosed) {
  TextWriter writer("TEXT");
  test::break_write(1);
  writer.write(std::string(100000, 'x'));
  // The second write meets no fault, so close() has to remember the first one.
  writer.write("this would succeed");
  EXPECT_FALSE(writer.close());
  EXPECT_TRUE(test::mend_writes());
}

TEST_F(Drive, ProgramsAreFoundInTheCurrentDirectoryThenAlongThePath) {
  const auto add_program = [&](const char* name, const char* body) {
    drive_.write(name, std::string("#!/bin/sh\n") + body);
    fs::permissions(drive_ / name, fs::perms::owner_all);
  };
  EXPECT_EQ(run_program("tool.exe", {"tool"}), std::nullopt);
  // Exits with the number of its arguments. The result 2 shows that no shell split "a b; c" or
  // took ">d" as a redirection.
  add_program("BIN/Tool", "exit $#");
  // The missing directory and the empty entry must be passed over.
  set_environment_value("PATH", "C:\\NONE;;C:\\BIN");
  EXPECT_EQ(run_program("tool.exe", {"tool", "a b; c", ">d"}), 2);
  add_program("PROJECT/TOOL", "kill -9 $$");
  // The current directory comes before the path, and a program killed by signal 9 is reported as
  // -9.
  EXPECT_EQ(run_program("Tool", {"tool"}), -9);
}

TEST_F(Drive, TheCommandInterpreterKnowsOnlyItsOwnCommands) {
  EXPECT_TRUE(run_command({"c:"}));
  // The second argument names the file that takes the output, here with a DOS line end.
  EXPECT_TRUE(run_command({"cd"}, "where"));
  EXPECT_EQ(read_file("where"), "C:\\PROJECT\r\n");
  EXPECT_FALSE(run_command({"D:"}));
  // A host command fails, which shows that no host shell is behind the interpreter.
  EXPECT_FALSE(run_command({"ls"}));
}

}  // namespace
}  // namespace sw::platform
