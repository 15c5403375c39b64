// Records reports to a file and to the printer and a document run into a batch file, lays the drive out as a
// power cut after each sync would leave it, and looks for each output that the user had been told of.
#include "support/power_cut.h"

#include <cstdlib>
#include <filesystem>

#include "docprod/document_fixture.h"
#include "forms/prompts.h"
#include "report/standard_reports.h"
#include "support/announced_outputs.h"

namespace sw::docprod {
namespace {

namespace fs = std::filesystem;
using reportdef::PrintFormat;
using enum KeyCode;

/// Types over the whole of a field.
Step retype(const std::string& text, std::size_t width) { return padded(text, width - 1) + "\r"; }

/// The name that the recorder gives a file of the drive.
std::string recorded_path(std::string_view name) {
  const std::string host = platform::host_path(name).value_or("");
  return host.substr(std::min(host.size(), platform::machine().drive_root.view().size() + 1));
}

/// `make test` gives each cut point after an announcement the fates that all writes share and two drawn at
/// random; SW_POWER_CUTS=all gives it SW_POWER_CUT_DRAWS (8) times two drawn at random.
int draws() {
  const char* setting = std::getenv("SW_POWER_CUTS");
  const char* draws = std::getenv("SW_POWER_CUT_DRAWS");
  if (setting == nullptr || std::string_view(setting) != "all") return 1;
  return draws != nullptr ? std::atoi(draws) : 8;
}

class PowerCut : public DocumentTest {
 protected:
  PowerCut() {
    open_project("[ELE.Price]\n[ELE.Weight]");
    add_group("Root", "Outline = 'Y'\n'Outline File' = 'TOC'");
    add_text("A");
    add_fragment("Prices", "ELE", "S", "*");
    draw("My Book", {{group, "Root", 0}, {fragment, "A", 1}, {fragment, "Prices"}}, {{1, 2}, {1, 3}});
    before_ = drive_.path() + "-before";
    fs::copy(drive_.path(), before_, fs::copy_options::recursive);
  }
  ~PowerCut() override { fs::remove_all(before_); }

  Status report(const std::vector<Step>& destination) {
    script(destination);
    return report::run_standard_report({type("ELE"), {}, PrintFormat::audit, "*"});
  }

  /// Lays out each cut after an announcement with each fate, and gives the number of states that lose an
  /// output.
  std::size_t states_that_lose(const std::vector<platform::RecordedChange>& changes,
                               const std::vector<AnnouncedOutput>& outputs) const {
    std::size_t states = 0;
    std::size_t failed = 0;
    for (const std::size_t cut : cut_points(changes)) {
      if (std::ranges::none_of(outputs, [&](const auto& output) { return output.made_before <= cut + 1; })) {
        continue;
      }
      for (const Chooser& choice : fates(cut, draws())) {
        const std::string state = before_ + "-state";
        link_copy(before_, state);
        lay_out_cut(changes, cut, choice, state);
        const std::string lost = lost_outputs(outputs, cut, state);
        fs::remove_all(state);
        ++states;
        if (!lost.empty() && ++failed <= 5) ADD_FAILURE() << "cut at change " << cut << ":" << lost;
      }
    }
    std::printf("%zu states after an announcement, %zu went wrong\n", states, failed);
    return failed;
  }

  std::string before_;
};

TEST_F(PowerCut, LeavesEveryAnnouncedOutputWhole) {
  std::string report_file;
  std::string spool;
  const WatchedRun run = watch_run(before_ + "-changes", [&] {
    // A report's message stays after its last write, until the next report asks where to go.
    ASSERT_EQ(report({"P"}), Status::ok);
    note_status();
    ASSERT_EQ(report({"F", enter}), Status::ok);
    note_status();
    report_file = forms::output_name();
    ASSERT_EQ(execute("DCG", "My Book", {"F", retype("GO.BAT", 11)}), Status::ok);
    ASSERT_EQ(temporary_files().size(), 1);
    spool = temporary_files().front();
  });
  const std::vector<AnnouncedOutput> outputs =
      announced_outputs(run,
                        {{recorded_path("\\PAPER"), shows(Message::output_to_printer)},
                         {recorded_path(report_file), shows(Message::output_in_file)},
                         {recorded_path(spool), HasSubstr(document_processed)},
                         {recorded_path("GO.BAT"), HasSubstr(document_processed)}},
                        before_);
  ASSERT_EQ(outputs.size(), 4);
  // What a message announces is all there by then: the printer has the report up to its last form feed.
  for (const AnnouncedOutput& output : outputs) EXPECT_FALSE(output.bytes.empty()) << output.path;
  EXPECT_THAT(outputs.front().bytes, testing::EndsWith("\f")) << outputs.front().path;
  EXPECT_EQ(states_that_lose(run.changes, outputs), 0);
}

}  // namespace
}  // namespace sw::docprod
