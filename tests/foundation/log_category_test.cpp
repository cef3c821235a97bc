/*
 * Checks the tree of log categories: their names, their own and inherited switches, message
 * counts, stored settings and the list handed to the tweak menu. JUVLogInit has to run first,
 * because it names the categories and builds the groups that the list then offers. A category has
 * a switch of its own, and the groups above it can silence it without changing that switch. The
 * settings tests move the data folder to a temporary one before they touch the stored values.
 */
#include "foundation/log_category.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/player_prefs.h"
#include "foundation/juv_log.h"
#include "foundation/log_message.h"
#include "foundation/ns_user_defaults.h"
#include "tests/support/temp_dir.h"

namespace {

// Searches the current list by full dotted name and returns null if there is no match. Init builds
// new groups, so a group pointer found here should be looked up again after another init.
LogCategory* Find(const std::string& name) {
  for (LogCategory* category : JUVLog::CategoryList())
    if (category->Name() == name) return category;
  return nullptr;
}

TEST(LogCategoryTest, InitNamesEveryCategoryAndListsThemSortedByName) {
  // The static object exists before init but has no name yet, so this check has to precede the
  // first init in the process.
  EXPECT_TRUE(LogCategory::General.Name().empty());
  JUVLog::JUVLogInit();
  const auto& list = JUVLog::CategoryList();
  // 55 categories and 4 groups.
  ASSERT_EQ(list.size(), 59u);
  // Strictly less, so the loop proves unique names as well as sorted ones.
  for (size_t i = 1; i < list.size(); ++i) EXPECT_LT(list[i - 1]->Name(), list[i]->Name());

  EXPECT_EQ(LogCategory::General.Name(), "LogCategory.General");
  EXPECT_EQ(LogCategory::Ads::Banners.Name(), "LogCategory.Ads.Banners");
  EXPECT_EQ(LogCategory::Network::Sockets.Name(), "LogCategory.Network.Sockets");
  EXPECT_EQ(LogCategory::MemoryProfiling::Textures.Name(), "LogCategory.MemoryProfiling.Textures");
  for (const char* group :
       {"LogCategory", "LogCategory.Network", "LogCategory.Ads", "LogCategory.MemoryProfiling"}) {
    ASSERT_NE(Find(group), nullptr) << group;
    EXPECT_TRUE(Find(group)->IsGroup()) << group;
  }
  // Compares addresses: the list holds the static object itself, so a switch set through the list
  // also shows on the named category.
  EXPECT_EQ(Find("LogCategory.Network.Sockets"), &LogCategory::Network::Sockets);

  // A second init renames nothing and lists the same set.
  JUVLog::JUVLogInit();
  EXPECT_EQ(JUVLog::CategoryList().size(), 59u);
  EXPECT_EQ(LogCategory::General.Name(), "LogCategory.General");
}

TEST(LogCategoryTest, OnlyTheThreeDeclaredCategoriesStartEnabled) {
  JUVLog::JUVLogInit();
  std::vector<std::string> enabled;
  // Groups are left out because they start switched on. The enabled names come out alphabetically,
  // as the list is sorted.
  for (const LogCategory* category : JUVLog::CategoryList())
    if (!category->IsGroup() && category->Enabled()) enabled.push_back(category->Name());
  EXPECT_EQ(enabled, (std::vector<std::string>{"LogCategory.Notifications", "LogCategory.Purchases",
                                               "LogCategory.Store"}));
}

TEST(LogCategoryTest, LogCountsAndEmitsNothing) {
  JUVLog::JUVLogInit();
  const auto before = JUVLog::LatestMessage();
  JUVLog::Log(LogCategory::Store, "enabled");
  JUVLog::Log(LogCategory::Store, "again");
  JUVLog::Log(LogCategory::Race, "disabled");
  EXPECT_EQ(LogCategory::Store.MessageCount(), 2);
  EXPECT_EQ(LogCategory::Store.CountString(), "2");
  // Race is disabled and still counts its message, so the counter does not depend on the switch.
  EXPECT_EQ(LogCategory::Race.CountString(), "1");
  EXPECT_EQ(JUVLog::LatestMessage(), before);
}

TEST(LogCategoryTest, GroupSwitchSilencesItsSubtreeAndRestoresIt) {
  JUVLog::JUVLogInit();
  LogCategory& rewarded = LogCategory::Ads::RewardedVideo;
  LogCategory& banners = LogCategory::Ads::Banners;
  rewarded.SetEnabled(true);
  LogCategory* ads = Find("LogCategory.Ads");
  LogCategory* root = Find("LogCategory");
  ASSERT_NE(ads, nullptr);
  ASSERT_NE(root, nullptr);

  ads->SetEnabled(false);
  // Enabled combines the category's own switch with the groups above it, while SelfEnabled reads
  // the own switch alone. Here the own switch is on and the group off, giving false and then true.
  EXPECT_FALSE(rewarded.Enabled());
  EXPECT_TRUE(rewarded.SelfEnabled());
  EXPECT_FALSE(banners.SelfEnabled());
  EXPECT_TRUE(LogCategory::Store.Enabled());  // outside the group

  ads->SetEnabled(true);
  EXPECT_TRUE(rewarded.Enabled());
  // Banners was off by its own switch before the group went off, so switching the group back on
  // does not enable it.
  EXPECT_FALSE(banners.Enabled());

  // The root passes its state through the nested group to the grandchildren.
  root->SetEnabled(false);
  EXPECT_FALSE(rewarded.Enabled());
  EXPECT_FALSE(LogCategory::Store.Enabled());
  EXPECT_FALSE(ads->Enabled());
  EXPECT_TRUE(ads->SelfEnabled());
  root->SetEnabled(true);
  EXPECT_TRUE(rewarded.Enabled());
  EXPECT_TRUE(LogCategory::Store.Enabled());

  // A group switched off under a root switched off and on stays off.
  ads->SetEnabled(false);
  root->SetEnabled(false);
  root->SetEnabled(true);
  EXPECT_FALSE(rewarded.Enabled());

  // A new init makes new groups, all on: nothing stays silenced by the old ones.
  JUVLog::JUVLogInit();
  EXPECT_TRUE(rewarded.Enabled());
}

TEST(LogCategoryTest, SaveBeforeLoadWritesNoKey) {
  testsupport::UseTempDataFolder();
  JUVLog::JUVLogInit();
  // No LoadSettings has run, so saving must write nothing; otherwise defaults could replace
  // switches stored by an earlier run.
  JUVLog::SaveSettings();
  EXPECT_FALSE(PlayerPrefs::HasKey(NSUserDefaults::kDebugSettingsName));
  EXPECT_TRUE(NSUserDefaults::DebugSettings().values().empty());
}

TEST(LogCategoryTest, SwitchesRoundTripThroughTheDebugSettingsStore) {
  testsupport::UseTempDataFolder();
  auto& stored = NSUserDefaults::DebugSettings();
  stored.SetBoolForKey(true, "JUVLog.StackTracesEnabled");
  stored.SetBoolForKey(true, "JUVLog.LogToFile");
  stored.SetBoolForKey(true, "LogCategory.Race");
  stored.SetBoolForKey(false, "LogCategory.Store");
  stored.SetBoolForKey(false, "LogCategory.Ads");
  JUVLog::JUVLogInit();
  // Must follow init, since stored switches are matched by category name and the names do not
  // exist before it.
  JUVLog::LoadSettings();
  EXPECT_TRUE(JUVLog::StackTraceEnabled());
  EXPECT_TRUE(JUVLog::LogToFile());
  EXPECT_TRUE(LogCategory::Race.Enabled());
  EXPECT_FALSE(LogCategory::Store.Enabled());
  EXPECT_TRUE(LogCategory::Purchases.Enabled());  // not stored: keeps its default
  EXPECT_FALSE(LogCategory::Ads::Banners.Enabled());

  LogCategory::Ads::Banners.SetEnabled(true);
  JUVLog::SetLogToFile(false);
  JUVLog::SaveSettings();

  // What a later run reads from the preference file.
  NSUserDefaults reread(NSUserDefaults::kDebugSettingsName);
  // Two JUVLog switches plus one entry for each of the 59 listed categories and groups, including
  // those that were never changed.
  EXPECT_EQ(reread.values().size(), 2u + 59u);
  // In these checks the fallback is the opposite of the expected value, so a key missing from the
  // file fails the test instead of passing by default.
  EXPECT_TRUE(reread.BoolForKey("JUVLog.StackTracesEnabled", false));
  EXPECT_FALSE(reread.BoolForKey("JUVLog.LogToFile", true));
  // The own switch is stored, not the combined state (its group is off).
  EXPECT_TRUE(reread.BoolForKey("LogCategory.Ads.Banners", false));
  EXPECT_FALSE(reread.BoolForKey("LogCategory.Ads", true));
  EXPECT_TRUE(reread.BoolForKey("LogCategory.Race", false));
  EXPECT_FALSE(reread.BoolForKey("LogCategory.General", true));
}

TEST(LogCategoryTest, TweaksListEveryCategoryWithGroupsMarked) {
  JUVLog::JUVLogInit();
  std::string folder;
  int32_t order = 0;
  std::vector<std::string> labels;
  // The sink writes into the locals above by reference, so AddTweaks has to run while they are
  // alive.
  LogTweaks::InstallSink([&](const std::string& f, int32_t o, const std::vector<std::string>& l) {
    folder = f;
    order = o;
    labels = l;
  });
  JUVLog::AddTweaks();
  EXPECT_EQ(folder, "Logging");
  EXPECT_EQ(order, 400);
  ASSERT_EQ(labels.size(), 59u);
  // The root name is a prefix of the others and therefore sorts first. Only groups carry the
  // suffix, as the plain Banners label below shows.
  EXPECT_EQ(labels.front(), "LogCategory (group)");
  EXPECT_NE(std::find(labels.begin(), labels.end(), "LogCategory.Ads (group)"), labels.end());
  EXPECT_NE(std::find(labels.begin(), labels.end(), "LogCategory.Ads.Banners"), labels.end());
}

}  // namespace
