/*
 * Parses the settings file and stores its values in the shared machine, checking each as it goes.
 * `load_settings` looks up every top-level key in `known_settings` and calls its reader, which
 * returns either nothing or a message with the line number. The first problem ends the reading,
 * but values stored before it stay, so a caller that gets a message holds partly applied settings.
 */
#include "platform/settings.h"

#include <toml++/toml.h>

#include <algorithm>

#include "platform/code_page.h"
#include "platform/file.h"
#include "platform/machine.h"
#include "platform/port.h"

namespace sw::platform {
namespace {

/// What is wrong; none when all is well.
using Problem = std::optional<std::string>;

std::string at_line(const toml::source_region& where, std::string_view problem) {
  return std::string(settings_file_name) + ", line " + std::to_string(where.begin.line) + ": " +
         std::string(problem);
}

Problem read_free_memory(const toml::node& node) {
  // Only a TOML integer is taken. Another type, such as 64.0 or '64', becomes -1 and fails the
  // range check.
  const std::int64_t kb = node.value_exact<std::int64_t>().value_or(-1);
  if (kb < 0 || kb > 640) return at_line(node.source(), "free_memory_kb is a number from 0 to 640");
  // The range check has to come first: with paragraphs of 16 bytes, 640 KB makes 40960, which 16
  // bits still hold, but a larger number might be cut.
  machine().settings.free_paragraphs = static_cast<std::uint16_t>(kb * paragraphs_per_kb);
  return std::nullopt;
}

Problem read_environment(const toml::node& node) {
  if (!node.is_table()) return at_line(node.source(), "environment is a table");
  for (const auto& [name, value] : *node.as_table()) {
    // The length of 2 keeps the null character in the set; without it the text would end after the
    // equals sign. Either character in a name would break up the NAME=text form of an environment.
    if (!value.is_string() || name.str().find_first_of({"=\0", 2}) != std::string_view::npos) {
      return at_line(value.source(), "a variable is written NAME = 'text'");
    }
    if (!set_environment_value(ascii_upper(name.str()), value.as_string()->get())) {
      return at_line(value.source(), "the environment is full");
    }
  }
  return std::nullopt;
}

Problem read_print_resident(const toml::node& node) {
  if (!node.is_boolean()) return at_line(node.source(), "print_resident is true or false");
  machine().settings.print_resident = node.as_boolean()->get();
  return std::nullopt;
}

Problem read_ports(const toml::node& node) {
  if (!node.is_table()) return at_line(node.source(), "ports is a table");
  for (const auto& [name, value] : *node.as_table()) {
    const auto port = port_number(ascii_upper(name.str()));
    if (!port) return at_line(value.source(), "the ports are LPT1, LPT2, COM1 and COM2");
    if (!value.is_string()) return at_line(value.source(), "a port is written NAME = 'path'");
    // Checked before it is stored, so the message can name the line. `port_connected` checks again
    // at use, since links on the host may have changed by then.
    if (!stays_in_installation(value.as_string()->get())) {
      return at_line(value.source(), "a relative path may not lead out of the installation");
    }
    if (!machine().settings.port_paths[*port].assign(value.as_string()->get())) {
      return at_line(value.source(), "the path is too long");
    }
  }
  return std::nullopt;
}

struct Setting {
  std::string_view name;
  Problem (*read)(const toml::node&);
};

// A new setting needs a reader and a row here; a key without a row is refused.
constexpr Setting known_settings[] = {
    {"environment", read_environment},
    {"free_memory_kb", read_free_memory},
    {"ports", read_ports},
    {"print_resident", read_print_resident},
};

Problem read_settings(const toml::table& table) {
  // The table is sorted by key, so with several mistakes the one reported needn't be the first in
  // the file.
  for (const auto& [name, value] : table) {
    const auto* setting = std::ranges::find(known_settings, name.str(), &Setting::name);
    if (setting == std::end(known_settings)) return at_line(name.source(), "there is no such setting");
    if (Problem problem = setting->read(value)) return problem;
  }
  return std::nullopt;
}

}  // namespace

std::optional<std::string> load_settings() {
  const auto text = read_file(settings_path());
  if (!text) return std::string(settings_file_name) + " is missing or can't be read";
  try {
    return read_settings(toml::parse(*text));
  } catch (const toml::parse_error& error) {
    // Faulty TOML is reported in the same form as a wrong value, so callers handle a single kind
    // of failure.
    return at_line(error.source(), error.description());
  }
}

}  // namespace sw::platform
