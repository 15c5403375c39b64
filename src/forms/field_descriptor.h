// The fields of a record as reports and lists see them.
#pragma once

#include <vector>

#include "forms/form.h"

namespace sw::forms {

/// A text block is described as a field of characters that occurs once for each of its lines.
struct FieldDescriptor {
  int display_width = 0;  ///< 0 for a hidden field.
  int record_offset = 0;  ///< From the start of the chain's data.
  int length = 0;
  int decimals = 0;
  FieldType type_letter = FieldType::characters;
  FixedText<picture_size> picture;
  FixedText<field_name_size> name;
  int occurrence_count = 0;  ///< 0 for a single value.
  int occurrence_stride = 0;
};

enum class HiddenFields { omit, include };

/// The fields of the whole chain, in screen order.
std::vector<FieldDescriptor> list_form_fields(const Form& form, HiddenFields hidden = HiddenFields::omit);

}  // namespace sw::forms
