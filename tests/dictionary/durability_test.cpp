// What a loss of power leaves of the dictionary: each file as it was at its last sync.
#include <sys/stat.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <map>

#include "dictionary/entities.h"
#include "dictionary/record_store.h"
#include "small_project.h"
#include "support/file_steps.h"

namespace sw::dictionary {
namespace {

/// By host path.
std::map<std::string, std::string>& synced_contents() {
  static std::map<std::string, std::string> contents;
  return contents;
}

std::string path_of(int descriptor) {
  std::string path(PATH_MAX, '\0');
  const ssize_t length =
      readlink(("/proc/self/fd/" + std::to_string(descriptor)).c_str(), path.data(), PATH_MAX);
  path.resize(length > 0 ? static_cast<std::size_t>(length) : 0);
  return path;
}

void note_sync(int descriptor) {
  struct stat status {};
  if (fstat(descriptor, &status) != 0) return;
  std::string bytes(static_cast<std::size_t>(status.st_size), '\0');
  if (pread(descriptor, bytes.data(), bytes.size(), 0) != status.st_size) return;
  synced_contents()[path_of(descriptor)] = std::move(bytes);
}

}  // namespace
}  // namespace sw::dictionary

/// Every sync of the programs passes here.
extern "C" int fdatasync(int descriptor) {  // NOLINT(readability-inconsistent-declaration-parameter-name)
  sw::dictionary::note_sync(descriptor);
  return static_cast<int>(syscall(SYS_fdatasync, descriptor));
}

namespace sw::dictionary {
namespace {

class Durability : public SmallProject {
 protected:
  Durability() { synced_contents().clear(); }

  /// The data file holds nothing that its last sync did not.
  static bool survives_power_cut() {
    const auto synced = std::ranges::find_if(
        synced_contents(), [](const auto& file) { return file.first.ends_with("/PCSWD.DAT"); });
    return synced != synced_contents().end() && synced->second == test::contents_of("pcswd.dat");
  }

  static Status add_new_records(const std::vector<EntityKey>& entities) {
    std::vector<std::string> records;
    for (const EntityKey& entity : entities) records.push_back(record_of(entity));
    std::vector<std::span<char>> spans(records.begin(), records.end());
    DictionaryCursor cursor = cursor_of("ELE");
    return add_entities(cursor, spans);
  }
};

TEST_F(Durability, AChangeIsOnTheDiskWhenItIsConfirmed) {
  add_new(key("ELE", "a"));
  add_new(key("DFD", "d"), "d.dfd");
  const std::pair<const char*, std::function<Status()>> changes[] = {
      {"add", [] { return add_new_records({key("ELE", "b")}); }},
      {"rewrite",
       [] {
         std::string record = record_of(key("ELE", "b"), "data");
         return rewrite(record);
       }},
      {"delete", [] { return erase(key("ELE", "a")); }},
      {"rename", [] { return change_entity_name(built_in_type(ele), "b", "c"); }},
      {"add several",
       [] {
         return add_new_records({key("ELE", "e"), key("ELE", "f")});
       }},
  };
  for (const auto& [name, change] : changes) {
    ASSERT_EQ(change(), Status::ok) << name;
    EXPECT_FALSE(intent_pending(project_dictionary())) << name;
    EXPECT_TRUE(survives_power_cut()) << name;
  }
}

TEST_F(Durability, AnAddCostsFourSyncs) {
  add_new(key("ELE", "a"));
  // The journal, the intent record, the record, and the clear of the intent. The index waits for the close.
  const std::vector<test::SeenFileStep> steps = test::watch_file_steps([] { add_new(key("ELE", "b")); });
  EXPECT_EQ(std::ranges::count(steps, platform::FileStep::sync, &test::SeenFileStep::step), 4);
  EXPECT_TRUE(survives_power_cut());
}

}  // namespace
}  // namespace sw::dictionary
