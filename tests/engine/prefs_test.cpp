/*
 * Exercises the preference store through its file on disk: typed reads with defaults, a reopen by
 * another process, recovery from a damaged database and a kill in mid-life. The persistence tests
 * share one pattern: a first store writes, it closes or its process dies, and a second store on
 * the same path must show the result. The child-process tests go through one fork helper, and the
 * calling test decodes the wait status it returns. The last test uses the static interface and
 * checks which folder its file lands in.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <functional>

#include "engine/player_prefs.h"
#include "tests/support/temp_dir.h"

namespace {

// Runs `body` in a child process and returns how it ended.
int RunInChild(const std::function<void()>& body) {
  const pid_t pid = fork();
  if (pid == 0) {
    body();
    // _exit skips the atexit handlers and static destructors inherited from the parent. The locals
    // of `body` are already destroyed by then, so a store made there has closed.
    _exit(0);
  }
  int status = 0;
  waitpid(pid, &status, 0);
  return status;
}

TEST(PlayerPrefsTest, TypedValuesAndDefaults) {
  testsupport::TempDir dir;
  PlayerPrefsStore prefs(dir.path() / "prefs.sqlite");
  ASSERT_TRUE(prefs.ok());
  prefs.SetString("name", "Ana");
  prefs.SetInt("coins", -42);
  // 4.61 has no exact binary form, so the equality check below needs the same float back, not a
  // rounded decimal.
  prefs.SetFloat("version", 4.61f);
  EXPECT_EQ(prefs.GetString("name"), "Ana");
  EXPECT_EQ(prefs.GetInt("coins"), -42);
  EXPECT_EQ(prefs.GetFloat("version"), 4.61f);
  // Another type's read gives the default.
  EXPECT_EQ(prefs.GetInt("name", 7), 7);
  EXPECT_EQ(prefs.GetString("coins", "none"), "none");
  EXPECT_EQ(prefs.GetFloat("missing", 1.5f), 1.5f);
  EXPECT_TRUE(prefs.HasKey("coins"));
  prefs.DeleteKey("coins");
  EXPECT_FALSE(prefs.HasKey("coins"));
  prefs.SetInt("name", 3);  // a set replaces the type too
  EXPECT_EQ(prefs.GetInt("name"), 3);
  EXPECT_EQ(prefs.GetString("name", "x"), "x");
}

TEST(PlayerPrefsTest, ValuesSurviveARestartOfTheProcess) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "prefs.sqlite";
  const int status = RunInChild([&] {
    PlayerPrefsStore prefs(file);
    // The explicit length carries the text past its \0; building from the bare literal would stop
    // there.
    prefs.SetString("text", std::string("multi\nline \xE2\x9C\x93 and a \0 byte", 26));
    prefs.SetInt("level", 12);
    prefs.SetFloat("volume", 0.75f);
    prefs.SetString("gone", "x");
    prefs.DeleteKey("gone");
  });
  ASSERT_TRUE(WIFEXITED(status));
  PlayerPrefsStore prefs(file);
  EXPECT_EQ(prefs.GetString("text"), std::string("multi\nline \xE2\x9C\x93 and a \0 byte", 26));
  EXPECT_EQ(prefs.GetInt("level"), 12);
  EXPECT_EQ(prefs.GetFloat("volume"), 0.75f);
  EXPECT_FALSE(prefs.HasKey("gone"));
}

// A damaged file (here a table page whose rows are out of order) would take a deletion without
// keeping it: its readable values move to a fresh file, which keeps sets and deletions, and the
// damaged file stays beside it.
TEST(PlayerPrefsTest, ADamagedFileIsSetAsideAndWhatCouldBeReadKept) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "prefs.sqlite";
  std::filesystem::copy_file(std::filesystem::path(VELOCARE_SOURCE_DIR) /
                                 "tests/fuzz/corpus/preference_store/damaged_table_page.sqlite",
                             file);
  {
    PlayerPrefsStore prefs(file);
    ASSERT_TRUE(prefs.ok());
    EXPECT_EQ(prefs.GetString("fuzz.number"), "Racer") << "the readable row is kept";
    prefs.SetString("name", "Ana");
    prefs.DeleteKey("fuzz.number");
  }
  EXPECT_TRUE(std::filesystem::exists(dir.path() / "prefs.sqlite.damaged"));
  PlayerPrefsStore again(file);
  EXPECT_EQ(again.GetString("name"), "Ana");
  EXPECT_FALSE(again.HasKey("fuzz.number"));
}

TEST(PlayerPrefsTest, ASetSurvivesKillNineRightAfterIt) {
  testsupport::TempDir dir;
  const auto file = dir.path() / "prefs.sqlite";
  const int status = RunInChild([&] {
    PlayerPrefsStore prefs(file);
    // The last value written is 49, which the reopened store must hold.
    for (int i = 0; i < 50; ++i) prefs.SetInt("counter", i);
    prefs.SetString("last", "written before the kill");
    // SIGKILL cannot be caught, so the store's destructor never runs and each set must have left
    // the process by itself.
    kill(getpid(), SIGKILL);
  });
  ASSERT_TRUE(WIFSIGNALED(status));
  ASSERT_EQ(WTERMSIG(status), SIGKILL);
  PlayerPrefsStore prefs(file);
  EXPECT_EQ(prefs.GetInt("counter"), 49);
  EXPECT_EQ(prefs.GetString("last"), "written before the kill");
}

TEST(PlayerPrefsTest, SharedStoreLivesInTheDataFolder) {
  const auto folder = testsupport::UseTempDataFolder();
  PlayerPrefs::SetInt("shared", 5);
  EXPECT_TRUE(std::filesystem::exists(folder / "prefs.sqlite"));
  EXPECT_EQ(PlayerPrefs::GetInt("shared"), 5);
  PlayerPrefs::DeleteAll();
  EXPECT_FALSE(PlayerPrefs::HasKey("shared"));
}

}  // namespace
