// The journal of a change that a program left under way in the demo project. An input is the journal's bytes,
// which trimdex finds beside the change: it has to take the change back whole, or change nothing.
#include <unistd.h>

#include <filesystem>

#include "common/text.h"
#include "fuzz/readers.h"
#include "fuzz/uses.h"
#include "fuzz/workbench.h"
#include "platform/machine.h"
#include "standins/trimdex/take_back.h"
#include "standins/trimdex/trimdex.h"
#include "support/power_cut.h"

namespace sw::fuzz {
namespace {

namespace fs = std::filesystem;

const std::string dictionary_path = "C:\\DEMO\\pcswd";

/// Of the audit header only the key and the id count: a repair stamps what it finishes.
std::vector<std::string> records_now() {
  std::vector<std::string> records;
  for (const std::string& record : records_of("pcswd")) {
    if (record.empty() || record.front() == '\0') continue;  // The LOG record, whose counter may run ahead.
    records.push_back(record.substr(0, 40) + record.substr(std::min<std::size_t>(record.size(), 120)));
  }
  return records;
}

struct Interrupted {
  std::string data, index, journal;
  std::vector<std::string> before, after;
};

/// The delete of an element list, which changes the relationship records of its entities, at the last sync
/// before it is confirmed.
Interrupted interrupt() {
  reset_workbench();
  Interrupted made{.before = records_now()};
  std::vector<platform::RecordedChange> changes;
  {
    const test::ChangeRecorder recorder(fs::temp_directory_path() /
                                        format_text("sw-journal-%d", int{getpid()}));
    carry_out("DELSOrder Handling");
    changes = recorder.changes();
  }
  made.after = records_now();
  require(made.after != made.before, "the delete changed nothing");
  const std::vector<std::size_t> cuts = test::cut_points(changes);
  for (auto cut = cuts.rbegin(); cut != cuts.rend(); ++cut) {
    reset_workbench();
    test::lay_out_cut(
        changes, *cut, [](std::size_t) { return test::Tear{test::Fate::kept}; },
        std::string(platform::machine().drive_root.view()));
    if (trimdex::has_change_to_take_back(dictionary_path)) {
      made.data = file_bytes("pcswd.dat");
      made.index = file_bytes("pcswd.idx");
      made.journal = file_bytes("pcswd.jnl");
      reset_workbench();
      return made;
    }
  }
  throw std::runtime_error("no cut leaves the delete to be taken back");
}

const Interrupted& interrupted() {
  static const Interrupted made = interrupt();
  return made;
}

Seeds seeds() { return {interrupted().journal}; }

void read(std::string_view input) {
  const Interrupted& state = interrupted();
  put_file("pcswd.dat", state.data);
  put_file("pcswd.idx", state.index);
  put_file("pcswd.jnl", input);
  trimdex::Outcome outcome;
  run_program([&] { outcome = trimdex::repair_dictionary(dictionary_path); });
  if (outcome.report.find("The journal of the change") != std::string::npos) {
    require(!outcome.sound && outcome.report.find("whole") == std::string::npos,
            "trimdex called a change whole that its journal could not take back");
    require(file_bytes("pcswd.dat") == state.data && file_bytes("pcswd.jnl") == input,
            "trimdex changed a change whose journal it could not use");
    return;
  }
  if (!outcome.sound) return;
  const std::vector<std::string> found = records_now();
  require(found == state.before || found == state.after, "trimdex left a change neither old nor new");
  require_sound_dictionaries();
}

}  // namespace

const Reader journal_reader{"journal", seeds, read};

}  // namespace sw::fuzz
