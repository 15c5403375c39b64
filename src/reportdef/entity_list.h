// Entity lists: chains of ELS entities in the dictionary, and work lists of `EntityReference`s in use.
#pragma once

#include <array>
#include <optional>
#include <span>
#include <string_view>

#include "dictionary/entity_record.h"
#include "records/work_list.h"

namespace sw::reportdef {

inline constexpr std::size_t entries_per_list_record = 134;

/// An entry is in use when it is a known type code and a valid name; every reader passes over the others.
struct EntityListRecord {
  dictionary::AuditHeader header;
  Reserved<92> description{};
  dictionary::EntityName continuation;  ///< The entity that holds the next entries; blank for none.
  std::array<dictionary::EntityReference, entries_per_list_record> entries;
};
static_assert(sizeof(EntityListRecord) == 5068 && offsetof(EntityListRecord, entries) == 244);

inline constexpr std::string_view entities_in_list_text = "     Entities in List";

/// A record is stored as far as its last entry that holds anything, blank entries too, and whole: the head
/// and 36 bytes for each entry, as the store of a list leaves it.
std::size_t stored_list_length(const EntityListRecord& record);

/// What follows an edit of an ELS record: closes the gaps between its entries and upper-cases their codes.
/// Always `ok`.
Status normalize_entity_list(std::span<char> record);

/// Makes an empty work list for entries.
[[nodiscard]] Status create_entity_list(records::WorkList& list);

/// Reads the first record of a list. Every failure is shown, `not_found` too.
[[nodiscard]] Status read_entity_list(std::string_view name, EntityListRecord& first);

/// Appends the entries of the whole chain, which ends at a name that is blank, unknown or met before.
/// `ok` or `reported`.
[[nodiscard]] Status load_entity_list(const EntityListRecord& first, records::WorkList& list);

/// The three together: makes the work list, and fills it from the list of that name. Every failure is shown.
[[nodiscard]] Status load_named_entity_list(std::string_view name, records::WorkList& list);

enum class Continuations {
  ask,       ///< Cancelling gives `cancelled`, and cuts a new list short. A stored one stays as it was.
  numbered,  ///< CUSTOMERS goes on in CUSTOMERS.1.
};

/// Makes the entries those of the list of that name, which is added or changed and stamped so, and shows
/// their number. Records that it no longer needs stay in the chain, empty. Nothing is written when a stamp is
/// refused, and a failed write leaves the old list or the new, at worst with continuations that nothing leads
/// to. The current record buffer plays no part. Every failure is shown.
[[nodiscard]] Status store_entity_list(std::string_view name, const records::WorkList& list,
                                       Continuations continuations);

/// Adds a list of that name, which no list has, with numbered continuations of its own: through shared ones,
/// storing either list would change the other. Every failure is shown.
[[nodiscard]] Status copy_entity_list(const EntityListRecord& first, std::string_view name);

/// By type code and name.
[[nodiscard]] Status sort_entity_list(records::WorkList& list);

/// The next entry from `position` on that doesn't repeat the one before it. The position moves past it.
/// None at the end of the list, and after a failed read.
std::optional<dictionary::EntityKey> next_distinct_list_entity(const records::WorkList& list, int& position);

/// Both lists are sorted. The target gets each key at most once.
[[nodiscard]] Status merge_entity_lists(const records::WorkList& a, const records::WorkList& b,
                                        records::MergeMode mode, records::WorkList& target);

}  // namespace sw::reportdef
