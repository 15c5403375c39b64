/*
 * Flattens a chain of forms into one list of field descriptions. `list_form_fields` goes through
 * the parts with their byte offsets, picks from the stored fields of each, and has `describe` add
 * the part's offset so that positions count from the start of the chain's data.
 */
#include "forms/field_descriptor.h"

namespace sw::forms {
namespace {

FieldDescriptor describe(const StoredField& stored, int base) {
  const FormOutputField& field = stored.field;
  FieldDescriptor descriptor{.display_width = field.is(FieldFlag::hidden) ? 0 : field.width.value(),
                             .record_offset = base + stored.first_offset,
                             .length = field.data_length,
                             .decimals = field.decimals,
                             .type_letter = field.field_type,
                             .picture = field.picture,
                             .name = field.field_name,
                             .occurrence_count = stored.region ? stored.lines : 0,
                             .occurrence_stride = stored.stride};
  if (field.is_text_block()) {
    // For a text block `data_length` is the number of lines. A block of 5 lines, 40 wide, becomes
    // 5 occurrences of 40 characters, 40 bytes apart.
    descriptor.length = descriptor.occurrence_stride = field.width;
    descriptor.decimals = 0;
    descriptor.type_letter = FieldType::characters;
    descriptor.occurrence_count = field.data_length;
  }
  return descriptor;
}

}  // namespace

std::vector<FieldDescriptor> list_form_fields(const Form& form, HiddenFields hidden) {
  std::vector<FieldDescriptor> descriptors;
  for (const auto& [part, offset] : chain_parts(form)) {
    for (const StoredField& stored : stored_fields(part)) {
      // A hidden field without any bytes is left out even when hidden fields are included.
      const bool wanted = hidden == HiddenFields::include && stored.field.value_size() > 0;
      if (wanted || !stored.field.is(FieldFlag::hidden)) {
        descriptors.push_back(describe(stored, static_cast<int>(offset)));
      }
    }
  }
  return descriptors;
}

}  // namespace sw::forms
