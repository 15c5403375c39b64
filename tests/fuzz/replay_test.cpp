// Each input that once found a fault is a test. It is kept as faults/READER/what-it-did.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>

#include "fuzz/readers.h"

namespace sw::fuzz {
namespace {

namespace fs = std::filesystem;

// With the error code, a missing directory gives an empty range instead of an exception, and so an
// empty list.
std::vector<fs::path> kept_inputs() {
  std::vector<fs::path> inputs;
  std::error_code none_kept;
  for (const auto& entry : fs::recursive_directory_iterator(SW_SOURCE_DIR "/tests/fuzz/faults", none_kept)) {
    if (entry.is_regular_file()) inputs.push_back(entry);
  }
  return inputs;
}

using KeptInput = testing::TestWithParam<fs::path>;

// The directory of the file names the reader, so faults/record/some-input goes to "record". A file
// directly in faults fails, as no reader is called that.
TEST_P(KeptInput, IsSurvived) {
  const Reader* reader = find_reader(GetParam().parent_path().filename().native());
  ASSERT_NE(reader, nullptr);
  std::ifstream file(GetParam(), std::ios::binary);
  feed(*reader, std::string(std::istreambuf_iterator<char>(file), {}));
}

INSTANTIATE_TEST_SUITE_P(Faults, KeptInput, testing::ValuesIn(kept_inputs()));
// Without kept inputs there are no values, which GoogleTest would otherwise report as a failure.
GTEST_ALLOW_UNINSTANTIATED_PARAMETERIZED_TEST(KeptInput);

}  // namespace
}  // namespace sw::fuzz
