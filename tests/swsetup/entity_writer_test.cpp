/*
 * Adds entities written as TOML to a project dictionary and checks what is stored: record bytes at
 * fixed offsets, relationships seen from both sides, and the diagram and data files that records
 * name. A test opens a project, mostly with its source, and may add more entities later.
 * Relationships are compared as text, so no test depends on the ids that entities happen to get.
 */
#include "dictionary/relationship_types.h"
#include "dictionary/relationships.h"
#include "records/record_layer.h"
#include "support/dictionary_fixture.h"

namespace sw::swsetup {
namespace {

using namespace std::string_literals;
using dictionary::KeyClass;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::ThrowsMessage;
using ::testing::UnorderedElementsAre;

// The third object has no name, so it stands for no entity, and the connection from Sew to it must
// add no relationship. Sew's explosion into Shop comes from its own description, not from the
// drawing.
constexpr std::string_view two_processes = R"(
  [PRC.Cut]
  [PRC.Sew]
  "Explodes To" = "Shop"
  [DAF.Cloth]
  [DFD.Shop]
  objects = [{ shape = 1, name = "Cut" }, { shape = 1, name = "Sew" }, { shape = 3 }]
  connections = [{ from = "Cut", to = "Sew", name = "Cloth" }, { from = "Sew", to = 3 }]
)";

class EntityWriter : public test::DictionaryTest {
 protected:
  static std::string name_of(dictionary::EntityId id) {
    return std::string(dictionary::entity_key_by_id(id).value().entity_name.trimmed());
  }

  /// Each entry as "source: verb related".
  static std::vector<std::string> entries(std::string_view code, std::string_view name,
                                          KeyClass key_class = KeyClass::relationships) {
    dictionary::RelationshipRecord record;
    // A failed read gives an empty list, so IsEmpty holds for an entity without such a record as
    // well as for one without entries.
    if (dictionary::read_entity_record({code, name}, key_class, record) != Status::ok) return {};
    std::vector<std::string> texts;
    for (const auto& entry : record.entries()) {
      // The same verb code reads differently from the two ends, such as Contains and Contained-In;
      // the entry's inverse flag picks the name.
      const std::string verb(dictionary::verb_by_code(entry.verb_code)->name(entry.inverse != 0));
      texts.push_back(name_of(entry.source_id) + ": " + verb + " " + name_of(entry.related_id));
    }
    return texts;
  }
};

TEST_F(EntityWriter, ValuesLandAtTheOffsetsOfTheirFields) {
  open_project(R"(
    [ELE.Price]
    Definition = "Café"
    Length = 258
    [REC.Item]
    Entry = ["Price", ["Part", 3, 7, "R"], "Weight"]
  )");

  const std::string element = record_of("ELE", "Price");
  // Length starts at 153 with its low byte first: 258 = 1 * 256 + 2 is stored as 02 01. The C
  // before it is filled in, since the source gives no data type.
  EXPECT_EQ(element.substr(152, 5), "C\x02\x01\0\0"s);
  // The UTF-8 source is stored in code page 437, where é is the single byte 82.
  EXPECT_EQ(element.substr(216, 4), "Caf\x82");
  EXPECT_EQ(load<dictionary::AuditHeader>(element).date_added, 880307);

  const std::string record = record_of("REC", "Item");
  // Lines of Entry lie 42 bytes apart, at 212, 254 and 296. The 37 bytes compared are a name of
  // 32, two numbers of 2 and a letter. A bare name gets the count 1 and the letter E.
  EXPECT_EQ(record.substr(212, 37), padded("Price", 32) + "\1\0\1\0E"s);
  EXPECT_EQ(record.substr(254, 37), padded("Part", 32) + "\3\0\7\0R"s);
  // The sequence number goes on from the line before: Part was given 7, so Weight gets 8, written
  // here as the octal escape \10.
  EXPECT_EQ(record.substr(296, 37), padded("Weight", 32) + "\1\0\10\0E"s);
  EXPECT_EQ(record.substr(338, 42), std::string(42, '\0'));
  EXPECT_THAT(entries("ELE", "Price"), ElementsAre("Item: Contained-In Item"));
  // The letter R makes Part a record and not an element, so its relationship is found under REC
  // and not under ELE. Part has no description of its own in the source.
  EXPECT_THAT(entries("REC", "Part"), ElementsAre("Item: Contained-In Item"));
  EXPECT_THAT(entries("ELE", "Part"), IsEmpty());
}

TEST_F(EntityWriter, AnEntityListIsStoredAsItsEditLeavesIt) {
  open_project("[ELS.Few]\n'Entry Type' = [['ele', 'Price'], ['PRC', 'Cut']]");
  // A line takes 3 + 32 + 1 = 36 bytes, so these 42 reach six bytes into the second line, just
  // enough for PRCCut. The type code given as ele is stored in capitals.
  EXPECT_EQ(record_of("ELS", "Few").substr(244, 42), "ELE" + padded("Price", 32) + '\0' + "PRCCut");
}

TEST_F(EntityWriter, ADescriptionIsWrappedAndKeepsItsParagraphs) {
  const std::string long_word(60, 'w');
  open_project("[EXT.Bank]\nDescription = '''\nOne\ntwo " + long_word + " three four\n\nFive'''");

  const std::string text = record_of("EXT", "Bank").substr(240);
  // Lines are 72 wide. "One two " and the long word make 8 + 60 = 68 characters, and " three"
  // would bring them to 74, so it moves to the next line. A single line break in the source
  // becomes a blank, while an empty line ends the paragraph, marked by the byte 14.
  EXPECT_EQ(trimmed(text), padded("One two " + long_word, 72) + padded("three four\x14", 72) + "Five");
}

TEST_F(EntityWriter, ADiagramRelatesWhatItShows) {
  open_project(two_processes);

  EXPECT_THAT(entries("DFD", "Shop"), UnorderedElementsAre("Shop: Contains Cut", "Shop: Contains Sew",
                                                           "Shop: Contains Cloth", "Sew: Explodes-From Sew"));
  // The named flow gives three entries: one process feeds the other, one sends the flow, the other
  // receives it. These are kept under a key class of their own, with the process as the source.
  EXPECT_THAT(entries("DFD", "Shop", KeyClass::diagram_relationships),
              UnorderedElementsAre("Cut: Feeds Sew", "Cut: Sends Cloth", "Sew: Receives Cloth"));
  // Seen from the process, the source is the diagram, which tells where a relationship was drawn.
  EXPECT_THAT(entries("PRC", "Sew"),
              UnorderedElementsAre("Shop: Contained-In Shop", "Shop: Fed-By Cut", "Shop: Receives Cloth"));
  EXPECT_THAT(entries("DAF", "Cloth"),
              UnorderedElementsAre("Shop: Contained-In Shop", "Shop: Sent-By Cut", "Shop: Received-By Sew"));
}

TEST_F(EntityWriter, DrawingLeavesNothingThatARepairWouldTakeForAnUnfinishedDelete) {
  open_project(two_processes);

  const auto intent = dictionary::read_intent_record(dictionary::project_dictionary()).value();
  // Both values matter: nothing is pending, and the operation last noted is a rewrite, not a
  // delete.
  EXPECT_EQ(intent.pending, 0);
  EXPECT_EQ(intent.operation, dictionary::Operation::rewrite);
}

TEST_F(EntityWriter, DrawingADiagramAgainReplacesItsFileAndRelationshipsButNotItsRecord) {
  open_project(two_processes);
  const std::string before = record_of("DFD", "Shop");

  add_entities("[DFD.Shop]\nDefinition = 'New'\nobjects = [{ shape = 1, name = 'Sew' }]");

  EXPECT_EQ(record_of("DFD", "Shop"), before);
  // The file name may be taken from the old record because the record hasn't changed, in spite of
  // the new definition.
  EXPECT_THAT(test::contents_of(type("DFD").file_name(before)), Not(HasSubstr("Cut")));
  // Sew's explosion outlives the redrawing, since it belongs to Sew. Cut and Cloth, no longer
  // drawn, lose their relationships.
  EXPECT_THAT(entries("DFD", "Shop"), UnorderedElementsAre("Shop: Contains Sew", "Sew: Explodes-From Sew"));
  EXPECT_THAT(entries("DFD", "Shop", KeyClass::diagram_relationships), IsEmpty());
  EXPECT_THAT(entries("PRC", "Sew"), ElementsAre("Shop: Contained-In Shop"));
  EXPECT_THAT(entries("PRC", "Cut"), IsEmpty());
  EXPECT_THAT(entries("DAF", "Cloth"), IsEmpty());
}

constexpr std::string_view stock_form = R"(
  [[form]]
  name = "STOCK"
  screen = "____ ________ _____"
  fields = [{ name = "Item", length = 34 }, { name = "Since", type = "date" }, { name = "Price", type = "real" }]
)";

TEST_F(EntityWriter, ScreenDataGoIntoAKeyedFileThatTheEntityNames) {
  // The form has to be there before the project is opened, because the records in its source are
  // laid out by it.
  test::install_forms(stock_form, forms::FormFile::user);
  open_project(R"(
    [SDE.Stock]
    Form = "STOCK"
    records = [{ Item = "Wool", Since = "03/07/88", Price = 2.5 }, { Item = "Silk" }]
  )");

  const std::string entity = record_of("SDE", "Stock");
  EXPECT_EQ(entity.substr(132, 16), padded("STOCK", 16));
  EXPECT_EQ(load<Le<std::int16_t>>(entity, 150), 34);
  records::FileSetHandle file;
  ASSERT_EQ(records::fileopen(file, type("SDE").file_name(entity), records::FileMode::read_only), Status::ok);
  // Item takes 34 bytes, the date 2 and the real number 8, which makes 44. The key is the 34 bytes
  // of the first field.
  std::string record(44, '\0');
  ASSERT_EQ(records::recgetk(file, record, "Wool"), Status::ok);
  // The date is packed as 88 * 512 + 3 * 32 + 7 = 45159, or B067, and 2.5 is a double whose two
  // highest bytes are 40 04. Both are stored with the low byte first.
  EXPECT_EQ(record.substr(34), "\x67\xB0\0\0\0\0\0\0\x04\x40"s);
}

TEST_F(EntityWriter, EachMistakeIsNamedWithItsLine) {
  // Several values lie just past a limit: 33 characters for 32, 32768 for 32767, nine lines for
  // eight. The case with ELE.B shows that mistakes are gathered and reported together, a line for
  // each, instead of stopping at the first.
  const struct {
    std::string source, mistake;
  } cases[] = {
      {"[XYZ.A]", ":1: there is no type XYZ"},
      {"[RECIPE.A]", ":1: there is no type RECIPE"},
      {"[ELE.'A*']", ":1: a name has from 1 to 32 characters"},
      {"[ELE." + std::string(33, 'a') + "]", ":1: a name has from 1 to 32 characters"},
      {"[ELE.A]\n[ele.A]", ":2: ele A is described twice"},
      {"[ELE.A]\nColour = 1", ":2: the form D.ELE.1 has no field `Colour`"},
      {"[ELE.A]\n'Added By' = 'me'", ":2: the form D.ELE.1 has no field `Added By`"},
      {"[ELE.A]\nUnit = 'kilogram'", ":2: `Unit` has more than 7 characters"},
      {"[ELE.A]\nLength = 32768\n[ELE.B]\nLength = 'x'", "to 32767\nentities:4: `Length` must be a number"},
      {"[REC.A]\nOcc = [1]", ":2: these lines are given under `Entry`"},
      {"[TAB.A]\nCode = [['a', 'b', 'c']]", ":2: the line ends with `Meaning`"},
      {"[DAS.A]\nIndex = [1, 2, 3, 4, 5, 6, 7, 8, 9]", ":2: `Index` has room for 8 lines"},
      {"[DFD.A]\nobjects = [{ shape = 1, name = 'Nobody' }]", ":2: there is no Process Nobody"},
      {"[DFD.B]\nobjects = [{ shape = 9, name = 'B' }]",
       ":2: in this type of diagram, no type of entity has"},
      {"[DFD.C]\nFile = '../C.DFD'", ":1: `File` must be the plain name of a file"},
      {"[ELS.A]\n'Entry Type' = [['XYZ', 'B']]", ":2: there is no type XYZ, or B is no entity's name"},
      {"[REP.A]\nFormat = 'Lists'",
       ":2: `Format` must be one of: User-Defined, Output, Summary Output, List,"},
      {"[REP.B]\nSelect = [['Name', 'A*'],\n['Type']]", ":2: a selection on Type needs a rule"},
      {"[SDR.C]\nColumn = [['Name', 'Name', 32, 'X']]", ":2: a column's summary is C (count), T (total) or"},
      {"[SDE.A]\nForm = 'NONE'\nrecords = []", ":2: there is no form NONE"},
      {"[SDE.B]\nForm = 'STOCK'\nrecords = [{ Since = '13/01/88' }]",
       ":3: `Since` must be a date written as"},
      {"[SDE.C]\nForm = 'STOCK'\nrecords = [{ Item = 'a' },\n{ Item = 'a' }]",
       ":4: an earlier record starts"},
  };
  test::install_forms(stock_form, forms::FormFile::user);
  open_project();
  for (const auto& c : cases) {
    EXPECT_THAT([&] { add_entities(c.source); }, ThrowsMessage<SourceError>(HasSubstr(c.mistake)))
        << c.source;
  }
}

}  // namespace
}  // namespace sw::swsetup
