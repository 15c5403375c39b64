// Fails each write of a document run in turn, in a real session: those of Document Production, the shell, the
// Report Writer and the converter. The user has to be told, only a whole document is called a success, and
// nothing stored earlier may be missing.
#include <numeric>

#include "platform/program.h"
#include "records/repair.h"
#include "support/project_state.h"
#include "support/session_fixture.h"

namespace sw::test {
namespace {

using ::testing::ContainsRegex;
using Effect = platform::WriteFault::Effect;

constexpr std::string_view processed = "Document was successfully processed";
constexpr std::string_view repair_notice = "Press any key to go on";
constexpr const char* complaint =
    "System Error|Cannot open interprocess|EMPTY batch file|conversion for DTPS failed|"
    "Error: Doc fragment|Cannot access data in Swapfile";

struct Sweep {
  std::string name;
  std::string keys;
  Effect effect;
};

class FullDiskInADocumentRun : public SessionTest, public ::testing::WithParamInterface<Sweep> {
 protected:
  struct Attempt {
    bool struck = false;
    std::string screens;  ///< Each one that waited for a key.
    NamedBytes output;    ///< The files that are new.
  };

  /// The group gets its outline's name from the run, so that the dictionary is written too.
  FullDiskInADocumentRun() {
    replace_in_source("projects/demo/entities/documents.toml", "\"Outline File\" = \"DATA\"", "");
    log_in();
    platform::use_private_machine(installation.path());
    EXPECT_TRUE(platform::set_current_directory("DEMO"));
    start_ = project_files();
  }
  ~FullDiskInADocumentRun() override { platform::release_program_state(); }

  /// From the top menu back to it, on the project as it was at the start.
  Attempt attempt(int write, Effect effect = GetParam().effect) {
    restore_project_files(start_);
    answer("DGXData Definitions\r");
    platform::WriteFault& fault = terminal().machine().write_fault;
    fault = {effect, write};
    Attempt result;
    for (std::string screen = answer(GetParam().keys);; screen = answer(way_out(screen))) {
      result.screens += screen;
      if (screen.find(menu_text) != screen.npos) break;
      if (screen.find(repair_notice) != screen.npos) fault.effect = Effect::none;
    }
    result.struck = fault.steps >= write;
    fault = {};
    result.output = take_new_files();
    return result;
  }

  /// The inputs of the run are as they were, but for the name that the group may have been given.
  void expect_nothing_lost(const NamedBytes& records) {
    ASSERT_EQ(records::check_file_set("pcswd"), std::nullopt);
    const NamedBytes found = stored_records();
    EXPECT_EQ(found.size(), records.size());
    EXPECT_THAT(differences(found, records), ::testing::Each(::testing::EndsWith(" Data")));
    EXPECT_THAT(differences(project_files(), start_), ::testing::Each(::testing::StartsWith("PCSWD.")));
  }

 private:
  static std::string way_out(std::string_view screen) {
    const bool object_menu = screen.find("Exit") != screen.npos && screen.find("Verify") == screen.npos;
    return object_menu ? "E" : keys::escape;
  }

  /// Types, and gives the screen at which the session then waits for more.
  std::string answer(std::string_view typed) {
    const platform::Machine& machine = terminal().machine();
    const std::uint32_t taken = machine.input.tail + typed.size();
    type(typed);
    if (!terminal().wait_until([&] { return machine.input.head == taken && machine.program_waiting; })) {
      throw std::runtime_error("The session doesn't wait for a key:\n" + terminal().text());
    }
    return characters_on_show();
  }

  NamedBytes take_new_files() {
    NamedBytes files;
    platform::remove_file("DPFDATA.BIN");
    for (const std::string directory : {"", "\\TMP\\", "\\DATA\\"}) {
      for (const std::string& name : platform::list_directory(directory + ".")) {
        if (start_.contains(directory + name)) continue;
        files[directory + name] = contents_of(directory + name);
        platform::remove_file(directory + name);
      }
    }
    return files;
  }

  NamedBytes start_;
};

/// Names and the time of day differ from run to run.
std::size_t total_size(const NamedBytes& files) {
  return std::accumulate(files.begin(), files.end(), std::size_t{0},
                         [](std::size_t sum, const auto& file) { return sum + file.second.size(); });
}

/// The summary stays, with the files that were converted before the failure.
std::vector<std::string> litter(const NamedBytes& files) {
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) {
    if (!name.starts_with("\\DATA")) names.push_back(name);
  }
  return names;
}

TEST_P(FullDiskInADocumentRun, IsReportedAndLosesNothing) {
  const NamedBytes records = stored_records();
  const std::size_t whole = total_size(attempt(1, Effect::none).output);
  for (int write = 1;; ++write) {
    SCOPED_TRACE(write);
    const Attempt result = attempt(write);
    const bool success = result.screens.find(processed) != std::string::npos;
    if (total_size(result.output) != whole) {
      EXPECT_FALSE(success);
      // A spool is kept for what went into it when it or its batch file failed, and the outputs that it
      // didn't take stay. Nothing empty or half made is left.
      const bool spool_failed = result.screens.find("EMPTY batch file") != std::string::npos ||
                                result.screens.find("System Error DPF 12") != std::string::npos;
      if (!spool_failed) {
        EXPECT_THAT(litter(result.output), ::testing::IsEmpty());
      }
      for (const std::string& name : litter(result.output)) {
        EXPECT_FALSE(result.output.at(name).empty()) << name;
        EXPECT_FALSE(name.ends_with(".BAT")) << name;
      }
    }
    if (!success) {
      EXPECT_THAT(result.screens, ContainsRegex(complaint));
    }
    ASSERT_NO_FATAL_FAILURE(expect_nothing_lost(records));
    if (result.struck) continue;
    EXPECT_TRUE(success);
    EXPECT_GT(write, 20);
    break;
  }
}

// A printer's port is no file of the drive, so a run to the printer has no writes that these lack.
INSTANTIATE_TEST_SUITE_P(Failing, FullDiskInADocumentRun,
                         ::testing::Values(Sweep{"OnceForABatchFile", "F\r", Effect::fail_once},
                                           Sweep{"OnceForASummary", "V\r\\DATA           \r",
                                                 Effect::fail_once},
                                           Sweep{"ForGood", "F\r", Effect::fail_from_then_on}),
                         [](const auto& test) { return test.param.name; });

}  // namespace
}  // namespace sw::test
