// The lines of Where Used and Expanded Output, with all their headings, pages and pauses.
#pragma once

#include <optional>

#include "report/output.h"

namespace sw::report {

/// The listing of one entity that has related ones, begun as `RelatedListing listing{output, entity}`.
/// Each step gives `ok`, `cancelled` when the user stopped at a pause, or `output_failed`.
struct RelatedListing {
  ReportOutput& output;
  dictionary::EntityKey entity;
  std::optional<dictionary::RelationshipKey> previous_row;
  int previous_level = 0;
};

[[nodiscard]] Status begin_related_listing(RelatedListing& listing);

/// The entity's own rows have level 0.
[[nodiscard]] Status write_level_row(RelatedListing& listing, const dictionary::RelationshipKey& row,
                                     int level);

[[nodiscard]] Status end_related_listing(RelatedListing& listing);

}  // namespace sw::report
