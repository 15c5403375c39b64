/*
 * Prints small files with print_file and checks the result, the bytes that reached the port and
 * the files left in the project directory. The fixture selects port 0, whose path is PAPER on the
 * test's drive; tests redirect the port to other files, FIFOs, devices, links or a pseudo-terminal
 * before they print. Where the output cannot be delivered, a file passed as temporary must still
 * be there afterwards.
 */
#include "common/printing/print_file.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <filesystem>
#include <future>

#include "common/printing/printer_test.h"
#include "platform/clock.h"
#include "platform/settings.h"

namespace sw::printing {
namespace {

using namespace test;
using enum PrintResult;
using testing::ElementsAre;
using testing::IsEmpty;
using PrintFile = PrinterTest;

/// At most `size` bytes: fewer when none come for `patience` milliseconds.
std::string receive(int descriptor, std::size_t size, int patience) {
  std::string bytes(size, '\0');
  std::size_t length = 0;
  // `patience` starts anew with each chunk, so a slow sender can stretch the whole wait. End of
  // file or an error also ends the loop, and what came before is returned.
  for (pollfd waiting{descriptor, POLLIN}; length < size && poll(&waiting, 1, patience) > 0;) {
    const ssize_t count = read(descriptor, &bytes[length], size - length);
    if (count <= 0) break;
    length += count;
  }
  return bytes.substr(0, length);
}

/// More than any pipe or line holds, with every value of a byte.
std::string long_report() {
  std::string bytes;
  // A period of 257 does not fit into blocks of a power of two, so a lost block shows: dropping
  // 4096 bytes shifts the pattern by 241.
  for (int i = 0; i < 300'000; ++i) bytes += static_cast<char>(i % 257);
  return bytes;
}

TEST_F(PrintFile, AppendsEveryByteToThePortAndDeletesOnlyATemporaryFile) {
  create_file("A.PRN", "one\r\n\x1A#*!&");
  create_file("B.PRN", "two");
  EXPECT_EQ(print_file("A.PRN", PrintFlags::keep), printed);
  EXPECT_EQ(print_file("B.PRN", PrintFlags::temporary), printed);
  // Each run puts a carriage return before the text and a form feed after it. The 0x1A does not
  // end the text.
  EXPECT_EQ(paper(), "\rone\r\n\x1A#*!&\f\rtwo\f");
  EXPECT_THAT(files(), ElementsAre("A.PRN"));
  EXPECT_EQ(print_file("B.PRN", PrintFlags::temporary), file_not_opened);
}

TEST_F(PrintFile, PrintsPostScriptInPlaceOfTheText) {
  state_area().output_format = PrinterType::postscript;
  create_file("A.PRN", std::string(20, '\n') + std::string(90, 'w'));
  EXPECT_EQ(print_file("A.PRN", PrintFlags::temporary_long_scan), printed);
  EXPECT_THAT(paper(), testing::HasSubstr("90 rotate"));
  EXPECT_THAT(files(), IsEmpty());
}

TEST_F(PrintFile, APortThatIsNotReadyOrFullLosesNoFile) {
  // Nothing reads this FIFO, so a blocking open for writing would hang the test instead of giving
  // not_ready.
  ASSERT_EQ(mkfifo((drive_ / "UNREAD").c_str(), 0600), 0);
  create_file("A.PRN", "text");
  for (const PrinterType format : {PrinterType::plain, PrinterType::postscript}) {
    state_area().output_format = format;
    for (const char* path :
         {"", "NOWHERE/PAPER", "UNREAD", "/dev/unplugged", "/dev/full", "PROJECT/../../OUTSIDE"}) {
      // /dev/full can be opened but fails the write for lack of space. That must still give
      // not_ready; disk_full is expected where the port is a regular file.
      connect(0, path);
      EXPECT_EQ(print_file("A.PRN", PrintFlags::temporary), not_ready) << path;
    }
  }
  EXPECT_FALSE(std::filesystem::exists(drive_ / "../OUTSIDE"));
  for (const std::int16_t port : {-1, 4}) {
    printer().port = port;
    EXPECT_EQ(print_file("A.PRN", PrintFlags::temporary), not_ready);
  }
  EXPECT_THAT(files(), ElementsAre("A.PRN"));
}

TEST_F(PrintFile, AFullDiskIsNamedAndLeavesThePortsFileAsItWas) {
  create_file("A.PRN", "text");
  for (const char* before : {"", "old"}) {
    // The first pass has no PAPER, so a failure must not leave an empty one behind. The second
    // must end with exactly "old", even when the carriage return was already appended.
    if (*before != '\0') drive_.write("PAPER", before);
    // The carriage return is written and synced, and then the file.
    for (int write = 1; write <= 4; ++write) {
      break_write(write);
      EXPECT_EQ(print_file("A.PRN", PrintFlags::temporary), disk_full) << write;
      EXPECT_TRUE(mend_writes());
      EXPECT_EQ(drive_.has("PAPER") ? paper() : "(none)", *before == '\0' ? "(none)" : before) << write;
    }
  }
  state_area().output_format = PrinterType::postscript;
  break_write(1);
  EXPECT_EQ(print_file("A.PRN", PrintFlags::temporary), disk_full);
  EXPECT_TRUE(mend_writes());
  EXPECT_THAT(files(), ElementsAre("A.PRN"));
}

TEST_F(PrintFile, AFifoWhoseReaderLeavesIsNotReady) {
  ASSERT_EQ(mkfifo((drive_ / "PAPER").c_str(), 0600), 0);
  const int reader = open((drive_ / "PAPER").c_str(), O_RDWR);
  create_file("A.PRN", long_report());
  platform::fix_clock(std::nullopt);
  auto result = std::async(std::launch::async, print_file, "A.PRN", PrintFlags::temporary);
  // Ten bytes show that printing is under way. The rest is more than the pipe holds, so the writer
  // is still busy when the reader closes.
  EXPECT_EQ(receive(reader, 10, 10'000).size(), 10U);
  close(reader);
  EXPECT_EQ(result.get(), not_ready);
  EXPECT_THAT(files(), ElementsAre("A.PRN"));
}

/// A pseudo-terminal on COM1 that has sent XOFF.
class SerialPrinter : public PrinterTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(unlockpt(printer_end_), 0);
    connect(2, ptsname(printer_end_));
    line_ = open(ptsname(printer_end_), O_RDWR | O_NOCTTY);
    printer() = {.port = 2, .baud_code = 3};
    termios settings{};
    ASSERT_EQ(tcgetattr(line_, &settings), 0);
    settings.c_lflag &= ~ECHO;
    ASSERT_EQ(tcsetattr(line_, TCSANOW, &settings), 0);
    // The line has seen the XOFF once the text after it has come through.
    ASSERT_EQ(write(printer_end_, "\x13\n", 2), 2);
    // The line takes 0x13 as flow control and drops it, so only the newline arrives.
    ASSERT_EQ(receive(line_, 1, 10'000), "\n");
    create_file("A.PRN", long_report());
  }
  ~SerialPrinter() override {
    close(line_);
    close(printer_end_);
  }

  int printer_end_ = posix_openpt(O_RDWR | O_NOCTTY);
  int line_ = -1;
};

TEST_F(SerialPrinter, HoldsTheOutputUntilXonAndLosesNothing) {
  platform::fix_clock(std::nullopt);
  auto result = std::async(std::launch::async, print_file, "A.PRN", PrintFlags::temporary);
  EXPECT_EQ(receive(printer_end_, 1, 200), "");
  ASSERT_EQ(write(printer_end_, "\x11", 1), 1);
  const std::string expected = "\r" + long_report() + "\f";
  // The output must be drained before result.get(), since the line holds far less than these
  // 300,002 bytes and the printing thread would wait. EXPECT_TRUE keeps a failure from printing
  // both strings.
  EXPECT_TRUE(receive(printer_end_, expected.size(), 10'000) == expected);
  EXPECT_EQ(result.get(), printed);

  termios settings{};
  ASSERT_EQ(tcgetattr(line_, &settings), 0);
  EXPECT_EQ(cfgetospeed(&settings), static_cast<speed_t>(B1200));
  EXPECT_NE(settings.c_cflag & CSTOPB, 0U);
}

TEST_F(SerialPrinter, IsGivenUpWhenItStaysSilent) {
  EXPECT_EQ(print_file("A.PRN", PrintFlags::temporary), not_ready);
  EXPECT_THAT(files(), ElementsAre("A.PRN"));
}

TEST_F(PrintFile, TheSettingsNameThePortsAndMakePrintResident) {
  drive_.write("SESSION.TOML",
               "print_resident = true\n[ports]\nlpt2 = 'PROJECT/../SECOND'\ncom1 = '/dev/null'\n");
  ASSERT_EQ(platform::load_settings(), std::nullopt);
  detect_print_resident();
  printer().port = 1;
  create_file("A.PRN", "text");
  EXPECT_EQ(print_file("A.PRN", PrintFlags::keep), printed);
  // Direct printing starts with a carriage return; printing through the resident PRINT does not.
  EXPECT_EQ(drive_.read("SECOND"), "text\f");

  for (const char* faulty :
       {"\nprint_resident = 1", "\nports = 'x'", "[ports]\nLPT3 = 'x'", "[ports]\nCOM1 = 1",
        "[ports]\nLPT1 = '../../x'", "[ports]\nLPT2 = 'A/./../..'"}) {
    drive_.write("SESSION.TOML", faulty);
    EXPECT_THAT(platform::load_settings(), testing::Optional(testing::HasSubstr("line 2"))) << faulty;
  }
}

TEST_F(PrintFile, APortDoesNotLeaveTheInstallationThroughALink) {
  const TemporaryDirectory outside;
  outside.write("DEEP/KEPT", "");
  std::filesystem::create_directory_symlink(outside / "DEEP", drive_ / "OUT");
  // The link's target does not exist, so creating a file through GONE would make PAPER outside.
  std::filesystem::create_symlink(outside / "PAPER", drive_ / "GONE");
  std::filesystem::create_directory_symlink(drive_.path(), drive_ / "SELF");
  std::filesystem::create_directory_symlink(drive_ / "PROJECT", drive_ / "INNER");
  drive_.write("SESSION.TOML", "[ports]\nlpt1 = 'INNER/PAPER'\nlpt2 = 'SELF/SECOND'\n");
  ASSERT_EQ(platform::load_settings(), std::nullopt);
  create_file("A.PRN", "text");
  for (const int port : {0, 1}) {
    printer().port = static_cast<std::int16_t>(port);
    EXPECT_EQ(print_file("A.PRN", PrintFlags::keep), printed);
  }
  EXPECT_EQ(drive_.read("PROJECT/PAPER") + drive_.read("SECOND"), "\rtext\f\rtext\f");

  const std::string outside_name = std::filesystem::path(outside.path()).filename();
  // Cancelling .. by text alone would let two of these pass. OUT/../PAPER reads like PAPER, but
  // OUT leads to DEEP, whose parent is the outside directory; SELF/.. likewise is the parent of
  // the drive.
  for (const std::string& path :
       std::vector<std::string>{"OUT/PAPER", "GONE", "OUT/../PAPER", "SELF/../" + outside_name + "/PAPER"}) {
    drive_.write("SESSION.TOML", "\n[ports]\nLPT1 = '" + path + "'");
    EXPECT_THAT(
        platform::load_settings(),
        testing::Optional(testing::EndsWith("line 3: a relative path may not lead out of the installation")))
        << path;
    // Setting the path directly bypasses load_settings, so print_file has to refuse it by itself.
    connect(0, path);
    printer().port = 0;
    EXPECT_EQ(print_file("A.PRN", PrintFlags::keep), not_ready) << path;
  }
  EXPECT_FALSE(outside.has("PAPER") || outside.has("DEEP/PAPER"));
}

}  // namespace
}  // namespace sw::printing
