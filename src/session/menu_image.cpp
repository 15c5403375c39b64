/*
 * Supplies the fixed EXIT item and looks facilities up by name across the branches of the menus.
 * What both lookups return points into the caller's image and holds only while that image lives
 * unchanged.
 */
#include "session/menu_image.h"

#include "common/status.h"

namespace sw::session {

forms::MenuItem exit_item() {
  return {.text_lines = {"E EXIT"},
          .item_width = 20,
          .line_count = 2,
          .hot_key = 'E',
          .help_text = "Leave Skeinwright, change projects, or change users",
          .row_offset = 14};
}

const FacilityEntry* find_facility(const MenuImage& image, NamedFacility facility) {
  // In the order of `NamedFacility`, whose value is the index.
  static constexpr std::array<std::string_view, named_facility_count> names{
      "Document Production", "Graphics",          "Report Writer",      "Graph Analysis", "Screen Design",
      "Report Design",       "Extended Analysis", "Graph Verification", "Analysis Prep"};
  for (const Branch& branch : image.branches) {
    for (const std::optional<FacilityEntry>& entry : branch.facilities) {
      // The encoder uses this address as a key, so a pointer to a copy wouldn't do.
      if (entry && entry->name.trimmed() == names[number_of(facility)]) return &*entry;
    }
  }
  return nullptr;
}

std::string_view find_facility_command(const MenuImage& image, NamedFacility facility) {
  const FacilityEntry* entry = find_facility(image, facility);
  return entry != nullptr ? entry->program_command.view() : std::string_view{};
}

}  // namespace sw::session
