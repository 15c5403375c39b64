// Makes the form files from their sources, in place of the screen designer. See docs/formats/forms.md.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/status.h"
#include "standins/swsetup/source.h"

namespace sw::swsetup {

/// The records of a form file.
using FormRecords = std::vector<std::string>;

/// Every `[[form]]` of the sources of one form file. Writes nothing; a mistake is thrown as a `SourceError`.
FormRecords compile_forms(std::span<const Source> sources);

/// Creates or replaces a form file, by its DOS path without an extension: "C:\SW\formsys" or "formuser".
[[nodiscard]] Status write_form_file(std::string_view path, const FormRecords& records);

}  // namespace sw::swsetup
