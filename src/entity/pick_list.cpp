/*
 * Turns a wildcard name into one name by letting the user pick from pages of rows. The rows come
 * whole from the system definition, or are read from the dictionary as the user moves on. One
 * vector holds all rows read so far and a page is an index range over it, so going back reads
 * nothing again. The caller's name changes only when a row is chosen.
 */
#include "entity/pick_list.h"

#include "entity/names.h"
#include "entity/pick_page.h"

namespace sw::entity {
namespace {

using dictionary::EntityName;

/// A screen has 18 lines, of which the markers take one on the first page and two on the others.
constexpr std::size_t first_page_rows = 17;
constexpr std::size_t later_page_rows = 16;

struct PickList {
  std::vector<PickRow> rows;
  EntityRows entities;
  std::size_t rows_for_marker = 0;  ///< A last page may give the place of the next-page marker to a row.
};

// The index in `rows` of the page's first row: 0, 17, 33, 49 and so on.
std::size_t page_start(std::size_t page) {
  return page == 0 ? 0 : first_page_rows + (page - 1) * later_page_rows;
}

/// Enough to tell whether another page follows.
Status read_through_page(PickList& list, std::size_t page) {
  return read_entity_rows(list.entities, list.rows, page_start(page + 1) + list.rows_for_marker + 1);
}

PickPage page_of(const PickList& list, std::size_t page) {
  // In a stored list 18 rows fill a single page without a marker, while 19 give 17 rows and a
  // marker. A definition list has no spare row, so 18 rows already make two pages.
  const bool has_next = list.rows.size() > page_start(page + 1) + list.rows_for_marker;
  const std::size_t end = has_next ? page_start(page + 1) : list.rows.size();
  // The span points into `rows`, which a later read may reallocate, so the page is built anew
  // after reading.
  return {std::span(list.rows).first(end).subspan(page_start(page)), page > 0, has_next};
}

Status start_list(PickList& list, const dictionary::EntityTypeDescriptor& type, PickMode mode) {
  if (mode != PickMode::one_stored && lists_definition(type.type_number)) {
    list.rows = definition_rows(type.type_number, list.entities.prefix);
    list.entities.ended = true;
    return list.rows.empty() ? Status::reported : Status::ok;
  }
  list.rows_for_marker = 1;
  // One row is enough to find an empty list before the screen is cleared.
  const Status status = read_entity_rows(list.entities, list.rows, 1);
  if (status != Status::ok || !list.rows.empty()) return status;
  show_message(Message::no_entities_match);
  return Status::end_of_range;
}

Status choose_row(PickList& list, std::size_t& row) {
  using Kind = PageChoice::Kind;
  for (std::size_t page = 0;;) {
    if (const Status status = read_through_page(list, page); status != Status::ok) return status;
    const PageChoice choice = choose_on_page(page_of(list, page));
    if (choice.kind == Kind::cancel) return Status::cancelled;
    if (choice.kind == Kind::row) {
      row = page_start(page) + choice.row;
      return Status::ok;
    }
    // Needs no range check, since a page offers a turn only where `has_previous` or `has_next` is
    // set.
    page = choice.kind == Kind::next_page ? page + 1 : page - 1;
  }
}

}  // namespace

Status pick_entity(EntityName& name, const dictionary::EntityTypeDescriptor& type, PickMode mode) {
  const EntityName pattern = name.starts_blank() ? EntityName("*") : name;
  PickList list{
      .entities = {init_cursor(type), std::string(name_prefix(pattern)), type_list_columns(type).columns[0]}};
  if (const Status status = start_list(list, type, mode); status != Status::ok) return status;
  const bool offers_all = mode == PickMode::one_or_all;
  // Added after the check for an empty list, so this row never stands alone.
  if (offers_all) list.rows.insert(list.rows.begin(), {message_text(Message::all_entities_row), ""});

  show_pick_heading(type, list.entities.column);
  std::size_t row = 0;
  const Status status = choose_row(list, row);
  if (status == Status::ok) name = offers_all && row == 0 ? pattern : EntityName(list.rows[row].name);
  return status;
}

Status resolve_entity_name(EntityName& name, const dictionary::EntityTypeDescriptor& type) {
  return is_pattern(name) ? pick_entity(name, type) : Status::ok;
}

}  // namespace sw::entity
