/*
 * Tests adding, changing, copying, renaming, deleting and listing dictionary entities, both
 * through the one command entry and through the functions for a single action. A test opens a
 * small project, scripts the keys that the command will ask for, and then compares the returned
 * status, the status line, the stored records and the files on the drive. The status and the
 * message are checked apart, because a command can end as ok and still have refused or skipped
 * something. User rights, locks, the analysis queue and broken writes are set up beforehand to
 * bring about the refusals.
 */
#include "entity/commands.h"

#include "common/screen.h"
#include "dictionary/implied_relationships.h"
#include "dictionary/record_store.h"
#include "forms/prompts.h"
#include "platform/drive.h"
#include "reportdef/entity_list.h"
#include "support/entity_fixture.h"

namespace sw::entity {
namespace {

using namespace test;
using enum KeyCode;
using dictionary::KeyClass;
using platform::file_exists;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::Not;
using ::testing::StartsWith;

class Commands : public EntityTest {
 protected:
  Status run(std::string_view code, Action action, std::string_view name, const std::vector<Step>& steps = {},
             std::string_view target = {}) {
    script(steps);
    dictionary::EntityName typed = name;
    return dictionary_command(type(code), action, typed, target);
  }

  // Reads the stored record, so it has to be called before a delete; tests that look for the file
  // afterwards keep the name.
  static std::string file_of(std::string_view code, std::string_view name) {
    return type(code).file_name(record_of(code, name));
  }

  // Goes round the commands, to put a file name into a record that they would not give it.
  static void set_file_name(std::string_view code, std::string_view name, std::string_view file) {
    std::string record = record_of(code, name);
    pad_copy(type(code).file_name_field(record), file);
    dictionary::DictionaryCursor cursor = init_cursor(type(code));
    ASSERT_EQ(rewrite_entity(cursor, record), Status::ok);
  }

  /// The bytes of the relationship entries that diagrams have given the entity.
  static std::string relationships_of(std::string_view code, std::string_view name,
                                      KeyClass key_class = KeyClass::relationships) {
    dictionary::RelationshipRecord record;
    std::string entries;
    if (read_entity_record({code, name}, key_class, record) != Status::ok) return entries;
    for (const dictionary::RelationshipEntry& entry : record.entries()) {
      // Implied entries do not come from diagrams. Without them, an empty result means that no
      // diagram has given the entity a relationship.
      if (!is_implied_entry(entry)) entries += view_of(entry);
    }
    return entries;
  }

  // The blank after the number keeps a count of 1 from matching 12.
  static auto counts(int count, Message message) {
    return AllOf(StartsWith(std::to_string(count) + ' '), shows(message));
  }
};

TEST_F(Commands, RefusalsSayWhyAndChangeNothing) {
  open_project("[EXT.Bank]\n[EXT.Mill]");
  const struct {
    Action action;
    std::string_view name, target;
    Message message;
  } cases[] = {
      {Action::add, "B*", "", Message::wildcard_not_allowed},
      {Action::add, " Shop", "", Message::wildcard_not_allowed},
      {Action::add, "Bank", "", Message::name_exists},
      {Action::modify, "Ban", "", Message::entity_not_found},
      {Action::inspect, "bank", "", Message::entity_not_found},
      {Action::remove, "Ban", "", Message::entity_not_found},
      {Action::remove, "Z*", "", Message::entity_not_found},
      {Action::copy, "Shop", "New", Message::entity_not_found},
      {Action::copy, "Bank", "Mill", Message::name_exists},
      {Action::copy, "Bank", "", Message::wildcard_not_allowed},
      {Action::rename, "Bank", "Mill", Message::name_exists},
      {Action::rename, "Bank", "M*", Message::wildcard_not_allowed},
      {Action::rename, "Bank", "A\tB", Message::wildcard_not_allowed},
      {Action::execute, "Bank", "", Message::unknown_command},
  };
  // Names are taken letter for letter: neither the start "Ban" nor "bank" finds Bank. A leading
  // blank, a tab and an empty target are refused with the same message as a wildcard. The message
  // is cleared first, so that the one before cannot pass for this one.
  for (const auto& c : cases) {
    clear_message();
    EXPECT_EQ(run("EXT", c.action, c.name, {}, c.target), Status::reported) << c.name << c.target;
    EXPECT_THAT(status_line(), shows(c.message)) << c.name << c.target;
  }
  add_entities("[TAB.Old]\n[TAB.Taken]");
  EXPECT_EQ(run("TAB", Action::rename, "Old", {}, "Taken"), Status::reported) << "which no diagram shows";
  EXPECT_THAT(status_line(), shows(Message::name_exists));

  state_area().user_access_level = Access::read_only;
  for (const Action action : {Action::add, Action::modify, Action::remove, Action::copy, Action::rename}) {
    clear_message();
    EXPECT_EQ(run("EXT", action, "Bank", {}, "New"), Status::reported);
    EXPECT_THAT(status_line(), shows(Message::read_only_user));
  }
  EXPECT_EQ(names_of("EXT"), (Names{"Bank", "Mill"}));
}

TEST_F(Commands, InspectAndReportsNeedNoRightToChange) {
  open_project("[EXT.Bank]\nLabel = 'Holds the money'\n[EXT.Mill]");
  state_area().user_access_level = Access::read_only;
  EXPECT_EQ(run("EXT", Action::inspect, "", {enter, sees("Holds the money"), " ", sees("Audit"), " "}),
            Status::ok);
  EXPECT_EQ(run("EXT", Action::list | Action::summary, "", {sees("Mill"), " "}), Status::ok);

  // Output alone offers the choice of one or all.
  EXPECT_EQ(run("EXT", Action::output, "*", {up, enter, "NF", enter}), Status::ok);
  // Up and Enter have picked Mill from the choice that "*" brings up, so Bank must be missing from
  // the file.
  EXPECT_THAT(contents_of(forms::output_name()), AllOf(HasSubstr("Mill"), Not(HasSubstr("Bank"))));
}

TEST_F(Commands, InspectSaysOnTheFormsKeyLineWhatItsKeysDo) {
  open_project("[EXT.Bank]\n[REC.Order]");
  const struct {
    std::string_view code, name;
    std::string keys;
  } cases[] = {
      {"EXT", "Bank", "  Viewing: any key pages on \xFA PgUp back \xFA Esc leaves"},
      {"REC", "Order",
       "  Viewing: Up, Down scroll \xFA any other key pages on \xFA PgUp back \xFA Esc leaves"},
  };
  for (const auto& c : cases) {
    std::string key_line;
    EXPECT_EQ(run(c.code, Action::inspect, c.name, {[&] { key_line = screen_row(23); }, escape}),
              Status::cancelled);
    EXPECT_EQ(key_line, c.keys) << c.code;
  }
  std::string editing;
  EXPECT_EQ(run("EXT", Action::modify, "Bank", {[&] { editing = screen_row(23); }, escape, "y"}),
            Status::cancelled);
  EXPECT_THAT(editing, HasSubstr("F3 save"));
}

TEST_F(Commands, DeleteAsksAsOftenAsTheUserWants) {
  // A full name takes that entity alone and not Abc. In "Ab*d" what follows the star does not
  // count, so Ab and Abc go too. Down, Down, Enter picks Abc from a list that starts with the
  // choice of all. When asked whether to confirm each, N deletes the lot. After a Y, the keys "Y
  // Y" mean Ab yes, Abc no, Abd yes. Escape keeps the rest, but what was confirmed before it stays
  // deleted.
  const struct {
    std::string_view name;
    std::vector<Step> steps;
    Names left;
  } cases[] = {
      {"Ab", {sees(std::string(15, ' ') + "Ab "), "y"}, {"A", "Abc", "Abd", "B"}},
      {"Ab", {"n"}, {"A", "Ab", "Abc", "Abd", "B"}},
      {"Ab*", {down, down, enter, "Y"}, {"A", "Ab", "Abd", "B"}},
      {"Ab*d", {enter, says(Message::confirm_each_entity), "n"}, {"A", "B"}},
      {"Ab*", {enter, "Y", "Y Y"}, {"A", "Abc", "B"}},
      {"Ab*", {enter, " ", "Y", escape}, {"A", "Abc", "Abd", "B"}},
      {"Ab*", {enter, escape}, {"A", "Ab", "Abc", "Abd", "B"}},
      {"", {enter, "N"}, {}},
  };
  open_project("[PRC.Ab]\n[MOD.Ab]");
  for (const auto& c : cases) {
    // Puts back what the case before deleted, so the count is 5 less those left: with three left,
    // the message starts with "2 ".
    add_entities("[EXT.A]\n[EXT.Ab]\n[EXT.Abc]\n[EXT.Abd]\n[EXT.B]");
    EXPECT_EQ(run("EXT", Action::remove, c.name, c.steps), Status::ok);
    EXPECT_EQ(names_of("EXT"), c.left);
    EXPECT_THAT(status_line(), counts(5 - static_cast<int>(c.left.size()), Message::entities_deleted));
  }
  EXPECT_TRUE(has_entity("PRC", "Ab") && has_entity("MOD", "Ab"));
}

TEST_F(Commands, ALockStopsAnUpdaterAndMakesAManagerConfirm) {
  open_project("[MOD.A]\n[MOD.B]\n[MOD.C]");
  lock_for_ada("MOD", "B");
  state_area().user_access_level = Access::update;
  for (const Action action : {Action::remove, Action::rename, Action::modify}) {
    clear_message();
    EXPECT_NE(run("MOD", action, "B", {}, "New"), Status::ok);
    EXPECT_THAT(status_line(), StartsWith("B                                ; ada"));
  }
  // A lock stops changes to B but not the reading of it: a copy is allowed and starts without the
  // lock.
  EXPECT_EQ(run("MOD", Action::copy, "B", {}, "Copy"), Status::ok);
  EXPECT_EQ(audit_of("MOD", "Copy").lock_mark, 0);
  // Deleting all takes A, C and Copy, passes over the locked B and still ends as ok.
  EXPECT_EQ(run("MOD", Action::remove, "*", {enter, "N"}), Status::ok);
  EXPECT_EQ(names_of("MOD"), Names{"B"});

  state_area().user_access_level = Access::manager;
  EXPECT_EQ(run("MOD", Action::rename, "B", {"N"}, "New"), Status::reported);
  // Saving after the confirmation lifts the lock.
  EXPECT_EQ(run("MOD", Action::modify, "B", {"Y", f3}), Status::ok);
  EXPECT_EQ(audit_of("MOD", "B").lock_mark, 0);
}

TEST_F(Commands, DeleteTakesFilesAndDiagramRelationshipsAlong) {
  open_demo_project();
  const std::string data = file_of("SDE", "Recent Orders");
  const std::string diagram = file_of("DFD", "Order Taking");
  ASSERT_TRUE(file_exists(data + ".DAT") && file_exists(data + ".IDX") && file_exists(diagram));
  ASSERT_NE(relationships_of("PRC", "Check Credit"), "");

  EXPECT_EQ(delete_entities("Recent Orders", type("SDE"), Confirm::no), Status::ok);
  EXPECT_EQ(delete_entities("Order Taking", type("DFD"), Confirm::no), Status::ok);
  EXPECT_FALSE(file_exists(data + ".DAT") || file_exists(data + ".IDX") || file_exists(diagram));
  // The relationships came from the deleted diagram, so none may be left for the process.
  EXPECT_EQ(relationships_of("PRC", "Check Credit"), "");

  // In the other direction, deleting a process takes its name out of a diagram that showed it.
  EXPECT_EQ(delete_entities("Ship Goods", type("PRC"), Confirm::no), Status::ok);
  EXPECT_THAT(contents_of(file_of("DFD", "Order System")), Not(HasSubstr("Ship Goods")));
}

TEST_F(Commands, AFailedDeleteKeepsTheRecordAndItsFile) {
  open_demo_project();
  const std::string diagram = file_of("DFD", "Order Taking");
  const std::string data = file_of("SDE", "Recent Orders") + ".DAT";
  for (const auto& [code, name] : {std::pair("DFD", "Order Taking"), std::pair("SDE", "Recent Orders")}) {
    // The file may go only once the record is gone: in the other order, a failed write would leave
    // a record whose file is lost.
    break_write(1);
    script({sees("System Error SWD"), " "});
    EXPECT_NE(delete_entities(name, type(code), Confirm::no), Status::ok);
    ASSERT_TRUE(mend_writes());
    EXPECT_TRUE(has_entity(code, name));
  }
  EXPECT_TRUE(file_exists(diagram) && file_exists(data));
}

TEST_F(Commands, APathInARecordIsNeverFollowed) {
  open_project("[STC.Chart]");
  create_file("..\\SECRET", "keep");
  // The file lies one directory above the project. Following the name would give the copy its
  // contents and let the delete remove it.
  set_file_name("STC", "Chart", "..\\SECRET");
  EXPECT_EQ(copy_entity("Chart", "Copy", type("STC")), Status::ok);
  EXPECT_FALSE(file_exists(file_of("STC", "Copy")));
  EXPECT_EQ(delete_entities("Chart", type("STC"), Confirm::no), Status::ok);
  EXPECT_EQ(contents_of("..\\SECRET"), "keep");
}

TEST_F(Commands, ACopyIsANewEntityWithAFileOfItsOwn) {
  open_demo_project();
  state_area().user_name = "bob";
  EXPECT_EQ(run("DFD", Action::copy, "Order T*", {enter}, "Draft"), Status::ok);
  EXPECT_THAT(status_line(), shows(Message::entity_copied));
  EXPECT_THAT(record_of("DFD", "Draft"), HasSubstr("How an order is accepted or refused"));
  EXPECT_EQ(audit_of("DFD", "Draft").added_by.trimmed(), "bob");
  const std::string file = file_of("DFD", "Draft");
  EXPECT_NE(upper_case(file), file_of("DFD", "Order Taking"));
  EXPECT_EQ(contents_of(file), contents_of(file_of("DFD", "Order Taking")));
  // The copied diagram is queued as a new graph, with the copy's own file and id. This entry has
  // to be everything after the queue's header, so nothing else was queued.
  const AnalysisQueueEntry queued{{file}, audit_of("DFD", "Draft").entity_id, AnalysisQueueEntry::new_graph};
  EXPECT_EQ(contents_of(analysis_queue_name).substr(analysis_queue_header_size), view_of(queued));

  EXPECT_EQ(copy_entity("Recent Orders", "No Orders", type("SDE")), Status::ok);
  EXPECT_FALSE(file_exists(file_of("SDE", "No Orders") + ".DAT"));
}

TEST_F(Commands, RenamingAProcessRelabelsItsDiagramsAndKeepsItsRelationships) {
  open_demo_project();
  // The id has to outlast the rename: looked up by it, the entity gives the new name, and its
  // relationships are the same bytes as before.
  const dictionary::EntityId id = audit_of("PRC", "Take Order").entity_id;
  const std::string relationships = relationships_of("PRC", "Take Order");
  ASSERT_NE(relationships, "");
  EXPECT_EQ(run("PRC", Action::rename, "Take Order", {}, "Accept Order"), Status::ok);
  EXPECT_THAT(status_line(), shows(Message::entity_renamed));
  EXPECT_EQ(dictionary::entity_key_by_id(id)->entity_name.trimmed(), "Accept Order");
  EXPECT_FALSE(has_entity("PRC", "Take Order"));
  EXPECT_EQ(relationships_of("PRC", "Accept Order"), relationships);
  // The process is drawn in both diagrams, so both files must change; one left behind would show a
  // name that is no longer in the dictionary.
  for (const char* diagram : {"Order System", "Order Taking"}) {
    EXPECT_THAT(contents_of(file_of("DFD", diagram)),
                AllOf(HasSubstr("Accept Order"), Not(HasSubstr("Take Order"))));
  }

  // A diagram also has entries under a second key class, which have to be found under its new name
  // too.
  const std::string connections = relationships_of("DFD", "Order Taking", KeyClass::diagram_relationships);
  EXPECT_EQ(rename_entity("Order Taking", "Intake", type("DFD")), Status::ok);
  EXPECT_EQ(relationships_of("DFD", "Intake", KeyClass::diagram_relationships), connections);
}

TEST_F(Commands, WhatDiagramsShowKeepsItsNameWhileTheyCannotFollow) {
  open_demo_project();
  break_write(1);
  script({sees("System Error SWD"), " "});
  EXPECT_NE(rename_entity("Bank", "Till", type("EXT")), Status::ok);
  ASSERT_TRUE(mend_writes());

  // The refusal is the answer to the command, which has done its work.
  queue_a_diagram();
  EXPECT_EQ(run("EXT", Action::rename, "Bank", {}, "Till"), Status::ok);
  EXPECT_EQ(last_status(), Status::ok);
  EXPECT_THAT(status_line(), shows(Message::queue_pending));
  // A missing queue leads to a refusal just as a waiting diagram does, but with a message of its
  // own.
  ASSERT_TRUE(platform::remove_file(analysis_queue_name));
  EXPECT_EQ(rename_entity("Bank", "Till", type("EXT")), Status::ok);
  EXPECT_THAT(status_line(), shows(Message::queue_missing));
  // Ok from the calls above does not mean renamed, so the name itself is checked.
  EXPECT_TRUE(has_entity("EXT", "Bank"));

  state_area().facility_type = FacilityType::system_definition;
  EXPECT_EQ(rename_entity("Bank", "Till", type("EXT")), Status::ok);
}

TEST_F(Commands, RecordsCanTakeOverTheNewNameOfWhatTheyContain) {
  open_project(R"(
    [ELE.Part]
    [REC.Part]
    [REC.Both]
    Entry = ["Part", ["Part", 1, 2, "R"]]
    [REC.Locked]
    Entry = ["Part"]
    [REC.Other]
    Entry = ["Parts"]
  )");
  const auto entry = [](std::string_view record, int line) {
    return std::string(
        load<dictionary::ElementListRecord>(record_of("REC", record)).entries[line].name.trimmed());
  };
  lock_for_ada("REC", "Locked");
  state_area().user_access_level = Access::update;
  // Both is updated and is the 1 in the count. Locked is held by ada, so the updater is shown the
  // lock and the entry stays Part. Parts in Other is a different name, and the second entry of
  // Both is marked R: it names the record Part, not the element.
  script({says(Message::confirm_rename_in_records), "y", sees("; ada"), " "});
  EXPECT_EQ(rename_entity("Part", "Piece", type("ELE")), Status::ok);
  EXPECT_THAT(status_line(), counts(1, Message::records_updated));
  EXPECT_EQ((Names{entry("Both", 0), entry("Both", 1), entry("Locked", 0), entry("Other", 0)}),
            (Names{"Piece", "Part", "Part", "Parts"}));
  EXPECT_EQ(audit_of("REC", "Both").change_count, 1);

  // Y answers for Kit and N for Set. After the N the entry still says Kit, though the record is
  // now called Set.
  script({"Y", "N"});
  EXPECT_EQ(rename_entity("Part", "Kit", type("REC")), Status::ok);
  EXPECT_EQ(rename_entity("Kit", "Set", type("REC")), Status::ok);
  EXPECT_EQ(entry("Both", 1), "Kit");
}

TEST_F(Commands, AListThatLeadsToARenamedContinuationIsStoredWithRoomForItsEntriesOnly) {
  open_project();
  const auto store = [](int count) {
    records::WorkList list;
    ASSERT_EQ(reportdef::create_entity_list(list), Status::ok);
    for (int number = 0; number < count; ++number) {
      ASSERT_EQ(list_append(list, "ELE" + padded("E" + std::to_string(number), 32)), Status::ok);
    }
    ASSERT_EQ(store_entity_list("Head", list, reportdef::Continuations::numbered), Status::ok);
  };
  const auto stored = [](std::string_view name) {
    std::string record;
    EXPECT_EQ(read_stored_record(dictionary::project_dictionary(),
                                 {KeyClass::entity, dictionary::TypeNumber::entity_list, name}, record),
              Status::ok)
        << name;
    return record;
  };
  // 300 entries go beyond one record, so Head.1 and Head.2 exist afterwards. The second call
  // stores a shorter list under the same name.
  store(300);
  store(69);
  // A rename is checked in the record that leads to the renamed one. The second case depends on
  // the first: what leads to Head.2 is by then called Body.
  const struct {
    std::string_view old_name, new_name, leading;
  } cases[] = {{"Head.1", "Body", "Head"}, {"Head.2", "Tail", "Body"}};
  for (const auto& c : cases) {
    ASSERT_EQ(rename_entity(c.old_name, c.new_name, type("ELS")), Status::ok) << c.old_name;
    const std::string record = stored(c.leading);
    // 244 bytes and 36 more for each entry: 69 entries give 244 + 2484 = 2728.
    EXPECT_EQ(record.size(), 244 + 36 * 69) << c.leading;
    EXPECT_EQ(load<reportdef::EntityListRecord>(record).continuation.trimmed(), c.new_name);
  }
  EXPECT_EQ(entries_of("Head").size(), 69);
}

}  // namespace
}  // namespace sw::entity
