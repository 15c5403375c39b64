/*
 * Runs the setup on a temporary copy of the starter sources and reads the result back through
 * dictionary, record and platform calls. One temporary directory holds both trees, the sources
 * under `sources` and the installation under `dir`. A test edits the sources, runs the setup, and
 * then either enters a project to look at its entities or compares two snapshots to show that
 * nothing changed. A project has to be left before the next run, because a dictionary that wasn't
 * closed is refused.
 */
#include "standins/swsetup/swsetup.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <map>

#include "dictionary/type_binding.h"
#include "platform/drive.h"
#include "records/record_layer.h"
#include "session/sys_record.h"
#include "session/system_entities.h"
#include "support/dictionary_fixture.h"
#include "support/stranger.h"

namespace sw::swsetup {
namespace {

namespace fs = std::filesystem;
using ::testing::AllOf;
using ::testing::HasSubstr;
using ::testing::ThrowsMessage;

class Swsetup : public test::DictionaryTest {
 protected:
  Swsetup() {
    fs::copy(test::starter_directory, host_ / "sources", fs::copy_options::recursive);
    host_.write("sources/projects/demo/files/notes.txt", "first");
  }

  void run() { set_up(host_ / "sources", host_ / "dir"); }

  // Puts the text straight behind the old contents, so a source that is added to has to end in a
  // line break.
  void append(const std::string& source, std::string_view text) {
    host_.write("sources/" + source, host_.read("sources/" + source).append(text));
  }

  /// Goes into a project of the installation, and opens its dictionary.
  void enter(std::string_view project) {
    platform::use_private_machine(host_ / "dir");
    platform::set_environment_value("FORM", "C:\\SW");
    restart_program();
    ASSERT_TRUE(platform::set_current_directory(project));
    ASSERT_EQ(dictionary::open_dictionary(dictionary::project_dictionary()), Status::ok);
  }

  static void leave() {
    ASSERT_EQ(dictionary::close_dictionary(dictionary::project_dictionary()), Status::ok);
  }

  // Reads the record's bytes straight into the structure. The first letter of the key tells the
  // kind, as in "Ueditor" and "Pdemo". The checks are EXPECTs because GoogleTest allows ASSERTs
  // only in functions that return nothing.
  template <class Record>
  static Record system_record(std::string_view key) {
    records::FileSetHandle file;
    Record record;
    EXPECT_EQ(records::fileopen(file, "\\SW\\SYS", records::FileMode::read_only), Status::ok);
    EXPECT_EQ(records::recgetk(file, bytes_of(record), key), Status::ok) << key;
    return record;
  }

  /// Every path beneath the installation, with a hash of what it holds.
  [[nodiscard]] std::map<std::string, std::size_t> snapshot() const {
    std::map<std::string, std::size_t> files;
    for (const auto& entry : fs::recursive_directory_iterator(host_ / "dir")) {
      const std::string name = fs::relative(entry.path(), host_.path());
      // A directory counts as 0, so that an empty one that appears or goes is seen too. Times and
      // permissions aren't compared.
      files[name] = entry.is_directory() ? 0 : std::hash<std::string>()(host_.read(name));
    }
    return files;
  }

  test::TemporaryDirectory host_;
};

TEST_F(Swsetup, WritesAPrivateInstallation) {
  run();

  EXPECT_EQ(fs::status(host_ / "dir").permissions(), fs::perms::owner_all);
  enter("DEMO");
  EXPECT_THAT(platform::list_directory("\\"),
              ::testing::ElementsAre("DEMO", "PRINTER", "SESSION.TOML", "SW", "TMP"));
  EXPECT_EQ(test::contents_of("APQUEUE.BIN").size(), 11U);
  EXPECT_EQ(test::contents_of("NOTES.TXT"), "first");
  EXPECT_EQ(load<dictionary::AuditHeader>(record_of("PRC", "Take Order")).added_in_project.trimmed(), "demo");

  const auto editor = system_record<session::UserRecord>("Ueditor");
  EXPECT_EQ(editor.privilege, 'P');
  EXPECT_EQ(editor.current_project.trimmed(), "demo");
  EXPECT_EQ(editor.printer_select, 1);
  EXPECT_EQ(editor.access_level, 126);
  EXPECT_EQ(system_record<session::HardwareRecord>("H").printer_b.type, PrinterType::postscript);
  EXPECT_EQ(system_record<session::ProjectRecord>("Pdemo").directory.view(), "C:\\DEMO\\");

  const dictionary::OpenDictionary system(dictionary::system_dictionary());
  ASSERT_EQ(dictionary::find_system_entity(type("MNU"), "Main Menu"), Status::ok);
  // The find leaves the entity in the record of its type, from where it is loaded. The name in the
  // second item's link is then looked up in turn, which shows that the menu leads to a facility
  // that was stored.
  const auto menu = load<session::MenuEntity>(as_text(type("MNU").record()));
  EXPECT_EQ(menu.items[1].hot_key, 'L');
  EXPECT_EQ(menu.help[1].position, 2);
  ASSERT_EQ(dictionary::find_system_entity(type("FAC"), menu.items[1].link.name.view()), Status::ok);
  EXPECT_EQ(load<session::FacilityEntity>(as_text(type("FAC").record())).facility_type, 5);
}

TEST_F(Swsetup, RunAgainItAddsAndRedefinesButKeepsWhatTheUserHas) {
  run();
  enter("DEMO");
  std::string changed = record_of("EXT", "Bank");
  // Four bytes replace four, so the record keeps its length and the fields behind them stay in
  // place.
  changed.replace(120, 4, "Mine");
  auto cursor = dictionary::init_cursor(type("EXT"));
  ASSERT_EQ(dictionary::rewrite_entity(cursor, changed), Status::ok);
  add_entities("[EXT.Carrier]");
  // Read back after the rewrite, so that the later comparison is with what the dictionary stored
  // and not with what it was given.
  changed = record_of("EXT", "Bank");
  leave();
  host_.write("dir/DEMO/NOTES.TXT", "edited");
  host_.write("dir/SESSION.TOML", "# edited");

  append("definition.toml", "[types.RSK]\nnumber = 50\nname = 'Risk'\nform = 'D.PLAIN.1'\n");
  append("users.toml", "ada = { access = 126, project = 'loom' }\n");
  // Each project gets a risk of its own, so that the checks in LOOM also show that demo's entities
  // don't stray into it.
  host_.write("sources/projects/demo/entities/risks.toml", "[RSK.Flood]");
  host_.write("sources/projects/loom/entities/all.toml", "[RSK.Fire]");
  run();

  EXPECT_EQ(host_.read("dir/DEMO/NOTES.TXT"), "edited");
  EXPECT_EQ(host_.read("dir/SESSION.TOML"), "# edited");
  enter("DEMO");
  EXPECT_EQ(record_of("EXT", "Bank"), changed);
  EXPECT_TRUE(has_entity("EXT", "Carrier"));
  EXPECT_TRUE(has_entity("RSK", "Flood"));
  EXPECT_EQ(system_record<session::UserRecord>("Uada").current_project.trimmed(), "loom");
  leave();
  enter("LOOM");
  EXPECT_TRUE(has_entity("RSK", "Fire"));
  EXPECT_FALSE(has_entity("RSK", "Flood"));
}

TEST_F(Swsetup, AMistakeChangesNothing) {
  // Each text is added to its source and has to be refused with its mistake. A case is wrong in
  // one respect only: access 64 is allowed, so that user fails for the project, while 63 fails
  // with a project that exists. The two diagrams clash because a.dfd and A.DFD are one name.
  const struct {
    std::string source, text, mistake;
  } cases[] = {
      {"session.toml", "LPT3 = 'x'", "the ports are LPT1"},
      {"messages.toml", "256 = 'x'", "a message has a number from 0 to 255"},
      {"users.toml", "ada = { access = 64, project = 'none' }", "there is no project none"},
      {"users.toml", "ada = { access = 63, project = 'demo' }", "`access` is 127, 126 or 64"},
      {"menus.toml", "[MNU.More]\nItem = [[1, 'A', 'A', 'FAC', 'Reports']]", "there is no FAC Reports"},
      {"projects/demo/entities/diagrams.toml", "[DFD.A]\nFile = 'a.dfd'\n[DFD.B]\nFile = 'A.DFD'",
       "another diagram has the file"},
      {"projects/demo/more.toml", "[EXT.New]", "a project holds only entities/"},
      {"projects/demo/entities/diagrams.toml",
       "[EXT.New]\n[DFD.Late]\nobjects = [{ shape = 1, name = 'No' }]", "there is no Process No"},
      {"projects/demo/files/pcswd.dat", "x", "pcswd.dat: the name is taken"},
      {"projects/tmp/entities/a.toml", "", "tmp: this name is taken"},
  };
  run();
  const auto before = snapshot();
  // A sound change that waits in the sources during every case. Without it, a run that wrote the
  // sound parts before it met the mistake would write the same bytes again, and the snapshots
  // couldn't tell.
  append("messages.toml", "68 = 'New'\n");
  for (const auto& c : cases) {
    const std::string sound = host_.read("sources/" + c.source);
    append(c.source, c.text);
    EXPECT_THAT([&] { run(); }, ThrowsMessage<SourceError>(HasSubstr(c.mistake))) << c.source;
    EXPECT_EQ(snapshot(), before) << c.source;
    // The source is put back, or the next case would meet this mistake as well. One that had no
    // contents before is removed instead. The cast to void gives both branches of the conditional
    // the same type.
    sound.empty() ? void(fs::remove(host_ / ("sources/" + c.source)))
                  : host_.write("sources/" + c.source, sound);
  }
}

TEST_F(Swsetup, AFirstRunThatFailsLeavesNoDirectoryAndTellsEveryMistake) {
  host_.write("sources/projects/demo/entities/a.toml", "[ELE.A]\nSize = 1");
  host_.write("sources/projects/demo/entities/b.toml", "\n[XYZ.B]");

  EXPECT_THAT([&] { run(); },
              ThrowsMessage<SourceError>(AllOf(HasSubstr("a.toml:2: "), HasSubstr("b.toml:2: "))));
  EXPECT_FALSE(host_.has("dir"));
}

TEST_F(Swsetup, AMistakeShowsWhatATerminalWouldObeyAsItsCode) {
  host_.write("sources/projects/demo/entities/a.toml", "[\"\\u001B[2J\\u00E9\"]\nA = {}");
  host_.write("sources/projects/demo/entities/\x1B]0;\x9B.toml", "[ELE.A]\nSize = 1");
  const std::vector<std::string> arguments{"swsetup", host_ / "sources", host_ / "dir"};

  testing::internal::CaptureStderr();
  EXPECT_NE(swsetup_main(arguments), 0);
  const std::string shown = testing::internal::GetCapturedStderr();
  // The escape character appears as U+001B, whether it came from a TOML escape or a file name. The
  // é is byte 82 in code page 437 and is shown as \x82, and the stray byte 9B in the file name as
  // \x9B.
  EXPECT_THAT(shown,
              AllOf(HasSubstr("there is no type U+001B[2J\\x82\n"), HasSubstr("/U+001B]0;\\x9B.toml:2: ")));
  EXPECT_EQ(shown.find_first_of("\x1B\x82\x9B"), shown.npos);
}

TEST_F(Swsetup, RefusesADictionaryThatWasNotClosed) {
  run();
  enter("DEMO");
  add_entities("[EXT.Carrier]");
  // The file is read while the dictionary is open and changed, and put back after the close. That
  // gives the state that a program leaves when it ends without closing.
  const std::string while_open = host_.read("dir/DEMO/PCSWD.DAT");
  leave();
  host_.write("dir/DEMO/PCSWD.DAT", while_open);
  const auto before = snapshot();

  EXPECT_THAT([&] { run(); }, ThrowsMessage<SourceError>(HasSubstr("run trimdex")));
  EXPECT_EQ(snapshot(), before);
}

TEST_F(Swsetup, RefusesAnInstallationThatIsInUse) {
  fs::create_directory(host_ / "dir");
  // A flock belongs to the open file description, so this one stands in the way of the setup even
  // though both are in the same process.
  const int session = open((host_ / "dir").c_str(), O_RDONLY);
  ASSERT_EQ(flock(session, LOCK_EX), 0);

  EXPECT_THAT([&] { run(); }, ThrowsMessage<SourceError>(HasSubstr("is in use")));
  EXPECT_TRUE(snapshot().empty());
  close(session);
}

TEST_F(Swsetup, TellsAUserWhoCantWriteTheInstallationSoRatherThanThatItIsInUse) {
  run();
  const auto before = snapshot();
  // Others may pass through both directories but not write to them, so the stranger reaches `dir`
  // and fails there, not on the way.
  fs::permissions(host_.path(), fs::perms::owner_all | fs::perms::others_exec);
  fs::permissions(host_ / "dir", fs::perms::owner_write | fs::perms::owner_exec | fs::perms::others_exec);
  const test::StrangersRun stranger = test::run_as_stranger([&] {
    try {
      run();
    } catch (const SourceError& error) {
      std::fputs(error.what(), stdout);
      return 1;
    }
    return 0;
  });
  // The owner needs the read permission back before snapshot can list the directory.
  fs::permissions(host_ / "dir", fs::perms::owner_all);
  EXPECT_EQ(stranger.exit_code, 1);
  EXPECT_THAT(stranger.output, HasSubstr(host_ / "dir" + " is not a directory that you can write to"));
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace sw::swsetup
