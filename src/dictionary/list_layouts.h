// SLD.LST, from which `type_list_columns` answers.
#pragma once

#include <span>

#include "common/status.h"
#include "dictionary/definition_rows.h"

namespace sw::dictionary {

bool columns_fit_a_record(const ListLayoutRow& row);

/// Each load of the system definition names SLD.LST anew from the FORM setting. Until a program has loaded
/// one, list columns don't come from the file.
void set_list_layout_path();

/// `ok`, or `reported` though nothing is shown.
[[nodiscard]] Status write_list_layout_file(std::span<const ListLayoutRow> rows);

}  // namespace sw::dictionary
