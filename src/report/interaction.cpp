/*
 * Keeps one switch per program that says whether a user may be asked anything, and lets a waiting
 * key interrupt a report.
 */
#include "report/interaction.h"

#include "common/keys.h"
#include "common/messages.h"
#include "platform/program.h"

namespace sw::report {
namespace {

struct Interaction {
  bool interactive = true;
};

}  // namespace

bool& report_interactive() { return platform::program_state<Interaction>().interactive; }

Status ask_stop_report() {
  if (!report_interactive() || !key_waiting()) return Status::ok;
  // Drops the key that interrupted, or it would be taken for the answer.
  read_key();
  show_message("Do you want to stop this report? (Y/N)");
  const KeyCode answer = read_key();
  clear_message();
  return is_key(answer, 'Y') ? Status::cancelled : Status::ok;
}

}  // namespace sw::report
