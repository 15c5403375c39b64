#include "records/record_layer.h"

#include <array>
#include <exception>
#include <optional>
#include <tuple>

#include "platform/console.h"
#include "platform/program.h"
#include "records/keyed/fault.h"
#include "records/keyed/file_set.h"
#include "records/quota.h"

namespace sw::records {

using keyed::Entry;
using keyed::Position;
using keyed::require;

struct OpenFileSet {
  Share file_numbers;
  keyed::FileSet files;
  bool variable_length = false;
  Position current = 0;
  std::size_t length_read = 0;
  std::array<char, key_buffer_size> key_buffer{};
  Position key_position = 0;  ///< Of the record in the key buffer, which tells it from others with its key.
};

namespace {

/// A set takes one number for its data file and one for each index.
struct FileNumbers {
  static constexpr std::size_t count = 12;
  Quota quota{count};
};

using KeyBytes = std::array<char, keyed::max_key_length>;

/// Runs an operation of the handler on an open set.
template <class Operation>
Status on_set(FileSetHandle& handle, Operation operation) {
  if (!handle) return Status::reported;
  const Status status = keyed::attempt([&] { return operation(*handle.set); });
  if (is_index_damage(status)) {
    handle.set->files.failed = true;
    if (std::uncaught_exceptions() > 0) return status;
    platform::print(format_text("\nKeyed file fatal error #%d.", number_of(status)));
    platform::end_program(fatal_exit_code);
  }
  return status;
}

void copy_into(std::span<char> buffer, std::string_view bytes) { bytes.copy(buffer.data(), buffer.size()); }

void set_key_buffer(OpenFileSet& set, std::string_view bytes) {
  zero_padded_copy(set.key_buffer, bytes);
  set.key_position = set.current;
}

keyed::RecordIndex& index_of(OpenFileSet& set, Index index) {
  const std::size_t number = number_of(index);
  require(number < set.files.indexes.size(), index_count_mismatch);
  return set.files.indexes[number];
}

std::optional<Entry> search_index(keyed::Tree& tree, std::string_view key, Search search) {
  KeyBytes bytes{};
  copy_into(bytes, key);
  const std::string_view full_key(bytes.data(), tree.format.length);
  if (search == Search::greater) return find_greater(tree, full_key);
  if (search == Search::match && key.size() > full_key.size()) return find_equal(tree, full_key);
  const std::optional<Entry> entry = find_greater_or_equal(tree, full_key);
  return entry && (search != Search::match || entry->key.starts_with(key)) ? entry : std::nullopt;
}

/// A record that lacks the key by which it was found would be the wrong one, and could lead a walk in
/// circles.
std::string_view record_of(OpenFileSet& set, const keyed::RecordIndex& index, const Entry& entry) {
  require(!set.variable_length || set.files.data.has_pieces(), wrong_file_type);
  const std::string_view record = read_record(set.files.data, entry.position);
  require(entry.key.starts_with(key_value(index, record)), key_without_record);
  return set.variable_length ? record : record.substr(0, set.files.data.header().record_length);
}

Status deliver(OpenFileSet& set, std::string_view record, std::span<char> buffer) {
  set.length_read = record.size();
  if (!set.variable_length && record.size() > buffer.size()) return Status::bad_length;
  copy_into(buffer, record);
  return Status::ok;
}

/// Makes the record with a key current, and hands its index and its entry there to `then`.
template <class Then>
Status find(FileSetHandle& handle, std::string_view key, Index which, Search search, Then then) {
  return on_set(handle, [&](OpenFileSet& set) {
    keyed::RecordIndex& index = index_of(set, which);
    const std::optional<Entry> entry = search_index(index.tree, key, search);
    if (!entry) return Status::not_found;
    set.current = entry->position;
    return then(set, index, *entry);
  });
}

/// The files of a set that is about to change.
keyed::FileSet& files_to_change(OpenFileSet& set) {
  require(set.variable_length == set.files.data.has_pieces(), wrong_file_type);
  return set.files;
}

Position current_position(const OpenFileSet& set) {
  require(set.current != 0, no_current_record);
  return set.current;
}

Position spare_position(std::size_t offset, std::size_t size) {
  require(offset <= keyed::spare_area_size && size <= keyed::spare_area_size - offset, Status::bad_length);
  return keyed::spare_area_position + offset;
}

Status close_and_free(OpenFileSet* set) {
  const std::unique_ptr<OpenFileSet> owner(set);
  return keyed::attempt([&] { close_file_set(set->files); });
}

}  // namespace

void FileSetHandle::Closer::operator()(OpenFileSet* open) const { close_and_free(open); }

Status filecreat(std::string_view name, FileMode mode, int record_length) {
  if (record_length < 0 || record_length > UINT16_MAX) return bad_record_length;
  return keyed::attempt([&] { keyed::create_file_set(build_file_description(name, mode, record_length)); });
}

Status fileopen(FileSetHandle& handle, std::string_view name, FileMode mode) {
  return fileopen(handle, build_file_description(name, mode));
}

Status fileopen(FileSetHandle& handle, const FileSetDescription& description) {
  handle.set.reset();
  const Status status = keyed::attempt([&] {
    auto set = std::make_unique<OpenFileSet>();
    set->file_numbers = platform::program_state<FileNumbers>().quota.take(1 + description.indexes.size());
    require(set->file_numbers != nullptr, too_many_files);
    open_file_set(set->files, description);
    set->variable_length =
        set->files.read_only ? set->files.data.has_pieces() : description.mode == FileMode::variable_length;
    handle.set.reset(set.release());
  });
  // An empty set has no first record, and one that can't be read is reported when somebody asks for it.
  if (status == Status::ok) std::ignore = recfindk(handle, {}, Index::name, Search::greater_or_equal);
  return status;
}

Status fileclos(FileSetHandle& handle) {
  return handle ? close_and_free(handle.set.release()) : Status::reported;
}

Status recfindk(FileSetHandle& handle, std::string_view key, Index index, Search search) {
  return find(handle, key, index, search, [](OpenFileSet& set, const auto& found_in, const Entry& entry) {
    set_key_buffer(set, set.variable_length ? record_of(set, found_in, entry) : entry.key);
    return Status::ok;
  });
}

Status recgetk(FileSetHandle& handle, std::span<char> buffer, std::string_view key, Index index,
               Search search) {
  return find(handle, key, index, search, [&](OpenFileSet& set, const auto& found_in, const Entry& entry) {
    const std::string_view record = record_of(set, found_in, entry);
    set_key_buffer(set, set.variable_length ? record : entry.key);
    return deliver(set, record, buffer);
  });
}

Status read_record_prefix(FileSetHandle& handle, std::span<char> buffer, std::string_view key, Index index,
                          Search search) {
  return find(handle, key, index, search, [&](OpenFileSet& set, const auto& found_in, const Entry& entry) {
    if (set.variable_length) return deliver(set, record_of(set, found_in, entry), buffer);
    set_key_buffer(set, entry.key);
    return Status::ok;
  });
}

Status record_next(FileSetHandle& handle, std::span<char> buffer) {
  return on_set(handle, [&](OpenFileSet& set) {
    keyed::RecordIndex& index = set.files.indexes.front();
    const keyed::KeyFormat& format = index.tree.format;
    KeyBytes key{};
    copy_into(key, as_text(set.key_buffer));
    if (format.duplicates) store(key, keyed::Be(set.key_position), format.value_length());
    const std::optional<Entry> entry = find_greater(index.tree, {key.data(), format.length});
    if (!entry) return Status::end_of_range;
    prefetch_record(set.files.data, entry->following);
    set.current = entry->position;
    const std::string_view record = record_of(set, index, *entry);
    set_key_buffer(set, record);
    return deliver(set, record, buffer);
  });
}

RecordPlace current_place(const FileSetHandle& handle) {
  return RecordPlace{handle ? handle.set->current : 0};
}

Status read_record_at(FileSetHandle& handle, std::span<char> buffer, RecordPlace place) {
  return on_set(handle, [&](OpenFileSet& set) {
    const std::string_view record = read_record(set.files.data, number_of(place));
    set.current = number_of(place);
    set_key_buffer(set, record);
    return deliver(set, record, buffer);
  });
}

void expect_read(const FileSetHandle& handle, RecordPlace place) {
  if (handle) prefetch_record(handle.set->files.data, number_of(place));
}

Status last_key(FileSetHandle& handle, std::span<char> buffer, Index index) {
  return on_set(handle, [&](OpenFileSet& set) {
    const std::optional<Entry> entry = find_last(index_of(set, index).tree);
    if (entry) copy_into(buffer, entry->key);
    return entry ? Status::ok : Status::not_found;
  });
}

Status read_key_image(FileSetHandle& handle, std::span<char> buffer) {
  return on_set(handle, [&](OpenFileSet& set) {
    require(set.files.data.has_pieces(), wrong_file_type);
    copy_into(buffer, read_record(set.files.data, current_position(set)).substr(0, key_buffer_size));
  });
}

std::string_view key_buffer(const FileSetHandle& handle) {
  return handle ? as_text(handle.set->key_buffer) : std::string_view();
}

std::size_t length_read(const FileSetHandle& handle) { return handle ? handle.set->length_read : 0; }

Status recput(FileSetHandle& handle, std::string_view record) {
  return on_set(handle, [&](OpenFileSet& set) {
    set.current = add_record(files_to_change(set), record);
    set_key_buffer(set, record);
  });
}

Status recupdat(FileSetHandle& handle, std::string_view record) {
  return on_set(handle, [&](OpenFileSet& set) {
    set.current = rewrite_record(files_to_change(set), current_position(set), record);
  });
}

Status record_delete(FileSetHandle& handle) {
  return on_set(handle, [](OpenFileSet& set) { delete_record(files_to_change(set), current_position(set)); });
}

Status commit_file_set(FileSetHandle& handle) {
  return on_set(handle, [](OpenFileSet& set) { commit(set.files); });
}

Status begin_journal(FileSetHandle& handle, std::string_view mark) {
  return on_set(handle, [&](OpenFileSet& set) { begin_journal(set.files, mark); });
}

Status end_journal(FileSetHandle& handle) {
  return on_set(handle, [](OpenFileSet& set) { end_journal(set.files); });
}

Status read_spare_area(FileSetHandle& handle, std::size_t offset, std::span<char> buffer) {
  return on_set(handle, [&](OpenFileSet& set) {
    copy_into(buffer, read_bytes(set.files.data, spare_position(offset, buffer.size()), buffer.size()));
  });
}

Status write_spare_area(FileSetHandle& handle, std::size_t offset, std::string_view bytes) {
  return on_set(handle, [&](OpenFileSet& set) {
    require(!set.files.read_only, opened_read_only);
    write_bytes(set.files.data, spare_position(offset, bytes.size()), bytes);
  });
}

}  // namespace sw::records
