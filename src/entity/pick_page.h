// One screen of a pick list.
#pragma once

#include <span>

#include "entity/pick_rows.h"

namespace sw::entity {

struct PickPage {
  std::span<const PickRow> rows;
  bool has_previous = false;  ///< A marker row stands before the rows ...
  bool has_next = false;      ///< ... or after them.
};

struct PageChoice {
  enum class Kind { row, next_page, previous_page, cancel };

  Kind kind = Kind::cancel;
  std::size_t row = 0;  ///< Of `rows`.
};

/// Starts the screen afresh, with the type's name and the titles of the columns.
void show_pick_heading(const dictionary::EntityTypeDescriptor& type, const dictionary::ListColumn& column);

/// Shows the page, which is not empty, and waits for a choice that it allows.
PageChoice choose_on_page(const PickPage& page);

}  // namespace sw::entity
