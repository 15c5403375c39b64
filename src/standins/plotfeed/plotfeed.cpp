#include "standins/plotfeed/plotfeed.h"

#include <filesystem>
#include <optional>

#include "platform/file.h"
#include "platform/machine.h"
#include "platform/port.h"
#include "platform/program.h"
#include "platform/settings.h"

namespace sw::plotfeed {
namespace {

namespace fs = std::filesystem;

constexpr int lpt1 = 0;

int fail(const std::string& reason) { return platform::fail_program("plotfeed", reason); }

/// The nearest directory above a file that has the settings of an installation.
std::optional<fs::path> installation_of(fs::path path) {
  std::error_code ignored;
  while (path.has_relative_path()) {
    path = path.parent_path();
    if (fs::exists(path / platform::settings_file_name, ignored)) return path;
  }
  return std::nullopt;
}

}  // namespace

int run(platform::Arguments arguments) {
  // It knows no option. A file whose name starts with a dash is given as ./-NAME.
  if (arguments.size() != 2 || arguments[1].starts_with('-')) return platform::refuse_usage();
  const std::string& name = arguments[1];
  std::error_code ignored;
  const fs::path file = fs::weakly_canonical(fs::absolute(name, ignored), ignored);
  const auto root = installation_of(file);
  if (!root) return fail(name + " is not in an installation: no directory above it has a SESSION.TOML");

  platform::use_private_machine(root->string());
  if (const auto mistake = platform::load_settings()) return fail(*mistake);
  const auto bytes = platform::read_file(file.lexically_relative(*root).string());
  if (!bytes) return fail("cannot read " + name);
  platform::Port port(lpt1);
  if (!port.printer_ready()) {
    return fail("LPT1 is not ready; see [ports] in " + (*root / platform::settings_file_name).string());
  }
  return port.send(*bytes) ? 0 : fail("LPT1 did not take all of " + name);
}

}  // namespace sw::plotfeed
