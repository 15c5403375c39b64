/*
 * Checks the operations that remove or move what hangs on an entity: the relationship entries on
 * both sides, the drawn relationships of a diagram and the labels inside diagram files. The
 * fixture builds two small diagrams and enters their relationships by hand. remove() and rename()
 * deal with relationships and labels first, while the entity is still found under its old key, and
 * then with the entity itself. An intent record marks an operation under way; it must be clear
 * after success, and it stays pending when a move stops halfway.
 */
#include "dictionary/journalled.h"

#include "diagram/graph_file.h"
#include "dictionary/implied_relationships.h"
#include "platform/drive.h"
#include "small_project.h"
#include "standins/swsetup/diagram_writer.h"

namespace sw::dictionary {
namespace {

using ::testing::Contains;
using ::testing::Each;
using ::testing::Not;

/// In the diagram "one", process a sends the flow f to b; in "two", b sends to a, which is drawn twice.
/// Process b reads a and explodes to "two".
class Journalled : public SmallProject {
 protected:
  // Is Read By and Explodes-From come from the fields of b when it is added, whereas Shows and the
  // flows are entered below for a diagram. The tests rely on this: removing or renaming a diagram
  // or an element leaves the first two as they are.
  Journalled() {
    const EntityId a = add_new(key("PRC", "a"));
    Process named{{{"PRC"}, {"b"}}, {key("PRC", "a")}, {}, {"two"}};
    EXPECT_EQ(add(bytes_of(named)), Status::ok);
    const EntityId b = named.header.entity_id;
    const EntityId f = add_new(key("DAF", "f"));
    const EntityId one = add_new(key("DFD", "one"), "one.dfd");
    const EntityId two = add_new(key("DFD", "two"), "two.dfd");
    test::create_file("one.dfd", swsetup::diagram_file({{{1, 1, "a"}, {2, 1, "b"}}, {{1, 1, 2, 7, "f"}}}));
    // Objects 1 and 3 both stand for the process a, with codes 1 and 2. Object 4 bears the same
    // name under code 9 and must keep its label when the process is renamed or deleted.
    test::create_file("two.dfd",
                      swsetup::diagram_file({{{1, 1, "a"}, {2, 1, "b"}, {3, 2, "a"}, {4, 9, "a"}}}));
    for (const auto& [diagram, shown] : {std::pair(one, a), {one, b}, {one, f}, {two, a}, {two, b}}) {
      relate(diagram, diagram, shows_verb, shown);
    }
    for (const auto& [diagram, from, to] : {std::tuple(one, a, b), {two, b, a}}) {
      relate(diagram, from, sends_to, to);
      // Besides the entries at its two ends, a flow is held a third time, in the diagram's own
      // record of drawn relationships.
      enter(diagram, {from, prc, to, prc, sends_to, 0}, KeyClass::diagram_relationships);
    }
  }

  static TypeNumber type_of(EntityId id) {
    return type_number_of_code(view_of(entity_key_by_id(id).value())).value();
  }

  static void enter(EntityId holder, const RelationshipEntry& entry,
                    KeyClass key_class = KeyClass::relationships) {
    EXPECT_EQ(
        relationship_record_change(entity_key_by_id(holder).value(), entry, EntryChange::add, key_class),
        Status::ok);
  }

  // A relationship is kept twice, once in the record of each end. The last field is 0 on the side
  // of a and 1 on the side of b, where the verb reads in reverse, as in Shows and Shown-By.
  static void relate(EntityId diagram, EntityId a, VerbCode verb, EntityId b) {
    enter(a, {diagram, dfd, b, type_of(b), verb, 0});
    enter(b, {diagram, dfd, a, type_of(a), verb, 1});
  }

  /// The names of a diagram's objects, then those of its connections.
  static std::string labels(std::string_view path) {
    // A comma follows each name, so that a cleared one still shows: one.dfd gives "a,b,f," at
    // first and ",b,f," once the label a is cleared.
    auto file = diagram::open_graph_file(path, diagram::AccessMode::sequential);
    std::string names;
    for (diagram::GraphItem item; read_next_graph_item(file, item, diagram::Level::fixed) == Status::ok;) {
      const auto* object = std::get_if<diagram::GraphObjectItem>(&item);
      names += (object != nullptr ? object->name : std::get<diagram::GraphConnectionItem>(item).name) + ",";
    }
    return names;
  }

  static void remove(const EntityKey& entity, Progress progress = Progress::hidden) {
    const auto operation = entity.type_code.view() == "DFD" ? remove_relationships_of_graph_entity
                                                            : remove_relationships_of_element_entity;
    // The entity must still exist here, since its id is looked up by key; hence the erase comes
    // last.
    ASSERT_EQ(operation(entity, entity_id_of(entity).value(), progress), Status::ok);
    EXPECT_FALSE(intent_pending(project_dictionary()));
    ASSERT_EQ(erase(entity), Status::ok);
  }

  static Status rename(const EntityKey& entity, std::string_view name) {
    const auto operation = entity.type_code.view() == "DFD" ? move_relationships_of_graph_entity
                                                            : move_relationships_of_element_entity;
    const Status status = operation(entity, entity_id_of(entity).value(), name, Progress::shown);
    // After a failure the entity keeps its old name and the intent is not checked, so a test can
    // inspect it and then repeat the call with the same key.
    if (status != Status::ok) return status;
    EXPECT_FALSE(intent_pending(project_dictionary()));
    return change_entity_name(*entity_type_by_code(view_of(entity)), entity.entity_name.view(), name);
  }

  static std::multiset<std::string> drawn() { return stored_relationships(KeyClass::diagram_relationships); }
};

TEST_F(Journalled, DeletingADiagramTakesAwayOnlyWhatItSetUp) {
  remove(key("DFD", "two"), Progress::shown);
  // The records of two hold four entries: two Shows, one Explodes-From and one drawn flow.
  // Explodes-From is counted, yet it stays, because it comes from a field of b and not from the
  // diagram.
  EXPECT_THAT(test::status_line(), AllOf(StartsWith("4 "), test::shows(Message::relationships_processed)));
  EXPECT_THAT(
      stored_relationships(),
      UnorderedElementsAre("DFD one Shows PRC a", "DFD one Shows PRC b", "DFD one Shows DAF f",
                           "PRC a Shown-By DFD one", "PRC b Shown-By DFD one", "DAF f Shown-By DFD one",
                           "PRC a Sends-To PRC b in DFD one", "PRC b Receives-From PRC a in DFD one",
                           "PRC a Is Read By PRC b", "DFD two Explodes-From PRC b"));
  EXPECT_THAT(drawn(), ElementsAre("PRC a Sends-To PRC b in DFD one"));
}

TEST_F(Journalled, DeletingAnElementClearsItsLabelsAndItsRelationshipsOnBothSides) {
  remove(key("PRC", "a"));
  // one.dfd gives ",b,f," and two.dfd gives ",b,,a,": both drawings of the process are cleared,
  // and the object with code 9 keeps its label.
  EXPECT_EQ(labels("one.dfd") + labels("two.dfd"), ",b,f,,b,,a,");
  EXPECT_THAT(
      stored_relationships(),
      UnorderedElementsAre("DFD one Shows PRC b", "DFD one Shows DAF f", "DFD two Shows PRC b",
                           "PRC b Shown-By DFD one", "PRC b Shown-By DFD two", "DAF f Shown-By DFD one",
                           "PRC a Is Read By PRC b", "DFD two Explodes-From PRC b"));
  // Both drawn flows had a at one end, so neither is left.
  EXPECT_THAT(drawn(), IsEmpty());

  // The diagram has no class-3 record any more.
  remove(key("DFD", "one"));
  EXPECT_THAT(stored_relationships(), Each(Not(::testing::AnyOf(HasSubstr("one"), HasSubstr("gone")))));
}

TEST_F(Journalled, RenamesCarryLabelsAndRelationshipsAlongAndCanBeUndone) {
  const auto before = stored_relationships();
  ASSERT_EQ(rename(key("PRC", "a"), "x"), Status::ok);
  ASSERT_EQ(rename(key("DAF", "f"), "g"), Status::ok);
  ASSERT_EQ(rename(key("DFD", "two"), "y"), Status::ok);
  EXPECT_EQ(labels("one.dfd") + labels("two.dfd"), "x,b,g,x,b,x,a,");
  EXPECT_THAT(drawn(), ElementsAre("PRC b Sends-To PRC x in DFD y", "PRC x Sends-To PRC b in DFD one"));
  // The last two entries still stand under the old names a and two, since they come from the
  // fields of b.
  EXPECT_THAT(stored_relationships(),
              ::testing::IsSupersetOf({"PRC x Receives-From PRC b in DFD y", "PRC x Shown-By DFD y",
                                       "DFD y Shows PRC x", "DAF g Shown-By DFD one",
                                       "PRC a Is Read By PRC b", "DFD two Explodes-From PRC b"}));

  // With one.dfd gone there are no labels to change in it, and the renames must succeed all the
  // same. Going back must restore the relationships exactly.
  ASSERT_TRUE(platform::remove_file("one.dfd"));
  ASSERT_EQ(rename(key("DFD", "y"), "two"), Status::ok);
  ASSERT_EQ(rename(key("DAF", "g"), "f"), Status::ok);
  ASSERT_EQ(rename(key("PRC", "x"), "a"), Status::ok);
  EXPECT_EQ(stored_relationships(), before);
}

TEST_F(Journalled, ARepairKeepsWhatADiagramShowsThoughAFieldOfItImpliesTheSameVerb) {
  Definition definition;
  // With this line a field of a DFD record implies Shows too. Aligning the implied relationships
  // must not take the entries that come from the drawing for leftovers of that field.
  definition.relationships.insert(definition.relationships.begin(), {{""}, shows_verb, dfd, ele, 1, 184, 3});
  test::create_file(definition_path, definition.file());
  // The definition is read when the dictionary opens, so the new one takes effect here.
  reopen();
  const auto before = stored_relationships();
  ASSERT_EQ(align_implied_relationships(entity_id_of(key("DFD", "one")).value()), Status::ok);
  EXPECT_EQ(stored_relationships(), before);
}

TEST_F(Journalled, ListsTakeTheEntriesOfTheirSelection) {
  add_new(key("REC", "r"));
  std::string outer = record_of(key("REC", "outer"));
  // Makes r an element of outer, which gives r its single contained_by entry.
  overlay<ElementListRecord>(outer).entries[0] = {.name = {"r"}, .kind = 'R'};
  ASSERT_EQ(add(outer), Status::ok);
  // For b, all gives 4: shown by two diagrams, one flow received in one, one sent in two. Its
  // reading of a is not among them, as that is entered under a.
  const struct {
    EntityKey entity;
    Selection selection;
    std::size_t count;
  } cases[] = {{key("DFD", "one"), Selection::shown, 3},      {key("PRC", "b"), Selection::shown, 0},
               {key("PRC", "b"), Selection::shown_by, 2},     {key("PRC", "b"), Selection::connected, 2},
               {key("PRC", "b"), Selection::contained_by, 0}, {key("PRC", "b"), Selection::all, 4},
               {key("REC", "r"), Selection::contained_by, 1}, {key("REC", "r"), Selection::contained, 0},
               {key("REC", "r"), Selection::shown_by, 0},     {key("REC", "r"), Selection::all, 1}};
  for (const auto& c : cases) {
    RelationshipRecord record;
    ASSERT_EQ(read_entity_record(c.entity, KeyClass::relationships, record), Status::ok);
    std::vector<RelationshipItem> items;
    list_entity_relationships(record, KeyClass::relationships, c.selection, Sides::own, items);
    EXPECT_EQ(items.size(), c.count) << text_of(c.entity) << " " << number_of(c.selection);
  }
}

TEST_F(Journalled, ADiagramWithoutOwnEntriesStillMovesItsOtherRecord) {
  // Leaves one with just its drawn relationships. The rename must not end at the absent first
  // record, or they would stay behind under the old name.
  ASSERT_EQ(delete_relationship_record(key("DFD", "one"), KeyClass::relationships), Status::ok);
  ASSERT_EQ(rename(key("DFD", "one"), "x"), Status::ok);
  EXPECT_THAT(drawn(), Contains("PRC a Sends-To PRC b in DFD x"));
}

TEST_F(Journalled, NothingToDoAndEntitiesThatAreGoneAreNoFailures) {
  add_new(key("PRC", "alone"));
  add_new(key("DFD", "empty"));
  EXPECT_EQ(rename(key("PRC", "alone"), "x"), Status::ok);
  EXPECT_EQ(rename(key("DFD", "empty"), "y"), Status::ok);
  remove(key("PRC", "x"));
  remove(key("DFD", "y"));

  // The record of a still points at one and at b, but the diagram and b's relationship record are
  // gone. The removal must pass over both and still clear the labels in two.dfd.
  ASSERT_EQ(erase(key("DFD", "one")), Status::ok);
  ASSERT_EQ(delete_relationship_record(key("PRC", "b"), KeyClass::relationships), Status::ok);
  remove(key("PRC", "a"));
  EXPECT_EQ(labels("two.dfd"), ",b,,a,");
}

TEST_F(Journalled, NothingMovesToANameThatTheEntityCannotTake) {
  const auto before = stored_relationships();
  // In turn: the name it already has, one that is taken, one with a wildcard and an empty one. The
  // refusal must come before any label or relationship is touched.
  for (const char* name : {"a", "b", "c*", ""}) EXPECT_EQ(rename(key("PRC", "a"), name), Status::reported);
  EXPECT_EQ(rename(key("DFD", "one"), "two"), Status::reported);
  EXPECT_EQ(stored_relationships(), before);
  EXPECT_EQ(labels("one.dfd"), "a,b,f,");
}

TEST_F(Journalled, AMoveThatIsRefusedBeforeItChangesAnythingLeavesNothingPending) {
  std::string short_line = test::contents_of("one.dfd");
  // Overwrites three bytes of the padded name, so the line ends right after a while the file keeps
  // its length. That line has no room for a 32-byte name.
  short_line.replace(short_line.find(padded("a", 32)), 3, "a\r\n");
  test::create_file("one.dfd", short_line);
  // A diagram that is gone has left its drawn relationships under its name.
  enter(add_new(key("DFD", "z"), "z.dfd"), {7, prc, 8, prc, sends_to, 0}, KeyClass::diagram_relationships);
  ASSERT_EQ(erase(key("DFD", "z")), Status::ok);
  // Read after the preparations, because they change the dictionary themselves. Comparing the
  // whole record shows more than the pending mark alone would: a refused move must not have
  // written an intent at all.
  const IntentRecord settled = read_intent_record(project_dictionary()).value();
  const struct {
    EntityKey entity;
    std::string_view new_name;
    Status status;
  } cases[] = {{key("PRC", "a"), "x", diagram::name_line_too_short},
               {key("DFD", "one"), "z", Status::reported}};
  expect_message(StartsWith("System Error SWD 10.139."));
  for (const auto& c : cases) {
    EXPECT_EQ(rename(c.entity, c.new_name), c.status) << text_of(c.entity);
    EXPECT_EQ(view_of(read_intent_record(project_dictionary()).value()), view_of(settled))
        << text_of(c.entity);
  }
}

TEST_F(Journalled, ALabelThatCannotBeWrittenStopsTheRenameAndASecondTryCompletesIt) {
  const auto before = stored_relationships();
  const std::string sound = test::contents_of("two.dfd");
  // Here the short line is in two.dfd, so the move has already changed one.dfd when it stops. That
  // is why the intent must stay pending, unlike after a refusal at the very first label.
  std::string short_line = sound;
  short_line.replace(short_line.find(padded("a", 32)), 3, "a\r\n");
  test::create_file("two.dfd", short_line);
  expect_message(StartsWith("System Error SWD 10.139."));
  EXPECT_EQ(rename(key("PRC", "a"), "x"), diagram::name_line_too_short);
  // Labels are rewritten before relationships, so a failure among the labels leaves the
  // relationships as they were.
  EXPECT_EQ(stored_relationships(), before);
  const IntentRecord intent = read_intent_record(project_dictionary()).value();
  EXPECT_TRUE(intent.pending == 1 && intent.operation == Operation::move_element_relationships &&
              intent.new_name.trimmed() == "x");

  test::create_file("two.dfd", sound);
  // The entity is still called a, so the same call can be made again. one.dfd has no label a left,
  // which is no error, and the move goes on to two.dfd.
  ASSERT_EQ(rename(key("PRC", "a"), "x"), Status::ok);
  EXPECT_EQ(labels("one.dfd") + labels("two.dfd"), "x,b,f,x,b,x,a,");
}

}  // namespace
}  // namespace sw::dictionary
