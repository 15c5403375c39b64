// Real work from the menus: reports, entity lists and the entities behind them.
#include "dictionary/stored_records.h"
#include "support/session_fixture.h"

namespace sw::test {
namespace {

using ::testing::AllOf;
using ::testing::ContainsRegex;
using ::testing::HasSubstr;
using ::testing::Not;
using namespace keys;

// Works through the menus as a user would: it defines and runs reports, edits entity lists, and
// checks the screen, the written files and the printer's output. `times` repeats a key, for moving
// through a form or clearing a field. The fixture opens a facility with a fresh login and leaves
// it by ending the session, so a test that opens one again sees what was really stored. Own
// entities are added to the source before the installation is made from it.
std::string times(int count, std::string_view key) {
  std::string keys;
  for (int press = 0; press < count; ++press) keys += key;
  return keys;
}

class ReportWriterSession : public SessionTest {
 protected:
  void add_entities(std::string_view source) { append_to_source("projects/demo/entities/own.toml", source); }

  // The key picks the facility in the main menu; every facility used here shows "Prep(P)" once it
  // is ready. An empty user name keeps the user that the login proposes.
  void open_facility(const std::string& key, const std::string& user = "") {
    log_in(user);
    press(key, "Prep(P)");
  }

  void leave_facility() {
    type("E");
    leave();
  }

  /// What the List action shows of the names that begin so.
  std::string listed(const std::string& prefix) {
    press("L" + prefix + "*\r", "End of the report");
    // The screen is copied before the next key, because that key takes the report away and brings
    // the menu back.
    std::string screen = terminal().text();
    press(" ", "Prep(P)");
    return screen;
  }

  /// No program here sets a lock, so it is written into the stored record.
  void lock_list_for_ada(std::string_view name) {
    std::string data = installation.read("DEMO/PCSWD.DAT");
    const dictionary::StoredKey key{dictionary::KeyClass::entity, dictionary::TypeNumber::entity_list, name};
    // The record is found by the bytes of its key in the raw file, and its audit header is changed
    // in place through the span. The installation must therefore exist already, with the list in
    // it, and no session should be running.
    const std::size_t place = data.find(view_of(key));
    ASSERT_NE(place, data.npos);
    dictionary::AuditHeader& header = dictionary::header_of(slice(std::span(data), place));
    // Both fields are set: the name is what the messages show, and the mark is what makes the
    // record count as locked.
    header.locked_by = "ada";
    header.lock_mark = dictionary::AuditHeader::locked;
    installation.write("DEMO/PCSWD.DAT", data);
  }
};

TEST_F(ReportWriterSession, AReportIsDefinedRunEverywhereAndKept) {
  open_facility("R");
  press("AOrder Sizes\r\r", "Any Entity Type");
  press(times(12, down) + enter, "Selection Rules");
  press("S\r", "Select when");
  // The rule selects names that begin with Order. That is why the file written below must not
  // mention Customer.
  type(std::string("\"Order*\"") + f3 + escape);
  type("O" + times(4, down) + "\r1" + times(4, up) + "\r2" + escape);
  type("F1\r" + times(4, down) + "\r\r" + times(6, up) + enter + right + enter + escape);
  press("E", "Save or not?");
  press("S", "Prep(P)");

  // The sizes 1, 8 and 8 add up to the total of 17. The optional carriage return lets one pattern
  // match both the file and the printer's output.
  const auto is_the_report =
      ContainsRegex("Order Status +1 +\r?\n+Order Date +8.*Order Number +8.*TOTAL +\r?\n+ +17");
  // The deletes clear the file name that the program proposes before the new one is typed.
  press("XOrder Sizes\rF" + times(11, del) + "SIZES.TXT\r", "written to its file");
  EXPECT_THAT(installation.read("DEMO/SIZES.TXT"), AllOf(is_the_report, Not(HasSubstr("Customer"))));
  press("XOrder Sizes\rP", "sent to the printer");
  leave_facility();
  // Read after the session has ended.
  EXPECT_THAT(installation.read("PRINTER/LPT1.PRN"), is_the_report);

  open_facility("R");
  // The wildcard picks the report from the stored ones, so this second session also shows that the
  // definition was kept.
  press("XOrder S*\r\rS", "End of the report");
  EXPECT_THAT(terminal().text(), ContainsRegex("Order Status +1\n+Order Date.*TOTAL\n+ +17"));
  type(" ");
  leave_facility();
}

TEST_F(ReportWriterSession, AReportReplacesEarlierOutputButNoFileOfTheInstallation) {
  open_facility("R");
  press("XElement Sizes\r", "Where should output go?");
  // The name as typed, and the same file as seen from the installation's directory. The list has
  // files in another directory as well as files of the project itself, and one name in small
  // letters, which must reach the same file.
  const std::pair<std::string, std::string> refused[] = {{"\\SW\\SYS.DAT", "SW/SYS.DAT"},
                                                         {"\\SW\\SLD.CMP", "SW/SLD.CMP"},
                                                         {"apqueue.bin", "DEMO/APQUEUE.BIN"},
                                                         {"F000001.DFD", "DEMO/F000001.DFD"}};
  for (const auto& [typed, file] : refused) {
    const std::string before = installation.read(file);
    // After a refusal the question for the output is open again, so each turn starts with F.
    press("F", "Enter file name");
    press(times(11, del) + typed + enter, "Unable to open that file");
    EXPECT_EQ(installation.read(file), before) << typed;
  }
  // A text file that is already there may be replaced, unlike the data files above.
  installation.write("DEMO/OLD.TXT", "Index of\r\n1 2 3\r\n");
  press("F" + times(11, del) + "OLD.TXT\r", "written to its file");
  EXPECT_THAT(installation.read("DEMO/OLD.TXT"), HasSubstr("Element sizes"));
  leave_facility();
}

TEST_F(ReportWriterSession, AReportThatBreaksOffIsNeitherTotalledNorPrinted) {
  add_entities(
      "[REP.Sum]\nDomain = 'Element'\nFormat = 'User-Defined'\nColumn = [['Length', 'Size', 6, 'T']]\n");
  // The first space interrupts the report, N lets it go on, and the second space interrupts it
  // again. The Y added by the callers then ends it.
  const std::string interrupt_at_second_record = " N ";
  open_facility("R");
  type("XSum\rF" + times(11, del) + "SUM.TXT\r" + interrupt_at_second_record + "Y");
  type("XSum\rP" + interrupt_at_second_record + "Y");
  leave_facility();
  // The file keeps the lines written before the break, heading included, but gets no total that
  // would pass for the sum of all elements. The printer gets nothing at all.
  EXPECT_THAT(installation.read("DEMO/SUM.TXT"), AllOf(HasSubstr("Size"), Not(HasSubstr("TOTAL"))));
  EXPECT_FALSE(installation.has("PRINTER/LPT1.PRN"));

  open_facility("R");
  press("XSum\rP" + interrupt_at_second_record, "stop this report?");
  // The terminal closes while the question is still open, and the unfinished print file must not
  // stay behind in the project.
  terminal().hang_up();
  ASSERT_TRUE(terminal().wait_for_exit());
  for (const auto& file : std::filesystem::directory_iterator(installation / "DEMO")) {
    EXPECT_NE(file.path().extension(), ".PRN");
  }
}

TEST_F(ReportWriterSession, EntitiesAreAddedFromAListAndShowInWhereUsed) {
  open_facility("L");
  // F4 on an entry opens the entity behind it, and F3 stores it and goes back. So the keys go from
  // the list down to the process, its record and the record's element.
  press(std::string("A1Shipping\r\t\t\tprc\tPack Parcel") + f4, "Explodes to");
  press(std::string(f3) + "\trec\tParcel" + f4, "Element or record");
  press(std::string("\t\tWeight") + f4, "Data type");
  // The wildcard finds the Weight just made from within the record, which shows that an entity can
  // be used while the list that led to it is still open.
  press(std::string(f3) + f3 + "\tele\tWei*" + f4, "Entity name");
  press(std::string(enter) + f3, "Prep(P)");

  press(std::string("XShipping\rAny Entity Type\r7") + f3 + "YF" + times(11, del) + "USES.TXT\r",
        "written to its file");
  // The link between Parcel and Weight was entered once, in the record, and is reported from both
  // ends.
  EXPECT_THAT(installation.read("DEMO/USES.TXT"), AllOf(HasSubstr("PRC Pack Parcel Listed-In ELS Shipping"),
                                                        HasSubstr("REC Parcel Contains ELE Weight"),
                                                        HasSubstr("ELE Weight Contained-In REC Parcel")));
  leave_facility();
}

TEST_F(ReportWriterSession, ListsGrowPastOneRecordAndCombine) {
  // Few shares M140 and M001 with the modules made below, and Bank is in no other list. The two
  // shared names are the first and the last module, so the combinations must read both parts of
  // the long list.
  std::string source = "[ELS.Few]\n'Entry Type' = [['MOD', 'M140'], ['MOD', 'M001'], ['EXT', 'Bank']]\n";
  for (int number = 1; number <= 140; ++number) source += format_text("[MOD.M%03d]\n", number);
  add_entities(source);
  open_facility("L");
  // 140 modules don't fit into one record, so the program asks for the name of a second list to
  // hold the rest.
  press(std::string("A6Many\rModule\r") + escape + "Y", "enter name for a continuation list");
  press("More\r", "140  Entities in List");
  // Either has the names of both lists: 140 + 3 - 2 shared = 141. It needs a continuation again,
  // hence the second name.
  press("A2Either\rMany\tFew\rEither 2\r", "141  Entities in List");
  press("A3Both\rMany\tFew\r", "2    Entities in List");
  // Names that are in one list but not in both: 138 from Many and 1 from Few make 139.
  press("A4Just One\rMany\tFew\rJust One 2\r", "139  Entities in List");
  // Few without Many leaves Bank.
  press("A5Rest\rFew\tMany\r", "1    Entities in List");
  press("IMore\r", "MOD   M140");
  // The continuation begins with M135, so the first list holds 134 entries and this one the
  // remaining 6.
  EXPECT_THAT(terminal().text(), AllOf(HasSubstr("M135"), Not(HasSubstr("M134"))));
  type(escape);
  leave_facility();
}

TEST_F(ReportWriterSession, ListsAreCopiedRenamedAndDeletedByWildcard) {
  add_entities("[ELS.Zinc]\n[ELS.Zone]\n");
  open_facility("L");
  // Z* matches Zinc and Zone; the cursor moves down to the second, so Zone is the one copied to
  // Zoo.
  press(std::string("CZ*\tZoo\r") + down + enter, "has been copied");
  press("RZi*\tZest\r\r", "has been renamed");
  EXPECT_THAT(listed("Z"), ContainsRegex("Zest\n +Zone\n +Zoo\n"));
  press("DZo*\r\rY", "Delete? (Y/N)  Zone");
  // N keeps Zone and Y deletes Zoo, so the count is 1 although two names matched.
  press("NY", "1    deleted");
  EXPECT_THAT(listed("Z"), AllOf(ContainsRegex("Zest\n +Zone\n"), Not(HasSubstr("Zoo"))));
  leave_facility();
}

TEST_F(ReportWriterSession, EachUserGetsAsFarAsTheirLevelAllows) {
  add_entities("[ELS.Held]\n");
  install();
  // Must follow `install`, which makes the record, and come before the login, so that the session
  // finds the lock in place.
  lock_list_for_ada("Held");
  open_facility("L", "guest");
  press("D", "You may read this project, but not change it");
  press("IHeld\r ", "Locked by       ada");
  type(" ");
  leave_facility();

  open_facility("L", "editor");
  press("M1Held\r", "; ada              has locked it");
  leave_facility();

  open_facility("L", "user");
  press("DHeld\r", "has locked it. Unlock? (Y/N)");
  // The first Y takes ada's lock away, the second confirms the deletion.
  press("YY", "1    deleted");
  leave_facility();
}

TEST_F(ReportWriterSession, ClosingTheTerminalInAnEditLosesOnlyThatEdit) {
  open_facility("L");
  press(std::string("A1Zsaved\r") + f3 + "A1Zopen\r\t\t\tprc\tDye Yarn" + f4, "Explodes to");
  // The list Zsaved is stored by now and Dye Yarn was stored with F3 from inside Zopen. Zopen
  // itself and Batch are still being edited when the terminal closes.
  press(std::string("Colours it") + f3 + "\trec\tBatch" + f4 + "unsaved", "unsaved");
  terminal().hang_up();
  ASSERT_TRUE(terminal().wait_for_exit());

  open_facility("L");
  EXPECT_THAT(listed("Z"), AllOf(HasSubstr("Zsaved"), Not(HasSubstr("Zopen"))));
  // Dye Yarn kept its description although the list it was made from is gone, while the search for
  // Bat* finds nothing.
  press(std::string("M1Zsaved\r\t\t\tprc\tDye Yarn") + f4, "Colours it");
  press(std::string(f3) + "\trec\tBat*" + f4, "No entity of this type");
  type(f3);
  leave_facility();
}

}  // namespace
}  // namespace sw::test
