// The program, by hand and as the loader runs it.
#include <algorithm>
#include <filesystem>

#include "records/keyed/layout.h"
#include "support/session_fixture.h"
#include "support/stranger.h"
#include "support/temporary_directory.h"

namespace sw::test {
namespace {

using ::testing::HasSubstr;

// Each test starts from a fresh install() made in the constructor, alters files on the host side,
// and then runs trimdex directly through by_hand or lets start() bring it up through the loader.
class Trimdex : public SessionTest {
 protected:
  Trimdex() { install(); }

  /// As a program leaves it that dies with the dictionary open.
  void leave_open(std::string_view data_file) {
    // The whole file is read, the flag is changed in place through the header laid over those
    // bytes, and everything is written back, so the records themselves stay as they were.
    std::string bytes = installation.read(data_file);
    overlay<records::keyed::FileHeader>(bytes).update_flag = records::keyed::UpdateFlag::in_use;
    installation.write(data_file, bytes);
  }

  // Waits for the exit before reading the screen, so the text returned is complete. A wrong exit
  // code is recorded without ending the test. The 200 columns leave room for messages that carry
  // long paths, which callers match as unbroken substrings.
  static std::string by_hand(const std::string& argument, int exit_code) {
    Terminal terminal({SW_PROGRAM_DIR "/trimdex", argument}, {.columns = 200});
    EXPECT_EQ(terminal.wait_for_exit(), exit_code) << terminal.text();
    return terminal.text();
  }
};

TEST_F(Trimdex, ByHandItTellsWhatItDidAndKeepsOutOfASession) {
  EXPECT_THAT(by_hand("--help", 0), HasSubstr("Usage: trimdex DIR"));
  EXPECT_THAT(by_hand(installation / "DEMO", 1), HasSubstr("SESSION.TOML is missing"));
  leave_open("DEMO/PCSWD.DAT");
  // With SLD.CMP away the repair is refused and the flag stays set. Once it is back, the same
  // damage is repaired with exit code 0, and a further run finding nothing proves that the repair
  // reached the disk.
  std::filesystem::rename(installation / "SW/SLD.CMP", installation / "AWAY");
  EXPECT_THAT(by_hand(installation.path(), 1), HasSubstr("NOT repaired: the system definition"));
  std::filesystem::rename(installation / "AWAY", installation / "SW/SLD.CMP");
  EXPECT_THAT(by_hand(installation.path(), 0), HasSubstr("C:\\DEMO\\PCSWD was not closed properly"));
  EXPECT_THAT(by_hand(installation.path(), 0), HasSubstr("Every dictionary is sound"));
  log_in();
  EXPECT_THAT(by_hand(installation.path(), 1), HasSubstr("is in use"));
}

TEST_F(Trimdex, TellsAUserWhoCantWriteTheInstallationSoRatherThanThatItIsInUse) {
  namespace fs = std::filesystem;
  const fs::perms before = fs::status(installation.path()).permissions();
  // Others keep only the execute bit: they can pass through the directory but not write to it.
  fs::permissions(installation.path(), fs::perms::owner_write | fs::perms::owner_exec |
                                           fs::perms::group_exec | fs::perms::others_exec);
  const StrangersRun run = run_as_stranger([&] {
    execl(SW_PROGRAM_DIR "/trimdex", "trimdex", installation.path().c_str(), nullptr);
    // Reached only if execl fails, so 126 can't be mistaken for trimdex's own exit code of 1.
    return 126;
  });
  // Restored before the checks, so the directory is usable again whatever they find.
  fs::permissions(installation.path(), before);
  EXPECT_EQ(run.exit_code, 1) << run.output;
  EXPECT_THAT(run.output, HasSubstr(installation.path() + " is not a directory that you can write to"));
}

TEST_F(Trimdex, ADictionaryFileOrFolderThatIsALinkOutOfTheInstallationIsNotSound) {
  const TemporaryDirectory elsewhere;
  for (const char* file : {"DEMO/PCSWD.DAT", "DEMO/PCSWD.IDX", "SW/SLD.DAT", "DEMO"}) {
    SCOPED_TRACE(file);
    // Behind a link, a dictionary that needs repair would otherwise pass for sound.
    leave_open("DEMO/PCSWD.DAT");
    const std::string outside = elsewhere / "COPY";
    // A rename can't cross file systems, so the temporary directory has to share one with the
    // installation.
    std::filesystem::rename(installation / file, outside);
    std::filesystem::create_symlink(outside, installation / file);
    const std::string told = by_hand(installation.path(), 1);
    std::string name = std::string("C:\\") + file;
    std::ranges::replace(name, '/', '\\');
    EXPECT_THAT(told, HasSubstr(name + " is a link that leads out of the installation"));
    // Removes the link, not its target; moving the target back also frees the name COPY for the
    // next round.
    std::filesystem::remove(installation / file);
    std::filesystem::rename(outside, installation / file);
  }
  // The mark set in the last round, where DEMO itself was the link, is still there: nothing was
  // repaired through it.
  EXPECT_THAT(by_hand(installation.path(), 0), HasSubstr("C:\\DEMO\\PCSWD was not closed properly"));
  EXPECT_THAT(by_hand(installation.path(), 0), HasSubstr("Every dictionary is sound"));
}

TEST_F(Trimdex, ADictionaryFileWithAnotherNameIsNotSound) {
  const TemporaryDirectory elsewhere;
  for (const char* file : {"DEMO/PCSWD.DAT", "DEMO/PCSWD.IDX"}) {
    SCOPED_TRACE(file);
    // A session can't write it, so a sound one would still not open.
    std::filesystem::create_hard_link(installation / file, elsewhere / "COPY");
    std::string name = std::string("C:\\") + file;
    std::ranges::replace(name, '/', '\\');
    EXPECT_THAT(by_hand(installation.path(), 1), HasSubstr(name + " has another name as well"));
    // Drops the second name, so the next file is tested alone and the final run finds both with a
    // single name.
    std::filesystem::remove(elsewhere / "COPY");
  }
  EXPECT_THAT(by_hand(installation.path(), 0), HasSubstr("Every dictionary is sound"));
}

TEST_F(Trimdex, TheLoaderRepairsWhatAnEarlierSessionLeftAndLetsTheUserReadIt) {
  leave_open("SW/SLD.DAT");
  leave_open("DEMO/PCSWD.DAT");
  start();
  expect("Press any key to go on");
  for (const char* text : {"skeinwright runs trimdex", "C:\\SW\\SLD was not", "C:\\DEMO\\PCSWD was not"}) {
    EXPECT_TRUE(on_screen(text)) << terminal().text();
  }
  press(" ", logo_text);
  press(" \r\r", menu_text);
  leave();
  EXPECT_TRUE(on_screen("It can be used again")) << terminal().text();
  // Logging in again shows that the installation really opens after the repair and a full session.
  log_in();
}

}  // namespace
}  // namespace sw::test
