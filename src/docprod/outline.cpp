/*
 * Writes one file for each outline entry that names one, holding the entry and its whole subtree,
 * so a nested group's lines also appear in the files of the groups around it.
 */
#include "docprod/outline.h"

#include <algorithm>

#include "platform/text_file.h"

namespace sw::docprod {
namespace {

constexpr int level_indent = 3;
constexpr int widest_indent = 56;

void dpf_write_outline_line(platform::TextWriter& file, const OutlineEntry& entry) {
  // Level 4 gives 12 blanks; level 19 would give 57 and is held at 56.
  file.write(std::string(std::min(entry.level * level_indent, widest_indent), ' ') + entry.text + '\n');
}

}  // namespace

bool dpf_write_outlines(const Outline& outline) {
  for (auto head = outline.begin(); head != outline.end(); ++head) {
    if (head->file.empty()) continue;
    platform::TextWriter file(head->file);
    dpf_write_outline_line(file, *head);
    // Entries are in walk order, so the subtree ends at the first entry no deeper than its head.
    for (auto part = head + 1; part != outline.end() && part->level > head->level; ++part) {
      dpf_write_outline_line(file, *part);
    }
    if (!file.close_synced()) return false;
  }
  return true;
}

}  // namespace sw::docprod
