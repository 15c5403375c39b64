// Describes reports by the names of their fields, and reads what their input streams deliver.
#pragma once

#include <gmock/gmock.h>

#include <string>
#include <vector>

#include "report/driver.h"
#include "report/input.h"
#include "reportdef/entity_list.h"
#include "support/dictionary_fixture.h"

namespace sw::test {

using Lines = std::vector<std::string>;

// Holds one work area that the helpers share. describe has to come first, since the others look up
// field names in the catalogue that it builds.
class ReportRunTest : public DictionaryTest {
 protected:
  void describe(std::string_view domain, reportdef::AreaFlags flags = {}) {
    // Drops the rules, sort fields and columns of an earlier description.
    area_ = reportdef::ReportWorkArea();
    area_.domain = domain;
    area_.flags = flags;
    ASSERT_EQ(build_field_catalogue(area_, reportdef::Catalogue::full), Status::ok);
  }

  int field(std::string_view name) const {
    const int position = field_position_by_name(area_, name);
    EXPECT_NE(position, reportdef::no_field) << name;
    return position;
  }

  // Takes the first unused rule, so repeated calls add rules. One must still be free.
  void select(std::string_view name, std::string_view first, std::string_view second = "") {
    *std::ranges::find(area_.selection_rules, false, &reportdef::SelectionRule::used) = {field(name),
                                                                                         {first, second}};
  }

  void sort_by(const Lines& names) {
    for (std::size_t slot = 0; slot < names.size(); ++slot) area_.sort_fields[slot] = field(names[slot]);
  }

  // Fills columns from the first on and leaves the later ones, so a shorter second list keeps the
  // tail of the first.
  void print_columns(const Lines& names) {
    area_.print_format.format = reportdef::PrintFormat::user_defined;
    for (std::size_t i = 0; i < names.size(); ++i) {
      area_.columns[i] = {.field = field(names[i]), .width = area_.catalogue[field(names[i])].display_width};
    }
  }

  /// Each entry is a type code, a blank and a name.
  static records::WorkList list_of(const Lines& entries) {
    records::WorkList list;
    EXPECT_EQ(reportdef::create_entity_list(list), Status::ok);
    for (const std::string_view entry : entries) {
      // The name starts after the code and the blank: "REC Line" gives REC and Line. With fewer
      // than four characters substr throws.
      EXPECT_EQ(list_append(list, view_of(dictionary::EntityKey{entry, entry.substr(4)})), Status::ok);
    }
    return list;
  }

  static Lines entries_of(const records::WorkList& list) {
    Lines entries;
    // The number of keys read so far is the index of the next one, and the first status other than
    // ok ends the loop.
    for (dictionary::EntityKey key; list_get(list, std::ssize(entries), bytes_of(key)) == Status::ok;) {
      entries.push_back(text_of(key));
    }
    return entries;
  }

  static std::string text_of(const dictionary::EntityKey& key) {
    return std::string(key.type_code.view()) + ' ' + std::string(key.entity_name.trimmed());
  }

  static std::string text_of(const dictionary::RelationshipKey& key) {
    return text_of(key.a.key) + ' ' + std::string(key.verb_name.trimmed()) + ' ' + text_of(key.b.key);
  }

  /// For each record, its key and then the printed columns, parted by bars.
  Lines read_rest(report::ReportInput& input, Status ending = Status::end_of_range) const {
    Lines lines;
    Status status = Status::ok;
    while ((status = next_report_record(input)) == Status::ok) {
      // The domain decides what a record starts with. Screen data has neither kind of key, so its
      // line holds only the columns.
      std::string line = area_.relationships() ? text_of(load<dictionary::RelationshipKey>(input.record))
                         : area_.screen_data() ? ""
                                               : text_of(load<dictionary::EntityKey>(input.record));
      for (const reportdef::PrintColumn& column : area_.columns) {
        if (!column.used()) continue;
        (line += '|') +=
            trimmed(report::field_text(input.record, area_.catalogue[column.field], column.width));
      }
      lines.push_back(line);
    }
    // A stream that stops for another reason fails here, unless the caller names that status as
    // the ending.
    EXPECT_EQ(status, ending);
    return lines;
  }

  Lines read_all(const records::WorkList* list = nullptr) const {
    report::ReportInput input;
    EXPECT_EQ(open_report_input(input, area_, list), Status::ok);
    return read_rest(input);
  }

  /// Expects a system error, and acknowledges it.
  void expect_error(const std::string& error) {
    // Goes before the call that fails, since the script must be ready when the message waits for
    // Enter.
    script({[=] { EXPECT_THAT(status_line(), testing::HasSubstr(error)); }, KeyCode::enter});
  }

  reportdef::ReportWorkArea area_;
};

}  // namespace sw::test
