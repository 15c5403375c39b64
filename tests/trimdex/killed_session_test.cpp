// Whole sessions that are killed, or whose disk fills up, while they save entities.
// SW_KILL_ROUNDS in the environment sets how often.
#include <csignal>
#include <fstream>
#include <random>
#include <set>

#include "platform/program.h"
#include "records/repair.h"
#include "reportdef/entity_list.h"
#include "support/project_state.h"
#include "support/session_fixture.h"

namespace sw::test {
namespace {

using namespace dictionary;

constexpr std::string_view repair_notice = "Press any key to go on";
constexpr int lists_per_round = 10;

std::string list_name(int list) { return format_text("List-%05d", list); }

/// Few enough to make their relationship records grow and move, and enough to keep them from filling up.
std::string element_name(int list, int entry) { return format_text("Part-%d-%d", entry, list / 100); }

/// Two saves: the list is added with one entry, and then gets a second.
std::string keys_to_save(int list) {
  const std::string open = "1" + list_name(list) + keys::enter + "\t\t\t";
  return "A" + open + "ELE\t" + element_name(list, 0) + keys::f3 +  //
         "M" + open + "\t\tELE\t" + element_name(list, 1) + keys::f3;
}

class KilledSession : public SessionTest {
 protected:
  KilledSession() {
    install();
    platform::use_private_machine(installation.path());
    EXPECT_TRUE(platform::set_current_directory("DEMO"));
  }
  ~KilledSession() override { platform::release_program_state(); }

  void start_over_any_repair() {
    start();
    ASSERT_TRUE(terminal().wait_until([&] { return on_screen(logo_text) || on_screen(repair_notice); }))
        << terminal().text();
    if (on_screen(repair_notice)) acknowledge_repair();
    expect(logo_text);
    press(" \r\r", menu_text);
  }

  void acknowledge_repair() {
    expect(repair_notice);
    EXPECT_TRUE(on_screen("It can be used again")) << terminal().text();
    ++repairs_;
    type(" ");
  }

  /// Has one list confirmed, types more ahead, and returns when the facility has made that many further
  /// writes. A list's name on the screen confirms those before it.
  void save_lists(int first, int writes) {
    std::string typed;
    for (int list = first; list < first + lists_per_round; ++list) typed += keys_to_save(list);
    const std::size_t pause = typed.find(keys::enter, typed.find(list_name(first + 1)));
    press("L" + typed.substr(0, pause), list_name(first + 1));
    const std::int64_t& made = terminal().machine().write_fault.steps;
    const std::int64_t goal = made + writes;
    type(typed.substr(pause));
    confirm(first, first + 1);
    ASSERT_TRUE(terminal().wait_until([&] {
      const std::string screen = characters_on_show();
      for (int list = first; list < first + lists_per_round; ++list) {
        if (screen.find(list_name(list)) != std::string::npos) confirm(first, list);
      }
      return made >= goal;
    })) << terminal().text();
  }

  void confirm(int first, int end) {
    for (int list = first; list < end; ++list) confirmed_.insert(list_name(list));
  }

  [[nodiscard]] pid_t facility() {
    pid_t child = 0;
    std::ifstream(format_text("/proc/%d/task/%d/children", terminal().process(), terminal().process())) >>
        child;
    if (child <= 0) throw std::runtime_error("the loader runs no program");
    return child;
  }

  /// Every confirmed list is whole, and the relationships are just those that the stored lists imply.
  void check_dictionary() {
    ASSERT_EQ(records::check_file_set("pcswd"), std::nullopt);
    std::set<std::pair<std::string, EntityId>> implied;
    std::set<std::pair<std::string, EntityId>> related;
    std::set<std::string> whole;
    for (const auto& [key, data] : stored_records()) {
      const std::string name = key.substr(key.rfind(' ') + 1);
      if (name.starts_with("Part-")) {
        const auto record = load<RelationshipRecord>(data);
        for (const RelationshipEntry& entry : record.entries()) related.emplace(name, entry.source_id);
      } else if (name.starts_with("List-")) {
        const auto list = load<reportdef::EntityListRecord>(data);
        for (const auto& [entry, reserved] : std::span(list.entries).first(2)) {
          if (!entry.entity_name.blank()) implied.emplace(entry.entity_name.trimmed(), list.header.entity_id);
        }
        if (!list.entries[1].key.entity_name.blank()) whole.insert(name);
      }
    }
    ASSERT_EQ(related, implied);
    ASSERT_TRUE(std::ranges::includes(whole, confirmed_));
    ASSERT_TRUE(std::ranges::includes(whole, std::exchange(found_before_, whole)));
  }

  std::set<std::string> confirmed_;
  std::set<std::string> found_before_;
  int repairs_ = 0;
};

TEST_F(KilledSession, TheNextOneStartsWithEveryChangeThatWasConfirmed) {
  const char* setting = std::getenv("SW_KILL_ROUNDS");
  const int rounds = setting != nullptr ? std::atoi(setting) : 12;
  std::mt19937 random(1988);
  start_over_any_repair();
  for (int round = 0; round < rounds; ++round) {
    SCOPED_TRACE(round);
    ASSERT_NO_FATAL_FAILURE(save_lists(round * lists_per_round, random() % (10 * lists_per_round)));
    const std::array victims{facility(), terminal().process(), -terminal().process()};
    const pid_t victim = victims[round % victims.size()];
    kill(victim, SIGKILL);
    if (victim == victims.front()) {
      acknowledge_repair();
      expect("Error Return from Executing Facility");
      leave();
    }
    ASSERT_NO_FATAL_FAILURE(start_over_any_repair());
    ASSERT_NO_FATAL_FAILURE(check_dictionary());
  }
  std::printf("%d rounds, %d repairs, %zu lists confirmed, %zu stored\n", rounds, repairs_, confirmed_.size(),
              found_before_.size());
}

TEST_F(KilledSession, AfterAFullDiskTheLoaderHasTheProjectRepairedAndWorkGoesOn) {
  log_in();
  press("L", "Analysis");
  type(keys_to_save(0) + "A1Lost\r");
  // The form of the first list has the same fields: only the name shows that both of its saves are done.
  expect_at_rest("Lost");
  confirm(0, 1);
  // The fourth write of the add is the record itself, after the intent record has reached the disk.
  terminal().machine().write_fault = {platform::WriteFault::Effect::fail_from_then_on, 4};
  press(std::string("\t\t\tELE\tPart-9") + keys::f3, "System Error SWD 10");
  type(" E");
  expect(repair_notice);
  terminal().machine().write_fault = {};
  acknowledge_repair();
  expect(menu_text);
  press("L", "Analysis");
  // The terminal may still show a part of the menu that the facility's screen replaced.
  type(keys_to_save(1) + "E");
  expect_at_rest(menu_text);
  confirm(1, 2);
  check_dictionary();
}

}  // namespace
}  // namespace sw::test
