/*
 * Writes form files, opens them and checks what the reader makes of tables, chains and field
 * offsets. One form is built byte by byte, so that single bytes can be damaged at known offsets;
 * others are compiled from source text. A form that opens is then used for painting, for printing
 * and for finding the last byte of a record that matters. open_from joins the steps for the
 * handmade forms: close what is open, write the user file, open form A.
 */
#include <random>

#include "forms/errors.h"
#include "forms/field_value.h"
#include "forms/form_print.h"
#include "forms/paint.h"
#include "order_form.h"

namespace sw::forms {
namespace {

using namespace std::string_literals;
using FormFiles = test::MachineTest;
using testing::ElementsAre;

/// A form laid out by hand: the literal "Code" and a region of two rows over five lines of one input field.
std::string hand_made_form(std::string_view name, std::string_view next, int help_size) {
  // The header takes 152 bytes. Its area is rows 2 to 9 and columns 1 to 80, followed by 16-bit
  // counts. Tests below overwrite bytes by offset, so no part in front of them may change its
  // length.
  std::string image = padded(name, 16) + "????" + "\x02\x09\x01\x50" + "\1\0\3\0\1\0\0\0\1\0\3\0"s;
  image +=
      std::string(view_of(Le<std::int16_t>(help_size))) + "\6\0"s + std::string(96, '?') + padded(next, 16);
  // Three placements of 6 bytes each start with row and column: the literal in row 2, then the two
  // rows of the region, which share one field.
  image += "\x02\x01\0\4\0\0"s + "\x03\x0A\0\2\0\0"s + "\x04\x0A\0\2\0\0"s;
  // The region covers rows 3 to 4 and columns 10 to 12, and its five lines lie 7 bytes apart in
  // the record.
  image += std::string(16, '?') + "\x03\x04\x0A\x0C\5\0\7\1"s;
  // The field is 3 wide and stores 3 bytes at offset 11. Its default is the 2 bytes at offset 4 of
  // the text pool, the "xy" behind "Code".
  image += "\2\x12\3\0\4\0\2\0\x0B\0\3\0\0C"s + padded("", 20) + padded("Key", 16);
  // The help text is the last two bytes of its pool, so help_size decides where in the file "Hi"
  // ends up.
  image += std::string(view_of(Le<std::int16_t>(help_size - 2))) + "\2\0"s + padded("AAA", 20) + "\0\0\3\0"s;
  image += "\1?\6\0\0\0\4\0"s;
  return image + "Code" + "xy" + "OPT" + std::string(help_size - 2, '.') + "Hi";
}

// What a record of 2000 bytes leaves for help after header, placements, region, field, literal,
// text and rule: 2000 - 289 = 1711.
constexpr int help_to_fill_a_record = 2000 - 152 - 18 - 24 - 78 - 8 - 6 - 3;

Status open_from(swsetup::FormRecords records, FormHandle& form, Chain chain = Chain::follow) {
  // Each record is brought to 2000 bytes: a shorter one is filled up with zeros, a longer one
  // loses its end.
  for (std::string& record : records) record.resize(2000);
  // The same file is written again and again, so an opened one has to go before open_form can read
  // the new content.
  close_form_files();
  EXPECT_EQ(swsetup::write_form_file("formuser", records), Status::ok);
  return open_form("A", form, FormFile::user, chain);
}

TEST_F(FormFiles, AFormLaidOutByHandIsRead) {
  FormHandle form;
  ASSERT_EQ(open_from({hand_made_form("A", "", help_to_fill_a_record)}, form), Status::ok);
  // The last of the five lines starts 4 * 7 bytes behind the first, which is at 11, and takes 3
  // bytes: 42 in all.
  EXPECT_EQ(form->record_length, 11 + 3 + 4 * 7);
  const FormInputField& input = *input_field_at_placement(*form, 2);
  EXPECT_EQ(&input.field, find_form_field(*form, "Key"));
  EXPECT_TRUE(input.field.is(FieldFlag::required));
  EXPECT_EQ(input.input_format.trimmed(), "AAA");
  EXPECT_EQ(pool_text(form->help_pool, input.help), "Hi");
  EXPECT_EQ(pool_text(form->rule_pool, input.rule), "OPT");

  std::string record(form->record_length, '\0');
  // Offset 18 is the second line of the region. The first line stays blank and so shows its
  // default.
  record.replace(11 + 7, 3, "abc");
  paint_form(*form, record, Paint::all | Paint::defaults_where_blank);
  EXPECT_EQ(screen_rows_text(2, 4), "Code\n         xy\n         abc\n");
}

TEST_F(FormFiles, TablesGoOnAtByte18OfTheNextRecord) {
  // With one more byte of help the image has 2001, and open_from cuts off the final i. The second
  // record supplies it at offset 18, behind the 16 bytes of the name and two others.
  const std::string image = hand_made_form("A", "", help_to_fill_a_record + 1);
  FormHandle form;
  EXPECT_EQ(open_from({image}, form), Status::end_of_range);
  EXPECT_EQ(form, nullptr);
  ASSERT_EQ(open_from({image, padded("A", 16) + "z?i"}, form), Status::ok);
  EXPECT_TRUE(form->help_pool.ends_with(".Hi"));
}

TEST_F(FormFiles, MissingFilesAndFormsGiveTheirStatusSilently) {
  FormHandle form;
  EXPECT_EQ(open_form("A", form, FormFile::system), Status{12});
  // Names are compared in full, so the form AB must not pass for A.
  EXPECT_EQ(open_from({hand_made_form("AB", "", 2)}, form), Status::not_found);
  EXPECT_EQ(test::status_line(), "");
}

TEST_F(FormFiles, AChainEndsAtARepeatedOrMissingForm) {
  // Both forms have the same record length, so chain_length counts the forms. A form already in
  // the chain ends it, which keeps A and B from leading to each other for ever, and so does a next
  // name that starts with a blank.
  const struct {
    std::string_view after_a, after_b;
    Chain chain;
    int forms;
  } cases[] = {{"A", "", Chain::follow, 1},  {"B", "A", Chain::follow, 2},    {"B", "B", Chain::follow, 2},
               {"B", "C", Chain::follow, 2}, {"B", "", Chain::first_only, 1}, {" B", "", Chain::follow, 1}};
  for (const auto& c : cases) {
    FormHandle form;
    ASSERT_EQ(
        open_from({hand_made_form("A", c.after_a, 2), hand_made_form("B", c.after_b, 2)}, form, c.chain),
        Status::ok);
    EXPECT_EQ(form->chain_length, c.forms * form->record_length) << c.after_a << c.after_b;
  }
}

TEST_F(FormFiles, AFormThatPointsOutsideIsRefused) {
  // Each case changes one byte of a sound form. At 190 the five lines become 1, fewer than the two
  // rows; at 191, the high byte, they become 5 + 4 * 256 = 1029; at 200 the default grows to 3
  // bytes from offset 4 in a pool of 6.
  const struct {
    std::string_view what;
    std::size_t offset;
    char byte;
  } cases[] = {{"area below the screen", 21, 26},
               {"negative count", 27, '\xFF'},
               {"row 0", 152, 0},
               {"literal past column 80", 153, 76},
               {"unknown kind", 155, 3},
               {"definition beyond its table", 156, 8},
               {"definition astride two", 162, 1},
               {"region row without placements", 187, 5},
               {"fewer lines than rows", 190, 1},
               {"lines past the record", 191, 4},
               {"no width", 196, 0},
               {"default outside the pool", 200, 3},
               {"negative data offset", 203, '\xFF'},
               {"help outside the pool", 246, 3}};
  for (const auto& c : cases) {
    std::string image = hand_made_form("A", "", 2);
    image[c.offset] = c.byte;
    FormHandle form;
    EXPECT_EQ(open_from({image}, form), damaged_form) << c.what;
  }
}

// The sanitizers are the judge.
TEST_F(FormFiles, ADamagedFormThatOpensIsSafeToUse) {
  const std::array sources{swsetup::Source::parse(order_source, "order")};
  // The start of the name gives way to "A", because that is the form open_from opens.
  const std::string sound = swsetup::compile_forms(sources)[1].replace(0, 5, "A    ");
  std::mt19937 random(1);
  int opened = 0;
  for (int round = 0; round < 300; ++round) {
    std::string image = sound;
    for (int n = 0; n < 3; ++n) {
      // Changes start at byte 20, so the name survives. One of the three bytes can take any value;
      // the other two stay below 12, where a count or an offset is likelier to pass the checks on
      // opening.
      image[20 + random() % 800] = static_cast<char>(random() % (n == 0 ? 256 : 12));
    }
    FormHandle form;
    if (open_from({image}, form) != Status::ok) continue;
    ++opened;
    // The record can be shorter than the form expects, even empty, so painting and printing have
    // to stop at its end.
    std::vector<char> record(random() % 100, 'x');
    paint_form(*form, record, Paint::all | Paint::defaults_where_blank);
    EXPECT_LT(used_record_length(*form, as_text(record)), std::ssize(record));
    FormPrinting printing{*form, as_text(record)};
    while (const auto line = next_form_print_line(printing)) ASSERT_EQ(line->text.size(), 80U);
  }
  // If hardly any damaged form opened, the loop would prove nothing.
  EXPECT_GT(opened, 50);
}

std::vector<std::string> described(const std::vector<FieldDescriptor>& fields) {
  std::vector<std::string> texts;
  for (const FieldDescriptor& f : fields) {
    texts.push_back(std::string(f.name.trimmed()) + format_text(" %c at %d, %d wide, %d long, %d x %d",
                                                                number_of(f.type_letter), f.record_offset,
                                                                f.display_width, f.length, f.occurrence_count,
                                                                f.occurrence_stride));
  }
  return texts;
}

TEST_F(OrderForm, ListsTheFieldsOfTheWholeChain) {
  EXPECT_EQ(form_->chain_length, std::ssize(record_));
  // Offsets run on through the whole chain. Part and Unit share a line of 6 bytes, four times from
  // 20, so Note starts at 20 + 4 * 6 = 44, and its four lines of 10 end where Terms starts, at 84.
  EXPECT_THAT(described(list_form_fields(*form_)),
              ElementsAre("Name C at 0, 8 wide, 8 long, 0 x 0", "Qty B at 8, 3 wide, 2 long, 0 x 0",
                          "Due D at 10, 8 wide, 2 long, 0 x 0", "Sum F at 12, 6 wide, 8 long, 0 x 0",
                          "Part C at 20, 4 wide, 4 long, 4 x 6", "Unit C at 24, 2 wide, 2 long, 4 x 6",
                          "Note C at 44, 10 wide, 10 long, 4 x 10", "Terms C at 84, 6 wide, 6 long, 0 x 0",
                          "Carrier C at 90, 6 wide, 6 long, 0 x 0", "Added C at 96, 6 wide, 6 long, 0 x 0"));
}

// Real takes 8 bytes at 10 and again at 18, although it shows just 3 columns. Secret gives no
// offset and follows the second Twin, at 4, and end stretches the record to 40.
constexpr std::string_view odd_source = R"(
[[form]]
name = "ODD"
end = 40
screen = '''
___ ___ __ __
'''
fields = [{ name = "Real", type = "real", repeat = 2, at = 10 }, { name = "Twin", at = 0, output = true },
          { name = "Twin", at = 2 }, { name = "Secret", hidden = true, length = 3 }]
)";

TEST_F(FormFiles, OccurrencesHiddenFieldsAndOffsetsOutOfScreenOrder) {
  const FormHandle form = test::make_form(odd_source, "ODD");
  EXPECT_EQ(form->record_length, 40);
  // Of two fields with the same name the one for input is found, although the output field comes
  // first.
  EXPECT_EQ(find_form_field(*form, "Twin")->data_offset, 2);
  EXPECT_EQ(find_form_field(*form, "Twi"), nullptr);
  EXPECT_EQ(list_form_fields(*form).size(), 4U);
  EXPECT_THAT(described(list_form_fields(*form, HiddenFields::include)),
              ElementsAre("Real F at 10, 3 wide, 8 long, 0 x 0", "Real F at 18, 3 wide, 8 long, 0 x 0",
                          "Twin C at 0, 2 wide, 2 long, 0 x 0", "Twin C at 2, 2 wide, 2 long, 0 x 0",
                          "Secret C at 4, 0 wide, 3 long, 0 x 0"));
  std::string record = "abcd" + std::string(36, '\0');
  store(record, Le(2.0), 18);
  // The highest byte of 2.0 is the one that is not zero, so the double at 18 counts up to 18 + 7 =
  // 25.
  EXPECT_EQ(used_record_length(*form, record), 25);
}

TEST_F(OrderForm, TheUsedLengthEndsAtTheLastSignificantByte) {
  // The result is the index of the last byte that counts, not a size, and -1 when there is none.
  const auto used = [&] { return used_record_length(*form_, view_of(order_)); };
  order_.name = "";
  EXPECT_EQ(used(), -1);
  // In a number a blank is no filler: it is the value 32 and counts, at offset 8.
  order_.quantity = ' ';
  EXPECT_EQ(used(), 8);
  // "ea" is the default unit, so on a line with nothing else it does not count. "ba" differs from
  // it and does, up to 20 + 2 * 6 + 5 = 37.
  order_.lines[3].unit = "ea";
  EXPECT_EQ(used(), 8);
  order_.lines[0] = {{"nut"}, {"ea"}};
  EXPECT_EQ(used(), 25) << "on a line in use, a default is a value like any other";
  order_.lines[2].unit = "ba";
  EXPECT_EQ(used(), 37);
  order_.lines[3].unit = "e";
  EXPECT_EQ(used(), 42);
  order_.terms = "net";
  EXPECT_EQ(used(), 86);
  EXPECT_EQ(used_record_length(*form_, view_of(order_).substr(0, 85)), 84);
}

TEST_F(OrderForm, ARecordCutAtItsUsedLengthShowsTheSameValues) {
  const auto shown = [&](std::string record) {
    record.resize(sizeof(OrderRecord));
    load_defaults(*form_, record, Paint::defaults_where_blank);
    return record;
  };
  std::mt19937 random(2);
  for (int round = 0; round < 2000; ++round) {
    std::string record(random() % sizeof(OrderRecord), '\0');
    // The bytes are zero, blank and the letters of the default "ea", so blank fields and defaults
    // turn up often.
    for (char& byte : record) byte = "\0 ea"[random() % 4];
    // The used length is an index, hence the + 1; for -1 the cut record is empty.
    ASSERT_EQ(shown(record.substr(0, used_record_length(*form_, record) + 1)), shown(record));
  }
}

}  // namespace
}  // namespace sw::forms
