/*
 * Turns a diagram written as TOML into a graph file and reads it back item by item through the
 * diagram reader, once in sequential and once in indexed mode. A second test gives the parser
 * faulty sources and looks for the message.
 */
#include "standins/swsetup/diagram_writer.h"

#include "diagram/graph_file.h"
#include "support/machine_test.h"

namespace sw::swsetup {
namespace {

using namespace diagram;
using DiagramWriter = test::MachineTest;

// The messages expected below begin with this file name.
Diagram parse(std::string_view text) { return read_diagram(Source::parse(text, "d.toml")); }

TEST_F(DiagramWriter, WritesWhatTheReaderReadsInBothModes) {
  // Leaves out what the writer must fill in: Customer gets the id 1, which the second connection
  // refers to, and Take order has no position, which reads back as 0,0. The ends of a connection
  // may be names or ids.
  test::create_file("D.GRA", diagram_file(parse(R"(
objects = [
  { shape = 5, name = "Customer", text = "Who buys", at = [10, 20] },
  { id = 40, shape = 6, name = "Take order", refers_to = { type = "DFD", name = "Ordering" } },
]
connections = [
  { from = "Customer", to = "Take order", kind = 12, name = "Order", label = "by mail", direction = 1 },
  { from = 40, to = 1, refers_to = { type = "REC", name = "Receipt" } },
])")));
  for (const AccessMode mode : {AccessMode::sequential, AccessMode::indexed}) {
    GraphFileState file = open_graph_file("D.GRA", mode);
    std::string read;
    const auto reference = [](const auto& item) {
      return item.reference ? item.reference->type_code + std::string(trimmed(item.reference->name)) : "";
    };
    for (int i = 0; i < file.count(ItemKind::object); ++i) {
      // A new item each time round, so that nothing read earlier can pass for a value of this one.
      GraphObjectItem o;
      ASSERT_EQ(read_object_item(file, i, o, Level::whole), Status::ok);
      read += format_text("%d %d %d,%d ", o.id, o.shape, o.first_coordinate, o.second_coordinate) + o.name +
              '|' + o.text + '|' + reference(o) + '\n';
    }
    for (int i = 0; i < file.count(ItemKind::connection); ++i) {
      GraphConnectionItem c;
      ASSERT_EQ(read_connection_item(file, i, c, Level::whole), Status::ok);
      read += format_text("%d %d>%d %d %d ", c.id, c.end_a, c.end_b, c.kind, c.direction) + c.name + '|' +
              c.label + '|' + reference(c) + '\n';
    }
    EXPECT_EQ(read,
              "1 5 10,20 Customer|Who buys|\n"
              "40 6 0,0 Take order||DFDOrdering\n"
              "1 1>40 12 1 Order|by mail|\n"
              "2 40>1 0 0 ||RECReceipt\n");
  }
}

TEST_F(DiagramWriter, RefusesAFaultySource) {
  const std::string two = "objects = [{ shape = 1, name = 'A' }, { shape = 1, name = 'A' }]\n";
  const struct {
    std::string source, mistake;
  } cases[] = {
      {"objects = [{ shape = 1 }, { id = 1, shape = 1 }]", "d.toml:1: id 1 is used twice"},
      {"objects = [{ shape = 1, at = [1] }]", "two numbers"},
      {"objects = [{ shape = 1, name = '" + std::string(33, 'n') + "' }]", "32"},
      {two + "connections = [{ from = 1, to = 3 }]", "d.toml:2: no object has the id 3"},
      {two + "connections = [{ from = 'A', to = 2 }]", "exactly one object"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { parse(c.source); }, testing::ThrowsMessage<SourceError>(testing::HasSubstr(c.mistake)));
  }
}

}  // namespace
}  // namespace sw::swsetup
