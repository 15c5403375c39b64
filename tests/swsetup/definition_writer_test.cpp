/*
 * Compiles small definition sources and compares the result with bytes laid out by hand, then
 * feeds in sources with a mistake and checks the message. Both tests go through the fixture's
 * helper, which puts the shared kit source in front of the test's own text, so a case holds just
 * what it adds. The forms have to be installed before that, because types name them and the
 * compiler looks up their fields and lengths.
 */
#include "standins/swsetup/definition_writer.h"

#include "support/form_fixture.h"

namespace sw::swsetup {
namespace {

using namespace std::string_literals;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

// KIT's lengths reach the expected bytes, so a change here changes them too. Its record ends at
// 120 + 12 + 10 + 5 * (3 + 32 + 2) = 327, as an integer takes 2 bytes whatever the width of its
// picture. HUGE is one byte too long: 120 + 5825 = 5945, against a limit of 5944.
constexpr std::string_view form_source = R"(
  [[form]]
  name = "D.AUD.1"
  screen = "________________"
  fields = [{ name = "Changed By", length = 80, output = true }]

  [[form]]
  name = "KIT"
  next = "D.AUD.1"
  screen = '''
____________ __________
___ ________________________________ ____'''
  fields = [
    { name = "File" },
    { name = "Maker" },
    { lines = 5, fields = [{ name = "Code" }, { name = "Part" }, { name = "Count", type = "integer" }] },
  ]

  [[form]]
  name = "HUGE"
  screen = "_"
  fields = [{ name = "All", length = 5825 }]

  [[form]]
  name = "X.GRA.OBJ"
  screen = "_"
  fields = [{ name = "Label", length = 10 }]

  [[form]]
  name = "X.OBJ.CON"
  like = "X.GRA.OBJ"

  [[form]]
  name = "X.OBJ.OBJ"
  like = "X.GRA.OBJ"
)";

// The refusals lean on these values: number 50, the names Kit, Has and In, and the drawn verb To
// are there to be collided with or misused.
constexpr std::string_view kit = R"(
  types.ANY = { number = 0, name = "Any", form = "D.AUD.1" }
  types.KIT = { number = 50, name = "Kit", form = "KIT", file = "diagram", columns = ["Maker", "File"] }
  verbs.Has = { code = 1, inverse = "In" }
  verbs.To = { code = 7, inverse = "From", drawn = true }
)";

class DefinitionWriter : public test::MachineTest {
 protected:
  DefinitionWriter() { test::install_forms(form_source); }

  static std::string compile(std::string_view more) {
    return compile_definition(std::array{Source::parse(kit, "kit"), Source::parse(more, "more")});
  }
};

TEST_F(DefinitionWriter, WritesTheSectionsByteForByte) {
  const std::string file = compile(R"(
    relationships."KIT Has ANY" = { field = "Part", type_field = "Code" }
    relationships."ANY Has KIT" = { overview = true }
    diagrams.KIT.shapes = { KIT = 9 }
  )");

  const std::string blank(16, ' ');
  // An unused column is as long as a used one: four zero bytes and sixteen blanks, where a used
  // one has two numbers of two bytes and a padded name.
  const std::string no_column = "\0\0\0\0"s + blank;
  // The s suffix keeps the zero bytes, at which a plain literal would end when it becomes a
  // string. Some literals are split for the sake of the hex escapes: written together, \xFF and
  // ANY would run on into the A, which is a hex digit too.
  EXPECT_EQ(file,
            "BE\2\0\x7E\0"s +  //
                "\0\x38\x17\xFF\xFF"s + "ANY" + padded("D.AUD.1", 16) + "\0\0\0\0\0\0\0"s +
                padded("Any", 32) + "\x32\x47\1\x78\0"s + "KIT" + padded("KIT", 16) + "\1\0SKIT\0"s +
                padded("Kit", 32) +                                               //
                "V\2\0\x84\0"s + padded("Has", 32) + padded("In", 32) + "\1\1" +  //
                padded("To", 32) + padded("From", 32) + "\7\0"s +                 //
                "O\1\0\x0B\0\x32\x09\x32"s + std::string(8, '\0') +               //
                "C\0\0\0\0"s + "G\1\0\3\0\x32\0\0"s +                             //
                "R\3\0\x48\0"s + blank + "\1\0\x32\2\xB8\0\xFF\0"s +              //
                blank + "\1\x32\0\5\xBA\0\0\0"s +                                 //
                padded("X.GRA.OBJ", 16) + "\1\x32\x32\0\xC2\0\xFF\0"s +           //
                "F\1\0\x0C\0"s + "\x16\0\0\0\3\0\5\0\x25\0\x25\0"s +              //
                "L\2\0\x52\0"s + '\0' + no_column + no_column +                   //
                "\x32\x0C\0\x0A\0"s + padded("Maker", 16) + "\0\0\x0C\0"s + padded("File", 16));
}

TEST_F(DefinitionWriter, RefusesWhatTheProgramsCouldNotUse) {
  // A case must break one rule only, so most new types take the free number 51. Names are compared
  // without regard to case: KIT collides with Kit, and in with In. The shape of KIT in its own
  // diagram already makes KIT Has KIT, which is why the explicit relationship counts as a second
  // definition.
  const struct {
    std::string_view source, mistake;
  } cases[] = {
      {"types.BOX = { number = 49, name = 'Box', form = 'KIT' }", "a number from 50 to 58"},
      {"types.BOX = { number = 50, name = 'Box', form = 'KIT' }", "KIT has the same code, number or name"},
      {"types.BOX = { number = 51, name = 'KIT', form = 'KIT' }", "KIT has the same code, number or name"},
      {"types.Box = { number = 51, name = 'Box', form = 'KIT' }", "three capitals or digits"},
      {"types.BOX = { number = 51, name = 'Box', form = 'BOX' }", "there is no form BOX"},
      {"types.BOX = { number = 51, name = 'Box', form = 'HUGE' }", "more than 5944 bytes"},
      {"types.BOX = { number = 51, name = 'Box', form = 'X.GRA.OBJ', file = 'data' }", "no field `File`"},
      {"types.BOX = { number = 51, name = 'Box', form = 'KIT', columns = ['Part'] }", "a single text field"},
      {"verbs.Owns = { code = 9, inverse = 'in' }", "Has has the same code or name"},
      {"relationships.'KIT Owns KIT' = { field = 'Part' }", "there is no verb Owns"},
      {"relationships.'KIT To KIT' = { field = 'Part' }", "a drawn verb belongs to"},
      {"relationships.'KIT Has KIT' = { field = 'Maker' }", "has 32 characters"},
      {"relationships.'KIT Has ANY' = { field = 'Part' }", "needs a `type_field`"},
      {"relationships.'KIT Has KIT' = { field = 'Part' }\ndiagrams.KIT.shapes.KIT = 1", "defined twice"},
      {"diagrams.KIT.shapes = { KIT = 1, ANY = 1 }", "another type has this shape"},
      {"diagrams.KIT.connections.KIT = { kind = 0, from = 'Has', to = 'To', between = 'To' }",
       "`drawn = true`"},
      {"diagrams.ANY = {}", "the type ANY needs `file"},
  };
  for (const auto& c : cases) {
    EXPECT_THAT([&] { compile(c.source); }, ThrowsMessage<SourceError>(HasSubstr(c.mistake))) << c.source;
  }
}

}  // namespace
}  // namespace sw::swsetup
