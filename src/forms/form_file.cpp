/*
 * Loads forms by name from a keyed file of fixed-length records and links each to the one its
 * header names as next. The two file handles live in program state, so a file opened by one call
 * serves the later ones. A form's header and tables are read as one run of bytes across its
 * records, then checked, and only then are its lengths worked out. The chain is built from the
 * head down, and the caller receives it at the very end.
 */
#include <array>
#include <utility>

#include "common/state_area.h"
#include "forms/errors.h"
#include "forms/form_tables.h"
#include "records/record_layer.h"

namespace sw::forms {
namespace {

/// The details of `forms_memory_error`: for the form, and for its tables in their stored order.
constexpr int form_memory_detail = 2;
constexpr std::array table_memory_details{3, 4, 6, 7, 8, 9, 10, 11};

/// The files are only read, so they need no closing in good order.
struct FormFiles {
  records::FileSetHandle system;
  records::FileSetHandle user;
};

/// The records of one form, as one run of bytes.
struct FormReader {
  records::FileSetHandle& file;
  FormRecord record{};
  std::size_t position = 0;
};

// Fetches a record only when more bytes are wanted, so a form that ends exactly at a record's end
// needs no further one. After the 152-byte header the first record has 1848 bytes for tables; each
// later one has 2000 - 18 = 1982.
Status read_bytes(FormReader& reader, std::span<char> bytes) {
  while (!bytes.empty()) {
    if (reader.position == form_record_size) {
      const Status status = records::record_next(reader.file, reader.record);
      if (status != Status::ok) return status;
      reader.position = sizeof(ContinuationHeader);
    }
    const std::size_t copied = as_text(reader.record).copy(bytes.data(), bytes.size(), reader.position);
    reader.position += copied;
    bytes = bytes.subspan(copied);
  }
  return Status::ok;
}

template <class Table>
Status read_table(FormReader& reader, Table& table, int count, int memory_detail) {
  // Converted to a size, a negative count would become huge, so it is refused before the table is
  // resized.
  if (count < 0) return damaged_form;
  const auto allocate = [&] { table.resize(count); };
  const Status status = alloc_or_report(forms_memory_error, allocate, memory_detail);
  return status == Status::ok ? read_bytes(reader, table_bytes(table)) : status;
}

Status read_form(records::FileSetHandle& file, std::string_view name, Form& form) {
  FormReader reader{file};
  const std::string key = padded(name, form_name_size);
  Status status = records::recgetk(file, reader.record, key);
  if (status == Status::ok) status = read_bytes(reader, bytes_of(form.header));
  // Taken in step with `visit_tables`, so the array must keep that order and have an entry for
  // each table.
  auto detail = table_memory_details.begin();
  visit_tables(form, [&](auto& table, int count) {
    if (status == Status::ok) status = read_table(reader, table, count, *detail++);
  });
  if (status != Status::ok) return status;
  // The check comes before the lengths are computed from the tables' numbers.
  if (form.header.form_name.view() != key || !is_sound(form)) return damaged_form;
  form.region_tops.resize(form.regions.size());
  form.chain_length = form.record_length = covered_length(form);
  return Status::ok;
}

Status load_form(records::FileSetHandle& file, std::string_view name, FormHandle& form) {
  const auto allocate = [&] { form = std::make_unique<Form>(); };
  const Status status = alloc_or_report(forms_memory_error, allocate, form_memory_detail);
  return status == Status::ok ? read_form(file, name, *form) : status;
}

// The search starts with the form itself, so a form that names itself or an earlier one ends the
// chain instead of being loaded forever.
bool chain_goes_on(const Form& last) {
  const FixedText<form_name_size> next_name(last.header.next_form_name.view());
  for (const Form* form = &last; form != nullptr; form = form->previous_form) {
    if (form->header.form_name == next_name) return false;
  }
  return !next_name.starts_blank();
}

void read_next_forms(records::FileSetHandle& file, Form& head) {
  Form* last = &head;
  while (chain_goes_on(*last)) {
    FormHandle next;
    if (load_form(file, last->header.next_form_name.view(), next) != Status::ok) break;
    // Set before the next round, because `chain_goes_on` walks back through it.
    next->previous_form = last;
    for (Form* form = last; form != nullptr; form = form->previous_form) {
      // Forms of 100, 50 and 30 bytes end with chain lengths of 180, 80 and 30.
      form->chain_length += next->record_length;
    }
    last->next_form = std::move(next);
    last = last->next_form.get();
  }
}

}  // namespace

std::string form_file_path(FormFile file) {
  return file == FormFile::system ? in_form_directory("formsys") : "formuser";
}

Status open_form(std::string_view name, FormHandle& form, FormFile file, Chain chain) {
  FormFiles& files = platform::program_state<FormFiles>();
  records::FileSetHandle& handle = file == FormFile::system ? files.system : files.user;
  if (!handle) {
    const Status status = records::fileopen(handle, form_file_path(file), records::FileMode::fixed_length);
    if (status != Status::ok) return status;
  }
  FormHandle head;
  if (const Status status = load_form(handle, name, head); status != Status::ok) return status;
  if (chain == Chain::follow) read_next_forms(handle, *head);
  // Moved last, so after a failure the caller still has the form it passed in.
  form = std::move(head);
  return Status::ok;
}

// Empty handles make the next `open_form` open its file again.
void close_form_files() { platform::program_state<FormFiles>() = {}; }

}  // namespace sw::forms
