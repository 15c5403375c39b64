#include "docprod/outline.h"

#include <algorithm>

#include "docprod/errors.h"
#include "platform/file.h"

namespace sw::docprod {
namespace {

constexpr int level_indent = 3;
constexpr int widest_indent = 56;

std::string outline_line(const OutlineEntry& entry) {
  return std::string(std::min(entry.level * level_indent, widest_indent), ' ') + entry.text + "\r\n";
}

}  // namespace

Status dpf_write_outlines(const Outline& outline) {
  for (auto head = outline.begin(); head != outline.end(); ++head) {
    if (head->file.empty()) continue;
    std::string lines = outline_line(*head);
    for (auto part = head + 1; part != outline.end() && part->level > head->level; ++part)
      lines += outline_line(*part);
    if (!platform::write_file(head->file, lines)) return report_system_error(outline_file_error);
  }
  return Status::ok;
}

}  // namespace sw::docprod
