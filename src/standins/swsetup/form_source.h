// One `[[form]]` of a source.
#pragma once

#include <string_view>
#include <vector>

#include "forms/form.h"
#include "standins/swsetup/source.h"

namespace sw::swsetup {

struct FormSource {
  std::vector<Source> tables;  ///< The form's own, then those of the forms that it is `like`.
  bool chained = false;        ///< It has a next form, or is one.

  /// The key's value in the first table that has it.
  [[nodiscard]] Source operator[](std::string_view key) const;
};

/// The form with its tables. Its header has the area, but no names or counts yet.
forms::Form lay_out_form(const FormSource& source);

}  // namespace sw::swsetup
