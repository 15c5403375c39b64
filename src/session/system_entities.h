// The form data of the system dictionary's entities from which a session gets its logo and its menus.
// Each layout starts at the first byte of the entity's record.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "common/layout.h"

namespace sw::session {

inline constexpr std::string_view system_definition_name = "System Definition";

/// One drawing instruction: "L x1 y1 x2 y2 colour", "P x y width height p0 p1 p2 p3 colour" with the pattern
/// bytes in hexadecimal, or "T x y vertical-scale horizontal-scale word colour".
using LogoRecord = FixedText<80>;

/// Type SYD.
struct SystemDefinitionEntity {
  Reserved<203> head;
  FixedText<32> top_menu_name;
  FixedText<18> menu_title;
  FixedText<6> system_label;
  Reserved<1> reserved_259;
  std::array<LogoRecord, 50> logo;  ///< Ends at a record that begins with a NUL.
};
static_assert(sizeof(SystemDefinitionEntity) == 4260 && offsetof(SystemDefinitionEntity, logo) == 260);

/// What a menu item leads to.
struct MenuLink {
  FixedText<3> type_code;  ///< MNU or FAC.
  FixedText<32> name;
};

struct MenuItemRow {
  std::uint8_t position = 0;  ///< From 1, as a number. A row outside the menu's positions is not used.
  FixedText<32> text;
  Reserved<3> reserved_33;
  char hot_key = 0;  ///< An item without one is neither drawn nor selectable.
  MenuLink link;
};
static_assert(sizeof(MenuItemRow) == 72 && offsetof(MenuItemRow, link) == 37);

struct MenuHelpRow {
  std::uint8_t position = 0;
  FixedText<77> text;
};

/// Type MNU.
struct MenuEntity {
  Reserved<180> head;
  std::array<MenuItemRow, 30> items;
  std::array<MenuHelpRow, 30> help;
};
static_assert(sizeof(MenuEntity) == 4680 && offsetof(MenuEntity, help) == 2340);

/// Type FAC.
struct FacilityEntity {
  Reserved<180> head;
  FixedText<12> program;
  FixedText<60> directory;  ///< Blank, or ending in a backslash.
  std::uint8_t facility_type = 0;
  FixedText<32> argument_text;
  char privilege_letter = 0;  ///< S needs a user of privilege S; P refuses one of privilege U.
  char access_letter = 0;     ///< M needs a manager; L refuses a user who may only read.
  char argument_mode = 0;     ///< N: the argument text is the whole command line.
};
static_assert(sizeof(FacilityEntity) == 288 && offsetof(FacilityEntity, facility_type) == 252);

}  // namespace sw::session
