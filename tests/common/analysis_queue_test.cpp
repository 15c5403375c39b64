/*
 * Checks adding to, counting, confirming, reading and compacting the analysis queue. The tests
 * write APQUEUE.BIN byte by byte, call the queue functions and compare the whole file or the
 * result. Its layout here is a header of 11 bytes followed by entries of 16, which `stored`
 * builds.
 */
#include "common/analysis_queue.h"

#include "support/machine_test.h"

namespace sw {
namespace {

using Queue = test::MachineTest;

const std::string header(11, 'h');

// The name isn't padded, so it must have 11 characters: with the id, three zero bytes and the
// flags that makes 16. A shorter one would shift the fields behind it.
std::string stored(const char* name, char id, char flags) { return name + std::string{id, 0, 0, 0, flags}; }

// The queued entry has id 7 and flags 2. In replace_name, flags 6 share a bit with 2, so the entry
// is found: its name changes and its flags stay 2. Flags 1 share none, so the new entry is
// appended, though the id is the same.
TEST_F(Queue, TheModeDecidesWhatHappensToAnEntityThatIsQueued) {
  const std::string old = stored("OLDNAME.DFD", 7, 2);
  const struct {
    QueueMode mode;
    char id, flags;
    std::string expected;
  } cases[] = {
      {QueueMode::append, 7, 2, old + stored("NEWNAME.DFD", 7, 2)},
      {QueueMode::unless_queued, 7, 2, old},
      {QueueMode::unless_queued, 8, 2, old + stored("NEWNAME.DFD", 8, 2)},
      {QueueMode::replace_name, 7, 6, stored("NEWNAME.DFD", 7, 2)},
      {QueueMode::replace_name, 7, 1, old + stored("NEWNAME.DFD", 7, 1)},
      // The mode's bits count one by one.
      {static_cast<QueueMode>(3), 7, 2, old + stored("NEWNAME.DFD", 7, 2)},
      {static_cast<QueueMode>(9), 7, 2, old + stored("NEWNAME.DFD", 7, 2)},
      {static_cast<QueueMode>(12), 7, 2, old + stored("NEWNAME.DFD", 7, 2)},
      {static_cast<QueueMode>(6), 7, 2, stored("NEWNAME.DFD", 7, 2)},
      {static_cast<QueueMode>(6), 7, 1, old + stored("NEWNAME.DFD", 7, 1)},
      {static_cast<QueueMode>(16), 7, 2, old},
  };
  for (const auto& c : cases) {
    // Written anew for each case, so that no case sees what the one before it added.
    test::create_file("APQUEUE.BIN", header + old);
    EXPECT_EQ(analysis_queue_add(load<AnalysisQueueEntry>(stored("NEWNAME.DFD", c.id, c.flags)), c.mode),
              QueueResult::ok);
    EXPECT_EQ(test::contents_of("APQUEUE.BIN"), header + c.expected);
  }
}

TEST_F(Queue, AnAddGivesItsFirstFailure) {
  EXPECT_EQ(analysis_queue_add({}, QueueMode::unless_queued_silently), QueueResult::open_failed);
  script({"  "});
  test::create_file("APQUEUE.BIN", std::string(50, 'x'));
  // Only whole entries count: 50 bytes less the header of 11 leave 39, which is two entries of 16
  // and 7 bytes over.
  EXPECT_EQ(analysis_queue_count(), 2);
  EXPECT_EQ(analysis_queue_add({}, QueueMode::append), QueueResult::corrupt);
  // A well-formed file again, so that the add gets as far as its write, the first of which is made
  // to fail.
  test::create_file("APQUEUE.BIN", header);
  test::break_write(1);
  EXPECT_EQ(analysis_queue_add({}, QueueMode::append), QueueResult::write_failed);
  EXPECT_EQ(test::status_line(), "Error writing to queue file.  Hit any key.");
}

TEST_F(Queue, TheQuestionIsAskedOnlyWhenThereAreEntries) {
  // The answer is "y" each time, so a false result comes from the state of the queue and not from
  // the user.
  const auto answer_yes_to = [&](Message message) {
    script({[=] { EXPECT_THAT(test::status_line(), test::shows(message)); }, "y"});
    return confirm_analysis_queue();
  };
  EXPECT_FALSE(answer_yes_to(Message::queue_missing));
  test::create_file("APQUEUE.BIN", header);
  EXPECT_FALSE(answer_yes_to(Message::queue_empty));
  test::create_file("APQUEUE.BIN", header + stored("GRAPH01.DFD", 1, 1));
  EXPECT_TRUE(answer_yes_to(Message::confirm_analysis_prep));
}

TEST_F(Queue, CompactingKeepsTheEntriesNotYetRead) {
  const std::string rest = stored("GRAPH04.DFD", 4, 1) + stored("GRAPH05.DFD", 5, 2);
  test::create_file("APQUEUE.BIN", header + stored("GRAPH01.DFD", 1, 1) + stored("GRAPH02.DFD", 2, 4) +
                                       stored("GRAPH 3.DFD", 3, 1) + rest);
  AnalysisQueue queue;
  ASSERT_EQ(queue_open(queue), QueueResult::ok);
  AnalysisQueueEntry entry;
  // The three results come from the entries themselves: flags 1 can be read, flags 4 count as
  // processed, and the third name has a blank in it.
  for (const QueueResult expected : {QueueResult::ok, QueueResult::already_processed, QueueResult::corrupt}) {
    EXPECT_EQ(queue_read_next(queue, entry), expected);
  }
  // Keeps the entries from index 3 up to, but not including, the count of 5. The header stays in
  // front of them.
  EXPECT_EQ(queue_compact(queue, 3, queue.count), QueueResult::ok);
  EXPECT_EQ(test::contents_of("APQUEUE.BIN"), header + rest);
}

}  // namespace
}  // namespace sw
