// Drives each kind of file and key with random work, beside a std::map.
#include <map>
#include <random>

#include "file_set_fixture.h"
#include "records/keyed/fault.h"
#include "records/keyed/file_set.h"

namespace sw::records {
namespace {

struct Kind {
  const char* name;
  FileMode mode;
  IndexDescription index;
  std::uint16_t node_size;
};

/// A key is known by a number, from which its bytes follow in such a way that both sort alike.
std::string key_bytes(const IndexDescription& index, int number) {
  const std::string tail(1, static_cast<char>('a' + number % 2));
  switch (index.key_type) {
    case KeyType::unsigned_number:
      return le32(number * 7'000'001U);
    case KeyType::signed_number:
      return le32((number / 2 - 150) * 14'300'000) + tail;
    case KeyType::real_number:
      return std::string(view_of(Le((number / 2 - 150) * 0.37))) + tail;
    default:
      // Long runs of blanks in the middle make entries grow when their neighbour goes.
      return padded(
          format_text("%02d", number / 20) + (number % 20 == 0 ? "" : format_text("%28d", number % 20)), 34);
  }
}

class ModelTest : public FileSetTest, public testing::WithParamInterface<Kind> {
 protected:
  static constexpr int key_count = 600;
  using Model = std::multimap<int, std::string>;

  void SetUp() override {
    description_ = build_file_description("model", GetParam().mode, 47);
    description_.indexes = {GetParam().index, {36, 4, KeyType::unsigned_number}};
    description_.node_size = GetParam().node_size;
    ASSERT_EQ(keyed::attempt([&] { keyed::create_file_set(description_); }), Status::ok);
    ASSERT_EQ(fileopen(file_, description_), Status::ok);
  }

  int pick(int count) { return static_cast<int>(random_() % count); }
  std::string key(int number) const { return key_bytes(GetParam().index, number); }
  bool taken(int number) const { return !GetParam().index.duplicates && model_.contains(number); }

  /// No fixed-length record may start with 255.
  int pick_key() {
    const int number = pick(key_count);
    return key(number).front() == '\xFF' ? pick_key() : number;
  }

  std::string new_record(int number) {
    const int length = GetParam().mode == FileMode::fixed_length ? 47 : 41 + pick(pick(8) == 0 ? 3000 : 200);
    return entity("", ++last_id_, length, static_cast<char>('a' + pick(26)))
        .replace(0, key(number).size(), key(number));
  }

  Model::iterator find_any() {
    const auto found = std::next(model_.begin(), pick(static_cast<int>(model_.size())));
    RecordBuffer buffer;
    EXPECT_EQ(recgetk(file_, buffer.bytes, found->second.substr(36, 4), Index::entity_id), Status::ok);
    EXPECT_EQ(buffer.record(), found->second);
    return found;
  }

  void add() {
    const int number = pick_key();
    const std::string record = new_record(number);
    ASSERT_EQ(recput(file_, record), taken(number) ? duplicate_key : Status::ok);
    if (!taken(number)) model_.emplace(number, record);
  }

  void rewrite() {
    const auto old = find_any();
    const int number = pick(2) == 0 ? old->first : pick_key();
    const std::string record = new_record(number);
    const bool refused = number != old->first && taken(number);
    ASSERT_EQ(recupdat(file_, record), refused ? duplicate_key : Status::ok);
    if (refused) return;
    model_.erase(old);
    model_.emplace(number, record);
  }

  void erase() {
    model_.erase(find_any());
    ASSERT_EQ(record_delete(file_), Status::ok);
  }

  void search() {
    const int number = pick(key_count);
    const Search how = pick(2) == 0   ? Search::match
                       : pick(2) == 0 ? Search::greater
                                      : Search::greater_or_equal;
    const bool skips_equal = how == Search::greater && !GetParam().index.duplicates;
    const auto expected = skips_equal ? model_.upper_bound(number) : model_.lower_bound(number);
    const bool exists = expected != model_.end() && (how != Search::match || expected->first == number);
    ASSERT_EQ(recfindk(file_, key(number), Index::name, how), exists ? Status::ok : Status::not_found);
    if (exists) {
      EXPECT_THAT(std::string(key_buffer(file_)), testing::StartsWith(key(expected->first)));
    }
  }

  void walk() {
    RecordBuffer buffer;
    std::string last(key(0).size(), '\0');
    ASSERT_EQ(last_key(file_, last), model_.empty() ? Status::not_found : Status::ok);
    if (model_.empty()) return;
    EXPECT_EQ(last, key(model_.rbegin()->first));
    Status status = recgetk(file_, buffer.bytes, key(0), Index::name, Search::greater_or_equal);
    for (const auto& [number, record] : model_) {
      ASSERT_EQ(status, Status::ok);
      const auto [first, end] = model_.equal_range(number);
      ASSERT_NE(std::find(first, end, Model::value_type(number, buffer.record())), end) << number;
      buffer = {};
      status = record_next(file_, buffer.bytes);
    }
    EXPECT_EQ(status, Status::end_of_range);
  }

  void reopen(bool rebuild) {
    ASSERT_EQ(fileclos(file_), Status::ok);
    if (rebuild) {
      ASSERT_EQ(rebuild_file_set(description_).records, model_.size());
    }
    ASSERT_EQ(check_file_set(description_), std::nullopt);
    ASSERT_EQ(fileopen(file_, description_), Status::ok);
    walk();
  }

  FileSetDescription description_;
  Model model_;
  std::mt19937 random_{1988};
  std::uint32_t last_id_ = 0;
};

TEST_P(ModelTest, AgreesWithAMapAsItFillsAndEmpties) {
  for (int step = 0; step < 6000 && !HasFailure(); ++step) {
    const int add_share = step / 1500 % 2 == 0 ? 6 : 1;
    const int choice = pick(10);
    if (model_.empty() || choice < add_share) {
      add();
    } else if (choice < 7) {
      erase();
    } else if (choice < 8) {
      rewrite();
    } else {
      search();
    }
    if (step % 500 == 250) walk();
    if (step % 500 == 499) reopen(step == 3499);
  }
}

constexpr FileMode fixed = FileMode::fixed_length;
constexpr FileMode variable = FileMode::variable_length;
const Kind kinds[] = {
    {"FixedBytes", fixed, {0, 34}, 1024},
    {"VariableBytes", variable, {0, 34}, 1024},
    {"SmallestNodes", variable, {0, 34}, 128},
    {"FixedDuplicates", fixed, {0, 34, KeyType::bytes, true}, 256},
    {"Unsigned", variable, {0, 4, KeyType::unsigned_number}, 128},
    {"UnsignedDuplicates", variable, {0, 4, KeyType::unsigned_number, true}, 128},
    {"Signed", fixed, {0, 5, KeyType::signed_number}, 128},
    {"Real", fixed, {0, 9, KeyType::real_number}, 256},
    {"Leading", fixed, {0, 34, KeyType::leading_compressed}, 256},
    {"Trailing", variable, {0, 34, KeyType::trailing_compressed}, 256},
    {"Compressed", fixed, {0, 34, KeyType::fully_compressed}, 256},
    {"CompressedDuplicates", variable, {0, 34, KeyType::fully_compressed, true}, 256},
};
INSTANTIATE_TEST_SUITE_P(Keyed, ModelTest, testing::ValuesIn(kinds),
                         [](const auto& run) { return run.param.name; });

TEST_F(FileSetTest, AnIndexWithMoreNodesThanTheCacheHoldsLosesNone) {
  FileSetDescription description = build_file_description("large", fixed, 40);
  description.node_size = 128;
  keyed::create_file_set(description);
  ASSERT_EQ(fileopen(file_, description), Status::ok);
  for (int n = 0; n < 20'000; ++n) {
    ASSERT_EQ(recput(file_, entity(std::to_string(n * 7919 % 20'000), n, 40)), Status::ok);
  }
  ASSERT_EQ(fileclos(file_), Status::ok);
  EXPECT_GT(test::contents_of("large.idx").size() / 128, 17'000);
  EXPECT_EQ(check_file_set(description), std::nullopt);
}

}  // namespace
}  // namespace sw::records
