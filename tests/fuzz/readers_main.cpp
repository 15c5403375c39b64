// fuzz_readers READER CORPUS [libFuzzer's options]: puts the reader's seeds into the directory, and fuzzes
// it. With a file in place of the directory it replays that input, and without arguments it names the
// readers.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>

#include "fuzz/readers.h"
#include "fuzz/workbench.h"

namespace {

const sw::fuzz::Reader* reader = nullptr;

void plant_seeds(const std::filesystem::path& corpus) {
  sw::fuzz::reset_workbench();
  int number = 0;
  for (const std::string& seed : reader->seeds()) {
    std::ofstream(corpus / ("seed-" + std::to_string(++number)), std::ios::binary) << seed;
  }
}

/// Seldom in padding, and often near the start, where the counts and addresses are.
std::size_t telling_place(std::string_view input, std::mt19937& dice) {
  std::size_t place = 0;
  for (int tries = 0; tries < 10; ++tries) {
    place = dice() % (dice() % 3 == 0 ? std::min<std::size_t>(input.size(), 400) : input.size());
    const std::string_view around = input.substr(place - std::min<std::size_t>(place, 3), 7);
    if (around.find_first_not_of(input[place]) != std::string_view::npos) break;
  }
  return place;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  reader = *argc > 2 ? sw::fuzz::find_reader((*argv)[1]) : nullptr;
  if (reader == nullptr) {
    for (const sw::fuzz::Reader& each : sw::fuzz::readers()) std::cout << each.name << '\n';
    std::exit(*argc == 1 ? EXIT_SUCCESS : EXIT_FAILURE);
  }
  (*argv)[1] = (*argv)[0];
  --*argc;
  ++*argv;
  if (std::filesystem::is_directory((*argv)[1])) plant_seeds((*argv)[1]);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const char* data, std::size_t size) {
  feed(*reader, {data, size});
  return 0;
}

extern "C" std::size_t LLVMFuzzerMutate(char* data, std::size_t size, std::size_t room);

/// Most of libFuzzer's own changes move bytes, and a stored layout is then refused at its first check. So
/// two times in three a few bytes are changed where they are.
extern "C" std::size_t LLVMFuzzerCustomMutator(char* data, std::size_t size, std::size_t room,
                                               unsigned seed) {
  constexpr std::string_view extremes("\0\0\0\0\xFF\xFF\xFF\xFF\x7F\0\x80\x01\0  ", 15);
  std::mt19937 dice(seed);
  if (size == 0 || dice() % 3 == 0) return LLVMFuzzerMutate(data, size, room);
  const std::size_t place = telling_place({data, size}, dice);
  const std::size_t length = std::min<std::size_t>(1 << dice() % 3, size - place);
  const auto way = dice() % 3;
  if (way == 0) data[place] += dice() % 2 == 0 ? 1 : -1;
  if (way == 1) extremes.copy(data + place, length, dice() % extremes.size());
  if (way == 2) LLVMFuzzerMutate(data + place, length, length);
  return size;
}
