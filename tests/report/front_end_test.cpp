#include "report/front_end.h"

#include "common/analysis_queue.h"
#include "report/destination.h"
#include "run_fixture.h"

namespace sw::report {
namespace {

using dictionary::Command;
using dictionary::TypeNumber;
using reportdef::execute_command;
using reportdef::ListOperation;
using test::Lines;
using test::says;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;

const test::Click length_field{15, 24};

class FrontEnd : public test::ReportRunTest {
 protected:
  FrontEnd() {
    open_project(R"(
      [ELE]
      Long = { Length = 30 }
      Middle = { Length = 10 }
      Short = { Length = 2 }
      [ELS.Some]
      "Entry Type" = [["ELE", "Middle"], ["ELE", "Short"]]
      [ELS.Other]
      "Entry Type" = [["ELE", "Long"]]
      [ELS.Empty]
      [REP.Large]
      Domain = "Element"
      Format = "Summary Output"
      "Entity List" = "Some"
      Select = [["Length", "> 5"]]
      [REC.Pair]
      Entry = ["Long", "Short"]
      [REP.Users]
      Domain = "ELE Contained-In REC"
      Format = "Summary Output"
      "Entity List" = "Some"
      [REP.Orphan]
      Domain = "Element"
      Format = "Summary Output"
      "Entity List" = "Gone"
      [REP.Bare]
      Domain = "Element"
      Format = "User-Defined"
    )");
  }

  Status run(const reportdef::ReportRequest& request) {
    EXPECT_EQ(load_report_definition(area_, request), Status::ok);
    return run_report(area_, request);
  }

  Status run_on_list(Command command, ListOperation operation, std::string_view own, std::string_view second,
                     std::string_view third = "") {
    return run({TypeNumber::entity_list, command, operation, {own, second, third}});
  }

  Status run_stored(std::string_view name) {
    std::ranges::copy(record_of("REP", name), dictionary::current_record_buffer().begin());
    return run({.names = {name}});
  }

  static Lines stored_list(std::string_view name) {
    reportdef::EntityListRecord first;
    records::WorkList list = list_of({});
    EXPECT_EQ(reportdef::read_entity_list(name, first), Status::ok);
    EXPECT_EQ(load_entity_list(first, list), Status::ok);
    return entries_of(list);
  }

  void select_lengths(const char* rule) {
    script({length_field, rule, KeyCode::f3, KeyCode::escape, says("OK to proceed? (Y/N)")});
  }
};

TEST_F(FrontEnd, AStoredReportRunsOverItsListWithoutQuestions) {
  const auto printed = [&](std::string_view report) {
    platform::TextWriter file("OUT.TXT");
    const ScopedJobOutput job(file);
    EXPECT_EQ(run_stored(report), Status::ok);
    EXPECT_TRUE(file.close());
    return test::contents_of("OUT.TXT");
  };
  EXPECT_THAT(printed("Large"), AllOf(HasSubstr("Middle"), Not(HasSubstr("Long")), Not(HasSubstr("Short"))));
  EXPECT_THAT(printed("Users"), AllOf(testing::ContainsRegex("Short +Pair"), Not(HasSubstr("Long"))));
}

TEST_F(FrontEnd, WhatCannotRunIsRefusedBeforeAnyQuestion) {
  EXPECT_EQ(run_stored("Orphan"), Status::not_found);
  EXPECT_THAT(test::status_line(), test::shows(Message::entity_not_found));
  EXPECT_EQ(run_stored("Bare"), Status::reported);
  EXPECT_EQ(test::status_line(), "No print fields are defined for this report");
  EXPECT_EQ(run_on_list(execute_command, ListOperation::none, "Empty", "Element"), Status::reported);
  EXPECT_EQ(test::status_line(), "No entities in this list");
  for (const std::string_view domain : {"Process", "REC Contains ELE"}) {
    EXPECT_EQ(run_on_list(execute_command, ListOperation::none, "Some", domain), Status::reported);
    EXPECT_EQ(test::status_line(), "No entities of this type in this list");
  }
}

TEST_F(FrontEnd, AListIsPrintedInTheFormatChosenOnceThatIsConfirmed) {
  platform::TextWriter file("OUT.TXT");
  const ScopedJobOutput job(file);
  script({KeyCode::escape});
  EXPECT_EQ(run_on_list(execute_command, ListOperation::none, "Some", "Element"), Status::reported);
  EXPECT_EQ(test::status_line(), "No format was selected for this report execution");
  script({"3", KeyCode::f3, "n"});
  EXPECT_EQ(run_on_list(execute_command, ListOperation::none, "Some", "Element"), Status::cancelled);

  ASSERT_EQ(analysis_queue_add({{"DIAGRAM.DFD"}, 7}, QueueMode::append), QueueResult::ok);
  script({"7", KeyCode::f3, "y"});
  EXPECT_EQ(run_on_list(execute_command, ListOperation::none, "Some", "Element"), Status::cancelled);
  EXPECT_THAT(test::status_line(), test::shows(Message::queue_pending));

  script({"3", KeyCode::f3, "y"});
  EXPECT_EQ(run_on_list(execute_command, ListOperation::none, "Other", "Element"), Status::ok);
  ASSERT_TRUE(file.close());
  EXPECT_THAT(test::contents_of("OUT.TXT"), AllOf(HasSubstr("Long"), Not(HasSubstr("Middle"))));
}

TEST_F(FrontEnd, ASelectionAddsAListOnlyWhenItHasEntriesButAlwaysModifiesOne) {
  select_lengths("> 5");
  script({"Y"});
  EXPECT_EQ(run_on_list(Command::add, ListOperation::selection, "New", "Element"), Status::ok);
  EXPECT_THAT(stored_list("New"), ElementsAre("ELE Long", "ELE Middle"));

  select_lengths("> 50");
  script({"Y"});
  EXPECT_EQ(run_on_list(Command::add, ListOperation::selection, "None", "Element"), Status::ok);
  EXPECT_FALSE(has_entity("ELS", "None"));

  select_lengths("> 50");
  script({"Y"});
  EXPECT_EQ(run_on_list(Command::modify, ListOperation::selection, "New", "Element"), Status::ok);
  EXPECT_THAT(stored_list("New"), testing::IsEmpty());
}

TEST_F(FrontEnd, AListIsSelectedFromSortedOrFilledByAReport) {
  select_lengths("< 5");
  script({"Y"});
  EXPECT_EQ(run_on_list(Command::add, ListOperation::selection_from_list, "New", "Some", "Element"),
            Status::ok);
  EXPECT_THAT(stored_list("New"), ElementsAre("ELE Short"));

  EXPECT_EQ(run_on_list(Command::modify, ListOperation::report_execution, "Other", "Large"), Status::ok);
  EXPECT_THAT(stored_list("Other"), ElementsAre("ELE Middle"));

  script({KeyCode::escape, "Y"});
  EXPECT_EQ(run_on_list(Command::modify, ListOperation::sort, "Some", "Element"), Status::ok);
  EXPECT_THAT(stored_list("Some"), ElementsAre("ELE Middle", "ELE Short"));
  script({length_field, "1", KeyCode::escape, "Y"});
  EXPECT_EQ(run_on_list(Command::modify, ListOperation::sort, "Some", "Element"), Status::ok);
  EXPECT_THAT(stored_list("Some"), ElementsAre("ELE Short", "ELE Middle"));
}

TEST_F(FrontEnd, AModifyThatIsDeclinedOrStoppedLeavesTheListAsItWas) {
  select_lengths("> 5");
  script({"n"});
  EXPECT_EQ(run_on_list(Command::modify, ListOperation::selection, "Some", "Element"), Status::cancelled);
  type_ahead({"x"});
  script({"y"});
  EXPECT_EQ(run_on_list(Command::modify, ListOperation::report_execution, "Some", "Large"),
            Status::cancelled);
  EXPECT_THAT(stored_list("Some"), ElementsAre("ELE Middle", "ELE Short"));
}

}  // namespace
}  // namespace sw::report
