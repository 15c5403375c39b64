// A file's other names, and the names that a power cut must not take from it.
#include <filesystem>

#include "platform/drive.h"
#include "platform/file.h"
#include "platform/machine.h"
#include "platform/port.h"
#include "support/file_steps.h"
#include "support/machine_test.h"

namespace sw::platform {
namespace {

using FileNames = test::MachineTest;
namespace fs = std::filesystem;

/// The steps that a body made, as "write sync name": "name" for a sync of the folder, heard on `file`.
std::string steps_of(std::string_view file, const std::function<void()>& body) {
  std::string seen;
  for (const test::SeenFileStep& step : test::watch_file_steps(body)) {
    // Steps on other files are dropped here, so the text gives the order for one file alone; it is
    // empty when the body leaves that file untouched.
    if (step.file != file) continue;
    constexpr std::string_view words[] = {"write", "sync", "name"};
    // The enumerators serve as indexes, so the words must stand in the order of their values; a
    // fourth kind of step would read past the array.
    seen.append(seen.empty() ? "" : " ").append(words[static_cast<int>(step.step)]);
  }
  return seen;
}

TEST_F(FileNames, NothingIsWrittenThroughAHardLink) {
  const test::TemporaryDirectory outside;
  outside.write("SECRET", "kept");
  outside.write("PRINTED", "kept");
  fs::create_hard_link(outside / "SECRET", drive_ / "PROJECT/HL.TXT");
  fs::create_directories(drive_ / "PRINTER");
  fs::create_hard_link(outside / "PRINTED", drive_ / "PRINTER/LPT1.PRN");
  // Each of these modes may write, and a write through HL.TXT would change SECRET outside the
  // drive, since both names lead to the same bytes.
  for (const OpenMode mode :
       {OpenMode::update, OpenMode::update_or_create, OpenMode::create, OpenMode::append}) {
    EXPECT_FALSE(File("HL.TXT", mode)) << static_cast<int>(mode);
  }
  EXPECT_FALSE(write_file("hl.txt", "lost"));
  ASSERT_TRUE(machine().settings.port_paths[0].assign("PRINTER/LPT1.PRN"));
  EXPECT_FALSE(port_connected(0));
  EXPECT_FALSE(Port(0).send("lost"));
  // Comparing the bytes, and not just the refusals, catches an open that empties the file before
  // turning it down.
  EXPECT_EQ(outside.read("SECRET"), "kept");
  EXPECT_EQ(outside.read("PRINTED"), "kept");
  EXPECT_EQ(read_file("HL.TXT"), "kept");  // Reading it harms nothing.

  fs::remove(outside / "SECRET");  // Now each has its one name.
  fs::remove(outside / "PRINTED");
  EXPECT_TRUE(write_file("HL.TXT", "mine") && Port(0).send("mine"));
  // The port adds to what its file holds, so "mine" lands behind "kept".
  EXPECT_EQ(drive_.read("PRINTER/LPT1.PRN"), "keptmine");
}

TEST_F(FileNames, AFileThatIsMadeKeepsItsNameFromItsFirstSync) {
  test::create_file("OLD", "old");
  const struct {
    const char* file;
    OpenMode mode;
    void (*use)(File& file);
    std::string_view steps;
  } cases[] = {
      {"NEW", OpenMode::create,
       [](File& f) { EXPECT_TRUE(f.write("a") && f.sync() && f.write("b") && f.close_synced()); },
       "write sync name write sync"},
      {"NEW", OpenMode::create_new, [](File& f) { EXPECT_TRUE(f.close_synced()); }, "sync name"},
      {"NEW", OpenMode::append, [](File& f) { EXPECT_TRUE(f.write("a") && f.close()); }, "write name"},
      {"NEW", OpenMode::update_or_create, [](File& f) { EXPECT_TRUE(f.close()); }, "name"},
      {"OLD", OpenMode::create, [](File& f) { EXPECT_TRUE(f.write("a") && f.close_synced()); }, "write sync"},
      {"OLD", OpenMode::update_or_create, [](File& f) { EXPECT_TRUE(f.close_synced()); }, "sync"},
  };
  for (const auto& c : cases) {
    // NEW must be gone before each case, or the modes would find it and have no new name to sync.
    // OLD stays from the top of the test.
    ASSERT_TRUE(!file_exists("NEW") || remove_file("NEW"));
    EXPECT_EQ(steps_of(c.file,
                       [&] {
                         // The file is opened inside the watched body so that the steps of the
                         // open itself count too.
                         File file(c.file, c.mode);
                         ASSERT_TRUE(file);
                         c.use(file);
                       }),
              c.steps)
        << c.file << " " << static_cast<int>(c.mode);
  }
  // OpenMode::create emptied "old" before "a" was written, and the update_or_create case after it
  // left that "a" alone.
  EXPECT_EQ(drive_.read("PROJECT/OLD"), "a");
}

TEST_F(FileNames, ARenameAndAPrinterFileKeepTheirNames) {
  test::create_file("DRAFT", "new");
  EXPECT_EQ(steps_of("PROJECT", [] { EXPECT_TRUE(rename_file("DRAFT", "FINAL")); }), "name");
  std::vector<std::string> folders;
  // A move changes two folders. With TMP synced before PROJECT, a power cut in between can leave
  // the file with both names but not without one.
  for (const auto& step : test::watch_file_steps([] { EXPECT_TRUE(rename_file("FINAL", "\\TMP\\FINAL")); })) {
    if (step.step == FileStep::folder_sync) folders.push_back(step.file);
  }
  EXPECT_THAT(folders, testing::ElementsAre("TMP", "PROJECT"));

  ASSERT_TRUE(machine().settings.port_paths[0].assign("LPT1.PRN"));
  // The first send makes the file, so its name is synced after its bytes; the second finds it
  // there and needs only the write and the sync.
  EXPECT_EQ(steps_of("LPT1.PRN", [] { EXPECT_TRUE(Port(0).send("one")); }), "write sync name");
  EXPECT_EQ(steps_of("LPT1.PRN", [] { EXPECT_TRUE(Port(0).send("two")); }), "write sync");
}

}  // namespace
}  // namespace sw::platform
