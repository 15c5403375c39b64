/*
 * Drives the definition editor end to end: a test queues keystrokes with script(), and
 * edit_report_definition() then consumes them in order. What goes in and what comes out share one
 * place, the current record buffer, which record() views as a definition. The tests compare that
 * buffer, the screen text and the returned status, where definition_saved means a save and plain
 * ok means leaving without one.
 */
#include "reportdef/editor.h"

#include "reportdef/definition_record.h"
#include "support/dictionary_fixture.h"

namespace sw::reportdef {
namespace {

using enum KeyCode;
using dictionary::Command;
using test::Click;

class Editor : public test::DictionaryTest {
 protected:
  // Views the shared buffer in place and copies nothing, so a reference taken before an edit shows
  // what the edit left there.
  static ReportDefinitionRecord& record() {
    return overlay<ReportDefinitionRecord>(dictionary::current_record_buffer());
  }

  // The whole record is reset first, so nothing of an earlier definition but the new domain
  // reaches the editor. Queue the script before calling this, because the call returns only when
  // the editing is over.
  static Status add(std::string_view code, std::string_view domain) {
    record() = {.domain = domain};
    return edit_report_definition(type(code), "Sizes", Command::add);
  }
};

TEST_F(Editor, ADefinitionIsSavedAndShownAgain) {
  open_project();
  // The title has 17 characters, and the screen expected below shows the first 13 of them, "Mill
  // and Sons".
  state_area().heading_title = "Mill and Sons Ltd";
  script({"L", "Chosen", enter});
  script({"S", Click{15, 24}, "> 3", tab, "< 9", f3, escape});
  script({"O", Click{15, 24}, "1", Click{11, 24}, "2", escape});
  // Enter takes Name, where the cursor starts, as the first column; the click adds Length and the
  // next Enter places it. "O", right, Enter then puts the total under Length, the second column.
  script({"F", "1", enter, Click{15, 24}, enter, "O", right, enter, "T", "Element sizes", f3, escape});
  script({[] { EXPECT_EQ(test::screen_row(12), "  Select") << "a screen leaves the work rows clear"; }, "E",
          "S"});
  ASSERT_EQ(add("REP", "Element"), definition_saved);

  std::string shown;
  // The second session changes nothing: escape backs out of the exit question, so that the text is
  // captured from the menu screen, and "E", "N" then leaves without saving.
  script({"E", escape, [&] { shown = test::screen_text(); }, "E", "N"});
  EXPECT_EQ(edit_report_definition(type("REP"), "Sizes", Command::modify), Status::ok);
  EXPECT_EQ(shown, R"(Sizes                             SWD Type:    Element
                                  Entity List: Chosen

DATE:  7-MAR-88     Element sizes                                    PAGE
TIME: 09:05                                                    Mill and Sons
Name                             Length
                                 Total

 Ent List     Field            Selection Rules
   (L)        Length           > 3
                               < 9
  Select


  Format


   Sort
   (O)

  Exit                 1 Length
                       2 Name



)");
}

TEST_F(Editor, TheInstallerWritesADefinitionAsTheEditorSavesIt) {
  open_project();
  script({"S", Click{15, 24}, "> 3", f3, escape});
  script({"O", Click{15, 24}, "1", Click{11, 24}, "2", escape});
  script({"F", "1", enter, Click{15, 24}, enter, "O", right, enter, "T", "Element sizes", tab, "Of all", f3,
          escape});
  script({"E", "S"});
  ASSERT_EQ(add("REP", "Element"), definition_saved);
  // The saved definition is still in the buffer. It is given a new header with its own name, so
  // that it can be stored beside the one that add_entities() writes.
  record().header = {.type_code = {"REP"}, .entity_name = {"Saved"}};
  dictionary::DictionaryCursor cursor = init_cursor(type("REP"));
  ASSERT_EQ(add_entity(cursor, dictionary::current_record_buffer().first(sizeof(record()))), Status::ok);

  add_entities(R"([REP.Written]
    Domain = "Element"
    Format = "User-Defined"
    "Title 1" = "Element sizes"
    "Title 2" = "Of all"
    Select = [["Length", "> 3"]]
    Column = [["Name", "Name", 32], ["Length", "Length", 6, "T"]]
    Sort = ["Length", "Name"]
  )");
  const std::string saved = record_of("REP", "Saved");
  const std::string written = record_of("REP", "Written");
  // The comparison begins after the audit header, as the two records differ in name there.
  for (std::size_t offset = sizeof(dictionary::AuditHeader); offset < saved.size(); ++offset) {
    ASSERT_EQ(written[offset], saved[offset]) << "byte " << offset;
  }
}

TEST_F(Editor, NoSaveLeavesTheRecordAsItWas) {
  open_project();
  // Escape at the menu leaves the editor open, so the list and format after it are still entered,
  // and then dropped by "N".
  script({escape, "L", "Chosen", enter, "F", "4", "E", "N"});
  EXPECT_EQ(add("REP", "Element"), Status::ok);
  EXPECT_EQ(view_of(record()), view_of(ReportDefinitionRecord{.domain = {"Element"}}));
}

TEST_F(Editor, AClickOnItsMenuLeavesAnyScreenForThatItem) {
  open_project();
  const Click format{15, 3};
  const Click sort{18, 3};
  const Click exit{21, 3};
  // A click goes from the exit question to Format and from there to Sort, with no escape between.
  // No format is picked, yet the saved record names Summary Output. The only sort field, numbered
  // 7, is packed into slot 0.
  script({"E", format, sort, enter, "7", exit, enter});
  ASSERT_EQ(add("REP", "Element"), definition_saved);
  EXPECT_EQ(record().sort_fields[0].trimmed(), "Name");
  EXPECT_EQ(record().format_name.trimmed(), "Summary Output");
}

TEST_F(Editor, ScreenDataStartsAsOutputAndHasNoEntityList) {
  open_demo_project();
  script({[] { EXPECT_THAT(test::screen_row(1), testing::EndsWith("Screen Data: Recent Orders")); }, enter,
          enter, "\"A*\"", f3, escape, "L", "E", "S"});
  ASSERT_EQ(add("SDR", "Recent Orders"), definition_saved);
  EXPECT_EQ(record().rules[0].field_name.trimmed(), "Order Number");
  EXPECT_EQ(record().format_name.trimmed(), "Output");
}

TEST_F(Editor, AnUnknownDomainIsRefused) {
  open_project();
  EXPECT_EQ(add("REP", "Elephant"), Status::reported);
}

}  // namespace
}  // namespace sw::reportdef
