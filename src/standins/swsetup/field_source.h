// One entry of a form's `fields`.
#pragma once

#include <string>
#include <string_view>

#include "forms/form.h"
#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// True for a field that has no run in the picture.
bool is_hidden_field(const Source& entry);

/// The field but for its offset, with its texts added to the form's pools. `width` and `rows` are its size in
/// the picture. Of a field without input, only `field` counts.
forms::FormInputField define_field(const Source& entry, int width, int rows, forms::Form& form);

bool is_block_field(const Source& entry);
bool is_input_field(const Source& entry);

/// Finds the text in the pool, or adds it.
forms::PoolText pool_add(std::string& pool, std::string_view text);

}  // namespace sw::swsetup
