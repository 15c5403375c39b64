#include "report/input.h"

#include "report/errors.h"
#include "run_fixture.h"

namespace sw::report {
namespace {

using reportdef::AreaFlags;
using test::Lines;
using testing::ElementsAre;
using testing::IsEmpty;

class Sources : public test::ReportRunTest {
 protected:
  Sources() {
    open_project(R"(
      [ELE.Cost]
      Length = 5
      [ELE.Count]
      Length = 12
      [ELE."Count 2"]
      Length = 7
      [ELE.Date]
      Length = 8
      [REC.Item]
      Entry = ["Cost", "Count"]
      [REC.Stamp]
      Entry = ["Date"]
      [PRC.Counting]
      [GRC.Convention]
    )");
  }

  Lines read_user_file(const std::string& bytes, Status ending, const records::WorkList* list = nullptr) {
    test::create_file("USER.DAT", bytes);
    platform::File file("USER.DAT", platform::OpenMode::read);
    ReportInput input;
    EXPECT_EQ(open_report_input(input, area_, list), Status::ok);
    set_report_input_handle(input, &file);
    return read_rest(input, ending);
  }
};

TEST_F(Sources, ANameRuleNarrowsTheScanWithoutChangingWhatItSelects) {
  const struct {
    std::string_view first, second;
    std::size_t key_length;
    Lines expected;
  } cases[] = {
      {R"("Cou*")", "", 3, {"ELE Count", "ELE Count 2"}},
      {R"("Count")", "", 32, {"ELE Count"}},
      {R"("C*t")", "", 1, {"ELE Cost", "ELE Count"}},
      {R"("*t*")", R"("D*")", 1, {"ELE Date"}},
      {R"("Cost", "Date")", "", 0, {"ELE Cost", "ELE Date"}},
      {R"(NOT "Co*")", "", 0, {"ELE Date"}},
      {R"("Coun")", "", 32, {}},
      {R"("E*")", "", 1, {}},
  };
  for (const auto& c : cases) {
    describe("Element");
    select("Name", c.first, c.second);
    EXPECT_EQ(read_all(), c.expected) << c.first;
    EXPECT_EQ(name_key_from_rules(read_selection(area_), 3).length, c.key_length) << c.first;
  }
}

TEST_F(Sources, WithoutTheTypeFieldARuleOnTheSecondFieldIsNoNameRule) {
  add_entities("[ELE.Zone]\n\"Alternate Name\" = \"Area\"");
  describe("Element");
  drop_type_field(area_);
  select("Alternate Name", R"("Area")");
  EXPECT_THAT(read_all(), ElementsAre("ELE Zone"));
}

TEST_F(Sources, EveryRuleMustHoldAndItsLinesMayMatchDifferentOccurrences) {
  describe("Record");
  select("Entry", R"("Cost")", R"("Count")");
  EXPECT_THAT(read_all(), ElementsAre("REC Item"));

  describe("Element");
  select("Length", "> 5", "< 12");
  select("Name", R"("C*")");
  EXPECT_THAT(read_all(), ElementsAre("ELE Count 2"));
}

TEST_F(Sources, AllTypesAreReadInTableOrderAndSystemTypesOnlyInASession) {
  describe("Any Entity Type");
  select("Name", R"("Con*", "Count*", "Item")");
  state_area().sld_installed = 0;
  EXPECT_THAT(read_all(), ElementsAre("ELE Count", "ELE Count 2", "REC Item", "PRC Counting"));
  state_area().sld_installed = 1;
  select("Type", R"(NOT "ELE")");
  EXPECT_THAT(read_all(), ElementsAre("GRC Convention", "REC Item", "PRC Counting"));
}

TEST_F(Sources, AListGivesItsExistingEntitiesOfTheTypeInItsOwnOrder) {
  const records::WorkList list =
      list_of({"ELE Date", "ELE Date", "REC Item", "ELE Gone", "ELE  ", "XYZ Bad", "ele Cost"});
  describe("Element", AreaFlags::listed);
  print_columns({"Length"});
  expect_error("DLF 23");
  EXPECT_THAT(read_all(&list), ElementsAre("ELE Date|8", "ELE Cost|5"));

  describe("Element", AreaFlags::listed | AreaFlags::keys_only | AreaFlags::every_type);
  expect_error("DLF 23");
  EXPECT_THAT(read_all(&list), ElementsAre("ELE Date", "REC Item", "ELE Gone", "ELE Cost"));
}

TEST_F(Sources, AUserDataFileEndsCleanlyOrSaysWhatIsWrongWithIt) {
  const std::string one = "0035ELE" + padded("One", 32);
  const struct {
    std::string after;
    Status ending;
  } cases[] = {
      {"", Status::end_of_range},
      {"0000" + one, Status::end_of_range},
      {"0040", Status::end_of_range},
      {"0034" + std::string(34, 'x'), bad_user_record},
      {"5945" + std::string(5945, 'x'), bad_user_record},
      {" 035" + one.substr(4), bad_user_record},
      {"00", bad_user_record},
      {"0036" + one.substr(4), bad_user_record},
      {"0035XYZ" + padded("Two", 32), bad_user_entity},
  };
  describe("Element", AreaFlags::user_data);
  for (const auto& c : cases) {
    EXPECT_THAT(read_user_file(one + c.after, c.ending), ElementsAre("ELE One")) << c.after.substr(0, 8);
  }
}

TEST_F(Sources, AUserRecordIsSelectedAndShownByTheFieldsOfItsTypeAndCutToThem) {
  const auto record = [](std::string_view name, std::string_view alias) {
    return "5944ELE" + padded(name, 32) + padded("ann", 80) + padded(alias, 5944 - 115);
  };
  const std::string file = record("One", "UNO") + record("Two", "DUE") + record("Ten", "DIECI");
  const records::WorkList list = list_of({"ELE One", "ELE Two"});
  describe("Element", AreaFlags::user_data | AreaFlags::listed);
  select("Alternate Name", R"("D*")");
  print_columns({"Changed By", "Alternate Name"});
  EXPECT_THAT(read_user_file(file, Status::end_of_range, &list), ElementsAre("ELE Two|ann|DUE"));
}

TEST_F(Sources, TwoStreamsKeepTheirOwnPlacesAndAThirdIsRefused) {
  describe("Record");
  ReportInput first, second, third;
  ASSERT_EQ(open_report_input(first, area_), Status::ok);
  ASSERT_EQ(open_report_input(second, area_), Status::ok);
  expect_error("DLF  8");
  EXPECT_EQ(open_report_input(third, area_), Status::reported);
  expect_error("DLF  8");
  EXPECT_EQ(next_report_record(third), Status::reported);

  ASSERT_EQ(next_report_record(first), Status::ok);
  EXPECT_THAT(read_rest(second), ElementsAre("REC Item", "REC Stamp"));
  EXPECT_THAT(read_rest(first), ElementsAre("REC Stamp"));
  EXPECT_THAT(read_rest(first), IsEmpty());
  ASSERT_EQ(rewind_report_input(first), Status::ok);
  EXPECT_THAT(read_rest(first), ElementsAre("REC Item", "REC Stamp"));
  EXPECT_EQ(close_report_input(first), Status::ok);
  EXPECT_EQ(open_report_input(third, area_), Status::ok);
}

TEST_F(Sources, ADomainThatCannotBeReadIsRefusedAtTheOpen) {
  const std::pair<std::string_view, AreaFlags> cases[] = {
      {"Nothing", AreaFlags::none},
      {"ELE Contains REC", AreaFlags::relationships},
      {"Orders", AreaFlags::screen_data | AreaFlags::listed}};
  ReportInput input;
  for (const auto& [domain, flags] : cases) {
    area_.domain = domain;
    area_.flags = flags;
    expect_error("DLF 19");
    EXPECT_EQ(open_report_input(input, area_), Status::reported) << domain;
  }
  area_.flags = AreaFlags::screen_data;
  area_.data_file = "MISSING";
  EXPECT_EQ(open_report_input(input, area_), Status::reported);
  EXPECT_EQ(test::status_line(), "Can't open data file for report");
}

}  // namespace
}  // namespace sw::report
