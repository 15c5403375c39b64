// Reports over a project with the starter's definition, and SQLite making the same lines from the same data.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <thread>

#include "dictionary/implied_relationships.h"
#include "dictionary/record_store.h"
#include "ratios.h"
#include "records/stores.h"
#include "report/destination.h"
#include "report/driver.h"
#include "reportdef/catalogue.h"
#include "reportdef/empty_project.h"
#include "reportdef/entity_list.h"

namespace sw::bench {
namespace {

using namespace dictionary;
using reportdef::PrintFormat;

// Also the step from one record to the next: 3,000 elements make 300 records.
constexpr int elements_per_record = 10;

/// Neither the names nor the alternate names are in the order of the numbers.
struct Element {
  // The number alone decides every field, so the same element can be built twice, once to be
  // listed in its record and once to be stored. A length of 0 falls to each number that ends in 0.
  explicit Element(int number)
      : name(format_text("ELEMENT %08X", number * 2654435761U)),
        alias(format_text("ALIAS-%08X", number * 2246822519U)),
        definition(format_text("What element number %d of the project stands for", number)),
        length(number % 10) {}

  std::string name, alias, definition;
  int length;
};

/// The report leaves out the elements whose length is 0.
int selected_of(int count) { return count / 10 * 9; }

/// Elements, each contained in a record. They are written past the journal, which would sync for each.
class Project {
 public:
  explicit Project(int count) {
    check(project_.open);
    area.domain = "Element";
    // The catalogue has to be there before the first element is written, because offset_of looks
    // up the fields' places in it.
    check(build_field_catalogue(area, reportdef::Catalogue::full) == Status::ok);
    for (int first = 0; first < count; first += elements_per_record) add_record(first);
    check(flush_dictionary(project_dictionary()) == Status::ok);

    report::report_interactive() = false;
    // Selects and sorts as the SQLite query does with "length > 0" and "ORDER BY alias", so both
    // make the same lines.
    area.selection_rules[0] = {field_position_by_name(area, "Length"), {{{"> 0"}, {""}}}};
    area.sort_fields[0] = field_position_by_name(area, "Alternate Name");
  }

  // Members are initialised in the order of their declaration, so this reading is taken before the
  // work area and the project exist. The heap figures therefore include what both of them hold.
  const double heap_before = heap_megabytes();
  reportdef::ReportWorkArea area;

 private:
  // Puts the key and a new id into the caller's record before storing a copy of it, so the caller
  // can read the id there afterwards. The type and name are given once and serve both the record's
  // start and its stored key.
  static void write(TypeNumber type, std::string_view name, std::span<char> record, KeyClass key_class) {
    store(record, EntityKey{built_in_type(type).type_code, name});
    header_of(record).entity_id = assign_entity_id();
    const StoredKey key{key_class, type, name};
    check(write_entity_record(project_dictionary(), key, std::string(as_text(record)), Write::add) ==
          Status::ok);
  }

  [[nodiscard]] std::size_t offset_of(std::string_view field) const {
    return area.catalogue[field_position_by_name(area, field)].record_offset;
  }

  void add_element(const Element& element, EntityId record_id) {
    // The record ends where "Edit Rule" would begin, so only the fields before that one are
    // stored. What isn't set below stays zero.
    std::string record(offset_of("Edit Rule"), '\0');
    store(record, EntityName(element.alias), offset_of("Alternate Name"));
    store(record, FixedText<60>(element.definition), offset_of("Definition"));
    store(record, Le<std::int16_t>(element.length), offset_of("Length"));
    write(TypeNumber::element, element.name, record, KeyClass::entity);

    RelationshipRecord related{.entry_count = 1};
    related.slots[0] = implied_entry(record_id, TypeNumber::record, *verb_code_by_name("Contains"));
    // The stored length covers ten slots, although entry_count says that one is in use.
    const std::size_t length = offsetof(RelationshipRecord, slots) + 10 * sizeof(RelationshipEntry);
    write(TypeNumber::element, element.name, bytes_of(related).first(length), KeyClass::relationships);
  }

  void add_record(int first) {
    ElementListRecord record;
    for (int line = 0; line < elements_per_record; ++line) {
      record.entries[line].name = Element(first + line).name;
    }
    const std::size_t length =
        offsetof(ElementListRecord, entries) + elements_per_record * sizeof(ElementEntry);
    write(TypeNumber::record, format_text("RECORD %d", first), bytes_of(record).first(length),
          KeyClass::entity);
    // Runs after the record has been written, because that is when its header gets the id to which
    // each element's relationship points.
    for (int line = 0; line < elements_per_record; ++line) {
      add_element(Element(first + line), record.header.entity_id);
    }
  }

  // Declared after the work area, so the project is closed before the area is destroyed.
  EmptyProject project_;
};

// Each run opens the file anew under the same name, and printed later reads the one from the last
// run. The result of close is checked too, so output that fails at the end isn't taken for a
// finished report.
void print_report(reportdef::ReportWorkArea& area, PrintFormat format) {
  platform::TextWriter file("REPORT.TXT");
  const report::ScopedJobOutput job(file);
  area.print_format = {.format = format};
  check(report::execute_report(area) == Status::ok && file.close());
}

/// The most heap in use during one more run, which another thread watches.
template <class Run>
double peak_heap(Run run) {
  double peak = 0;
  // Samples the heap every 200 microseconds or so, which means that a shorter peak between two
  // samples can be missed.
  std::jthread watcher([&](const std::stop_token& stop) {
    for (; !stop.stop_requested(); std::this_thread::sleep_for(std::chrono::microseconds(200))) {
      peak = std::max(peak, heap_megabytes());
    }
  });
  run();
  // Assigning an empty jthread asks the old thread to stop and joins it. Only then can peak be
  // read without a race with the watcher.
  watcher = {};
  return peak;
}

// The heap is watched in one more run after the timed ones, so the sampling thread doesn't disturb
// the times. Whatever run does therefore happens once more than the iterations say.
template <class Run>
void measure(benchmark::State& state, const Project& project, Run run) {
  for (auto _ : state) run();
  state.counters["heap"] = peak_heap(run) - project.heap_before;
}

/// Each selected element has one line with the mark.
void printed(benchmark::State& state, PrintFormat format, std::string_view mark) {
  const int count = static_cast<int>(state.range(0));
  Project project(count);
  measure(state, project, [&] { print_report(project.area, format); });
  const std::string text = platform::read_file("REPORT.TXT").value();
  int lines = 0;
  // Counts how often the mark occurs, not lines as such, so it has to be a text that stands once
  // for each selected element and nowhere else in the report.
  for (std::size_t at = text.find(mark); at != text.npos; at = text.find(mark, at + 1)) ++lines;
  // Of 3,000 elements, 300 have the length 0, so 2,700 marks are expected.
  check(lines == selected_of(count));
}

void selection(benchmark::State& state) {
  const int count = static_cast<int>(state.range(0));
  Project project(count);
  // Takes away the sort that Project sets up, so the time is that of selecting and of storing the
  // list.
  project.area.sort_fields[0] = reportdef::no_field;
  project.area.print_format.format = PrintFormat::entity_list;
  int lists = 0;
  measure(state, project, [&] {
    records::WorkList list;
    check(reportdef::create_entity_list(list) == Status::ok);
    check(report::execute_report(project.area, {.target_list = &list}) == Status::ok);
    check(list_count(list) == selected_of(count));
    // The counter gives each run a name of its own, "List 1", "List 2" and so on, so no run stores
    // over the list of another.
    check(store_entity_list(format_text("List %d", ++lists), list, reportdef::Continuations::numbered) ==
          Status::ok);
  });
}

// Builds one script with a single transaction around all rows. The values go between the quotes
// unescaped, which works because Element makes them only from letters, digits, spaces and hyphens.
void fill_table(sqlite3* database, int count) {
  std::string sql =
      "PRAGMA locking_mode = EXCLUSIVE; BEGIN;"
      "CREATE TABLE element(name TEXT UNIQUE, alias TEXT, definition TEXT, length INTEGER);";
  for (int number = 0; number < count; ++number) {
    const Element element(number);
    sql += format_text("INSERT INTO element VALUES('%s', '%s', '%s', %d);", element.name.c_str(),
                       element.alias.c_str(), element.definition.c_str(), element.length);
  }
  check(sqlite3_exec(database, (sql + "COMMIT").c_str(), nullptr, nullptr, nullptr) == SQLITE_OK);
}

/// Writes the lines of the entities, and no page headings.
void sqlite_summary(benchmark::State& state) {
  const test::TemporaryDirectory directory;
  const int count = static_cast<int>(state.range(0));
  sqlite3* database = nullptr;
  sqlite3_stmt* query = nullptr;
  check(sqlite3_open((directory / "peer.db").c_str(), &database) == SQLITE_OK);
  fill_table(database, count);
  const char* sql = "SELECT name, alias, definition FROM element WHERE length > 0 ORDER BY alias";
  check(sqlite3_prepare_v2(database, sql, -1, &query, nullptr) == SQLITE_OK);
  for (auto _ : state) {
    // Opening with "w" empties the file, so each iteration writes the whole report again.
    std::FILE* file = std::fopen((directory / "report.txt").c_str(), "w");
    int lines = 0;
    for (; sqlite3_step(query) == SQLITE_ROW; ++lines) {
      // The three columns are 38 + 33 + 61 = 132 characters wide. The texts belong to SQLite and
      // last until the next step, so they are written out at once.
      std::fprintf(file, "\r\n%-38s%-33s%-61s", sqlite3_column_text(query, 0), sqlite3_column_text(query, 1),
                   sqlite3_column_text(query, 2));
    }
    sqlite3_reset(query);
    // fclose writes out what is still buffered, so its result is part of the check and its cost
    // part of the time.
    check(std::fclose(file) == 0 && lines == selected_of(count));
  }
  sqlite3_finalize(query);
  sqlite3_close(database);
}

void summary(benchmark::State& state) { printed(state, PrintFormat::entity_summary, "ALIAS-"); }
void where_used(benchmark::State& state) { printed(state, PrintFormat::where_used, "Contained-In"); }

void at_both_sizes(benchmark::internal::Benchmark* run) {
  run->Arg(3'000)->Arg(30'000)->Unit(benchmark::kMillisecond);
}

BENCHMARK(summary)->Name("report_summary")->Apply(at_both_sizes)->MinTime(1.5);
BENCHMARK(sqlite_summary)->Name("report_sqlite")->Arg(30'000)->MinTime(1.5)->Unit(benchmark::kMillisecond);
// Each run stores one more list in the dictionary, so the number of runs is fixed: five timed ones
// and the extra one of measure leave six lists.
BENCHMARK(selection)->Name("report_selection")->Apply(at_both_sizes)->Iterations(5);
BENCHMARK(where_used)->Name("report_where_used")->Apply(at_both_sizes)->MinTime(1);

// Ten times the entities may take up to 15 times as long: if 3,000 take 100 ms, 30,000 may take
// 1,500 ms. The suffixes are the arguments that at_both_sizes passes.
bool add_rows(const std::string& work, const std::string& name) {
  return add_row(Ratio{work + ": 30,000 entities / 3,000", name + "/30000", name + "/3000", 15}) &&
         add_row(Figure{work + ": peak heap, MB", name + "/30000", "heap", 64});
}

const bool rows = add_row(Ratio{"report: selected, sorted summary of 30,000 into a file / SQLite",
                                "report_summary/30000", "report_sqlite/30000", 2}) &&
                  add_rows("report: that summary", "report_summary") &&
                  add_rows("report: selection into an entity list, stored", "report_selection") &&
                  add_rows("report: Where Used", "report_where_used");

}  // namespace
}  // namespace sw::bench
