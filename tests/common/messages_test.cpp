/*
 * Checks the texts of the message file, the system errors, and the hand-over of the state area
 * through a block of memory that the command line names. The message tests run on a small file
 * which the fixture writes before each of them, so the expected texts don't depend on a real one.
 */
#include "common/messages.h"

#include "common/state_area.h"
#include "support/machine_test.h"

namespace sw {
namespace {

using test::status_line;

class Messages : public test::MachineTest {
 protected:
  Messages() {
    // The first text starts at byte 16 and the second 96 bytes later. A third would start at 208,
    // just where the file ends. The second fills its 80 characters without a terminating zero, so
    // reading too far would show a #.
    const std::string first = "nnnn entities" + std::string(83, '\0');
    drive_.write("SW/SWD190.MSG", std::string(16, '#') + first + std::string(80, 'x') + std::string(16, '#'));
    restart_program();
  }

  static constexpr Message counted{0};
  static constexpr Message full{1};
  static constexpr Message beyond_the_end{2};
};

TEST_F(Messages, TheCurrentMessageCanBeShownAgain) {
  show_message(full);
  const std::string saved = current_message();
  clear_message();
  EXPECT_EQ(status_line(), "");
  show_message(saved);
  EXPECT_EQ(status_line(), std::string(80, 'x'));
}

TEST_F(Messages, ALongCountPushesTheTextRight) {
  // The number is put over the four n from the left. 7 leaves three blanks there, while 12345
  // needs a fifth place and moves the rest by one.
  show_count_message(7, counted);
  EXPECT_EQ(status_line(), "7    entities");
  show_count_message(12345, counted);
  EXPECT_EQ(status_line(), "12345 entities");
}

TEST_F(Messages, AMissingTextIsASystemError) {
  last_status() = Status::not_found;
  script({" "});
  EXPECT_EQ(message_text(beyond_the_end), "");
  EXPECT_EQ(status_line(),
            "System Error SWD 27.101. See Reference Guide Appendix, \"System Error Messages\"");
  // The error is on the status line, yet it doesn't become the current message.
  EXPECT_EQ(current_message(), "");
  EXPECT_EQ(last_status(), Status::reported);
}

TEST_F(Messages, LackOfMemoryIsReported) {
  script({" "});
  // The exception ends here and comes back as a status. The number 4 is padded to two places in
  // the text.
  EXPECT_EQ(alloc_or_report({"DLF", 4}, [] { throw std::bad_alloc(); }), Status::reported);
  EXPECT_THAT(status_line(), ::testing::StartsWith("System Error DLF  4.0."));
}

using HandOver = test::MachineTest;

TEST_F(HandOver, TheStateAreaComesAndGoesWithItsReservedBytes) {
  const std::span<char> block = platform::memory_at({40000, 243}, 308);
  std::ranges::fill(block, 'r');
  std::ranges::copy(std::to_array("C:\\SW\\"), &block[8]);
  // The far addresses are single numbers, segment times 65536 plus offset: 12345 * 65536 + 719 =
  // 809042639.
  const std::vector<std::string> arguments{"facility", "40000", "243", "809042639", "809061920", "F"};
  take_state_area(arguments);
  EXPECT_EQ(session_tables().sld_first_table, (platform::FarAddress{12345, 719}));
  EXPECT_EQ(session_tables().session_mode_letter, 'F');

  std::string expected(as_text(block));
  state_area().job_parameter = 0x0102;
  give_back_state_area(arguments);
  // Only the two bytes of job_parameter, low byte first, may differ from what was taken. All
  // others, the r of the reserved ones included, must come back unchanged.
  EXPECT_EQ(as_text(block), expected.replace(286, 2, "\x02\x01"));
}

TEST_F(HandOver, ABadCommandLineIsRefused) {
  // Refused are a missing segment or offset, a word that is no number, a segment above 16 bits,
  // and 65535:243, which is byte 1048803 and lies past the first megabyte of 1048576.
  const std::vector<std::string> lines[] = {
      {"f"}, {"f", "4096"}, {"f", "x", "0"}, {"f", "65536", "0"}, {"f", "65535", "243"}};
  for (const auto& line : lines) {
    EXPECT_EQ(test::exit_code_of([&] { take_state_area(line); }), 2) << line.back();
  }
  EXPECT_THAT(test::screen_row(1), ::testing::HasSubstr("command line"));
}

}  // namespace
}  // namespace sw
