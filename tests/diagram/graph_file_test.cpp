#include "diagram/graph_file.h"

#include <random>

#include "diagram/sample_diagram.h"
#include "support/machine_test.h"

namespace sw::diagram {
namespace {

using namespace test;
using testing::ElementsAre;

class GraphFile : public MachineTest {
 protected:
  static GraphFileState open(std::string_view bytes, AccessMode mode = AccessMode::indexed) {
    // The bytes stay in D.GRA, where a later open_graph_file can find them again.
    create_file("D.GRA", bytes);
    return open_graph_file("D.GRA", mode);
  }

  /// How opening the file and reading it to its end stops.
  static Status read_through(std::string_view bytes, Level level = Level::fixed) {
    GraphFileState file = open(bytes, AccessMode::sequential);
    GraphItem item;
    // A failed open is returned as it is. A sound file ends with no_item_left, so ok never comes
    // back.
    Status status = file.status;
    while (status == Status::ok) status = read_next_graph_item(file, item, level);
    return status;
  }

  /// A file whose only item is of the kind at a position of the counts line. Its lines end in a lone LF.
  static std::string one_item(int count_position, int table_lines, const std::string& item) {
    std::string text = "I\n";
    // A count is the highest index: 0 means one item and -1 none. A count_position of 0 matches
    // nothing and gives a file without items.
    for (int position = 1; position <= 22; ++position) text += position == count_position ? "  0 " : " -1 ";
    // The offset is the number of bytes before the item. With one table line that is 90 for the
    // text so far, 1 for the newline and 7 for the line itself, 98 in all; this relies on the
    // fixed width of six digits.
    text += format_text("\n%6zu\n", text.size() + 1 + 7 * table_lines);
    for (int line = 1; line < table_lines; ++line) text += "     0\n";
    return text + item;
  }
};

TEST_F(GraphFile, ReadsObjects) {
  GraphFileState file = open(sample_diagram);
  GraphObjectItem item;
  ASSERT_EQ(read_object_item(file, 1, item, Level::whole), Status::ok);
  EXPECT_EQ(item.shape, 127);
  EXPECT_THAT(item.pair, testing::Optional(ElementsAre(100, 0)));
  EXPECT_EQ(item.reference, (GraphItemRef{"DFD", padded("Detail", 30)}));

  ASSERT_EQ(read_object_item(file, 0, item, Level::whole), Status::ok);
  EXPECT_THAT((std::vector<int>{item.first_coordinate, item.second_coordinate, item.id, item.shape}),
              ElementsAre(10, 20, 7, 5));
  EXPECT_EQ(item.text + "|" + item.name, "Takes the order|Order");
  // Item 1 was read into the same variable before and had both, so a read must clear what its item
  // lacks.
  EXPECT_FALSE(item.pair || item.reference);
  ASSERT_EQ(item.lists[0].size(), 30U);
  EXPECT_THAT((std::vector<int>{item.lists[0][0], item.lists[0][22], item.lists[0][23], item.lists[0][29]}),
              ElementsAre(0xFF, 22, 23, 29));
  EXPECT_THAT(item.lists[2], ElementsAre(0xAB));
}

TEST_F(GraphFile, ReadsConnections) {
  GraphFileState file = open(sample_diagram);
  GraphConnectionItem item;
  ASSERT_EQ(read_connection_item(file, 0, item, Level::whole), Status::ok);
  EXPECT_THAT((std::vector<int>{item.id, item.end_a, item.end_b, item.direction, item.number_21, item.kind}),
              ElementsAre(9, 7, 3, 1, 21, 22));
  EXPECT_THAT(item.numbers_12_to_18, ElementsAre(120, 130, 140, 150, 160, 170, 180));
  EXPECT_EQ(item.label + "|" + item.name, "order lines|Order");
  EXPECT_EQ(item.reference, (GraphItemRef{"", padded("Lines", 32)}));

  ASSERT_EQ(read_connection_item(file, 1, item, Level::fixed), Status::ok);
  EXPECT_THAT((std::vector<int>{item.direction, item.kind}), ElementsAre(127, 0));
  // Level::fixed cuts the label to 60 characters; the two other levels refuse the same item.
  EXPECT_EQ(item.label + "|" + item.name, std::string(60, 'x') + "|");
  EXPECT_FALSE(item.reference);
  EXPECT_EQ(read_connection_item(file, 1, item, Level::whole), text_too_long);
  EXPECT_EQ(read_connection_item(file, 1, item, Level::mixed), text_too_long);
}

TEST_F(GraphFile, ReadsAllKindsInSequenceAndGoesOnFromASeek) {
  GraphFileState file = open(sample_diagram, AccessMode::sequential);
  std::vector<GraphItem> items;
  std::string kinds;
  for (GraphItem item; read_next_graph_item(file, item, Level::fixed) == Status::ok; items.push_back(item)) {
    kinds += static_cast<char>(file.current_kind);
  }
  // This must hold before the items are taken apart, since std::get throws for the wrong kind.
  ASSERT_EQ(kinds, "AABBFCY");
  EXPECT_THAT(std::get<GraphFItem>(items[4]).numbers, ElementsAre(127, 2, 300, 4, 5, 6, 7, 8, 9, 10));
  EXPECT_EQ(std::get<GraphFItem>(items[4]).text, "F text");
  EXPECT_THAT(std::get<GraphCItem>(items[5]), testing::FieldsAre(11, 12, 13, ""));
  EXPECT_THAT(std::get<GraphYItem>(items[6]),
              testing::FieldsAre(2, ElementsAre(8, 30, 40, 50, 60), true, ElementsAre("first", "")));

  // The end has been reached, yet a seek makes the file readable again. items[0] held an object
  // and now takes a connection.
  ASSERT_EQ(seek_graph_item(file, ItemKind::connection, 1), Status::ok);
  ASSERT_EQ(read_next_graph_item(file, items[0], Level::fixed), Status::ok);
  EXPECT_EQ(std::get<GraphConnectionItem>(items[0]).id, 4);
}

TEST_F(GraphFile, FindsItemsByIdAndRefusesWhatIsNotThere) {
  GraphFileState file = open(sample_diagram);
  EXPECT_EQ(graph_index_of_id(file, ItemKind::object, 3), 1);
  EXPECT_EQ(graph_index_of_id(file, ItemKind::connection, 9), 0);
  // Id 9 belongs to a connection; ids are looked up within one kind.
  EXPECT_EQ(graph_index_of_id(file, ItemKind::object, 9), no_such_id);

  GraphItem item;
  ASSERT_EQ(read_graph_item_at(file, ItemKind::connection_name, 0, item, Level::fixed), Status::ok);
  EXPECT_EQ(std::get<GraphConnectionItem>(item).name, "Order");
  // The sample has two objects, so 2 is the first index past the end.
  EXPECT_EQ(read_graph_item_at(file, ItemKind::object, 2, item, Level::fixed), index_out_of_range);
  EXPECT_EQ(read_graph_item_at(file, ItemKind::object, -1, item, Level::fixed), index_out_of_range);
  EXPECT_EQ(read_graph_item_at(file, ItemKind::object_reference, 1, item, Level::fixed), unknown_kind);
  EXPECT_EQ(seek_graph_item(file, ItemKind::none, 0), unknown_kind);
  EXPECT_EQ(read_next_graph_item(file, item, Level::fixed), wrong_access_mode);
  file = open(sample_diagram, AccessMode::sequential);
  EXPECT_EQ(read_graph_item_at(file, ItemKind::object, 0, item, Level::fixed), wrong_access_mode);
  EXPECT_EQ(open_graph_file("MISSING.GRA", AccessMode::indexed).status, file_not_opened);
}

TEST_F(GraphFile, TheLevelDecidesHowMuchIsKept) {
  std::string lines = " 25\n";
  for (int line = 0; line < 25; ++line) lines += "text\n";
  // Level::whole keeps all 25 lines; the others stop at 20 without an error.
  for (const auto& [level, kept] : {std::pair{Level::whole, 25U}, {Level::mixed, 20U}, {Level::fixed, 20U}}) {
    GraphFileState file = open(one_item(21, 1, lines));
    GraphYItem item;
    ASSERT_EQ(read_y_item(file, 0, item, level), Status::ok);
    EXPECT_EQ(item.lines.size(), kept);
  }
  const std::string object = "0\n0\n0\n0\n0\n" + std::string(63, 't') + "\n" + std::string(66, 'n') + "\n\n";
  GraphFileState file = open(one_item(1, 2, object));
  GraphObjectItem item;
  ASSERT_EQ(read_object_item(file, 0, item, Level::whole), Status::ok);
  // Level::whole keeps the text of 63 characters but leaves the name of 66 empty, whereas
  // Level::mixed cuts them to 60 and 32.
  EXPECT_EQ(item.text + item.name, std::string(63, 't'));
  ASSERT_EQ(read_object_item(file, 0, item, Level::mixed), Status::ok);
  EXPECT_EQ(item.text + item.name, std::string(60, 't') + std::string(32, 'n'));
}

TEST_F(GraphFile, SaysWhatIsWrongWithADamagedFile) {
  // The file ends just before the last occurrence of the part, so earlier ones stay.
  const auto cut_at = [](std::string_view part) {
    return std::string(sample_diagram.substr(0, sample_diagram.rfind(part)));
  };
  const struct {
    std::string bytes;
    Status expected;
    // The level can change the answer: an object that ends after its id line gives
    // list_count_missing when fixed and list_line_missing when whole.
    Level level = Level::fixed;
  } cases[] = {
      {one_item(0, 0, ""), no_item_left},
      {"", table_line_missing},
      {"J\r\n", not_a_diagram},
      {"I\r\n", counts_missing},
      {"I\r\n  1   1\r\n", counts_missing},
      {replaced(sample_diagram, "  1   1", " -7   1"), counts_missing},
      {replaced(sample_diagram, "  1   1", "999   1"), table_line_missing},
      {replaced(sample_diagram, "   210", "999999"), seek_failed},
      {replaced(sample_diagram, "   210", "    -5"), seek_failed},
      {one_item(1, 2, ""), id_line_missing},
      {one_item(1, 2, "0\n"), list_count_missing},
      {one_item(1, 2, "0\n"), list_line_missing, Level::whole},
      {one_item(1, 2, "0\n99999\n"), list_line_missing},
      {one_item(1, 2, "0\n0\n0\n0\n0\ntext\nname\n"), object_line_missing},
      {one_item(2, 3, "0\n" + std::string(131, 'x') + "\n"), connection_line_missing},
      {one_item(3, 1, "0\n"), f_line_missing},
      {one_item(6, 1, "0\n\x1Atext\n"), c_line_missing},
      {one_item(21, 1, "2\none\n"), y_line_missing},
      {cut_at("  Detail"), object_reference_missing},
      {cut_at("Order"), connection_name_missing},
      {cut_at("Lines"), connection_reference_missing},
  };
  for (const auto& c : cases) EXPECT_EQ(read_through(c.bytes, c.level), c.expected) << c.bytes;
}

TEST_F(GraphFile, ComesToAnEndWhateverTheDamage) {
  // The fixed seed makes the damage the same on each run, so a failure can be repeated.
  std::mt19937 random(7);
  for (int round = 0; round < 2000; ++round) {
    std::string bytes(sample_diagram);
    // Up to four bytes become signs, digits, blanks, line ends or an x, which can spoil counts,
    // offsets and the division into lines.
    for (int i = 0; i < 4; ++i) bytes[random() % bytes.size()] = "-099 \n\rx"[random() % 8];
    // Any status will do here; what matters is that the loop in read_through stops.
    read_through(bytes);
    GraphFileState file = open_graph_file("D.GRA", AccessMode::indexed);
    GraphConnectionItem item;
    // The count is one past the last index, so the answer must be the same whatever the damage did
    // to the counts.
    EXPECT_EQ(read_connection_item(file, file.count(ItemKind::connection), item, Level::whole),
              index_out_of_range);
  }
}

}  // namespace
}  // namespace sw::diagram
