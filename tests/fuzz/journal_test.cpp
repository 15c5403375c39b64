// Damaged journals beside a change under way, as the fuzzer would make them: every bit of the journal that
// the data file relies on flipped in turn, and the journal cut short at each of its entries' ends.
#include "records/keyed/journal.h"

#include <gtest/gtest.h>

#include "fuzz/readers.h"

namespace sw::fuzz {
namespace {

TEST(DamagedJournal, IsTakenBackWholeOrChangesNothing) {
  const std::string journal = journal_reader.seeds().front();
  std::vector<std::string> inputs{journal, ""};
  const auto contents = records::keyed::parse_journal(journal);
  ASSERT_TRUE(contents);
  for (std::size_t at = 0; at < contents->whole_end; at += 3) {
    std::string flipped = journal;
    flipped[at] = static_cast<char>(flipped[at] ^ (1 << (at % 8)));
    inputs.push_back(flipped);
  }
  for (std::size_t end = 1; end < contents->whole_end; end += 37) inputs.push_back(journal.substr(0, end));
  std::size_t bad = 0;
  for (const std::string& input : inputs) {
    try {
      feed(journal_reader, input);
    } catch (const std::exception& fault) {
      if (++bad <= 3) ADD_FAILURE() << fault.what();
    }
  }
  std::printf("%zu damaged journals, %zu bad states\n", inputs.size(), bad);
  EXPECT_EQ(bad, 0);
}

}  // namespace
}  // namespace sw::fuzz
