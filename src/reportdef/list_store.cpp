#include <algorithm>
#include <string>

#include "common/screen.h"
#include "dictionary/audit.h"
#include "forms/prompts.h"
#include "platform/program.h"
#include "reportdef/list_chain.h"
#include "reportdef/named_record.h"

namespace sw::reportdef {
namespace {

using dictionary::EntityName;
using dictionary::EntityReference;
using dictionary::Stamp;

constexpr int row_below_header = 3;

const dictionary::EntityTypeDescriptor& list_type() {
  return dictionary::built_in_type(dictionary::TypeNumber::entity_list);
}

Status read_entries(const records::WorkList& list, std::vector<EntityReference>& entries) {
  for (int index = 0; index < list_count(list); ++index) {
    EntityReference entry;
    if (list_get(list, index, bytes_of(entry)) != Status::ok) return Status::reported;
    if (const auto key = key_in_use(entry)) entries.push_back({*key});
  }
  return Status::ok;
}

/// Reads what the dictionary has of the list, which may be nothing, and stamps it as changed.
Status take_present_chain(std::string_view name, ListChain& chain) {
  EntityListRecord first;
  Status status = look_up_record(dictionary::TypeNumber::entity_list, name, bytes_of(first));
  if (status != Status::ok) return status == Status::not_found ? Status::ok : status;
  chain.push_back(first);
  status = count_list_chain(chain);
  for (EntityListRecord& record : chain) {
    if (status == Status::ok) status = stamp_audit_fields(record.header, Stamp::changed);
  }
  return status;
}

Status start_record(ListChain& chain, const EntityName& name) {
  dictionary::AuditHeader& header = chain.emplace_back().header;
  header.type_code = list_type().type_code;
  header.entity_name = name;
  return stamp_audit_fields(header, Stamp::added);
}

bool is_taken(const EntityName& name, const ListChain& chain) {
  const auto has_name = [&](const EntityListRecord& record) { return record.header.entity_name == name; };
  return std::ranges::any_of(chain, has_name) || dictionary::entity_exists({list_type().type_code, name});
}

EntityName numbered_name(const ListChain& chain) {
  constexpr std::size_t longest_stem = 29;
  for (std::size_t number = chain.size();; ++number) {
    const std::string suffix = '.' + std::to_string(number);
    const std::size_t room = std::min(longest_stem, dictionary::entity_name_width - suffix.size());
    const EntityName name(std::string(trimmed(chain.front().header.entity_name.view().substr(0, room))) +
                          suffix);
    if (!is_taken(name, chain)) return name;
  }
}

void clear_prompt_area() {
  if (console().screen_intact) {
    clear_area({.top = forms::name_prompt_row, .bottom = forms::destination_row});
  } else {
    clear_to_end_of_screen(row_below_header, 1);
  }
}

/// Each question starts from an empty field, so that a name is never typed over one that was refused.
std::optional<EntityName> ask_for_name(const ListChain& chain) {
  clear_prompt_area();
  show_message("List full - enter name for a continuation list (or cancel)");
  for (EntityName name(""); forms::prompt_for_names(name.chars, {.first_label = "Name"}) == Status::ok;
       name = EntityName("")) {
    if (!is_taken(name, chain)) return name;
    show_message(Message::name_exists);
  }
  show_message(Message::changes_discarded);
  return std::nullopt;
}

Status extend_chain(ListChain& chain, Continuations continuations) {
  const auto name = continuations == Continuations::ask ? ask_for_name(chain) : numbered_name(chain);
  if (!name) return Status::cancelled;
  chain.back().continuation = *name;
  return start_record(chain, *name);
}

/// Gives the entries that the record had no room for. A record that gets none is left with blank ones.
std::span<const EntityReference> fill_record(EntityListRecord& record,
                                             std::span<const EntityReference> entries) {
  const std::size_t count = std::min(entries.size(), record.entries.size());
  record.entries = {};
  if (count == 0) {
    record.entries.fill({{dictionary::TypeCode(""), EntityName("")}});
  }
  std::ranges::copy(entries.first(count), record.entries.begin());
  return entries.subspan(count);
}

/// Makes the chain as long as the entries need, or as the user lets it be.
Status fill_chain(ListChain& chain, std::span<const EntityReference> entries, Continuations continuations) {
  Status status = Status::ok;
  for (std::size_t index = 0; index < chain.size() && status == Status::ok; ++index) {
    entries = fill_record(chain[index], entries);
    if (!entries.empty() && index + 1 == chain.size()) status = extend_chain(chain, continuations);
  }
  return status;
}

/// What is stored of each record: its entries, and of one beyond the end of the list as much as of the last
/// record that holds any.
std::vector<std::span<char>> stored_parts(ListChain& chain) {
  constexpr std::size_t head_length = offsetof(EntityListRecord, entries);
  std::vector<std::span<char>> parts;
  std::size_t length = head_length;
  for (EntityListRecord& record : chain) {
    const auto used = static_cast<std::size_t>(std::ranges::count_if(
        record.entries, [](const EntityReference& entry) { return key_in_use(entry).has_value(); }));
    if (used > 0 || parts.empty()) length = head_length + used * sizeof(EntityReference);
    parts.push_back(bytes_of(record).first(length));
  }
  return parts;
}

/// The first `present` records of the chain are in the dictionary. The head, which leads to the rest, is
/// last.
Status write_chain(ListChain& chain, std::size_t present) {
  dictionary::DictionaryCursor cursor = init_cursor(list_type());
  const std::vector<std::span<char>> parts = stored_parts(chain);
  const std::vector<std::span<char>> added(parts.rbegin(),
                                           parts.rend() - static_cast<std::ptrdiff_t>(present));
  Status status = add_entities(cursor, added, dictionary::Length::given);
  for (std::size_t index = present; index-- > 0 && status == Status::ok;) {
    status = rewrite_entity(cursor, parts[index], dictionary::Length::given);
  }
  return dictionary::report_dictionary_error(status);
}

/// The same head and entries, going on under names that neither the dictionary nor the chain has.
ListChain detour_of(const ListChain& chain) {
  ListChain named = chain;
  ListChain detour{chain.front()};
  for (std::size_t index = 1; index < chain.size() && key_in_use(chain[index].entries.front()); ++index) {
    EntityListRecord record = chain[index];
    detour.back().continuation = record.header.entity_name = numbered_name(named);
    named.push_back(record);
    detour.push_back(record);
  }
  detour.back().continuation = "";
  return detour;
}

Status delete_continuations(const ListChain& chain) {
  dictionary::DictionaryCursor cursor = init_cursor(list_type());
  Status status = Status::ok;
  for (std::size_t index = 1; index < chain.size() && status == Status::ok; ++index) {
    cursor.current_key = chain[index].header.entity_name;
    status = delete_entity(cursor);
  }
  return dictionary::report_dictionary_error(status);
}

/// A list of which only some records were rewritten would lack entries that it has before and after. So the
/// head leads through a detour while the others change: wherever this stops, the list is the old or the new.
Status replace_chain(ListChain& chain, std::size_t present) {
  const platform::StopDeferral deferral;
  if (present <= 1) return write_chain(chain, present);
  ListChain detour = detour_of(chain);
  Status status = write_chain(detour, 1);
  if (status == Status::ok) status = write_chain(chain, present);
  return status == Status::ok ? delete_continuations(detour) : status;
}

}  // namespace

Status store_entity_list(std::string_view name, const records::WorkList& list, Continuations continuations) {
  std::vector<EntityReference> entries;
  ListChain chain;
  Status status = read_entries(list, entries);
  if (status == Status::ok) status = take_present_chain(name, chain);
  const std::size_t present = chain.size();
  if (status == Status::ok && present == 0) status = start_record(chain, name);
  // A cancelled name stores nothing: part of a list is neither a new list nor the stored one.
  if (status == Status::ok) status = fill_chain(chain, entries, continuations);
  if (status == Status::ok) status = replace_chain(chain, present);
  if (status == Status::ok) show_count_message(std::ssize(entries), entities_in_list_text);
  return status;
}

Status copy_entity_list(const EntityListRecord& first, std::string_view name) {
  ListChain source{first};
  ListChain copy;
  Status status = count_list_chain(source);
  if (status == Status::ok) status = start_record(copy, name);
  for (std::size_t index = 0; index < source.size() && status == Status::ok; ++index) {
    copy[index].description = source[index].description;
    copy[index].entries = source[index].entries;
    if (index + 1 < source.size()) status = extend_chain(copy, Continuations::numbered);
  }
  return status == Status::ok ? replace_chain(copy, 0) : status;
}

}  // namespace sw::reportdef
