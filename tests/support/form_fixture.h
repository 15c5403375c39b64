// Forms for tests, from a source as docs/formats/forms.md describes it. Link the test with `swsetup`.
#pragma once

#include <array>
#include <string_view>

#include "forms/form.h"
#include "standins/swsetup/form_writer.h"
#include "support/machine_test.h"

namespace sw::test {

/// Replaces formsys in the form directory, or formuser in the current one.
inline void install_forms(std::string_view source, forms::FormFile file = forms::FormFile::system) {
  const std::array sources{swsetup::Source::parse(source, "forms.toml")};
  forms::close_form_files();
  ASSERT_EQ(swsetup::write_form_file(forms::form_file_path(file), swsetup::compile_forms(sources)),
            Status::ok);
}

/// Installs the source as formsys and opens one of its forms, with its chain.
inline forms::FormHandle make_form(std::string_view source, std::string_view name) {
  install_forms(source);
  forms::FormHandle form;
  EXPECT_EQ(forms::open_form(name, form, forms::FormFile::system), Status::ok) << name;
  return form;
}

}  // namespace sw::test
