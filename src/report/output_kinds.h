// What each print format is written by, where it can go and which domains it suits.
#pragma once

#include <cstdint>
#include <string_view>

#include "common/flags.h"
#include "reportdef/print_format.h"

namespace sw::report {

struct ReportOutput;

enum class KindFlags : std::uint8_t {
  printed = 0x01,  ///< The user chooses its destination.
  paged = 0x02,
  on_screen = 0x04,
  for_screen_data = 0x08,
  for_relationships = 0x10,
  for_entities = 0x20,
};
constexpr bool is_flag_set(KindFlags) { return true; }

using Formatter = Status (*)(ReportOutput& output, std::string_view record);

/// What writes the Explosion format. A program that goes without that format puts another routine here.
Formatter& explosion_formatter();

struct OutputKind {
  reportdef::PrintFormat mask{};
  Formatter formatter = nullptr;  ///< None: related_listing.h.
  int line_width = 0;             ///< 0 where there are no lines, or the columns decide.
  KindFlags flags{};

  [[nodiscard]] constexpr bool is(KindFlags flag) const { return has(flags, flag); }
};

/// The first of `output_kinds` that shares a bit with the format; null for none.
const OutputKind* find_output_kind(reportdef::PrintFormat format);

}  // namespace sw::report
