/*
 * Renames objects and connections in a hand-made diagram and compares the file's bytes afterwards,
 * so that a change in the wrong place shows up as well. open() writes the diagram anew, which
 * gives each case known bytes to start from. A result pairs a status with the number of names
 * rewritten, also when the rename stops early.
 */
#include "diagram/rename.h"

#include "diagram/sample_diagram.h"
#include "platform/drive.h"
#include "support/machine_test.h"

namespace sw::diagram {
namespace {

using namespace test;
using testing::FieldsAre;

class Rename : public MachineTest {
 protected:
  static GraphFileState open(std::string_view bytes = sample_diagram) {
    create_file("D.GRA", bytes);
    return open_graph_file("D.GRA", AccessMode::indexed);
  }

  const std::string old_field_ = padded("Order", 32);
};

TEST_F(Rename, ChangesOnlyTheNameFieldOfWhatMatches) {
  const struct {
    std::string name, field;
  } cases[] = {{"Sale", padded("Sale", 32)},
               {std::string(40, 'n'), std::string(32, 'n')},
               {"", std::string(32, ' ')},
               {"two\nlines", padded("two lines", 32)}};
  for (const auto& c : cases) {
    GraphFileState file = open();
    EXPECT_THAT(rename_graph_objects(file, "Order", c.name, 5), FieldsAre(Status::ok, 1));
    // Object 0 alone has code 5, and its name is the first padded Order in the sample, the one
    // replaced() changes. Object 1 has the same name under code 200.
    EXPECT_EQ(contents_of("D.GRA"), replaced(sample_diagram, old_field_, c.field));
    EXPECT_THAT(rename_graph_objects(file, "Order", c.name, 5), FieldsAre(Status::ok, 0));
  }
  GraphFileState file = open();
  EXPECT_THAT(rename_graph_connections(file, "Order", "Sale", 22), FieldsAre(Status::ok, 1));
  EXPECT_EQ(contents_of("D.GRA"),
            replaced(sample_diagram, old_field_ + "\r\nLines", padded("Sale", 32) + "\r\nLines"));
}

TEST_F(Rename, MatchesNameAndCodeExactlyAndNeverAConnectionWithoutANameLine) {
  GraphFileState file = open();
  EXPECT_THAT(rename_graph_objects(file, "ORDER", "Sale", 5), FieldsAre(Status::ok, 0));
  EXPECT_THAT(rename_graph_objects(file, "Order ", "Sale", 5), FieldsAre(Status::ok, 0));
  EXPECT_THAT(rename_graph_connections(file, "Order", "Sale", 5), FieldsAre(Status::ok, 0));
  EXPECT_THAT(rename_graph_connections(file, "", "Sale", 0), FieldsAre(Status::ok, 0));
  EXPECT_EQ(contents_of("D.GRA"), sample_diagram);
}

TEST_F(Rename, ReportsWhatItCannotRewriteAndHarmsNothing) {
  // Both texts are 37 bytes long (32 + 2 + 3 and 5 + 2 + 30), so the offsets at the head of the
  // diagram stay valid.
  const std::string short_name =
      replaced(sample_diagram, old_field_ + "\r\nend", "Order\r\n" + padded("end", 30));
  GraphFileState file = open(short_name);
  EXPECT_THAT(rename_graph_objects(file, "Order", "Sale", 5), FieldsAre(name_line_too_short, 0));
  EXPECT_EQ(contents_of("D.GRA"), short_name);

  // Object 1 now has code 5 too, so two names match; the first is written, the second fails.
  file = open(replaced(sample_diagram, "3 200", "3   5"));
  break_write(1);
  EXPECT_THAT(rename_graph_objects(file, "Order", "Sale", 5), FieldsAre(name_not_written, 1));
  mend_writes();

  file = open();
  ASSERT_TRUE(platform::remove_file("D.GRA"));
  EXPECT_THAT(rename_graph_objects(file, "Order", "Sale", 5), FieldsAre(file_not_opened, 0));

  // The cut drops the reference of object 1, by which time object 0 is renamed.
  file = open(sample_diagram.substr(0, sample_diagram.find("  Detail")));
  EXPECT_THAT(rename_graph_objects(file, "Order", "Sale", 5), FieldsAre(object_reference_missing, 1));
}

}  // namespace
}  // namespace sw::diagram
