// A form with a record's data as a page image: one line for each screen row, and after a scroll region or a
// text block the lines that the screen has no room for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "forms/form.h"

namespace sw::forms {

/// Both texts are 80 characters long.
struct FormPrintLine {
  std::string text;
  std::string underline;  ///< '_' under every field, blanks elsewhere.
};

/// The printing of one form of a chain, begun as `FormPrinting printing{form, record}`.
struct FormPrinting {
  const Form& form;
  std::string_view record;
  int row = 1;         ///< The screen row of the next line.
  int extra_line = 0;  ///< 0 for the row's own line.
};

/// None after the last line.
std::optional<FormPrintLine> next_form_print_line(FormPrinting& printing);

}  // namespace sw::forms
