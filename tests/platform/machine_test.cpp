/*
 * Checks how far a segmented address may reach, how printed text moves on the screen, and when a
 * requested stop ends the program.
 */
#include "support/machine_test.h"

#include "platform/clock.h"
#include "platform/program.h"

namespace sw::platform {
namespace {

using PrivateMachine = test::MachineTest;

TEST_F(PrivateMachine, AnAddressStaysInsideItsSegmentAndTheMemory) {
  EXPECT_EQ(memory_at({0x1234, 0x10}, 4).data(), memory_at({0x1235, 0}, 4).data());
  EXPECT_EQ(memory_at({0xF000, 0xFFFF}, 1).size(), 1);
  EXPECT_TRUE(memory_at({0x1000, 0xFFFF}, 2).empty());
  EXPECT_TRUE(memory_at({0xFFFF, 0x10}, 1).empty());
}

TEST_F(PrivateMachine, TheTeletypeWrapsAtOnceAndScrolls) {
  // Eighty characters fill row 2 and wrap at once to row 3, so the newline after them leaves that
  // row blank.
  print("first\n" + std::string(80, 'x') + "\n\tindented\rover");
  EXPECT_EQ(test::screen_row(3), "");
  EXPECT_EQ(test::screen_row(4), "over    indented");
  // From row 4, 22 newlines lead one row past 25, so everything scrolls up by one and row 2
  // becomes row 1.
  print(std::string(22, '\n') + "last");
  EXPECT_EQ(test::screen_row(1), std::string(80, 'x'));
  EXPECT_EQ(test::screen_row(25), "last");
}

TEST_F(PrivateMachine, AStopEndsTheProgramAtItsNextWaitUnlessAChangeIsUnderWay) {
  machine().stop_requested = true;
  {
    // While this object lives, read_key answers escape; after its scope the same call ends the
    // program.
    const StopDeferral change;
    EXPECT_EQ(read_key(), KeyCode::escape);
  }
  EXPECT_TRUE(test::exit_code_of([] { read_key(); }));
  EXPECT_TRUE(test::exit_code_of([] { key_waiting(); }));
  EXPECT_TRUE(test::exit_code_of([] { pause_for(std::chrono::seconds(1)); }));
}

}  // namespace
}  // namespace sw::platform
