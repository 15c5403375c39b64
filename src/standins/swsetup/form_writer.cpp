/*
 * Compiles form sources into the fixed-size records of a form file. All forms are first collected
 * by name, which settles `like` and `next`; then each is laid out, turned into a header with its
 * tables behind it, and cut into records. The collection is a map, so forms are written in the
 * order of their names and not of the sources.
 */
#include "standins/swsetup/form_writer.h"

#include <map>

#include "forms/form_tables.h"
#include "standins/swsetup/file_set_writer.h"
#include "standins/swsetup/form_source.h"

namespace sw::swsetup {
namespace {

using FormSources = std::map<std::string, FormSource>;

std::string name_of(const Source& source) {
  const std::string name = source.text(forms::form_name_size);
  if (name.empty() || name[0] <= ' ' || name[0] > '~') {
    source.reject("a form's name must begin with a letter or a sign");
  }
  return std::string(trimmed(name));
}

FormSource& form_named(FormSources& found, const Source& name, std::string_view lack) {
  const auto form = found.find(name_of(name));
  if (form == found.end()) name.reject(std::string(lack) + name.text());
  return form->second;
}

FormSources collect_forms(std::span<const Source> sources) {
  FormSources found;
  for (const Source& source : sources) {
    source.allow_only({"form"});
    for (const Source& table : source["form"].items()) {
      table.allow_only({"name", "like", "next", "top", "area", "start", "end", "bright", "screen", "fields"});
      // `like` finds only forms collected so far, so it can't form a loop. The copy brings along
      // that form's own `like` tables, and this table goes in front to win over them.
      FormSource form =
          table["like"] ? form_named(found, table["like"], "no earlier form is named ") : FormSource{};
      form.tables.insert(form.tables.begin(), table);
      if (!found.emplace(name_of(table["name"]), form).second) {
        table["name"].reject("another form has this name");
      }
    }
  }
  // A second pass, because `next` may name a form that comes later. Both ends of the link are
  // marked.
  for (auto& [name, form] : found) {
    if (form["next"]) form.chained = form_named(found, form["next"], "no form is named ").chained = true;
  }
  return found;
}

/// The header and the tables, end to end.
std::string form_image(std::string_view name, const FormSource& source) {
  forms::Form form = lay_out_form(source);
  form.header.form_name = name;
  form.header.next_form_name = source["next"].text_or("");
  std::string tables;
  bool fits = true;
  forms::visit_tables(form, [&](auto& table, Le<std::int16_t>& count) {
    const std::span<char> bytes = forms::table_bytes(table);
    fits = fits && bytes.size() <= INT16_MAX;
    count = static_cast<std::int16_t>(table.size());
    tables += as_text(bytes);
  });
  if (!fits) source["name"].reject("the form is too large");
  if (!forms::is_sound(form)) source["name"].reject("the form's scroll regions overlap other fields");
  // The header is taken last, after the visit has filled in its counts.
  return std::string(view_of(form.header)) + tables;
}

// Only the first record starts with the image itself; later ones open with a header that holds the
// name and a sequence from 1. The last is padded with zero bytes.
void add_records(FormRecords& records, std::string_view name, std::string_view image) {
  std::string record;
  for (std::uint8_t sequence = 1; !image.empty(); ++sequence) {
    const std::string_view part = image.substr(0, forms::form_record_size - record.size());
    image.remove_prefix(part.size());
    records.emplace_back(record).append(part).resize(forms::form_record_size);
    record = view_of(forms::ContinuationHeader{name, sequence});
  }
}

}  // namespace

FormRecords compile_forms(std::span<const Source> sources) {
  FormRecords records;
  for (const auto& [name, source] : collect_forms(sources)) {
    add_records(records, name, form_image(name, source));
  }
  return records;
}

Status write_form_file(std::string_view path, const FormRecords& records) {
  return write_file_set(path, forms::form_record_size, records);
}

}  // namespace sw::swsetup
