/*
 * Runs the edit or display of the current record over its type's chain of forms, one form to a
 * page, where each page works on its own stretch of the one record buffer. `run_pages` loops until
 * a key saves, cancels or asks for a step into a related entity. For a step, `ZoomState` takes the
 * place to come back to, and the next edit called with it resumes there. The type's form has to be
 * loaded before its chain can be split into pages.
 */
#include "entity/record_entry.h"

#include <vector>

#include "common/screen.h"
#include "dictionary/display.h"
#include "dictionary/implied_fields.h"
#include "dictionary/type_binding.h"
#include "entity/errors.h"
#include "entity/names.h"
#include "forms/form_input.h"
#include "forms/paint.h"
#include "report/errors.h"
#include "report/record_screens.h"

namespace sw::entity {
namespace {

using dictionary::EntityTypeDescriptor;
using forms::Paint;

using Page = forms::ChainPart<forms::Form>;

// A page's offset counts from the start of the form data, not of the record, so the length before
// the form data is added.
std::span<char> data_of(const Page& page) {
  return slice(dictionary::current_record_buffer(), dictionary::form_data_offset + page.data_offset);
}

/// The form is loaded afresh, since the edit of a related entity may have used it.
Status prepare_display(EntityTypeDescriptor& type) {
  forms::close_form(type.form);
  copy_audit_for_display(dictionary::current_record_buffer(), type);
  console().screen_intact = false;
  return load_type_form(type);
}

/// Gives the page to start on. Defaults are for the start of the edit only.
std::size_t prepare_form_reentry(const ZoomState& zoom, const std::vector<Page>& pages) {
  // Emptied first, so that a place left by another edit is not taken up.
  forms::resume_point() = {};
  // A place beyond the end of the chain is treated like a first entry.
  if (!zoom.place || zoom.place->form >= pages.size()) {
    load_defaults(pages.front().form, data_of(pages.front()), Paint::defaults_where_blank);
    return 0;
  }
  forms::Form& form = pages[zoom.place->form].form;
  // Saved scroll positions are used only if the form still has as many regions as when they were
  // taken.
  if (zoom.place->region_tops.size() == form.region_tops.size()) form.region_tops = zoom.place->region_tops;
  forms::resume_point().resume_placement = zoom.place->placement;
  return zoom.place->form;
}

KeyCode run_page(const Page& page) {
  // Without `keep_region_tops` the painting could lose the scroll positions that
  // `prepare_form_reentry` has restored.
  paint_form(page.form, data_of(page), Paint::all | Paint::keep_region_tops);
  show_message(current_message());
  return run_form_input(page.form, data_of(page),
                        forms::InputFlags::from_record | forms::InputFlags::caller_pages);
}

/// Gives `step_requested`, or `keep_editing` when the field names no entity.
Status request_step(const EntityTypeDescriptor& type, const Page& page, std::size_t number, ZoomState& zoom) {
  const int placement = forms::resume_point().resume_placement;
  const forms::FormInputField* input = input_field_at_placement(page.form, placement);
  if (input == nullptr) return report_system_error(field_missing_error, Status::failed);
  // This offset is within the page. The page's own offset is added for the lookup: a value at 30
  // on a page at 200 is looked up at 230.
  const std::size_t offset = shown_value_offset(page.form, placement);
  const Status status =
      relationship_for_field(type, as_text(type.record()), page.data_offset + offset, zoom.related_type);
  if (status != Status::ok) {
    acknowledge(status == dictionary::related_type_unsettled ? Message::related_type_unknown
                                                             : Message::no_related_entity);
    return keep_editing;
  }
  // Filled only once the relationship is found, so a refused F4 leaves an earlier place as it was.
  zoom.place = {number, placement, page.form.region_tops,
                slice(data_of(page), offset, input->field.value_size())};
  // The place is now kept in `zoom`, so the shared resume point is freed for the forms of the
  // related entity.
  forms::resume_point() = {};
  return step_requested;
}

Status run_pages(const EntityTypeDescriptor& type, const std::vector<Page>& pages, ZoomState& zoom) {
  Status status = keep_editing;
  for (std::size_t current = prepare_form_reentry(zoom, pages); status == keep_editing;) {
    const KeyCode key = run_page(pages[current]);
    if (key == KeyCode::shift_tab || key == KeyCode::page_up) {
      // On the first page nothing changes and the loop shows the same page again, as it does for
      // page down on the last.
      if (current > 0) --current;
    } else if (key == KeyCode::page_down) {
      if (current + 1 < pages.size()) ++current;
    } else if (key == KeyCode::f4) {
      status = request_step(type, pages[current], current, zoom);
    } else if (key == forms::input_failed) {
      status = Status::reported;
    } else {
      // Whatever other key ends the input means save; only Escape cancels.
      status = key == KeyCode::escape ? Status::cancelled : save_requested;
    }
  }
  return status;
}

}  // namespace

Status edit_entity_form(EntityTypeDescriptor& type, ZoomState& zoom, dictionary::Command command) {
  if (has(command, dictionary::Command::inspect)) return show_entity_form(type);
  if (const Status status = prepare_display(type); status != Status::ok) return status;
  const std::vector<Page> pages = chain_parts(*type.form);
  // Taken from the chain and not from the user's page turns, since a resumed edit may begin on a
  // later page.
  for (const Page& page : pages) page.form.entered_as_next = page.form.previous_form != nullptr;
  if (pages.size() > forms::max_chained_forms) return report_system_error(report::output_format_error);
  clear_screen();
  show_entity_title(current_header(), type);
  return run_pages(type, pages, zoom);
}

Status show_entity_form(EntityTypeDescriptor& type) {
  if (const Status status = prepare_display(type); status != Status::ok) return status;
  return report::show_record_forms(*type.form, dictionary::current_record_buffer(), &type);
}

}  // namespace sw::entity
