// Keyed files. An input is the letter of a kind of set, its data file and its index file.
#include "common/text.h"
#include "fuzz/readers.h"
#include "fuzz/workbench.h"
#include "records/keyed/file_set.h"
#include "records/record_layer.h"
#include "records/repair.h"

namespace sw::fuzz {
namespace {

using namespace records;

constexpr int kinds = 28;  // Fixed or variable, unique or not, for each type of key.
constexpr int record_length = 44;
constexpr int seed_records = 24;

/// Small nodes make a deep tree of a small file.
FileSetDescription description_of(int kind) {
  // The order of this list is part of the input format. Kind 13 is variable, as 13 % 2 = 1, has
  // the first index's flag off, as 13 / 2 % 2 = 0, and uses entry 13 / 4 = 3, real_number.
  constexpr KeyType key_types[] = {
      KeyType::bytes,           KeyType::unsigned_number,    KeyType::signed_number,
      KeyType::real_number,     KeyType::leading_compressed, KeyType::trailing_compressed,
      KeyType::fully_compressed};
  return {
      .name = "set",
      .mode = kind % 2 == 0 ? FileMode::fixed_length : FileMode::variable_length,
      .indexes = {{0, 16, key_types[kind % kinds / 4], kind / 2 % 2 != 0}, {36, 4, KeyType::unsigned_number}},
      .record_length = record_length,
      .data_extension = 256,
      .index_extension = 256,
      .node_size = 128};
}

// Number 5 gets the key 5 * 37 % 101 = 84, so keys come in scattered order, yet do not repeat
// among the first 101 numbers. The four digits at offset 36 are the second index's key. In a
// variable set its length is 44 + 5 % 3 * 20 = 84.
std::string record_of(const FileSetDescription& set, int number, int growth = 0) {
  const std::string record = format_text("key %-32d%04d", number * 37 % 101, number);
  return padded(record,
                record_length + (set.mode == FileMode::variable_length ? number % 3 * 20 + growth : 0));
}

/// Adds, finds, rewrites and deletes.
void change(FileSetHandle& handle, const FileSetDescription& set, int first) {
  for (int number = first; number < first + seed_records; ++number) {
    std::ignore = recput(handle, record_of(set, number));
    // Every third number also touches the record of half its number: 6 deletes record 3, and 9
    // rewrites record 4 with 90 more bytes if the set is variable. The find comes first because
    // both calls act on the record it found.
    const int earlier = number / 2;
    if (number % 3 != 0 || recfindk(handle, record_of(set, earlier).substr(0, 16)) != Status::ok) continue;
    std::ignore = number % 2 == 0 ? record_delete(handle) : recupdat(handle, record_of(set, earlier, 90));
  }
  std::ignore = commit_file_set(handle);
}

void read_through(FileSetHandle& handle) {
  // Longer than the longest record made here, which has 44 + 40 + 90 = 174 bytes.
  std::string buffer(200, '\0');
  while (record_next(handle, buffer) == Status::ok) continue;
  for (const Index index : {Index::name, Index::entity_id}) {
    std::ignore = last_key(handle, buffer, index);
    std::ignore = read_record_prefix(handle, buffer, "0007", index, Search::greater);
    std::ignore = recgetk(handle, buffer, "key 5", index, Search::greater_or_equal);
    std::ignore = read_key_image(handle, buffer);
  }
}

Seeds seeds() {
  Seeds made;
  for (int kind = 0; kind < kinds; ++kind) {
    const FileSetDescription set = description_of(kind);
    // All kinds share one name, so the files of the kind before have to go first.
    remove_file_set(set);
    keyed::create_file_set(set);
    FileSetHandle handle;
    require(fileopen(handle, set) == Status::ok, "a new set doesn't open");
    change(handle, set, 0);
    // The set is closed before its bytes are taken, so that the files hold everything written.
    require(fileclos(handle) == Status::ok && !check_file_set(set), "a new set is not sound");
    made.push_back(
        joined({std::string(1, 'A' + kind), file_bytes(set.data_path()), file_bytes(set.index_path())}));
  }
  return made;
}

void read(std::string_view input) {
  const auto [kind, data, index] = parts_of(input);
  const FileSetDescription set = description_of(kind.empty() ? 0 : static_cast<char>(kind.front() - 'A'));
  const auto put_files = [&, data = data, index = index] {
    put_file(set.data_path(), data);
    put_file(set.index_path(), index);
  };
  // The text of when says which of the two trials failed, as both end in this same check.
  const auto require_sound = [&](const std::string& when) {
    const std::optional<std::string> fault = check_file_set(set);
    require(!fault, when + ": " + fault.value_or(""));
  };

  put_files();
  // Asked before the program touches the files: changes must keep a sound set sound, but nothing
  // is asked of a set that was already damaged.
  const bool was_sound = !check_file_set(set);
  run_program([&] {
    FileSetHandle handle;
    if (fileopen(handle, set) != Status::ok) return;
    read_through(handle);
    // Starts at number 24, after the seeds' own records, so new records are added while the finds
    // reach back to numbers from 12 on.
    change(handle, set, seed_records);
  });
  if (was_sound) require_sound("after changes to a sound set");

  // The trial above has changed the files, and the rebuild is to start from the input itself.
  put_files();
  // A rebuild may give up on a damaged set, but one that reports success must leave a sound set.
  if (rebuild_file_set(set).status == Status::ok) require_sound("after a rebuild");
}

}  // namespace

const Reader keyed_reader{"keyed", seeds, read};

}  // namespace sw::fuzz
