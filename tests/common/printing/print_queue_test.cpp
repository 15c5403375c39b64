/*
 * Drives printing through a resident PRINT. print_file hands files to a queue of ten, KILL.LST
 * remembers what is to be deleted later, and OUTFILE holds PRINT's last answer. A purge may delete
 * a listed file only when that answer shows it is no longer queued, so some tests write the answer
 * themselves or withhold it.
 */
#include "common/printing/print_queue.h"

#include "common/printing/print_file.h"
#include "common/printing/printer_test.h"

namespace sw::printing {
namespace {

using namespace test;
using enum PrintResult;
using testing::ElementsAre;
using testing::IsEmpty;

class PrintQueue : public PrinterTest {
 protected:
  PrintQueue() { make_print_resident(); }

  static PrintResult print_temporary(const std::string& name) {
    // The text of the file is its own name, so the paper shows which files were printed and in
    // what order.
    create_file(name, name);
    return print_file(name, PrintFlags::temporary);
  }
};

TEST_F(PrintQueue, ATemporaryFileGoesOnceItIsPrintedAndItsNameIsNoCommand) {
  EXPECT_EQ(print_temporary("a b>c|d"), printed);
  EXPECT_EQ(paper(), "a b>c|d\f");
  // The text is on paper already, but the file stays on disk until a later call clears it away.
  EXPECT_THAT(files(), ElementsAre("A B>C|D", "KILL.LST", "OUTFILE"));
  state_area().output_format = PrinterType::postscript;
  EXPECT_EQ(print_temporary("REPORT.PRN"), printed);
  EXPECT_THAT(paper(), testing::HasSubstr("(REPORT.PRN) show"));
  finish_print_queue();
  EXPECT_THAT(files(), IsEmpty());
}

TEST_F(PrintQueue, TenFilesWaitForThePrinterEvenBeyondTheSession) {
  // The directory OFFLINE does not exist, so nothing can be printed and the queue fills up: the
  // eleventh file is refused.
  connect(0, "OFFLINE/PAPER");
  std::string expected;
  for (const std::string name : {"0", "1", "2", "3", "4", "5", "6", "7", "8.prn", "A-LONG-NAME.TEXT"}) {
    EXPECT_EQ(print_temporary(name), printed);
    expected += name + '\f';
  }
  EXPECT_EQ(print_temporary("REFUSED"), queue_full);
  finish_print_queue();
  EXPECT_EQ(print_queue_idle(), printed);

  restart_program();
  make_print_resident();
  connect(0, "PAPER");
  finish_print_queue();
  EXPECT_EQ(paper(), expected);
  EXPECT_THAT(files(), IsEmpty());
}

TEST_F(PrintQueue, ATemporaryFileThatPrintRefusesGoesWithTheKillList) {
  create_file("KEPT", "kept");
  for (const PrinterType format : {PrinterType::plain, PrinterType::postscript}) {
    state_area().output_format = format;
    for (const char* path : {"/dev/full", ""}) {
      connect(0, path);
      EXPECT_EQ(print_temporary("A.PRN"), not_ready) << path;
      EXPECT_EQ(print_file("KEPT", PrintFlags::keep), not_ready) << path;
    }
  }
  // A.PRN was refused four times and is listed once. KEPT was printed with keep, so only the
  // PostScript file made from it is to go.
  EXPECT_EQ(contents_of("kill.lst"), "A.PRN\r\nA.PSP\r\nKEPT.PSP\r\n");
  // A queue that can't be saved takes nothing and leaves nothing.
  state_area().output_format = PrinterType::plain;
  connect(0, "OFFLINE/PAPER");
  break_write(1);
  EXPECT_EQ(print_file("KEPT", PrintFlags::keep), not_ready);
  EXPECT_TRUE(mend_writes());
  EXPECT_FALSE(drive_.has("PRINT.NEW") || drive_.has("PRINT.QUE"));
  connect(0, "PAPER");
  EXPECT_EQ(print_file("MISSING", PrintFlags::temporary), file_not_opened);
  finish_print_queue();
  EXPECT_THAT(files(), ElementsAre("KEPT"));
}

TEST_F(PrintQueue, APurgeSparesWhatIsQueuedAndWhatLiesElsewhere) {
  for (const char* name : {"ONE", "TWO", "THREE", "..\\ELSEWHERE"}) {
    create_file(name, "");
    add_to_kill_list(name);
  }
  // PRINT lists ten files at most.
  std::string listing = "\r\n";
  // Nine entries and TWO make ten. THREE comes eleventh, so it does not count as queued and is
  // deleted.
  for (int others = 0; others < 9; ++others) listing += "C:\\PROJECT\\OTHER\r\n";
  create_file("outfile", listing + "C:\\PROJECT\\two\r\nC:\\PROJECT\\THREE\r\n");
  purge_kill_list();
  EXPECT_THAT(files(), ElementsAre("KILL.LST", "OUTFILE", "TWO"));
  // ELSEWHERE leaves the list without being deleted.
  EXPECT_EQ(contents_of("kill.lst"), "TWO\r\n");
  EXPECT_TRUE(drive_.has("ELSEWHERE"));
}

TEST_F(PrintQueue, NothingIsPurgedUnlessTheQueueIsKnown) {
  create_file("ONE", "");
  add_to_kill_list("ONE");
  purge_kill_list();
  // The list in the test above opens with an empty line. The second answer here does not, and must
  // not be taken for a list.
  const std::pair<std::string_view, PrintResult> answers[] = {{"", file_not_opened},
                                                              {"C:\\PROJECT\\X\r\n", file_not_opened},
                                                              {"Errors on list device\r\n", not_ready},
                                                              {"PRINT queue is full\r\n", queue_full}};
  for (const auto& [answer, result] : answers) {
    create_file("outfile", answer);
    EXPECT_EQ(print_queue_status().result, result);
    purge_kill_list();
  }
  // An old answer must not stand in for one that PRINT failed to give.
  create_file("outfile", "PRINT queue is empty\r\n");
  // Only the setting changes, without a new detect_print_resident(), so the program still turns to
  // a PRINT that gives no answer. Believing the old OUTFILE would delete ONE.
  platform::machine().settings.print_resident = false;
  finish_print_queue();
  EXPECT_THAT(files(), ElementsAre("KILL.LST", "ONE"));

  detect_print_resident();
  EXPECT_EQ(print_queue_idle(), queue_empty);
}

}  // namespace
}  // namespace sw::printing
