/*
 * Runs plotfeed inside the test process on a spool file in a temporary installation, and compares
 * its exit code, its standard error and the bytes at the port with what is due.
 */
#include "standins/plotfeed/plotfeed.h"

#include <gmock/gmock.h>

#include "support/temporary_directory.h"

namespace sw::plotfeed {
namespace {

struct Outcome {
  int exit_code;
  std::string complaint;
};

Outcome feed(const std::string& file) {
  testing::internal::CaptureStderr();
  const int exit_code = run(std::vector<std::string>{"plotfeed", file});
  return {exit_code, testing::internal::GetCapturedStderr()};
}

TEST(Plotfeed, SendsASpoolFileToTheFirstPortOfItsInstallation) {
  const test::TemporaryDirectory installation;
  installation.write("SESSION.TOML", "[ports]\nLPT1 = 'PAPER'");
  // The 0x1A in the middle must go through as a plain byte and not end the text.
  installation.write("DEMO/ABC1234", "one\x1A\ftwo\f");
  // The name is given in lower case and must still find ABC1234.
  EXPECT_THAT(feed(installation / "DEMO/abc1234"), testing::FieldsAre(0, ""));
  EXPECT_EQ(installation.read("PAPER"), "one\x1A\ftwo\f");
  EXPECT_TRUE(installation.has("DEMO/ABC1234"));
}

TEST(Plotfeed, SaysWhyNothingWasPrinted) {
  const struct {
    // Empty `settings` mean that no SESSION.TOML is written, and without it the folder does not
    // count as an installation.
    std::string_view settings, file, complaint;
  } cases[] = {
      {"", "SPOOL", "not in an installation"},
      {"ports = 1", "SPOOL", "line 1"},
      {"ports.LPT1 = 'PAPER'", "MISSING", "cannot read"},
      {"ports.LPT2 = 'PAPER'", "SPOOL", "LPT1 is not ready"},
      {"ports.LPT1 = '/dev/full'", "SPOOL", "did not take all"},
  };
  // /dev/full can be opened but fails each write for lack of space, which brings out the last
  // complaint.
  for (const auto& c : cases) {
    const test::TemporaryDirectory installation;
    if (!c.settings.empty()) installation.write("SESSION.TOML", c.settings);
    installation.write("SPOOL", "text");
    EXPECT_THAT(feed(installation / c.file), testing::FieldsAre(1, testing::HasSubstr(c.complaint)));
  }
}

}  // namespace
}  // namespace sw::plotfeed
