// What Document Production and the shell's job runner keep between the programs of a document run.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/layout.h"
#include "common/messages.h"
#include "common/state_area.h"
#include "common/status.h"
#include "session/job_line.h"

namespace sw::session {

/// The `run_status` with which the facility asks the shell to run the job list and to start it again.
inline constexpr Status jobs_requested{4};

/// The error file, the batch file or the summary file of a document run could not be opened or written.
inline constexpr SystemError run_file_error{"DPF", 12};

struct DocumentRunArea {
  static constexpr char started_from_menu = 1;  ///< This mark or the next may begin `run_summary_path`.
  static constexpr char job_failed = '\r';

  FixedText<3> run_object_code;  ///< dcg, doc or dof.
  Le<std::uint32_t> run_action_flags;
  FixedText<32> run_object_name;
  TerminatedText<32> run_batch_file;
  TerminatedText<64> run_summary_path;
  TerminatedText<32> run_summary_dir;
  Le<Status> run_status;
};
static_assert(sizeof(DocumentRunArea) == 169 && offsetof(DocumentRunArea, run_summary_path) == 71);

/// The two areas as they lie in the session block. A document run copies them as one.
struct SessionAreas {
  StateArea state_area;
  DocumentRunArea document_run_area;
};
static_assert(sizeof(SessionAreas) == 476);

struct DocJobEntry {
  Le<JobType> job_type;
  FixedText<32> object_name;
  FixedText<16> parameter_text;
  TerminatedText<7> dtp_target_name;
  std::uint8_t dtp_graphics = 0;  ///< The target is a .GEM file, not a .TXT file.
};
static_assert(sizeof(DocJobEntry) == 58);

/// The job list of the run in progress, as the swap file keeps it.
struct DocJobTable {
  std::array<DocJobEntry, 100> jobs;
  Le<std::int16_t> current_job;
  Le<std::int16_t> job_count;  ///< 0 until the table has been built or read back.
  Le<std::int16_t> dtp_flag;
  Le<PrinterType> saved_output_format;
  Le<std::int16_t> batch_flag;
  TerminatedText<33> output_name;
  Le<std::int16_t> delete_after_print;
  TerminatedText<32> summary_directory;
  Le<std::int16_t> delete_after_dtp;
  TerminatedText<8> spool_name;
};
static_assert(sizeof(DocJobTable) == 5887 && offsetof(DocJobTable, output_name) == 5810);

}  // namespace sw::session
