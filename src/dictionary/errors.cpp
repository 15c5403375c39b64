/*
 * Turns a status into the number shown to the user and reports it, with a message of its own for a
 * full disk.
 */
#include "dictionary/errors.h"

namespace sw::dictionary {

int dictionary_error_number(Status status) {
  if (status == name_taken) return duplicate_key_error.number;
  if (status == Status::not_found) return record_missing_error.number;
  if (status == Status::bad_length) return record_length_error.number;
  // Status 17 still keeps its own number, while 18, `buffer_too_small`, is shown as the general
  // number 10.
  constexpr Status last_shown_as_it_is{17};
  const bool shown_as_it_is = status >= records::marked_compacted && status <= last_shown_as_it_is;
  return shown_as_it_is ? number_of(status) : dictionary_error.number;
}

Status report_dictionary_error(Status status) {
  if (status == disk_full) {
    show_message(Message::dictionary_disk_full);
  } else if (status != Status::ok) {
    report_system_error({dictionary_error.component, dictionary_error_number(status)}, status);
  }
  return status;
}

}  // namespace sw::dictionary
