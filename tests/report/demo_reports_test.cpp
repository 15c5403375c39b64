#include "output_fixture.h"
#include "report/front_end.h"
#include "reportdef/entity_list.h"

namespace sw::report {
namespace {

using namespace test;
using DemoProject = OutputTest;

TEST_F(DemoProject, EachReportRunsAsItIsStored) {
  open_demo_project();
  const struct {
    std::string_view code, name;
    std::string file;
  } cases[] = {{"REP", "Element Sizes", "demo_element_sizes"},
               {"REP", "Process Outputs", "demo_process_outputs"},
               {"REP", "Missing Elements", "demo_missing_elements"},
               {"SDR", "Unpaid Orders", "demo_unpaid_orders"}};
  for (const auto& c : cases) {
    std::ranges::copy(record_of(c.code, c.name), dictionary::current_record_buffer().begin());
    const reportdef::ReportRequest request{.type = type(c.code).type_number, .names = {{{c.name}}}};
    reportdef::ReportWorkArea area;
    ASSERT_EQ(load_report_definition(area, request), Status::ok) << c.name;
    EXPECT_EQ(tidied(bytes_of_job([&] { return run_report(area, request); })), expected_output(c.file))
        << c.file;
  }
}

TEST_F(DemoProject, ItsScreenDataPrintThroughTheirForm) {
  open_demo_project();
  reportdef::ReportWorkArea area;
  area.flags = reportdef::AreaFlags::screen_data;
  area.domain = "Recent Orders";
  area.print_format.format = reportdef::PrintFormat::output;
  ASSERT_EQ(build_field_catalogue(area, reportdef::Catalogue::full), Status::ok);
  EXPECT_THAT(printed(area),
              testing::HasSubstr("  Quantity        120     Value 540.00\n\n\n"
                                 "  Order number    A-10232    Taken on 02/03/26   Status P\n"));
}

TEST_F(DemoProject, EveryEntityOfItsListExists) {
  open_demo_project();
  reportdef::EntityListRecord record;
  records::WorkList list;
  ASSERT_EQ(read_entity_list("Order Handling", record), Status::ok);
  ASSERT_EQ(reportdef::create_entity_list(list), Status::ok);
  ASSERT_EQ(load_entity_list(record, list), Status::ok);
  ASSERT_GT(list_count(list), 10);
  for (int position = 0; const auto key = reportdef::next_distinct_list_entity(list, position);) {
    EXPECT_TRUE(dictionary::entity_id_of(*key)) << view_of(*key);
  }
}

}  // namespace
}  // namespace sw::report
