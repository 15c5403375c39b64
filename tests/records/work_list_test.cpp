#include "records/work_list.h"

#include <random>

#include "common/layout.h"
#include "common/quick_sort.h"
#include "platform/drive.h"
#include "support/machine_test.h"

namespace sw::records {
namespace {

using namespace std::string_literals;
using testing::ElementsAre;
using testing::IsEmpty;
using Records = std::vector<std::string>;

class WorkLists : public test::MachineTest {
 protected:
  static WorkList list_of(const Records& records, std::size_t record_size) {
    WorkList list;
    EXPECT_EQ(create_list(list, record_size, 2 * record_size), Status::ok);
    for (const std::string& record : records) EXPECT_EQ(list_append(list, record), Status::ok);
    return list;
  }

  static Records records_of(const WorkList& list) {
    Records records(list_count(list), std::string(list_record_size(list), '?'));
    for (int index = 0; index < list_count(list); ++index) {
      EXPECT_EQ(list_get(list, index, records[index]), Status::ok);
    }
    return records;
  }

  static Records temporary_files() { return platform::list_directory("C:\\TMP"); }

  void expect_system_error(const std::string& text, const std::function<Status()>& operation) {
    script({[=] { EXPECT_THAT(test::status_line(), testing::HasSubstr(text)); }, " "});
    EXPECT_EQ(operation(), Status::reported);
    EXPECT_EQ(last_status(), Status::reported);
  }

  WorkList list_;
};

TEST_F(WorkLists, TheOverflowFileComesWithTheFirstRecordBeyondTheBufferAndGoesWithTheList) {
  ASSERT_EQ(create_list(list_, 36, 400), Status::ok);
  ASSERT_EQ(list_put(list_, 10, "tenth"), Status::ok);
  EXPECT_THAT(temporary_files(), IsEmpty());
  ASSERT_EQ(list_append(list_, "eleventh"), Status::ok);
  EXPECT_THAT(temporary_files(), ElementsAre(testing::MatchesRegex(".{7}\\.TMP")));
  EXPECT_EQ(records_of(list_)[11], "eleventh" + std::string(28, '\0'));

  std::string record(36, '?');
  EXPECT_EQ(list_get(list_, 12, record), Status::not_found);
  ASSERT_EQ(set_list_count(list_, 13), Status::ok);
  EXPECT_EQ(list_get(list_, 12, record), Status::end_of_range);
  ASSERT_EQ(clear_list(list_), Status::ok);
  EXPECT_FALSE(list_contains(list_, "tenth"));
  EXPECT_EQ(close_list(list_), Status::ok);
  list_of({"a", "b", "c"}, 1);
  EXPECT_THAT(temporary_files(), IsEmpty());
}

TEST_F(WorkLists, AListTooLargeForMemoryIsSearchedAndSortedInItsFile) {
  Records records;
  for (int number = 999; number >= 0; --number) records.push_back(padded(format_text("#%03d", number), 6000));
  list_ = list_of(records, 6000);
  EXPECT_EQ(find_in_list(list_, 1, "990"), 9);
  EXPECT_EQ(find_in_list(list_, 1, "001"), 998);
  EXPECT_EQ(find_in_list(list_, 0, "001"), std::nullopt);
  ASSERT_EQ(sort_list(list_, {.length = 4}), Status::ok);
  EXPECT_TRUE(records_of(list_) == Records(records.rbegin(), records.rend()));

  test::break_write(1);
  EXPECT_EQ(list_append(list_, "more"), Status::end_of_range);
  EXPECT_THAT(test::status_line(), test::shows(Message::work_list_full));
  EXPECT_EQ(list_count(list_), 1000);
}

TEST_F(WorkLists, LimitsAndMisuseAreReported) {
  expect_system_error("DLF  8.", [&] { return list_append(list_, "a"); });
  std::vector<WorkList> lists(11);
  for (WorkList& list : lists) ASSERT_EQ(create_list(list, 1, 0), Status::ok);
  expect_system_error("DLF  8.", [&] { return create_list(list_, 1, 0); });
  expect_system_error("DLF  9.", [&] { return list_put(lists[0], -1, "a"); });

  ASSERT_EQ(list_put(lists[0], 32766, "a"), Status::ok);
  EXPECT_EQ(list_append(lists[0], "b"), Status::end_of_range);
  EXPECT_THAT(test::status_line(), test::shows(Message::work_list_full));
  EXPECT_EQ(list_count(lists[0]), 32767);

  ASSERT_TRUE(platform::set_environment_value("TMP", "C:\\NOWHERE"));
  expect_system_error("DLF  2.", [&] { return list_append(lists[1], "a"); });
  lists.pop_back();
  EXPECT_EQ(create_list(list_, 1, 0), Status::ok);
}

TEST_F(WorkLists, KeysCompareByTheirType) {
  using enum SortKeySpec::Type;
  const auto number = [](auto value) { return std::string(view_of(Le(value))); };
  const struct {
    SortKeySpec key;
    Records before, after;
  } cases[] = {
      {{binary, 0, 4}, {number(65536), number(5), number(-3)}, {number(-3), number(5), number(65536)}},
      {{binary, 0, 2, false},
       {number(short{-2}), number(short{256}), number(short{1})},
       {number(short{256}), number(short{1}), number(short{-2})}},
      {{binary, 1, 1}, {"a\xF0", "b\1"}, {"b\1", "a\xF0"}},
      {{binary, 0, 3}, {"ccc", "aaa", "bbb"}, {"ccc", "aaa", "bbb"}},
      {{text, 0, 3}, {"a\0z"s, "a\0b"s, "ab\0"s}, {"a\0z"s, "a\0b"s, "ab\0"s}},
      {{text, 1, 9, false}, {"1a", "2\x82", "3b"}, {"2\x82", "3b", "1a"}},
  };
  for (const auto& c : cases) {
    list_ = list_of(c.before, c.before.front().size());
    ASSERT_EQ(sort_list(list_, c.key), Status::ok);
    EXPECT_EQ(records_of(list_), c.after);
  }
}

TEST_F(WorkLists, EqualKeysFallAsAQuickSortOfTheRecordsLeavesThem) {
  std::mt19937 random(3);
  Records records;
  for (int number = 0; number < 500; ++number) {
    records.push_back(format_text("%d%03d", int(random() % 7), number));
  }
  list_ = list_of(records, 4);
  ASSERT_EQ(sort_list(list_, {.length = 1}), Status::ok);
  quick_sort(
      500, [&](int a, int b) { return records[a][0] - records[b][0]; },
      [&](int a, int b) { std::swap(records[a], records[b]); });
  EXPECT_EQ(records_of(list_), records);
}

TEST_F(WorkLists, MergesAsSets) {
  const WorkList first = list_of({"A1", "B1", "B1", "C1", "~1"}, 2);
  const WorkList second = list_of({"B2", "D2"}, 2);
  const struct {
    MergeMode mode;
    Records merged;
  } cases[] = {
      {MergeMode::set_union, {"A1", "B2", "C1", "D2", "~1"}},
      {MergeMode::intersection, {"B1"}},
      {MergeMode::symmetric_difference, {"A1", "C1", "D2", "~1"}},
      {MergeMode::difference, {"A1", "C1", "~1"}},
  };
  for (const auto& c : cases) {
    list_ = list_of({}, 2);
    ASSERT_EQ(merge_lists(first, second, c.mode, list_, 1), Status::ok);
    EXPECT_EQ(records_of(list_), c.merged);
  }
}

}  // namespace
}  // namespace sw::records
