// The entity types and the verbs of a system definition.
#include <algorithm>

#include "dictionary/entity_types.h"
#include "standins/swsetup/definition.h"

namespace sw::swsetup {
namespace {

using dictionary::FileKind;
using dictionary::TypeNumber;
using forms::FieldDescriptor;

/// Leaves room for the two type codes in a relationship type's text of 32 characters.
constexpr std::size_t longest_verb = 24;

// A column takes its text from one place in the record, so repeated fields, which have an
// occurrence count other than 0, are left out along with those that don't hold characters.
bool is_list_column(const FieldDescriptor& field) {
  return forms::is_characters(field.type_letter) && field.occurrence_count == 0;
}

/// The definition, where the form has one, comes second: lists give that column more room.
std::vector<FieldDescriptor> default_columns(const RecordLayout& layout) {
  std::vector<FieldDescriptor> columns;
  std::ranges::copy_if(layout.fields, std::back_inserter(columns), is_list_column);
  const auto definition =
      std::ranges::find(columns, FixedText<forms::field_name_size>("Definition"), &FieldDescriptor::name);
  // The size test keeps `begin() + 1` inside the list when Definition is the one column. With the
  // columns Name, Phone and Definition, the swap gives Name, Definition and Phone, and list_layout
  // then drops what doesn't fit into its row.
  if (definition != columns.end() && columns.size() > 1) std::iter_swap(definition, columns.begin() + 1);
  return columns;
}

std::vector<FieldDescriptor> named_columns(const RecordLayout& layout, const Source& names) {
  std::vector<FieldDescriptor> columns;
  for (const Source& name : names.items()) {
    columns.push_back(layout.field(name.text(), name));
    if (!is_list_column(columns.back())) name.reject("a column shows a single text field");
  }
  // Too many named columns are a mistake, whereas list_layout quietly cuts off surplus default
  // ones.
  if (columns.size() > 2) names.reject("a list has two columns");
  return columns;
}

dictionary::ListLayoutRow list_layout(const DefinedType& type, const Source& names) {
  const auto columns = names ? named_columns(type.layout, names) : default_columns(type.layout);
  dictionary::ListLayoutRow row{.type_number = type.row.type_number};
  // The smaller size bounds the loop, as a form may offer more text fields than the row has
  // columns, or fewer. The offset stored is the one within the form's data, without the
  // `form_data_offset` that read_file_kind adds.
  for (std::size_t i = 0; i < std::min(columns.size(), row.columns.size()); ++i) {
    row.columns[i] = {columns[i].record_offset, columns[i].length, columns[i].name};
  }
  return row;
}

// Leaves the type without a file when the source names no kind of file. Otherwise the form must
// have a field File of exactly 12 characters, and the row learns where a record keeps it. The
// layout and the type code have to be set before the call.
void read_file_kind(DefinedType& type, const Source& source) {
  const FileKind kind = source["file"].choice<FileKind>(
      {{"diagram", FileKind::diagram}, {"data", FileKind::data_files}, {"single", FileKind::single_file}},
      FileKind::none);
  type.row.file_name_offset = -1;
  if (kind == FileKind::none) return;

  const FieldDescriptor& field = type.layout.field("File", source["file"]);
  if (field.length != dictionary::file_name_width) source.reject("the field `File` must have 12 characters");
  type.row.kind = static_cast<char>(kind);
  // Counted from the start of the record, in which the form's data begins after `form_data_offset`
  // bytes.
  type.row.file_name_offset = dictionary::form_data_offset + field.record_offset;
  // Without an `extension` the type's code serves: a type ABC gets files with the extension ABC.
  std::ranges::copy(source["extension"].text_or(type.row.type_code.view(), dictionary::longest_extension),
                    type.row.extension.chars.begin());
}

// Compares the new row with the types accepted so far, so it has to run before the type joins
// them. Codes can be compared exactly because define_type admits no small letters, while long
// names that differ in case alone count as the same.
void check_type(const Definition& definition, const dictionary::StoredEntityType& row, const Source& source) {
  if (dictionary::entity_type_by_number(row.type_number) == nullptr) {
    source.reject("a type of your own has a number from 50 to 58 or from 70 to 100");
  }
  for (const DefinedType& other : definition.types) {
    if (other.row.type_number == row.type_number || other.row.type_code == row.type_code ||
        compare_nocase(other.row.long_name.view(), row.long_name.view()) == 0) {
      source.reject(std::string(other.row.type_code.view()) + " has the same code, number or name");
    }
  }
}

}  // namespace

// The reference points into the vector `types`, so don't keep it across a define_type, whose
// push_back may move the elements. The last line relies on `reject` not returning.
const DefinedType& Definition::type(std::string_view code, const Source& place) const {
  const auto found =
      std::ranges::find(types, code, [](const auto& type) { return type.row.type_code.view(); });
  if (found == types.end()) place.reject("there is no type " + std::string(code));
  return *found;
}

// Finds a verb by its forward name, in the exact case. An inverse name isn't found here, although
// define_verb keeps those unique too.
const dictionary::VerbRow& Definition::verb(std::string_view name, const Source& place) const {
  const auto found = std::ranges::find(verbs, name, [](const auto& verb) { return verb.name(false); });
  if (found == verbs.end()) place.reject("there is no verb " + std::string(name));
  return *found;
}

void define_type(Definition& definition, const std::string& code, const Source& source) {
  source.allow_only({"number", "name", "form", "columns", "file", "extension"});
  const auto is_capital_or_digit = [](char c) { return is_digit(c) || (is_letter(c) && c == to_upper(c)); };
  if (code.size() != sizeof(dictionary::TypeCode) || !std::ranges::all_of(code, is_capital_or_digit)) {
    source.reject("a type's code is three capitals or digits");
  }
  DefinedType type{.row = {.type_number = static_cast<TypeNumber>(source["number"].number(0, 100)),
                           .type_code = {code},
                           .form_name = {source["form"].text(forms::form_name_size)},
                           .long_name = {source["name"].text(dictionary::entity_name_width)}}};
  check_type(definition, type.row, source);

  // The layout has to come before the length, the file and the columns, which are all worked out
  // from its fields.
  type.layout = read_layout(type.row.form_name.trimmed(), forms::FormFile::system, source);
  const std::size_t length = dictionary::form_data_offset + type.layout.length();
  if (length > dictionary::max_record_length) {
    source.reject("its forms make a record of more than 5944 bytes");
  }
  // No type may exceed the maximum, so the length given to `any` is enough for a record of
  // whichever type.
  type.row.record_length = type.row.type_number == TypeNumber::any ? dictionary::max_record_length : length;
  read_file_kind(type, source);
  type.list_layout = list_layout(type, source["columns"]);
  // Added last, so that a rejected type leaves no half-filled row for the later tables to find.
  definition.types.push_back(std::move(type));
}

void define_verb(Definition& definition, const std::string& name, const Source& source) {
  source.allow_only({"code", "inverse", "drawn"});
  if (name.empty() || name.size() > longest_verb) source.reject("a verb has from 1 to 24 characters");
  dictionary::VerbRow verb{.verb_name = {name}, .inverse_name = {source["inverse"].text(longest_verb)}};
  // The range stops one short of `no_verb`, which therefore can't be the code of a defined verb.
  verb.verb_code = source["code"].number(1, dictionary::no_verb - 1);
  if (!source["drawn"].flag()) verb.verb_flags = dictionary::VerbRow::containment_flag;

  for (const dictionary::VerbRow& other : definition.verbs) {
    // Both directions of a verb share one set of names: after "contains" with the inverse "is in",
    // a verb whose inverse is "Contains" is refused. A verb may still have the same text for both
    // directions, since it is compared with earlier verbs and not with itself.
    const auto is_taken = [&](std::string_view text) {
      return compare_nocase(text, other.name(false)) == 0 || compare_nocase(text, other.name(true)) == 0;
    };
    if (other.verb_code == verb.verb_code || is_taken(verb.name(false)) || is_taken(verb.name(true))) {
      source.reject(std::string(other.name(false)) + " has the same code or name");
    }
  }
  definition.verbs.push_back(verb);
}

}  // namespace sw::swsetup
