/*
 * Checks which rows a report on a relationship type gets, in what order and with which fields,
 * from a small project kept as text. Most cases describe a domain, which renews the shared work
 * area, then add selection rules or print columns and read the stream as lines. Work lists supply
 * the first sides, the rows or the starting entities where a case needs them. The last fixture
 * reads the demo project's relationship types in both directions and compares the rows.
 */
#include "report/relationship_rows.h"

#include "dictionary/relationship_types.h"
#include "platform/drive.h"
#include "report/errors.h"
#include "report/expansion.h"
#include "run_fixture.h"

namespace sw::report {
namespace {

using reportdef::AreaFlags;
using reportdef::PrintFormat;
using test::Lines;
using testing::ElementsAre;
using testing::IsEmpty;

/// Lost is named but not defined, and Order and Line contain each other. Top joins Take to Ship twice.
constexpr std::string_view project = R"(
  [ELE.Cost]
  [ELE.Date]
  [REC.Line]
  Entry = [["Cost", 2, 1], ["Lost", 1, 2], ["Order", 1, 3, "R"]]
  [REC.Order]
  Entry = [["Date", 1, 1, "E", "PK"], ["Line", 9, 2, "R"], ["Cost", 3, 3], ["Date", 4, 4]]
  [ELS.Mixed]
  "Entry Type" = [["REC", "Line"], ["ELE", "Cost"]]
  [PRC.Take]
  Label = "takes"
  [PRC.Ship]
  Label = "ships"
  [PRC.Bill]
  [DAF.Goods]
  Label = "wares"
  [DAF.Note]
  [EXT.Buyer]
  Label = "buys"
  [DFD.Top]
  File = "TOP.DFD"
  Definition = "All of it"
  objects = [{ shape = 1, name = "Take", text = "1" }, { shape = 1, name = "Ship", text = "2" },
             { shape = 3, name = "Buyer" }]
  connections = [{ from = "Take", to = "Ship", name = "Note", label = "first" },
                 { from = "Ship", to = "Take", direction = 1, label = "again" },
                 { from = "Ship", to = "Buyer", name = "Goods", label = "by van" }]
  [DFD.Under]
  objects = [{ shape = 1, name = "Bill" }, { shape = 1, name = "Ship" }]
  connections = [{ from = "Bill", to = "Ship", name = "Note" }]
)";

class Rows : public test::ReportRunTest {
 protected:
  Rows() {
    // Both types have ANY on one side, so they gather rows of several narrower types. They go into
    // the definition before the project is opened.
    extend_definition(R"(
      [relationships]
      "ANY Contains ELE" = { overview = true }
      "DFD Contains ANY" = { overview = true }
    )");
    open_project(project);
  }

  // The rules and columns of an earlier call are gone, but the new area stays for later calls.
  // Without columns each line is the bare key.
  Lines rows_of(std::string_view domain, const Lines& columns = {}) {
    describe(domain);
    if (!columns.empty()) print_columns(columns);
    return read_all();
  }

  /// Indented by a blank for each level.
  static Lines expand(const Lines& start, PrintFormat format, const reportdef::VerbBlock& verbs, int levels) {
    records::WorkList list = list_of(start);
    Expansion expansion;
    EXPECT_EQ(expand_entity_list(list, verbs, format, expansion), Status::ok);
    // This is the depth really reached, not the limit in verbs: a limit of 30 can end with 3.
    EXPECT_EQ(expansion.levels, levels);
    Lines lines;
    for (const LevelRow& row : expansion.rows) {
      lines.push_back(std::string(row.level, ' ') + text_of(row.key));
    }
    return lines;
  }
};

TEST_F(Rows, FieldsImplyARowForEachOccurrenceWithItsOwnFields) {
  // A printed field of the entry gives a row for each entry, so the two Dates of Order stay apart
  // as Seq 1 and 4.
  EXPECT_THAT(rows_of("REC Contains ELE", {"Occ", "Seq", "Key"}),
              ElementsAre("REC Line Contains ELE Cost|2|1|", "REC Line Contains ELE Lost|1|2|",
                          "REC Order Contains ELE Date|1|1|PK", "REC Order Contains ELE Cost|3|3|",
                          "REC Order Contains ELE Date|4|4|"));
  EXPECT_THAT(rows_of("ELE Contained-In REC", {"Occ"}),
              ElementsAre("ELE Cost Contained-In REC Line|2", "ELE Cost Contained-In REC Order|3",
                          "ELE Date Contained-In REC Order|1", "ELE Date Contained-In REC Order|4",
                          "ELE Lost Contained-In REC Line|1"));
  EXPECT_THAT(rows_of("REC Contains REC"),
              ElementsAre("REC Line Contains REC Order", "REC Order Contains REC Line"));
}

TEST_F(Rows, ASideOfAnyTypeIsReachedFromTheOtherSide) {
  EXPECT_THAT(rows_of("ELS Lists ANY"), ElementsAre("ELS Mixed Lists REC Line", "ELS Mixed Lists ELE Cost"));
  describe("ANY Contained-In REC");
  select("REC Name", R"("Line")");
  EXPECT_THAT(read_all(), ElementsAre("ELE Cost Contained-In REC Line", "ELE Lost Contained-In REC Line",
                                      "REC Order Contained-In REC Line"));
  describe("ANY Contains ELE");
  select("ELE Name", R"("Co*")");
  EXPECT_THAT(read_all(), ElementsAre("REC Line Contains ELE Cost", "REC Order Contains ELE Cost"));
  // Top shows Take, Ship, Buyer, Note and Goods, and Under shows Bill, Ship and Note: 5 + 3 = 8.
  EXPECT_THAT(rows_of("DFD Contains ANY"), testing::SizeIs(8));
}

TEST_F(Rows, ATypeThatGathersOthersHasTheRowsOfEachKind) {
  EXPECT_THAT(rows_of("ANY Contains ELE", {"Changed By"}), testing::SizeIs(5)) << "Order has Date twice";

  // Read before the loop below changes the type in the loaded definition. The flag must not alter
  // the rows.
  const Lines drawn = rows_of("DFD Contains ANY", {"Changed By"});
  for (dictionary::RelationshipTypeRow& type : dictionary::system_definition().relationship_types) {
    if (relationship_type_text(type) == "DFD Contains ANY") type.rel_flags |= type.implied_flag;
  }
  EXPECT_EQ(rows_of("DFD Contains ANY", {"Changed By"}), drawn);
  const records::WorkList list = list_of({"DFD Under"});
  describe("DFD Contains ANY", AreaFlags::listed);
  EXPECT_THAT(read_all(&list), testing::SizeIs(3));
}

TEST_F(Rows, MissingEntitiesAreThoseThatAreNamedButNotDefined) {
  // Line also names Cost and Order, but these have records and give no row here.
  describe("REC Contains ANY", AreaFlags::missing_entities);
  EXPECT_THAT(read_all(), ElementsAre("REC Line Contains ELE Lost"));
  describe("ELE Contained-In REC", AreaFlags::missing_entities);
  EXPECT_THAT(read_all(), ElementsAre("ELE Lost Contained-In REC Line"));
}

TEST_F(Rows, AListGivesTheFirstSidesInItsOwnOrder) {
  // Each domain passes over entries that are not of its first type. Take gives one row for Note,
  // since its second connection has no name.
  const records::WorkList list = list_of({"PRC Take", "ELE Lost", "REC Order", "REC Line", "PRC Bill"});
  const std::pair<std::string_view, Lines> cases[] = {
      {"REC Contains REC", {"REC Order Contains REC Line", "REC Line Contains REC Order"}},
      {"ELE Contained-In REC", {"ELE Lost Contained-In REC Line"}},
      {"PRC Sends DAF", {"PRC Take Sends DAF Note", "PRC Bill Sends DAF Note"}},
  };
  for (const auto& [domain, expected] : cases) {
    describe(domain, AreaFlags::listed);
    EXPECT_EQ(read_all(&list), expected);
  }
}

TEST_F(Rows, ARowHasTheAuditFieldsOfWhatSetTheRelationshipUp) {
  std::string record = record_of("DFD", "Under");
  // The rows come from a diagram and show who changed that. Note is also sent by Take, but in Top,
  // which the rule below shuts out.
  dictionary::header_of(record).changed_by = "draughtsman";
  dictionary::DictionaryCursor cursor = init_cursor(type("DFD"));
  ASSERT_EQ(rewrite_entity(cursor, record), Status::ok);
  describe("DAF Sent-By PRC");
  select("Changed By", R"("draughtsman")");
  EXPECT_THAT(read_all(), ElementsAre("DAF Note Sent-By PRC Bill"));
}

TEST_F(Rows, KeysGoByEntityAndTheFieldsOfDiagramsByDiagram) {
  // With keys alone, the double connection of Take and Ship gives one row, and Bill precedes Take
  // although its diagram comes later.
  EXPECT_THAT(rows_of("PRC Feeds PRC"), ElementsAre("PRC Bill Feeds PRC Ship", "PRC Take Feeds PRC Ship"));
  // With diagram fields, Top comes before Under. Label A belongs to the feeding side, so it is
  // that of Take although Ship leads the key.
  EXPECT_THAT(rows_of("PRC Fed-By PRC", {"Label A", "Label B", "Diagram Name", "Diagram Def"}),
              ElementsAre("PRC Ship Fed-By PRC Take|takes|ships|Top|All of it",
                          "PRC Ship Fed-By PRC Bill||ships|Under|"));
  select("Diagram Name", R"("U*")");
  EXPECT_THAT(read_all(), ElementsAre(testing::StartsWith("PRC Ship Fed-By PRC Bill")));
}

TEST_F(Rows, EachConnectionOfTwoObjectsIsARowWhicheverWayItWasDrawn) {
  describe("PRC Feeds PRC");
  select("PRC Name", R"("Take")");
  // These fields belong to one connection, so the pair now has two rows. The second is drawn from
  // Ship with direction 1, which still makes Take the feeding side.
  print_columns({"Text A", "Text B", "Shapes", "Via Type", "Via Name", "Via Text"});
  EXPECT_THAT(read_all(), ElementsAre("PRC Take Feeds PRC Ship|1|2|1 1|DAF|Note|first",
                                      "PRC Take Feeds PRC Ship|1|2|1 1|||again"));
}

TEST_F(Rows, AnObjectAndItsConnectionAreRelatedViaTheOtherEnd) {
  const Lines columns{"Text A", "Text B", "Shapes", "Via Name", "Via Label", "Joined", "Diagram Name"};
  EXPECT_THAT(rows_of("EXT Receives DAF", columns),
              ElementsAre("EXT Buyer Receives DAF Goods||by van|1 3|Ship|ships|Y|Top"));
  // Text A is the 2 of Ship, although Goods leads the key. Via is now Buyer, the end that was the
  // first side above.
  describe("DAF Sent-By PRC");
  select("DAF Name", R"("Goods")");
  print_columns(columns);
  EXPECT_THAT(read_all(), ElementsAre("DAF Goods Sent-By PRC Ship|2|by van|1 3|Buyer|buys|Y|Top"));
}

TEST_F(Rows, ADiagramTellsOfEachItemThatItShows) {
  // Connections are counted for each diagram: Ship has two with Take and one with Buyer in Top,
  // and one in Under.
  EXPECT_THAT(rows_of("PRC Contained-In DFD", {"Diagram Def", "Label", "Shapes", "Connections"}),
              testing::UnorderedElementsAre("PRC Take Contained-In DFD Top|All of it|takes|1|2",
                                            "PRC Ship Contained-In DFD Top|All of it|ships|1|3",
                                            "PRC Bill Contained-In DFD Under|||1|1",
                                            "PRC Ship Contained-In DFD Under||ships|1|1"));
  describe("DFD Contains DAF");
  select("DAF Name", R"("Goods")");
  print_columns({"Label", "Connections"});
  EXPECT_THAT(read_all(), ElementsAre("DFD Top Contains DAF Goods|wares|0"));
}

TEST_F(Rows, ADiagramsFileIsNeededOnlyForTheFieldsThatItFills) {
  ASSERT_TRUE(platform::remove_file("TOP.DFD"));
  EXPECT_THAT(rows_of("PRC Feeds EXT", {"Label B"}), ElementsAre("PRC Ship Feeds EXT Buyer|buys"));
  print_columns({"Via Name"});
  ReportInput input;
  // Opening does not fail, although the file is gone. The error comes with the first read and ends
  // the stream before any row.
  ASSERT_EQ(open_report_input(input, area_), Status::ok);
  expect_error("DLF 16");
  EXPECT_THAT(read_rest(input, Status::reported), IsEmpty());
}

TEST_F(Rows, AWorkListCanHoldTheKeysOrTheRowsThemselves) {
  records::WorkList list;
  ASSERT_EQ(create_list(list, sizeof(KeyRow), 1000), Status::ok);
  // Order must be in the project, because the result of entity_id_of is dereferenced below.
  const dictionary::EntityKey order{{"REC"}, {"Order"}};
  const KeyRow row{dictionary::build_relationship_key(order, {{"ELE"}, {"Date"}}, "Contains"),
                   *entity_id_of(order)};
  ASSERT_EQ(list_append(list, view_of(row)), Status::ok);

  // A row list gives its entry as one row. A key list gives the rows that share the key, here Seq
  // 1 and 4.
  describe("REC Contains ELE", AreaFlags::from_row_list);
  EXPECT_THAT(read_all(&list), ElementsAre("REC Order Contains ELE Date"));
  describe("REC Contains ELE", AreaFlags::from_key_list);
  print_columns({"Seq"});
  EXPECT_THAT(read_all(&list), ElementsAre("REC Order Contains ELE Date|1", "REC Order Contains ELE Date|4"));
}

TEST_F(Rows, WhereUsedGoesOneLevelBothWaysAndNamesEachRelationshipOnce) {
  // Date is named once despite its two entries, and the forward rows keep the order of the
  // entries.
  EXPECT_THAT(expand({"REC Order"}, PrintFormat::where_used, {}, 1),
              ElementsAre("REC Order Contains ELE Date", "REC Order Contains REC Line",
                          "REC Order Contains ELE Cost", "REC Order Contained-In REC Line"));
  EXPECT_THAT(
      expand({"DAF Note"}, PrintFormat::where_used, {}, 1),
      ElementsAre("DAF Note Contained-In DFD Top", "DAF Note Contained-In DFD Under",
                  "DAF Note Sent-By PRC Take", "DAF Note Sent-By PRC Bill", "DAF Note Received-By PRC Ship"));
}

TEST_F(Rows, AnExpansionGoesForwardInTreeOrderAndLeavesNoEntityTwice) {
  // The rows of a second side follow its own row, one level deeper. REC Order leads back to REC
  // Line, which gives a row but is not expanded again, so the cycle ends.
  EXPECT_THAT(expand({"ELS Mixed"}, PrintFormat::expanded_output, {.levels = 30}, 3),
              ElementsAre("ELS Mixed Lists REC Line", " REC Line Contains ELE Cost",
                          " REC Line Contains ELE Lost", " REC Line Contains REC Order",
                          "  REC Order Contains ELE Date", "  REC Order Contains REC Line",
                          "  REC Order Contains ELE Cost", "ELS Mixed Lists ELE Cost"));
  EXPECT_THAT(expand({"ELS Mixed"}, PrintFormat::expanded_output, {.levels = 2}, 2), testing::SizeIs(5));
  EXPECT_THAT(expand({"ELE Cost"}, PrintFormat::expanded_output, {.levels = 30}, 0), IsEmpty());
  EXPECT_THAT(
      expand({"EXT Buyer"}, PrintFormat::expanded_output, {.verbs = {{{"Fed-By"}}}, .levels = 30}, 2),
      ElementsAre("EXT Buyer Fed-By PRC Ship", " PRC Ship Fed-By PRC Take", " PRC Ship Fed-By PRC Bill"));
}

TEST_F(Rows, ATreeThatDoublesAtEveryLevelEndsWithAMessage) {
  std::string records;
  // L0 leads to L1 and R1, and both lead to L2 and R2, so the rows go 2, 4, 8 and would reach 2^28
  // at the 28th level. The limit of 30 is never met; the work list fills up first.
  for (int level = 0; level < 28; ++level) {
    for (const char side : {'L', 'R'}) {
      records += format_text("[REC.%c%d]\nEntry = [['L%d', 1, 1, 'R'], ['R%d', 1, 2, 'R']]\n", side, level,
                             level + 1, level + 1);
    }
  }
  add_entities(records);
  records::WorkList list = list_of({"REC L0"});
  Expansion expansion;
  EXPECT_EQ(expand_entity_list(list, {.levels = 30}, PrintFormat::expanded_output, expansion),
            Status::reported);
  EXPECT_THAT(test::status_line(), test::shows(Message::work_list_full));
}

TEST_F(Rows, TheEntitiesThatAListIsRelatedToAreCollectedOnceEach) {
  // Order gives Date and Cost, Take is no REC and gives nothing, and Line adds only Lost because
  // Cost is already there.
  records::WorkList target = list_of({});
  EXPECT_EQ(collect_related_entities(*dictionary::parse_relationship_type_text("REC Contains ELE"),
                                     list_of({"REC Order", "PRC Take", "REC Line"}), target),
            Status::ok);
  EXPECT_THAT(entries_of(target), ElementsAre("ELE Date", "ELE Cost", "ELE Lost"));
}

class DemoRows : public test::ReportRunTest {
 protected:
  /// Written from side A, as a report that prints the first twenty fields gets them.
  Lines sorted_rows(dictionary::RelationshipTypeRow type, bool inverse) {
    type.inverse = inverse;
    describe(relationship_type_text(type));
    area_.print_format.format = PrintFormat::user_defined;
    for (std::size_t i = 0; i < std::min(area_.columns.size(), area_.catalogue.size()); ++i) {
      area_.columns[i].field = static_cast<int>(i);
    }
    Lines rows;
    ReportInput input;
    EXPECT_EQ(open_report_input(input, area_), Status::ok);
    while (next_report_record(input) == Status::ok) {
      // The split names the sides in the same order for both directions. The record is taken from
      // the audit fields on, since the key before them differs with the direction.
      const auto split = *split_relationship_key(load<dictionary::RelationshipKey>(input.record));
      EXPECT_EQ(split.inverse, inverse);
      rows.push_back(text_of(split.a) + text_of(split.b) + input.record.substr(dictionary::row_audit_offset));
    }
    std::ranges::sort(rows);
    return rows;
  }
};

TEST_F(DemoRows, EveryRelationshipTypeHasTheSameRowsFromEitherSide) {
  open_demo_project();
  std::size_t total = 0;
  for (const dictionary::RelationshipTypeRow& type : dictionary::system_definition().relationship_types) {
    const Lines forward = sorted_rows(type, false);
    EXPECT_EQ(sorted_rows(type, true), forward) << relationship_type_text(type);
    total += forward.size();
  }
  // Two empty results are equal too, so this proves that there were rows to compare.
  EXPECT_GT(total, 100U);
}

}  // namespace
}  // namespace sw::report
