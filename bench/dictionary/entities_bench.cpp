// A dictionary of 30,000 elements beside SQLite with as many rows. Each of SQLite's adds is a transaction of
// its own, at its default of synchronous = FULL.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <random>
#include <vector>

#include "dictionary/entities.h"
#include "dictionary/record_store.h"
#include "dictionary/system_definition.h"
#include "platform/file.h"
#include "platform/program.h"
#include "ratios.h"
#include "records/stores.h"
#include "standins/swsetup/form_writer.h"

namespace sw::bench {
namespace {

using namespace dictionary;

// The fill uses the numbers 1 to 30,000 in both stores, so add_one can go on from 30,001 without
// meeting a name already there.
constexpr int entity_count = 30'000;

/// Names in an order that is not that of their numbers.
std::string name_of(int number) { return format_text("ELEMENT %08X", number * 2654435761U); }

constexpr std::string_view element_form = R"(
[[form]]
name = "X.ELE.1"
start = 120
end = 4890
screen = '''
  Label ________________________________  Definition ____________________
  ____________________________________________________________
'''
fields = [{ name = "Label" }, { name = "Definition" }, { name = "Description", type = "block", lines = 72 }]
)";

/// Its elements are stored as long as SQLite's rows, and read into a buffer of the type's full length.
class DictionaryStore {
 public:
  // The directory comes first, because the files and the dictionary made after it are named
  // without a path. The elements go in through write_entity_record, and one flush at the end
  // covers them all, whereas the timed add takes the way through add_entity.
  DictionaryStore() {
    platform::use_private_machine(directory_.path());
    platform::set_environment_value("FORM", "C:\\");
    const std::array sources{swsetup::Source::parse(element_form, "forms.toml")};
    check(swsetup::write_form_file("formsys", swsetup::compile_forms(sources)) == Status::ok);
    check(platform::write_file(definition_file_name, {&definition_file_mark, 1}));
    check(create_dictionary("pcswd") == Status::ok && open_dictionary(project_dictionary()) == Status::ok);
    for (int number = 1; number <= entity_count; ++number) {
      // Copies the first 400 bytes out of the type's shared buffer. The id is then set in the
      // copy, which is what gets written.
      std::string record(as_text(element(number).first(sizeof(StoredRecord))));
      // read_all expects the element made from number 7 to have the id 7, so the ids given here
      // have to run 1, 2, 3 in step with the loop.
      header_of(record).entity_id = assign_entity_id();
      const StoredKey key{KeyClass::entity, TypeNumber::element, header_of(record).entity_name};
      check(write_entity_record(project_dictionary(), key, record, Write::add) == Status::ok);
    }
    check(flush_dictionary(project_dictionary()) == Status::ok);
  }
  DictionaryStore(const DictionaryStore&) = delete;
  DictionaryStore& operator=(const DictionaryStore&) = delete;
  // The body runs before directory_ is destroyed, so the dictionary is closed while its files
  // still exist.
  ~DictionaryStore() {
    close_dictionary(project_dictionary());
    platform::release_program_state();
  }

  static void add(int number) { check(add_entity(type().cursor, element(number)) == Status::ok); }

  static int find(std::string_view name) {
    check(read_entity(type().cursor, type().record(), name) == Status::ok);
    return header_of(type().record()).entity_id;
  }

 private:
  // The descriptor's cursor and record buffer are shared by element, add and find, so each of
  // these calls overwrites what the one before left in the buffer.
  static EntityTypeDescriptor& type() { return built_in_type(TypeNumber::element); }

  // Gives a view of the shared buffer at its full length, good only until the next call of element
  // or find. Just the bytes from form_data_offset up to 400 are filled with 'x'.
  static std::span<char> element(int number) {
    const std::span<char> record = type().record();
    // The product in name_of wraps at 32 bits. Its factor is odd, so different numbers still give
    // different names.
    store(record, EntityKey{type().type_code, EntityName(name_of(number))});
    std::fill(record.begin() + form_data_offset, record.begin() + sizeof(StoredRecord), 'x');
    return record;
  }

  test::TemporaryDirectory directory_;
};

class SqliteEntities {
 public:
  // SqliteStore begins a transaction when it is made, and the whole fill goes into it. After this
  // commit no transaction is open, so each later add commits by itself.
  SqliteEntities() {
    for (int number = 1; number <= entity_count; ++number) add(number);
    store_.commit();
  }

  void add(int number) { store_.add({.name = FixedText<34>(name_of(number)), .id = number}); }

  // The key column holds all 34 bytes of a name, and SQLite compares blobs by content and length,
  // so the text is first brought to the same fixed form.
  int find(std::string_view name) {
    store_.find(FixedText<34>(name).view(), found_);
    return static_cast<int>(found_.id);
  }

 private:
  SqliteStore store_;
  StoredRecord found_;
};

// Making and filling the store falls outside the timed loop. With 500 iterations the numbers added
// are 30,001 to 30,500.
template <class Store>
void add_one(benchmark::State& state) {
  Store store;
  int number = entity_count;
  for (auto _ : state) store.add(++number);
}

// One iteration looks up all 30,000 names. The fixed seed gives both stores the same order of
// lookups, and the comparison of ids proves that the right record came back.
template <class Store>
void read_all(benchmark::State& state) {
  Store store;
  std::vector<std::pair<std::string, int>> wanted;
  for (int number = 1; number <= entity_count; ++number) wanted.emplace_back(name_of(number), number);
  std::ranges::shuffle(wanted, std::mt19937(1));
  for (auto _ : state) {
    for (const auto& [name, id] : wanted) check(store.find(name) == id);
  }
}

BENCHMARK(add_one<DictionaryStore>)->Name("entity_add")->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(add_one<SqliteEntities>)->Name("entity_add_sqlite")->Iterations(500)->Unit(benchmark::kMicrosecond);
BENCHMARK(read_all<DictionaryStore>)->Name("entity_read")->Iterations(20)->Unit(benchmark::kMillisecond);
BENCHMARK(read_all<SqliteEntities>)
    ->Name("entity_read_sqlite")
    ->Iterations(20)
    ->Unit(benchmark::kMillisecond);

// Initialising this constant is what declares the rows. The last two names have to match those
// given to the benchmarks above, since print_table leaves out a row whose names it can't find.
const bool rows =
    add_row(
        Ratio{"dictionary: add an entity, journalled / SQLite", "entity_add", "entity_add_sqlite", 1.0}) &&
    add_row(Ratio{"dictionary: read an entity by name / SQLite", "entity_read", "entity_read_sqlite", 0.6});

}  // namespace
}  // namespace sw::bench
