// The programs as `cmake --install` lays them out, run from there.
#include <filesystem>
#include <set>

#include "support/session_fixture.h"

namespace sw::test {
namespace {

namespace fs = std::filesystem;

// Installs the build into a temporary prefix, compares the directories with exact sets of names,
// and then runs a whole session from the installed copy. `names_in` lists a directory with error
// codes instead of exceptions, so a directory that is missing gives an empty set and shows up as a
// failed comparison. The session gets a home of its own, so it has to make its data from the
// installed starter.
std::set<std::string> names_in(const std::string& directory) {
  std::set<std::string> names;
  std::error_code error;
  for (fs::directory_iterator entry(directory, error), end; entry != end; entry.increment(error)) {
    names.insert(entry->path().filename());
  }
  return names;
}

TEST(Installation, KeepsCommandsProgramsStarterAndDocumentsApartAndRunsASession) {
  const TemporaryDirectory prefix;
  Terminal install({SW_CMAKE, "--install", SW_BUILD_DIR, "--prefix", prefix.path()});
  ASSERT_EQ(install.wait_for_exit(), 0) << install.text();
  // Whole sets are compared, so a program too many fails the test just as a missing one does, and
  // a helper in the wrong directory fails it twice.
  EXPECT_EQ(names_in(prefix / "bin"), (std::set<std::string>{"plotfeed", "skeinwright", "swsetup",
                                                             "sysconvert", "syscreate", "trimdex"}));
  EXPECT_EQ(names_in(prefix / "libexec/skeinwright"),
            (std::set<std::string>{"SWStart", "SWTop", "docprod", "gatewick", "glyphwarp", "lexmorph",
                                   "repwrite"}));
  // A link would still lead to the place it was made from, and the installed tree wouldn't stand
  // by itself.
  EXPECT_FALSE(fs::is_symlink(prefix / "share/skeinwright/starter"));
  EXPECT_TRUE(prefix.has("share/skeinwright/starter/session.toml"));
  EXPECT_TRUE(prefix.has("share/doc/skeinwright/README.md"));
  EXPECT_TRUE(prefix.has("share/doc/skeinwright/docs/architecture.md"));

  // The installation is made from the installed starter, and each program comes from the installation.
  const TemporaryDirectory home;
  // The empty XDG_DATA_HOME overrides a value from the environment of the tests, so the data goes
  // to .local/share below the temporary home, where the last check looks for it.
  Terminal session({prefix / "bin/skeinwright"}, {.environment = {"HOME=" + home.path(), "XDG_DATA_HOME="}});
  ASSERT_TRUE(session.wait_for(Session::logo_text)) << session.text();
  session.type(" ");
  ASSERT_TRUE(session.wait_for("Esc ends the session")) << session.text();
  // Two returns accept what the login proposes for its two fields.
  session.type("\r\r");
  ASSERT_TRUE(session.wait_for(Session::menu_text)) << session.text();
  session.type("E");
  ASSERT_TRUE(session.wait_for("Return to DOS")) << session.text();
  session.type("1");
  EXPECT_EQ(session.wait_for_exit(), 0);
  EXPECT_TRUE(home.has(".local/share/skeinwright/SESSION.TOML"));
}

}  // namespace
}  // namespace sw::test
