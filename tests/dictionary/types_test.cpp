/*
 * Checks how entity types are looked up and named, how edit levels give records back, and how
 * audit headers are stamped and locked. The audit tests pass a header through stamp_audit_fields
 * and check_entity_lock as a user of a chosen access level. The record buffer and the state area
 * are shared with the code under test, so the order of the steps matters. A message is announced
 * with expect_message before the call that shows it.
 */
#include "dictionary/display.h"
#include "dictionary/edit_levels.h"
#include "dictionary/type_binding.h"
#include "platform/clock.h"
#include "small_project.h"

namespace sw::dictionary {
namespace {

using Types = SmallProject;

TEST_F(Types, AreFoundByCodeOrLongName) {
  const struct {
    std::string text;
    // Passed apart from the text, so a code may head a longer string: with 3, "ELEa name follows"
    // is read as ELE. A long name is found in a field of 32 padded with blanks, whereas the bare
    // 14 characters of "Document Graph" find nothing.
    std::size_t length;
    TypeNumber found;
  } cases[] = {
      {"dcg", 3, TypeNumber::document_graph},
      {padded("DCG", 32), 32, TypeNumber::document_graph},
      {padded("document graph", 32), 32, TypeNumber::document_graph},
      {"ELEa name follows", 3, ele},
      {"Document Graph", 14, TypeNumber::none},
      {padded("Document", 32), 32, TypeNumber::none},
      {padded("", 32), 32, TypeNumber::none},
      {std::string(3, '\0'), 3, TypeNumber::none},
  };
  for (const auto& c : cases) {
    const EntityTypeDescriptor* type = entity_type_by_code(c.text, c.length);
    EXPECT_EQ(type == nullptr ? TypeNumber::none : type->type_number, c.found) << c.text;
  }
  // Slots run on across a gap in the numbers: 58 has slot 8 and 70 has slot 9, so 100 comes to 39.
  // Numbers outside, such as 59 and 101, give -1, and looking them up gives null.
  for (const auto& [number, slot] : {std::pair(50, 0), {58, 8}, {70, 9}, {100, 39}, {59, -1}, {101, -1}}) {
    EXPECT_EQ(user_type_slot(static_cast<TypeNumber>(number)), slot);
    EXPECT_EQ(entity_type_by_number(static_cast<TypeNumber>(number)) != nullptr, slot >= 0);
  }
  EXPECT_EQ(std::ranges::count_if(entity_types(), is_system_entity_type), 11);
}

TEST_F(Types, OnlyTheLastOneLoadedKeepsItsForm) {
  ASSERT_EQ(load_type_form(built_in_type(ele)), Status::ok);
  ASSERT_EQ(load_type_form(built_in_type(prc)), Status::ok);
  EXPECT_FALSE(built_in_type(ele).form);
  EXPECT_TRUE(built_in_type(prc).form);
  expect_message(StartsWith(test::system_error_text("SWD", 4, 101)));
  EXPECT_EQ(load_type_form(built_in_type(TypeNumber::user)), Status::reported);
}

TEST_F(Types, FileNamesAndTitles) {
  EXPECT_THAT(make_entity_file_name(built_in_type(dfd)), ::testing::MatchesRegex("[a-z0-9]{7}\\.dfd"));
  EXPECT_THAT(make_entity_file_name(built_in_type(TypeNumber::screen_data_entry)),
              ::testing::MatchesRegex("[a-z0-9]{7}"));
  EXPECT_THAT(built_in_type(TypeNumber::screen_design).file_name_field(current_record_buffer()), IsEmpty());
  show_entity_title({{"ELE"}, {"Price"}}, built_in_type(ele));
  EXPECT_EQ(test::screen_row(2), padded("  Element", 45) + "Price");
}

TEST_F(Types, EditLevelsGiveTheirRecordsBack) {
  for (const std::size_t level : {0, 1}) {
    store(current_record_buffer(), key("ELE", level == 0 ? "outer" : "inner"));
    // A mark in the last byte shows that the whole buffer is given back and not just the key.
    current_record_buffer().back() = static_cast<char>('0' + level);
    push_edit_level(level);
  }
  // The level given is itself searched: at 1 both records count as open, at 0 just the outer one.
  EXPECT_TRUE(is_open_at_outer_level(key("ELE", "outer"), 1));
  EXPECT_TRUE(is_open_at_outer_level(key("ELE", "inner"), 1));
  EXPECT_FALSE(is_open_at_outer_level(key("ELE", "inner"), 0));
  // Level 0 can be popped while level 1 is still held. A second pop finds nothing, since the first
  // has emptied the level.
  ASSERT_EQ(pop_edit_level(0), Status::ok);
  EXPECT_EQ(header_of(current_record_buffer()).key(), key("ELE", "outer"));
  EXPECT_EQ(current_record_buffer().back(), '0');
  EXPECT_EQ(pop_edit_level(0), Status::not_found);
}

class Audit : public SmallProject {
 protected:
  static AuditHeader locked_by(std::string_view user) {
    return {.entity_name = {"Price"},
            .change_count = 4,
            .locked_by = user,
            .lock_date = 870101,
            .lock_mark = 'L'};
  }
};

TEST_F(Audit, AnAddStartsAfreshAndAChangeKeepsTheUsersOwnLock) {
  platform::fix_clock(platform::LocalTime{2026, 12, 26});
  state_area().project_name = "a project of a long name";
  AuditHeader header = locked_by("other");
  ASSERT_EQ(stamp_audit_fields(header, Stamp::added), Status::ok);
  // The other user's lock and the count of 4 are gone, while the entity's name stays. The date is
  // written as yymmdd and the project's name is cut to 16 characters.
  const AuditHeader added{{},     {"Price"}, 0,          0,      {"tester"},
                          261226, 0,         {"tester"}, 261226, {"a project of a l"}};
  EXPECT_EQ(view_of(header), view_of(added));

  ASSERT_EQ(stamp_audit_fields(header, Stamp::lock), Status::ok);
  ASSERT_EQ(stamp_audit_fields(header, Stamp::changed), Status::ok);
  EXPECT_EQ(entity_lock_state(header), LockState::own);
  EXPECT_EQ(header.change_count, 1);

  store(current_record_buffer(), header);
  copy_audit_for_display(current_record_buffer(), built_in_type(ele));
  // The first 40 characters of the header are left out, and the other 80 appear at offset 300 of
  // the record.
  EXPECT_EQ(as_text(current_record_buffer()).substr(300, 80), view_of(header).substr(40));
}

TEST_F(Audit, TheAccessLevelDecidesOnAnotherUsersLock) {
  const struct {
    Access level;
    const char* answer;
    Status status;
    LockState after;
  } cases[] = {
      {Access::manager, "y", Status::ok, LockState::unlocked},
      {Access::manager, "n", Status::reported, LockState::other_user},
      {Access::update, nullptr, Status::reported, LockState::other_user},
      {Access::read_only, nullptr, Status::reported, LockState::other_user},
      {Access{100}, nullptr, Status::ok, LockState::other_user},
  };
  for (const auto& c : cases) {
    state_area().user_access_level = c.level;
    // One letter longer than the name of the user, "tester", so a comparison that stops at the
    // shorter name would take this lock for the user's own.
    AuditHeader checked = locked_by("testers");
    AuditHeader stamped = checked;
    EXPECT_EQ(check_entity_lock(Command::inspect, checked), Status::ok);
    // Two answers are lined up because check_entity_lock and stamp_audit_fields each ask about the
    // lock.
    for (int asked = 0; asked < 2 && c.answer != nullptr; ++asked) {
      expect_message(StartsWith(padded("Price", 32) + " ; testers "), c.answer);
    }
    EXPECT_EQ(check_entity_lock(Command::modify, checked), c.status) << number_of(c.level);
    if (c.answer == nullptr && c.status != Status::ok) {
      EXPECT_THAT(test::status_line(), c.level == Access::update
                                           ? ::testing::Matcher<std::string>(HasSubstr(" ; testers"))
                                           : test::shows(Message::read_only_user));
      // The check explains its refusal in the status line, but the stamp answers with a system
      // error, so this is announced after the check has run.
      expect_message(StartsWith("System Error SWD 21."));
    }
    EXPECT_EQ(stamp_audit_fields(stamped, Stamp::changed), c.status) << number_of(c.level);
    EXPECT_EQ(entity_lock_state(checked), c.after);
    EXPECT_EQ(entity_lock_state(stamped), c.after);
    EXPECT_EQ(stamped.change_count, c.status == Status::ok ? 5 : 4);
  }
}

TEST_F(Audit, ContradictoryStampsAreRefusedButAReaderMayUnlock) {
  AuditHeader header = locked_by("other");
  for (const Stamp stamps : {Stamp::added | Stamp::changed, Stamp::lock | Stamp::unlock}) {
    expect_message(StartsWith("System Error SWD 21."));
    EXPECT_EQ(stamp_audit_fields(header, stamps), Status::reported);
  }
  // Neither ownership nor the right to update is needed here: the lock is another user's and the
  // level is read_only.
  state_area().user_access_level = Access::read_only;
  EXPECT_EQ(stamp_audit_fields(header, Stamp::unlock), Status::ok);
  EXPECT_EQ(entity_lock_state(header), LockState::unlocked);
}

}  // namespace
}  // namespace sw::dictionary
