// A loaded form and its chain. A `record` here is the part of the caller's record that starts with the form's
// own data. It may be shorter than the form: what lies beyond it reads as zero and is never written.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "forms/form_layout.h"

namespace sw::forms {

/// Placements and regions are named by their numbers in these tables, which never change once loaded.
struct Form {
  FormHeader header;
  std::vector<FormPlacement> placements;
  std::vector<ScrollRegion> regions;
  std::vector<FormInputField> input_fields;
  std::vector<FormOutputField> output_fields;
  std::vector<FormLiteral> literals;
  std::string text_pool;  ///< Literals and default values.
  std::string rule_pool;
  std::string help_pool;

  int record_length = 0;  ///< The bytes that this form covers; its next form covers those after them.
  int chain_length = 0;   ///< The same, with all its next forms.
  Form* previous_form = nullptr;
  std::unique_ptr<Form> next_form;

  std::vector<int> region_tops;  ///< The data line on the first row of each region.
  bool entered_as_next = false;  ///< The user came from the previous form, and can go back to it.
  bool defaults_loaded = false;  ///< Whoever starts on a new record clears it before painting.

  [[nodiscard]] int placement_count() const { return static_cast<int>(placements.size()); }
};

/// Owns a chain of forms.
using FormHandle = std::unique_ptr<Form>;

/// No record is edited or shown through more.
inline constexpr int max_chained_forms = 10;

template <class FormType>
struct ChainPart {
  FormType& form;
  std::size_t data_offset = 0;  ///< From the start of the chain's data.
};

/// The forms of a chain, from the given one on. `FormType` is `Form`, constant or not.
template <class FormType>
std::vector<ChainPart<FormType>> chain_parts(FormType& first) {
  std::vector<ChainPart<FormType>> parts;
  std::size_t offset = 0;
  for (FormType* form = &first; form != nullptr; form = form->next_form.get()) {
    parts.push_back({*form, offset});
    offset += form->record_length;
  }
  return parts;
}

enum class FormFile {
  user,    ///< formuser, in the current directory.
  system,  ///< formsys, in the form directory.
};

/// Without an extension.
std::string form_file_path(FormFile file);

enum class Chain { follow, first_only };

/// `ok`; `reported` when memory runs out; otherwise, with nothing shown, `not_found`, `damaged_form` or the
/// status of the file. A next form that can't be opened, or that the chain already has, ends the chain.
[[nodiscard]] Status open_form(std::string_view name, FormHandle& form, FormFile file,
                               Chain chain = Chain::follow);

inline void close_form(FormHandle& form) { form.reset(); }

/// Closes the two form files, which otherwise stay open from their first use to the end of the program.
void close_form_files();

/// The input field of that name, or else the output field, of this form alone; null when it has neither.
const FormOutputField* find_form_field(const Form& form, std::string_view name);

/// These give null for a placement of another kind, and for a number that is no placement.
const FormOutputField* field_at_placement(const Form& form, int placement);
const FormInputField* input_field_at_placement(const Form& form, int placement);
const FormLiteral* literal_at_placement(const Form& form, int placement);

std::string_view pool_text(std::string_view pool, PoolText text);

std::optional<int> region_at(int row, int column, const Form& form);
std::optional<int> region_of_placement(const Form& form, int placement);

/// None for a number that is no region, and for a region with nothing on its first row.
std::optional<int> region_first_placement(const Form& form, int region);

struct PlacementRange {
  int first = 0;
  int end = 0;
};

/// The placements of a region, row after row.
PlacementRange region_placements(const Form& form, int region);

/// The data line that a placement shows with its region scrolled as it is now; 0 outside regions.
int shown_data_line(const Form& form, int placement);

/// Where in `record` the value of a field's placement lies, on a data line of its region.
int value_offset(const Form& form, int placement, int data_line);

/// The same on the line that the placement shows now.
int shown_value_offset(const Form& form, int placement);

/// The nearest input placement before the given one, or -1.
int previous_input(const Form& form, int placement);

/// The nearest input placement after the given one, or the placement count.
int next_input(const Form& form, int placement);

/// A field as the record holds it: one value, or one on each data line of a region.
struct StoredField {
  const FormOutputField& field;
  int placement = 0;  ///< In a region, the one on the first row.
  std::optional<int> region;
  int first_offset = 0;
  int lines = 1;
  int stride = 0;

  [[nodiscard]] int offset(int line) const { return first_offset + line * stride; }
  [[nodiscard]] int end() const { return offset(lines - 1) + field.value_size(); }
};

/// Of this form alone, in screen order.
std::vector<StoredField> stored_fields(const Form& form);

/// The data lines of a region, up to the last that has a value which is neither blank nor its default.
int used_region_lines(const Form& form, int region, std::string_view record);

/// The offset of the last significant byte of the chain's fields; -1 when there is none. Zero bytes, the
/// blanks of texts and the lines after a region's used ones are not significant.
int used_record_length(const Form& form, std::string_view record);

}  // namespace sw::forms
