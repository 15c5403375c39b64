/*
 * Compiles forms from TOML and checks them as the programs would see them: offsets and lengths in
 * the opened form, the texts in its descriptors, and the characters that painting puts on the
 * screen. The first test takes its source from the format's documentation, so the two can't drift
 * apart. The last one pins the line and wording of each kind of mistake.
 */
#include "standins/swsetup/form_writer.h"

#include <fstream>
#include <iterator>

#include "common/screen.h"
#include "common/state_area.h"
#include "forms/field_descriptor.h"
#include "forms/paint.h"
#include "support/form_fixture.h"

namespace sw::swsetup {
namespace {

using FormWriter = test::MachineTest;

// Cuts out the text from the first [[form]] up to the closing fence of its code block. If the page
// can't be read or has no such text, substr throws and the test fails.
std::string documented_example() {
  std::ifstream file(SW_SOURCE_DIR "/docs/formats/forms.md");
  const std::string page(std::istreambuf_iterator<char>(file), {});
  const std::size_t start = page.find("[[form]]");
  return page.substr(start, page.find("```", start) - start);
}

TEST_F(FormWriter, MakesTheDocumentedExample) {
  // The form appended here has a single field of 4 bytes, which is the + 4 in the chain length
  // below.
  const std::string source =
      documented_example() + "[[form]]\nname = 'D.AUD.1'\nscreen = '____'\nfields = [{}]";
  EXPECT_EQ(test::make_form(source, "D.FUN.1")->chain_length, 4800 - 120 + 4);
  const forms::FormHandle form = test::make_form(source, "D.PRC.1");
  // Offsets in the documentation count from the start of the record, those in a form from behind
  // its first 120 bytes.
  EXPECT_EQ(form->record_length, 4694 - 120);
  std::vector<int> offsets;
  for (const auto& field : forms::list_form_fields(*form)) offsets.push_back(120 + field.record_offset);
  EXPECT_THAT(offsets, testing::ElementsAre(120, 152, 154, 200, 203, 235, 1094, 4694));

  // Has to be set before the form is painted, as the attributes compared at the end are chosen
  // during painting.
  state_area().monochrome = 1;
  // Long enough for the whole chain, not just for the first form. It starts as zeros, and painting
  // loads the defaults into it.
  std::string record(form->chain_length, '\0');
  forms::paint_form(*form, record, forms::Paint::all | forms::Paint::load_defaults);
  EXPECT_EQ(test::screen_row(4), "  Label                                     Since 00/00/00   Priority 3");
  EXPECT_EQ(test::screen_row(8), "                                               x 0");
  EXPECT_NE(cell_at(6, 3).attribute, cell_at(4, 3).attribute) << "bright";
}

TEST_F(FormWriter, LiteralsAreInCodePage437AndLetTheBackgroundThrough) {
  const forms::FormHandle form = test::make_form("[[form]]\nname = 'A'\nscreen = '═é a  ~b'", "A");
  forms::paint_form(*form, {});
  std::string shown;
  for (int column = 1; column <= 8; ++column) shown += cell_at(4, column).character;
  // A single blank in the picture is painted as a blank, two in a row let the background (B0) show
  // through, and a tilde stands for a blank that covers it.
  EXPECT_EQ(shown, "\xCD\x82 a\xB0\xB0 b");
}

TEST_F(FormWriter, EveryFieldHasABlankPaddedPictureAndNameTheHiddenEndToo) {
  const auto form = test::make_form(R"([[form]]
    name = 'A'
    end = 300
    screen = '________ ___'
    fields = [{ name = 'Since', type = 'date' }, { output = true }, { type = 'bytes', length = 4 }])",
                                    "A");
  using namespace std::string_literals;
  // The mark holds the end of the form with its low byte first: 300 = 0x012C gives 2C 01.
  const std::string end_mark = "\0\x20\0\0\0\0\0\0\x2C\x01\0\0\0C"s + std::string(36, ' ');
  EXPECT_EQ(view_of(form->output_fields.back()), end_mark);
  std::vector<std::string_view> texts;
  for (const forms::FormInputField& input : form->input_fields) {
    texts.insert(texts.end(),
                 {input.field.picture.view(), input.field.field_name.view(), input.input_format.view()});
  }
  for (const forms::FormOutputField& field : form->output_fields) {
    texts.insert(texts.end(), {field.picture.view(), field.field_name.view()});
  }
  // One input field with three texts, and three output fields with two: the one declared as
  // output, the bytes field, which has no place in the picture, and the hidden end. Without this
  // count the loop below could pass on missing fields.
  EXPECT_EQ(texts.size(), 3U + 2 * 3);
  for (const std::string_view text : texts)
    EXPECT_EQ(text.find('\0'), text.npos) << testing::PrintToString(text);
}

TEST_F(FormWriter, ALongFormTakesSeveralRecords) {
  std::string screen, fields;
  for (int n = 0; n < 80; ++n) {
    // Eight fields to a row, so the 80 fields fill ten rows.
    screen += n % 8 == 7 ? "_\n" : "_ ";
    fields += "{ help = 'Help " + std::to_string(n) + "' },";
  }
  const auto form =
      test::make_form("[[form]]\nname = 'A'\nscreen = '''" + screen + "'''\nfields = [" + fields + "]", "A");
  // The last help text is the one to check, since it lies furthest into the pool.
  EXPECT_EQ(forms::pool_text(form->help_pool, form->input_fields.at(79).help), "Help 79");
}

TEST_F(FormWriter, ReportsAMistakeWithItsFileAndLine) {
  // Each follows a picture of two rows on lines 4 and 5.
  const struct {
    std::string_view rest, error;
  } cases[] = {
      {"fields = [", "f.toml:7: Error while parsing"},
      {"fields = [{}, {}]", "f.toml:5: the field in column 1 is not declared"},
      {"fields = [{}, {}, {},\n{}]", "f.toml:8: the picture has no field left for this one"},
      {"feilds = []", "f.toml:7: `feilds` means nothing here"},
      {"fields = [{ type = 'word' }]", "f.toml:7: `type` must be one of: text, block,"},
      {"fields = [{ decimals = 1 }]", "f.toml:7: `decimals` doesn't go with this type of field"},
      {"fields = [{ default = 1234 }]", "f.toml:7: `default` has more than 3 characters"},
      {"fields = [{ help = '€' }]", "f.toml:7: code page 437 has no U+20AC"},
      {"fields = [{ help = \"\\u009B[2J\" }]", "f.toml:7: code page 437 has no U+009B"},
      {"fields = [{ rule = '5 THRU 1' }]", "f.toml:7: First THRU value is bigger than second"},
      {"fields = [{ format = '9S' }]", "f.toml:7: FORMAT error: S must be first character"},
      {"fields = [{ type = 'date', picture = 'M/D' }]", "f.toml:7: Month must be specified by"},
      {"fields = [{},\n{ at = 2 }]", "f.toml:8: another field has byte 2"},
      {"start = 120\nend = 124\nfields = [{}, {}]", "f.toml:9: the field ends at 125, but the form at 124"},
      {"fields = [{ fields = [{}] }]", "f.toml:7: `lines` is missing: it must be a number from 2 to 6024"},
      {"fields = [{ lines = 2, fields = [{}, {}, {}] }]",
       "f.toml:7: the fields of a scroll region must share"},
      {"next = 'B'", "f.toml:7: no form is named B"},
      {"[[form]]\nname = 'A'", "f.toml:8: another form has this name"},
      {"top = 23", "f.toml:5: the picture reaches the status line"},
  };
  for (const auto& c : cases) {
    const auto compile = [&] {
      const std::string text = "[[form]]\nname = 'A'\nscreen = '''\n___ __\n___\n'''\n" + std::string(c.rest);
      compile_forms(std::array{Source::parse(text, "f.toml")});
    };
    // Compares the beginning, so the position must be exact while the rest of the message may go
    // on.
    EXPECT_THAT(compile, testing::ThrowsMessage<SourceError>(testing::StartsWith(std::string(c.error))));
  }
}

}  // namespace
}  // namespace sw::swsetup
