// The session's menus and facilities, and the shell's place in them.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "common/layout.h"
#include "forms/menu.h"

namespace sw::session {

/// The most items of a menu, not counting EXIT.
inline constexpr int max_menu_items = 8;
inline constexpr int submenu_width = 27;

struct FacilityEntry {
  FixedText<32> name;
  TerminatedText<72> program_command;
  std::uint8_t facility_type = 0;
  char privilege_letter = 0;
  char access_letter = 0;
  char argument_mode = 0;
  FixedText<32> argument_text;
};
static_assert(sizeof(FacilityEntry) == 140);

enum class ShellState : std::int16_t {
  login = 0,
  top_menu = 2,
  submenu = 3,
  start_document_production = 4,
  run_doc_jobs = 5,
  next_doc_job = 6,
  finish_doc_job = 7,
  finish_batch_file = 8,
};

struct ShellStateBlock {
  ShellState shell_state = ShellState::login;
  ShellState saved_state = ShellState::login;  ///< Where the end of a document run goes back to.
  std::string start_directory;
  int swsize = 0;  ///< The memory that a facility should have, in KB.
};

/// What one item of the top menu leads to: a submenu and its facilities, or a facility of its own.
struct Branch {
  forms::Menu submenu{.origin_column = 34, .origin_row = 5};
  std::array<std::optional<FacilityEntry>, max_menu_items> facilities;  ///< Without a submenu, the first.
};

struct MenuImage {
  FixedText<18> menu_title;
  FixedText<6> system_label;
  FixedText<32> top_menu_name;
  forms::Menu top_menu{.origin_column = 9, .origin_row = 5};  ///< Its last item is EXIT.
  std::array<Branch, max_menu_items> branches;
  int current_top_item = 0;   ///< Of the facility started last.
  int open_submenu_item = 0;  ///< The current item of the submenu that was open last.

  /// The item last chosen under each top item, EXIT included. Until the shell first runs, the item counts.
  std::array<int, max_menu_items + 1> remembered_items{};
  ShellStateBlock shell_state_block;

  /// The number of top items before EXIT.
  [[nodiscard]] int menu_count() const { return static_cast<int>(top_menu.items.size()) - 1; }
};

forms::MenuItem exit_item();

/// The facilities that the shell starts of its own accord, by the names of their entries.
enum class NamedFacility {
  document_production,
  graphics,
  report_writer,
  graph_analysis,
  screen_design,
  report_design,
  extended_analysis,
  graph_verification,
  analysis_prep,
};
inline constexpr int named_facility_count = 9;

/// The first entry with the facility's name; null when no menu has one.
const FacilityEntry* find_facility(const MenuImage& image, NamedFacility facility);

/// Its program command; empty when no menu has it.
std::string_view find_facility_command(const MenuImage& image, NamedFacility facility);

inline constexpr std::size_t menu_image_size = 10395;

/// The stored form; none when the items, texts and entries don't fit its arena.
std::optional<std::string> encode_menu_image(const MenuImage& image);

/// None for an image with an address, a count or a current item out of range.
std::optional<MenuImage> decode_menu_image(std::string_view bytes);

}  // namespace sw::session
