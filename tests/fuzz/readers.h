// Everything that reads data from outside, each with the routines that go on to use what was read.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace sw::fuzz {

using Seeds = std::vector<std::string>;

/// Both functions start on a workbench that has been reset, unless the reader has no use for one.
struct Reader {
  std::string_view name;
  Seeds (*seeds)();                      ///< Sound inputs, for the fuzzer to start from.
  void (*read)(std::string_view input);  ///< Returns, whatever the input is.
  bool needs_workbench = true;
};

std::span<const Reader> readers();

/// Null for an unknown name.
const Reader* find_reader(std::string_view name);

void feed(const Reader& reader, std::string_view input);

/// An input may have parts, such as the two files of a set. Those that it lacks are empty.
std::string joined(std::initializer_list<std::string_view> parts);
std::array<std::string_view, 3> parts_of(std::string_view input);

extern const Reader keyed_reader;
extern const Reader form_reader, definition_reader, diagram_reader, record_reader, rule_reader,
    user_data_reader;
extern const Reader job_reader, swap_reader, terminal_reader, key_reader, journal_reader;

}  // namespace sw::fuzz
