// How every program answers its command line, and how the Makefile runs the tests.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>

#include "support/temporary_directory.h"

namespace sw::test {
namespace {

using ::testing::HasSubstr;
using ::testing::StartsWith;

// Runs the built programs, and a dry run of make, through the host's shell and compares exit codes
// and both output streams. Each command goes through `call`, which works in a temporary directory,
// keeps the streams apart in the files OUT and ERR, and hands them back with the exit code in a
// `Call`. The tests then hold a wrong call against the help text of the same program.
struct Call {
  int exit_code = -1;
  std::string output, errors;
};

/// Runs a command line of the host's shell in `directory`.
Call call(const TemporaryDirectory& directory, const std::string& command) {
  // The empty standard input keeps a program that reads its input from waiting for the test's
  // terminal. A single quote in the directory's path would end the quoting.
  const std::string line = "cd '" + directory.path() + "' && " + command + " >OUT 2>ERR </dev/null";
  const int status = std::system(line.c_str());
  return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, directory.read("OUT"), directory.read("ERR")};
}

TEST(CommandLine, EveryProgramGivesItsUsageForHelpAndForAWrongCall) {
  const struct {
    std::string program, wrong_arguments;
    int exit_code;
  } cases[] = {
      {"skeinwright", "--verbose", 2},
      {"swsetup", "starter", 2},
      {"trimdex", "", 2},
      {"plotfeed", "", 2},
      {"plotfeed", "--verbose", 2},
      {"plotfeed", "SPOOL OTHER", 2},
      {"syscreate", "now", 2},
      {"sysconvert", "now", 1},
      {"SWStart", "0 0", 2},
      {"SWTop", "", 2},
      {"repwrite", "0 0", 2},
      {"docprod", "", 2},
      {"gatewick", "0 0 0 0", 2},
      {"glyphwarp", "from to", 2},
      {"lexmorph", "from", 2},
  };
  const TemporaryDirectory directory;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.program);
    const std::string program = SW_PROGRAM_DIR "/" + c.program;
    const Call help = call(directory, program + " --help");
    EXPECT_EQ(help.exit_code, 0);
    EXPECT_THAT(help.output, StartsWith("Usage: " + c.program));
    EXPECT_TRUE(help.output.ends_with(".\n")) << help.output;
    EXPECT_EQ(help.errors, "");

    const Call wrong = call(directory, program + " " + c.wrong_arguments);
    EXPECT_EQ(wrong.exit_code, c.exit_code);
    EXPECT_EQ(wrong.output, "");
    // A wrong call gives the same text as --help, but on the error stream and with the exit code
    // of its row.
    EXPECT_EQ(wrong.errors, help.output);
  }
  EXPECT_FALSE(directory.has("SYS.DAT"));
}

TEST(CommandLine, TheTestsRunAsManyJobsAtATimeAsTheMakefileIsTold) {
  const TemporaryDirectory directory;
  // Without what a make that runs these tests passes on.
  const std::string make =
      "env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL -u JOBS make -n -C '" SW_SOURCE_DIR "' test";
  EXPECT_THAT(call(directory, make + " JOBS=3").output, HasSubstr("ctest --preset test --parallel 3\n"));
  // The output of nproc keeps its newline, so with 8 processors the match needs "--parallel 8" at
  // the end of a line, and "--parallel 80" fails.
  const std::string processors = call(directory, "nproc").output;
  EXPECT_THAT(call(directory, make).output, HasSubstr("ctest --preset test --parallel " + processors));
}

}  // namespace
}  // namespace sw::test
