// Runs reports into a file, and gives what they wrote.
#pragma once

#include <fstream>
#include <sstream>

#include "report/driver.h"
#include "report/output.h"
#include "report/standard_reports.h"
#include "reportdef/catalogue.h"
#include "support/dictionary_fixture.h"

namespace sw::test {

/// Without carriage returns before line feeds, and without the blanks at the ends of the lines.
inline std::string tidied(std::string_view text) {
  std::string lines;
  for (const char character : std::string(text) + '\n') {
    if (character == '\n') lines.erase(lines.find_last_not_of(" \r") + 1);
    lines += character;
  }
  return lines;
}

inline std::string expected_output(const std::string& name) {
  std::stringstream text;
  text << std::ifstream(SW_SOURCE_DIR "/tests/report/expected/" + name + ".txt").rdbuf();
  return text.str();
}

class OutputTest : public DictionaryTest {
 protected:
  OutputTest() { state_area().heading_title = "Skeinwright"; }

  static reportdef::ReportWorkArea area_of(std::string_view domain, reportdef::PrintFormat format) {
    reportdef::ReportWorkArea area;
    area.domain = domain;
    area.print_format = {format, {{{"First title"}, {"Second title"}}}};
    EXPECT_EQ(build_field_catalogue(area, reportdef::Catalogue::full), Status::ok);
    return area;
  }

  /// The bytes that `run` writes as a job, which must end with `ok`.
  static std::string bytes_of_job(const std::function<Status()>& run) {
    platform::TextWriter file("JOB.TXT");
    const report::ScopedJobOutput job(file);
    report::report_interactive() = false;
    EXPECT_EQ(run(), Status::ok);
    report::report_interactive() = true;
    EXPECT_TRUE(file.close());
    return contents_of("JOB.TXT");
  }

  static std::string printed(reportdef::ReportWorkArea area) {
    return tidied(bytes_of_job([&] { return report::execute_report(area); }));
  }

  /// Elements named E001, E002 and so on.
  static void add_elements(int count) {
    std::string source;
    for (int number = 1; number <= count; ++number) {
      source += format_text("[ELE.E%03d]\nLength = 1\n", number);
    }
    add_entities(source);
  }
};

}  // namespace sw::test
