/*
 * Checks the catalogue of fields that a report can use, built from a domain and flags for entity
 * types, relationship types and screen data. A case opens a project, builds into the shared work
 * area and compares names with record offsets, mostly as text such as Name@3. Special types and
 * forms go into the definition before the project is opened. Refusals are checked by their status
 * and by the message on the status line.
 */
#include "reportdef/catalogue.h"

#include "dictionary/relationship_types.h"
#include "support/dictionary_fixture.h"

namespace sw::reportdef {
namespace {

using test::says;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsSupersetOf;

class FieldCatalogue : public test::DictionaryTest {
 protected:
  Status build(std::string_view domain, Catalogue extent = Catalogue::full,
               AreaFlags flags = AreaFlags::none) {
    area_ = ReportWorkArea();
    area_.flags = flags;
    area_.domain = domain;
    // Whatever the status line shows afterwards was left by this build, not by an earlier one.
    clear_message();
    return build_field_catalogue(area_, extent);
  }

  /// Each as "name@offset".
  std::vector<std::string> fields(std::size_t from = 0, std::size_t count = 99) const {
    std::vector<std::string> texts;
    for (std::size_t i = from; i < std::min(from + count, area_.catalogue.size()); ++i) {
      const auto& field = area_.catalogue[i];
      texts.push_back(std::string(field.name.trimmed()) + "@" + std::to_string(field.record_offset));
    }
    return texts;
  }

  /// The type Wide, with fields F1, F2 and so on of one byte each. The fifth and the tenth have no name.
  void define_wide_type(int field_count, std::string_view next = "next = 'D.AUD.1'") {
    std::string screen;
    std::string declared;
    for (int i = 1; i <= field_count; ++i) {
      screen += i % 10 == 0 ? " _\n" : " _";
      declared += i == 5 || i == 10 ? "{}," : "{ name = 'F" + std::to_string(i) + "' },";
    }
    // The form starts at 120 and its fields are one byte each, so field n lies at 119 + n. The
    // default next chains it to the audit form.
    extend_definition("[types]\nWID = { number = 50, name = 'Wide', form = 'WIDE' }",
                      "[[form]]\nname = 'WIDE'\nstart = 120\n" + std::string(next) + "\nscreen = '''\n" +
                          screen + "\n'''\nfields = [" + declared + "]");
    open_project();
  }

  ReportWorkArea area_;
};

TEST_F(FieldCatalogue, AnEntityTypeHasItsKeyItsFormAndTheAuditFieldsOfTheHeader) {
  open_project();
  ASSERT_EQ(build("Table of Codes"), Status::ok);
  EXPECT_THAT(fields(), ElementsAre("Type@0", "Name@3", "Alternate Name@120", "Definition@152", "Kept By@212",
                                    "Code@248", "Meaning@256", "Changed By@40", "Date Changed@56",
                                    "Changes@60", "Added By@62", "Date Added@78", "Added In Project@82",
                                    "Locked By@98", "Date Locked@114", "Lock@118"));
  // Index 5 is Code at 248. Code and Meaning repeat together every 48 bytes, so the record ends at
  // 248 + 100 * 48 = 5048.
  EXPECT_EQ(area_.catalogue[5].occurrence_count, 100);
  EXPECT_EQ(std::tuple(area_.record_size, area_.key_offset, area_.key_length), std::tuple(5048U, 0U, 35U));
  EXPECT_FALSE(area_.relationships());

  ASSERT_EQ(build("Any Entity Type"), Status::ok);
  EXPECT_THAT(fields(0, 4), ElementsAre("Type@0", "Name@3", "Changed By@40", "Date Changed@56"));

  ASSERT_EQ(build("Element", Catalogue::keys), Status::ok);
  EXPECT_THAT(fields(), ElementsAre("Type@0", "Name@3"));
}

TEST_F(FieldCatalogue, TypeAndNameAreFoundWhereverTheyStand) {
  open_project();
  const struct {
    const char* domain;
    std::array<int, 4> positions;
  } cases[] = {
      {"Element", {no_field, 0, no_field, no_field}},
      {"Any Entity Type", {0, 1, no_field, no_field}},
      {"REC Contains ELE", {0, 1, 2, 3}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(build(c.domain), Status::ok);
    // Element loses its Type, which moves Name to 0. A domain of any type and a relationship keep
    // theirs, so their positions do not shift.
    drop_type_field(area_);
    EXPECT_EQ((std::array{type_field(area_), name_field(area_), type_field(area_, Side::second),
                          name_field(area_, Side::second)}),
              c.positions)
        << c.domain;
  }
}

TEST_F(FieldCatalogue, ACutCatalogueKeepsTheOffsetsOfTheTypesOwnFields) {
  define_wide_type(35);
  ASSERT_EQ(build("Wide"), Status::ok);
  // Two key fields, 35 own fields and 9 audit fields would make 46, but the catalogue ends at 39,
  // after Date Changed. Offsets are not shifted by the cut: F35 is at 119 + 35 = 154.
  EXPECT_THAT(fields(35), ElementsAre("F34@153", "F35@154", "Changed By@40", "Date Changed@56"));
  // A default name has the place in the catalogue, not in the form. The fifth field comes after
  // Type and Name, so it is Unnamed 7, at 119 + 5 = 124.
  EXPECT_THAT(fields(), IsSupersetOf({"Unnamed 7@124", "Unnamed 12@129", "F29@148"}));
  EXPECT_EQ(test::status_line(), "Unnamed fields found, default names assigned");
}

TEST_F(FieldCatalogue, AChainWithoutTheAuditFormHasNoAuditFields) {
  // With no next form the chain ends here, and the last field is F9 at 119 + 9 = 128.
  define_wide_type(9, "");
  ASSERT_EQ(build("Wide"), Status::ok);
  EXPECT_THAT(fields(1, 2), ElementsAre("Name@3", "F1@120"));
  EXPECT_EQ(fields().back(), "F9@128");
}

TEST_F(FieldCatalogue, ARelationshipHasBothSidesItsOwnFieldsAndTheAuditFields) {
  open_project();
  // Own fields start at 184 but are listed ahead of the audit fields at 104, and a type without
  // any goes straight from the verb to the audit fields. When both sides have the same type, the
  // second gets a 2 in its names.
  const struct {
    const char* domain;
    std::vector<std::string> first_fields;
  } cases[] = {
      {"REC Contains ELE",
       {"REC Type@0", "REC Name@3", "ELE Type@36", "ELE Name@39", "Verb Name@72", "Occ@184", "Seq@186",
        "Kind@188", "Key@189", "Changed By@104", "Date Changed@120"}},
      {"ELE Contained-In REC",
       {"ELE Type@0", "ELE Name@3", "REC Type@36", "REC Name@39", "Verb Name@72", "Occ@184"}},
      {"PRC Feeds PRC",
       {"PRC Type@0", "PRC Name@3", "PRC Type 2@36", "PRC Name 2@39", "Verb Name@72", "Label A@184"}},
      {"DAF Carries REC",
       {"DAF Type@0", "DAF Name@3", "REC Type@36", "REC Name@39", "Verb Name@72", "Changed By@104"}},
      {"ELS Lists ANY",
       {"ELS Type@0", "ELS Name@3", "ANY Type@36", "ANY Name@39", "Verb Name@72", "Changed By@104"}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(build(c.domain), Status::ok) << c.domain;
    EXPECT_EQ(fields(0, c.first_fields.size()), c.first_fields);
    EXPECT_TRUE(area_.relationships());
    EXPECT_GE(area_.record_size, dictionary::row_fields_offset) << c.domain;
  }
  EXPECT_EQ(build("ANY Related-With ANY"), Status::ok);
  ASSERT_EQ(build("REC Contains ELE", Catalogue::keys), Status::ok);
  EXPECT_EQ(area_.catalogue.size(), 5U);
}

TEST_F(FieldCatalogue, ScreenDataHasTheFieldsOfItsUserForm) {
  open_demo_project();
  ASSERT_EQ(build("Recent Orders", Catalogue::full, AreaFlags::screen_data), Status::ok);
  // The fields do not go by offset: Customer lies at 8, inside the 34 bytes of the key, yet
  // follows Status at 36.
  EXPECT_THAT(fields(0, 4), ElementsAre("Order Number@0", "Order Date@34", "Status@36", "Customer@8"));
  EXPECT_EQ(std::tuple(area_.record_size, area_.key_offset, area_.key_length), std::tuple(71U, 0U, 34U));
  EXPECT_EQ(area_.print_format.screen_data_form.trimmed(), "ORDER.ENTRY");
  EXPECT_EQ(area_.data_file.trimmed(), type("SDE").file_name(record_of("SDE", "Recent Orders")));
  EXPECT_EQ(type_field(area_), no_field);

  // The entity is still there, but its form ORDER.ENTRY can no longer be found.
  test::install_forms("[[form]]\nname = 'OTHER'\nscreen = 'Text'", forms::FormFile::user);
  EXPECT_EQ(build("Recent Orders", Catalogue::full, AreaFlags::screen_data), Status::not_found);
  EXPECT_EQ(test::status_line(), no_field_definitions_text);
}

TEST_F(FieldCatalogue, ADomainThatIsUnknownOrHasNoFormIsRefused) {
  open_project();
  for (const char* domain : {"Elephant", "ELE Contains TAB", ""}) {
    EXPECT_EQ(build(domain), Status::reported) << domain;
    EXPECT_EQ(test::status_line(), undefined_type_text);
  }
  // Screen data gives the same message for an unknown name, but with not_found in place of
  // reported.
  EXPECT_EQ(build("Elephant", Catalogue::full, AreaFlags::screen_data), Status::not_found);
  EXPECT_EQ(test::status_line(), undefined_type_text);

  // A known type whose form is missing is a system error, which the script has to acknowledge
  // during build.
  type("ELE").form_name = "GONE";
  script({says(HasSubstr("DLF 13.101")), KeyCode::enter});
  EXPECT_EQ(build("Element"), Status::reported);
}

}  // namespace
}  // namespace sw::reportdef
