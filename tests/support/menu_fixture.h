// A small menu image, for the tests of the swap file and the shell.
#pragma once

#include <string>

#include "session/menu_image.h"

namespace sw::test {

inline session::FacilityEntry facility(std::string_view name, std::string_view command, int type = 3) {
  session::FacilityEntry entry{.name = name, .facility_type = static_cast<std::uint8_t>(type)};
  entry.program_command.assign(command);
  return entry;
}

/// The text's first character is the hot key.
inline void add_item(forms::Menu& menu, const std::string& text, int width, int lines) {
  const int row = static_cast<int>(menu.items.size()) * lines;
  menu.items.push_back({{text}, width, lines, text.front(), "Help on " + text, row});
}

/// "R Reports" starts repwrite. "T Tools" opens a submenu of "1 Graphics", "2 Prepare" and "3 Nothing", the
/// last without a facility.
inline session::MenuImage sample_menus() {
  session::MenuImage image{.menu_title = {"WORKBENCH"}, .system_label = {"V1"}, .top_menu_name = {"Main"}};
  add_item(image.top_menu, "R Reports", 20, 2);
  add_item(image.top_menu, "T Tools", 20, 2);
  image.top_menu.items.push_back(session::exit_item());
  image.branches[0].facilities[0] = facility("Report Writer", "repwrite.exe");
  for (const char* text : {"1 Graphics", "2 Prepare", "3 Nothing"}) {
    add_item(image.branches[1].submenu, text, 27, 1);
  }
  image.branches[1].facilities[0] = facility("Graphics", "C:\\BIN\\SGF.EXE", 1);
  image.branches[1].facilities[1] = facility("Analysis Prep", "APF.EXE", 7);
  image.remembered_items[1] = 3;
  return image;
}

}  // namespace sw::test
