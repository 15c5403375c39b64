/*
 * Finds a reader by name, runs it on one input, and packs several texts into the single byte
 * string that a fuzzer changes. joined and parts_of share one separator, so what a seed joins, the
 * read functions can split again.
 */
#include "fuzz/readers.h"

#include <algorithm>

#include "fuzz/workbench.h"

namespace sw::fuzz {
namespace {

constexpr std::string_view separator = "\n====\n";

}  // namespace

std::span<const Reader> readers() {
  static const Reader table[] = {keyed_reader,  form_reader,     definition_reader, diagram_reader,
                                 record_reader, rule_reader,     user_data_reader,  job_reader,
                                 swap_reader,   terminal_reader, key_reader,        journal_reader};
  return table;
}

const Reader* find_reader(std::string_view name) {
  const auto found = std::ranges::find(readers(), name, &Reader::name);
  return found == readers().end() ? nullptr : &*found;
}

void feed(const Reader& reader, std::string_view input) {
  if (reader.needs_workbench) reset_workbench();
  reader.read(input);
}

std::string joined(std::initializer_list<std::string_view> parts) {
  std::string input;
  for (const std::string_view part : parts) input.append(separator).append(part);
  // The loop puts a separator before each part, and this cuts the leading one. The list needs at
  // least one part, since substr throws when it starts past the end.
  return input.substr(separator.size());
}

// "a\n====\nb" gives "a", "b" and "", and whatever follows a third separator is dropped. A last
// part has no separator behind it, so std::min keeps remove_prefix within the input.
std::array<std::string_view, 3> parts_of(std::string_view input) {
  std::array<std::string_view, 3> parts;
  for (std::string_view& part : parts) {
    part = input.substr(0, input.find(separator));
    input.remove_prefix(std::min(part.size() + separator.size(), input.size()));
  }
  return parts;
}

}  // namespace sw::fuzz
