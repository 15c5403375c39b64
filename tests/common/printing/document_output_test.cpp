/*
 * Checks how document files are gathered in a spool file or sent straight to a printer. The
 * fixture's `spool_` carries the state from call to call: the first output gives it a name, later
 * ones are appended to that file, and a failure clears it. Printer, keyboard, clock and failing
 * writes are simulated, so each test scripts the keys it needs in advance.
 */
#include "common/printing/document_output.h"

#include "common/printing/printer_test.h"
#include "platform/clock.h"

namespace sw::printing {
namespace {

using namespace test;
using enum Afterwards;
using testing::ElementsAre;
using testing::HasSubstr;

class DocumentOutput : public PrinterTest {
 protected:
  Status spool(std::string_view file, Afterwards afterwards = delete_file) {
    return dpf_output_file(OutputMode::spool, file, afterwards, spool_);
  }
  Status print(std::string_view file) {
    return dpf_output_file(OutputMode::direct, file, delete_file, spool_);
  }

  SpoolName spool_;
};

TEST_F(DocumentOutput, SpoolsEachOutputWithAFormFeed) {
  const std::string large(40'000, '\x1A');
  create_file("ONE", large);
  create_file("TWO", "");
  create_file("KEPT", "kept\r\n");
  EXPECT_EQ(spool("ONE"), Status::ok);
  EXPECT_EQ(spool("TWO"), Status::ok);
  EXPECT_EQ(spool("KEPT", keep_file), Status::ok);
  state_area().output_format = PrinterType::postscript;
  EXPECT_EQ(spool("KEPT", keep_file), Status::ok);
  // The empty TWO still gets its form feed, hence two in a row. After the change of format KEPT is
  // appended again, now as a PostScript program.
  EXPECT_THAT(contents_of(spool_.view()), testing::StartsWith(large + "\f\fkept\r\n\f/newline"));
  EXPECT_THAT(contents_of(spool_.view()), testing::EndsWith("showpage\r\n\f"));
  // ONE and TWO are deleted once spooled, and the conversion to PostScript leaves no file of its
  // own.
  EXPECT_THAT(files(), testing::UnorderedElementsAre("KEPT", spool_.view()));
}

TEST_F(DocumentOutput, AFailedAppendKeepsTheOutputAndEndsTheSpool) {
  create_file("ONE", "text");
  const auto expect_failure = [&](const std::string& file) {
    script({says(HasSubstr("EMPTY batch file created")), " "});
    EXPECT_EQ(spool(file), Status::reported);
    EXPECT_EQ(spool_.view(), "");
  };
  // Fails the first write, then the second. ONE isn't created again in between, so it must survive
  // both failures.
  for (const int write : {1, 2}) {
    break_write(write);
    expect_failure("ONE");
    EXPECT_TRUE(mend_writes());
  }
  expect_failure("MISSING");
  ASSERT_EQ(spool("ONE"), Status::ok);
  const std::string spooled(spool_.view());
  // The source is the spool file itself, which can't be appended to its own end. It keeps its
  // text, as the check further down shows.
  expect_failure(spooled);
  create_file("TWO", "more");
  ASSERT_EQ(spool("TWO"), Status::ok);
  expect_failure("MISSING");
  // What was spooled stays, for the user to print.
  EXPECT_EQ(contents_of(spooled), "text\f");
  // The second spool file has a name that is chosen at run time, so any name is accepted for it.
  EXPECT_THAT(files(), testing::UnorderedElementsAre(spooled, testing::_));
}

TEST_F(DocumentOutput, RetriesUntilThePrinterIsReadyOrTheUserAborts) {
  create_file("ONE", "text");
  connect(0, "");
  // The "x" is no answer and leaves the question open, and "a" ends it. The file stays after an
  // abort, as the second print uses it again.
  script({says(HasSubstr("(R)Retry or (A)Abort ?")), "x", "a"});
  EXPECT_EQ(print("ONE"), Status::reported);
  EXPECT_EQ(platform::local_time().second, 0);

  // The printer gets its paper while the question is shown, so the retry finds it ready. Ten
  // seconds pass on the clock, where the abort took none.
  script({[] { connect(0, "PAPER"); }, "r"});
  EXPECT_EQ(print("ONE"), Status::ok);
  EXPECT_EQ(platform::local_time().second, 10);
  EXPECT_EQ(paper(), "\rtext\f");
  EXPECT_EQ(status_line(), "");
  EXPECT_THAT(files(), ElementsAre());
}

TEST_F(DocumentOutput, WaitsWithoutAskingWhileTheQueueIsFull) {
  make_print_resident();
  connect(0, "OFFLINE/PAPER");
  create_file("ONE", "text");
  for (int i = 0; i < 10; ++i) ASSERT_EQ(print("ONE"), Status::ok);
  // The queue holds ten files and the printer is offline, so the eleventh print would wait without
  // end. The stop request ends the program instead, and the empty status line shows that no
  // question was asked.
  platform::machine().stop_requested = true;
  EXPECT_TRUE(exit_code_of([&] { std::ignore = print("ONE"); }));
  EXPECT_EQ(status_line(), "");
}

}  // namespace
}  // namespace sw::printing
