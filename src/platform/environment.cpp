#include "platform/machine.h"

namespace sw::platform {
namespace {

/// The entry "NAME=value" with its NUL; empty when the variable is not set.
std::string_view find_entry(std::string_view name) {
  std::string_view rest = machine().settings.environment.view();
  while (!rest.empty()) {
    const std::string_view entry = rest.substr(0, std::min(rest.find('\0'), rest.size() - 1) + 1);
    if (entry.substr(0, entry.find('=')) == name) return entry;
    rest.remove_prefix(entry.size());
  }
  return {};
}

}  // namespace

std::optional<std::string_view> environment_value(std::string_view name) {
  const std::string_view entry = find_entry(name);
  if (entry.empty()) return std::nullopt;
  return entry.substr(name.size() + 1, entry.size() - name.size() - 2);
}

bool set_environment_value(std::string_view name, std::optional<std::string_view> value) {
  auto& environment = machine().settings.environment;
  std::string entries(environment.view());
  if (const std::string_view old = find_entry(name); !old.empty()) {
    entries.erase(old.data() - environment.view().data(), old.size());
  }
  if (value) entries.append(name).append("=").append(value->substr(0, value->find('\0'))).push_back('\0');
  return environment.assign(entries);
}

}  // namespace sw::platform
