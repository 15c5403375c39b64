#include "repwrite/job.h"

#include "common/state_area.h"
#include "dictionary/entities.h"
#include "dictionary/type_binding.h"
#include "report/destination.h"
#include "report/front_end.h"

namespace sw::repwrite {
namespace {

/// No menu follows on which a message could stay, so it waits to be read. A job that waits for the queue
/// gives the message that an empty queue gives elsewhere, not the one that Execute gives.
Status check_queue(const reportdef::ReportWorkArea& area) {
  const report::QueueWait wait = report::report_waits_for_queue(area);
  if (wait == report::QueueWait::none) return Status::ok;
  const Message reason = wait == report::QueueWait::pending ? Message::queue_empty : Message::queue_missing;
  acknowledge(message_text(reason) + message_text(Message::press_any_key));
  return Status::cancelled;
}

Status run_definition(dictionary::EntityTypeDescriptor& type, const dictionary::EntityName& name) {
  const reportdef::ReportRequest request{.type = type.type_number, .names = {name}};
  reportdef::ReportWorkArea area;
  Status status = read_entity(bind_type_cursor(type), type.record(), name.view());
  if (status == Status::ok) status = load_report_definition(area, request);
  if (status == Status::ok) status = check_queue(area);
  return status == Status::ok ? report::run_report(area, request) : status;
}

}  // namespace

Status run_report_job(dictionary::EntityTypeDescriptor& type) {
  const StateArea& state = state_area();
  platform::TextWriter file(trimmed(until_nul(state.job_file_name.view())));
  if (!file) return Status::reported;
  const report::ScopedJobOutput output(file, static_cast<forms::Destination>(state.job_parameter.value()));
  report::report_interactive() = false;
  const Status status = run_definition(type, state.job_report_name.view());
  return file.close_synced() || status != Status::ok ? status : Status::reported;
}

}  // namespace sw::repwrite
