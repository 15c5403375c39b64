// What the shell and the loader read.
#include "common/screen.h"
#include "fuzz/monkey.h"
#include "fuzz/readers.h"
#include "fuzz/workbench.h"
#include "platform/drive.h"
#include "session/attached_block.h"
#include "session/job_line.h"
#include "session/summary_line.h"
#include "session/swap_file.h"
#include "standins/loader/key_decoder.h"

namespace sw::fuzz {
namespace {

constexpr std::string_view swap_file = "\\SW\\SWAPFILE.1";
constexpr std::string_view summary_file = "C:\\DEMO\\RUN.DPI";

/// An input is how the run delivers ("printer", "postscript", "batch" or "summary"), the job list and the
/// summary, which is also the text that a job prints.
Seeds job_seeds() {
  using enum session::JobType;
  using session::format_job_line;
  std::string summary = session::group_summary_line("Group", "OUT001");
  for (const bool graphics : {false, true}) {
    summary += session::fragment_summary_line({"Fragment", {"FRA001", graphics}, "Entity", "TXT"});
  }
  Seeds seeds;
  for (const session::DocumentJobLine& job :
       {session::DocumentJobLine{report, "", "Element Sizes", {"1", "22"}},
        {picture, "", "F000001.DFD"},
        {screen_design, "", "Screen", {"Y", "N", "Y"}},
        {verify_levels, "", "Order System", {"word", "Y"}},
        {outline, "NOTE.TXT"}}) {
    // The job under test comes third, after a group and a text file, so the shell has to get
    // through those lines first. Five jobs with four ways make 20 seeds.
    const std::string list =
        format_job_line({group}) + format_job_line({text_file, "NOTE.TXT"}) + format_job_line(job);
    for (const char* way : {"printer", "postscript", "batch", "summary"}) {
      seeds.push_back(joined({way, list, summary}));
    }
  }
  return seeds;
}

/// Leaves the session as Document Production does when it has jobs for the shell.
void request_jobs(std::string_view way) {
  // Any way but the three tested below, such as "printer" or an empty one, leaves the defaults.
  // The whole run area is assigned first, because that would wipe out the batch file or the
  // summary path if it came later. In the menu image, the shell's state must be copied to
  // saved_state before run_doc_jobs replaces it, or the state to go back to would be lost.
  run_program([&] {
    session::DocumentRunArea& run = session::session_block().document_run_area;
    run = {.run_object_code = {"dcg"}, .run_status = session::jobs_requested};
    if (way == "postscript") session::session_block().state_area.output_format = PrinterType::postscript;
    if (way == "batch") run.run_batch_file.assign("RUN.BAT");
    if (way == "summary") run.run_summary_path.assign(summary_file);
    session::MenuImage image;
    require(read_menu_image(image) == session::SwapResult::ok, "the swap file can't be read");
    image.shell_state_block.saved_state = image.shell_state_block.shell_state;
    image.shell_state_block.shell_state = session::ShellState::run_doc_jobs;
    require(write_menu_image(image) == session::SwapResult::ok, "the swap file can't be written");
  });
}

void read_jobs(std::string_view input) {
  const auto [way, list, summary] = parts_of(input);
  put_file(session::job_list_name, list);
  put_file(summary_file, summary);
  put_file("NOTE.TXT", summary);
  request_jobs(way);
  type_keys("\r\r\r\r");
  run_session();
}

/// The swap file at the menu, and as the Report Writer has it in the middle of a document run.
Seeds swap_seeds() {
  // The first seed has to be taken before request_jobs, which rewrites the swap file. The second
  // is what the shell leaves in it after taking up the jobs.
  Seeds seeds{file_bytes(swap_file)};
  put_file(session::job_list_name,
           session::format_job_line({session::JobType::report, "", "Absent", {"1", "22"}}) +
               session::format_job_line({session::JobType::text_file, "NOTE.TXT"}));
  request_jobs("batch");
  run_shell();
  seeds.push_back(file_bytes(swap_file));
  return seeds;
}

void read_swap_file(std::string_view input) {
  put_file(swap_file, input);
  put_file("NOTE.TXT", "A note\r\n");
  // The literals are split after \x03 because a hex escape takes in all hex digits that follow:
  // \x03E would be one character, not Ctrl-C and an E. The sequence with 0;12;6 is a mouse press
  // at column 12, row 6.
  type_keys(
      "\x1bOB\x1bOQ\x1bOA\x1b[<0;12;6M\x03"
      "E\x1bOB\r\x03"
      "E\x03"
      "DE1\x03"
      "E1");
  run_session();
}

Seeds terminal_seeds() {
  // Mouse reports in both the newer and the older form, a window title, a cursor key with a
  // modifier, and an escape before a digit. The last text has UTF-8 characters of two, three and
  // four bytes.
  Seeds seeds{"\x1b[<0;12;6M\x1b[<0;12;6m", "\x1b[M !!", "\x1b]0;title\x07",
              "\x1b[1;5A\x1b"
              "1",
              "é░€😀"};
  for (const loader::KeySpelling& spelling : loader::common_spellings()) seeds.push_back(spelling.bytes);
  return seeds;
}

void read_terminal(std::string_view input) {
  // Static, so the table is built once and not for each input.
  static const std::vector<loader::KeySpelling> spellings = loader::common_spellings();
  while (!input.empty()) {
    // A length of 0 means that the decoder has not settled on anything yet, and the second call,
    // with true, must then take at least one byte. That is what makes the loop end. A length
    // beyond the input would make remove_prefix undefined, so it is checked first.
    loader::Decoded decoded = loader::decode_input(input, spellings, false);
    if (decoded.length == 0) decoded = loader::decode_input(input, spellings, true);
    require(decoded.length > 0 && decoded.length <= input.size(), "the decoder is stuck, or has run ahead");
    if (const auto event = decoded.event; event && event->kind == platform::InputEvent::Kind::button) {
      require(event->row >= 1 && event->row <= screen_rows && event->column >= 1 &&
                  event->column <= screen_columns,
              "a click is off the screen");
    }
    input.remove_prefix(decoded.length);
  }
}

/// An input is all that a terminal sends in a session, from the top menu on.
Seeds key_seeds() {
  constexpr int strokes_of_a_seed = 150;
  Seeds seeds(300);
  for (unsigned number = 0; number < seeds.size(); ++number) {
    reset_workbench();
    // The lambda owns its monkey and its count, and writes each stroke to the seed as well as to
    // the session. The vector has its full size from the start, so the reference to its element
    // stays valid. After 150 strokes it returns only empty ones.
    take_keys_from([&seed = seeds[number], monkey = Monkey(number), left = strokes_of_a_seed]() mutable {
      const std::string stroke = left-- > 0 ? monkey.next_stroke(platform::machine()) : "";
      seed += stroke;
      return stroke;
    });
    run_session();
  }
  return seeds;
}

void read_keys(std::string_view input) {
  // The screen is checked before each stroke is handed over, so a failure is noticed at the first
  // request for a key after it appears. The stroke is a view of the original bytes, and so
  // outlives remove_prefix.
  take_keys_from([&] {
    const std::string screen = screen_of(platform::machine());
    require(screen.find("System Error") == std::string::npos, "keys alone have led to this:\n" + screen);
    const std::string_view stroke = first_stroke(input);
    input.remove_prefix(stroke.size());
    return std::string(stroke);
  });
  run_session();
  require(platform::list_directory("\\TMP").empty(), "a temporary file is left");
  require_sound_dictionaries();
}

}  // namespace

const Reader job_reader{"jobs", job_seeds, read_jobs};
const Reader swap_reader{"swap", swap_seeds, read_swap_file};
// The decoder is called with nothing but bytes and the table, so feed can skip the reset, which
// the other readers here need.
const Reader terminal_reader{"terminal", terminal_seeds, read_terminal, false};
const Reader key_reader{"keys", key_seeds, read_keys};

}  // namespace sw::fuzz
