// The starter against what the programs take for granted.
#include "common/messages.h"
#include "dictionary/dictionary_file.h"
#include "dictionary/implied_fields.h"
#include "dictionary/relationship_types.h"
#include "dictionary/type_binding.h"
#include "forms/rule.h"
#include "session/menu_image.h"
#include "standins/swsetup/installation.h"
#include "standins/swsetup/message_writer.h"
#include "standins/swsetup/record_writer.h"
#include "startup/menu_loader.h"
#include "support/dictionary_fixture.h"

namespace sw::swsetup {
namespace {

using ::testing::ElementsAre;
using ::testing::StartsWith;

using Starter = test::DictionaryTest;

// Checks a choice of fields in each type's form against fixed offsets. A field that is moved or
// resized in the starter's forms shifts those behind it, and fails here.
TEST_F(Starter, FieldsLieWhereTheProgramsReadThem) {
  struct Place {
    std::string_view field;
    int offset;
  };
  // Offsets count from the start of the record. They show the widths as well: in REC, Entry at 212
  // and Occ at 244 leave 32 bytes for the name.
  const struct {
    std::string_view code;
    std::size_t length;
    std::vector<Place> places;
  } types[] = {
      {"REC", 5042, {{"Definition", 152}, {"Entry", 212}, {"Occ", 244}, {"Seq", 246}, {"Kind", 248}}},
      {"ELE", 4890, {{"Data Type", 152}, {"Length", 153}, {"Decimals", 155}, {"Definition", 216}}},
      {"TAB", 5048, {{"Code", 248}, {"Meaning", 256}}},
      {"ELS", 5068, {{"Continues In", 212}, {"Entry Type", 244}, {"Entry Name", 247}}},
      {"REP",
       3504,
       {{"Entity List", 152}, {"Format", 184}, {"Title 1", 200}, {"Select", 280}, {"Rule 2", 344}}},
      {"SDR", 3504, {{"Column", 840}, {"Width", 872}, {"Summary", 875}, {"Sort", 1560}}},
      {"DOC", 4508, {{"Title", 120}, {"Outline File", 180}, {"Skip", 186}, {"Outline", 187}}},
      {"DOF",
       4586,
       {{"DPI File", 180}, {"Action", 226}, {"Parameters", 227}, {"Entity", 232}, {"Suppress", 264}}},
      {"SDE", 4534, {{"File", 120}, {"Form", 132}, {"Key Length", 150}, {"Key Offset", 152}}},
      {"DCG", 4532, {{"File", 120}, {"Definition", 152}}},
      {"SYD", 4260, {{"Change Date", 180}, {"Change Time", 182}, {"Title", 235}, {"Label", 253}}},
      {"FAC", 4644, {{"Directory", 192}, {"Arguments", 253}, {"Privilege", 285}, {"Argument Mode", 287}}},
      {"ENT", 5184, {{"Type Code", 180}, {"Type Number", 184}, {"Form", 188}, {"Record Length", 220}}},
      {"RLV", 248, {{"Verb Code", 246}}},
  };
  open_project();
  for (const auto& [code, length, places] : types) {
    // Expectations don't end the test, so one run lists every type and field that is out of place.
    EXPECT_EQ(type(code).record_length, length) << code;
    const RecordLayout layout = read_layout(type(code).form_name, forms::FormFile::system, {});
    for (const auto& [field, offset] : places) {
      // A layout counts from behind the first 120 bytes of the record.
      EXPECT_EQ(120 + layout.field(field, {}).record_offset, offset) << code << " " << field;
    }
  }
}

// Used for the forms of types and for those of the directories. The trace adds the field's name to
// a failure, which otherwise wouldn't tell which field it is about.
void expect_help_and_sound_checks(const forms::Form& form) {
  for (const forms::FormInputField& input : form.input_fields) {
    SCOPED_TRACE(input.field.field_name.view());
    EXPECT_GT(input.help.length, 0);
    EXPECT_TRUE(forms::check_editrule(forms::pool_text(form.rule_pool, input.rule), ""));
  }
}

TEST_F(Starter, EveryTypeHasAFormWithHelpThatEndsInTheAuditFields) {
  open_project();
  // Takes the descriptors 1 to 43 and leaves out number 0. The reference isn't const because
  // loading stores the form in the descriptor.
  for (dictionary::EntityTypeDescriptor& each : dictionary::entity_types().first(44).subspan(1)) {
    SCOPED_TRACE(each.long_name);
    ASSERT_EQ(dictionary::load_type_form(each), Status::ok);
    expect_help_and_sound_checks(*each.form);
    const auto fields = forms::list_form_fields(*each.form);
    // Must stop the test here: with fewer than nine fields, the unsigned subtraction below would
    // wrap round to a huge index.
    ASSERT_GE(fields.size(), 9U);
    EXPECT_LE(fields.size(), 37U) << "more than a report's catalogue holds";
    // The last nine fields are the audit fields. They start where the type's own record ends and
    // take 80 bytes: for REC, with a length of 5042, they run from 5042 to 5122.
    EXPECT_EQ(120 + fields[fields.size() - 9].record_offset, each.record_length);
    EXPECT_EQ(120 + each.form->chain_length, each.record_length + 80);
  }
}

/// The names of the forms in the sources of a directory.
std::vector<std::string> form_names(const std::string& directory) {
  std::vector<std::string> names;
  for (const Source& source : read_sources(directory)) {
    for (const Source& form : source["form"].items()) names.push_back(form["name"].text());
  }
  return names;
}

TEST_F(Starter, EveryFieldOfEveryFormAndEveryMenuItemHasHelp) {
  open_demo_project();
  for (const auto& [directory, file] : {std::pair{"/forms", forms::FormFile::system},
                                        std::pair{"/projects/demo/forms", forms::FormFile::user}}) {
    for (const std::string& name : form_names(test::starter_directory + directory)) {
      SCOPED_TRACE(name);
      forms::FormHandle form;
      // Opens the form without those chained to it, as a form is reached by its own name in this
      // loop.
      ASSERT_EQ(forms::open_form(name, form, file, forms::Chain::first_only), Status::ok);
      expect_help_and_sound_checks(*form);
    }
  }
  close_project();

  install_system_dictionary();
  // Nothing reads this variable, but it has to live on while the menus are loaded from the
  // dictionary.
  const dictionary::OpenDictionary system(dictionary::system_dictionary());
  session::MenuImage image;
  // Loading starts from this name, so it is set first. It comes from the same source as the menus
  // and follows when they are renamed.
  image.top_menu_name =
      Source::read(test::starter_directory + "/menus.toml")["SYD"]["System Definition"]["Top Menu"].text();
  ASSERT_EQ(startup::load_menus(image), Status::ok);
  // The pointers lead into the image, which must not change from here on.
  std::vector<const forms::MenuItem*> items;
  for (const forms::MenuItem& item : image.top_menu.items) items.push_back(&item);
  for (const session::Branch& branch : image.branches) {
    for (const forms::MenuItem& item : branch.submenu.items) items.push_back(&item);
  }
  // Makes sure that menus were loaded at all, since the loop below would pass on an empty list.
  ASSERT_GT(items.size(), 1U);
  for (const forms::MenuItem* item : items) {
    // Compares the whole value, so an item with further flags set is passed over.
    if (item->item_flags == forms::ItemFlags::selectable) {
      EXPECT_NE(trimmed(item->help_text), "") << item->text_lines[0];
    }
  }
}

TEST_F(Starter, MessagesHaveRoomForWhatIsWrittenIntoThem) {
  // The open message file is closed before it is replaced, and opened again so that the texts
  // below come from the new one.
  close_message_file();
  test::create_file("\\SW\\SWD190.MSG",
                    compile_messages(Source::read(test::starter_directory + "/messages.toml")));
  open_message_file();

  for (const int count : {7, 33, 59, 65, 66}) {
    // The programs write into these blanks, so a message that starts with text would lose its
    // beginning.
    EXPECT_THAT(message_text(static_cast<Message>(count)), StartsWith("     ")) << count;
  }
  // Behind the first 14 characters there must be exactly 33 blanks and nothing more, which makes
  // the message 47 long.
  EXPECT_EQ(message_text(Message::confirm_delete).substr(14), std::string(33, ' '));
  for (const Message lock : {Message::locked_by_user, Message::confirm_lock_override}) {
    EXPECT_THAT(message_text(lock), StartsWith(std::string(17, ' ')));
    EXPECT_LE(message_text(lock).size(), 45U);
  }
  for (const Message first : {Message::queue_pending, Message::queue_empty, Message::queue_missing}) {
    // The two messages share a row of 80 columns, so it is their sum that counts.
    EXPECT_LE((message_text(first) + message_text(Message::press_any_key)).size(), 80U);
  }
}

// Goes through the relationships that fields imply and, for each type at their source, through all
// its entities in the demo, collecting the names that lead to no entity.
TEST_F(Starter, TheDemoNamesOnlyOneEntityThatItLacks) {
  open_demo_project();
  std::vector<std::string> missing;
  std::string record(dictionary::record_buffer_size, '\0');
  for (const auto& row : dictionary::iterate_relationship_types({.skip_bit1 = true, .need_bit0 = true})) {
    auto cursor = dictionary::init_cursor(*dictionary::entity_type_by_number(row.type_a));
    // An inverse row is skipped before anything is read, as it would show the same relationship
    // from its other end.
    while (!row.inverse && dictionary::read_next_entity(cursor, record) == Status::ok) {
      // The loop has no step of its own: the call moves the position on, and ends the loop by
      // returning nothing.
      for (int position = 0;
           const auto named = dictionary::next_field_implied_relation(record, row, position);) {
        // A field may name an entity of another type than this row is about. Such a name isn't
        // counted here, unless the row accepts any type.
        const bool fits = row.type_b == named->related_type || row.type_b == dictionary::TypeNumber::any;
        if (fits && !dictionary::entity_id_of(named->related)) {
          missing.emplace_back(trimmed(view_of(named->related)));
        }
      }
    }
  }
  // The key is the type code followed by the name. The list must match exactly, so a second
  // missing entity fails the test, and so does adding this one.
  EXPECT_THAT(missing, ElementsAre("ELEDiscount Rate"));
}

}  // namespace
}  // namespace sw::swsetup
