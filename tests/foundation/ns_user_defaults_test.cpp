#include "foundation/ns_user_defaults.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/player_prefs.h"
#include "tests/support/child_process.h"
#include "tests/support/temp_dir.h"

namespace {

class NSUserDefaultsTest : public ::testing::Test {
 protected:
  // Closes and reopens the preference file, as a new launch would.
  void Reopen() {
    prefs_.reset();
    prefs_ = std::make_unique<PlayerPrefsStore>(dir_.path() / "prefs.sqlite");
  }
  NSUserDefaults Open(const std::string& name = "Store") {
    return NSUserDefaults(name, prefs_.get());
  }
  std::string StoredText(const std::string& name = "Store") {
    return prefs_->GetString(name, "<none>");
  }

  testsupport::TempDir dir_;
  std::unique_ptr<PlayerPrefsStore> prefs_ =
      std::make_unique<PlayerPrefsStore>(dir_.path() / "prefs.sqlite");
};

TEST_F(NSUserDefaultsTest, FirstRunIsEmptyAndReadsGiveTheDefault) {
  auto store = Open();
  EXPECT_FALSE(store.ContainsKey("k"));
  EXPECT_EQ(store.ObjectForKey("k"), nullptr);
  EXPECT_EQ(store.IntegerForKey("k", 7), 7);
  EXPECT_EQ(StoredText(), "<none>");
}

TEST_F(NSUserDefaultsTest, TypedReadsAfterReopenGiveOnlyTheExactType) {
  {
    auto store = Open();
    store.SetIntegerForKey(5, "int");
    store.SetStringForKey("5", "text");
    store.SetBoolForKey(true, "flag");
    store.SetObjectForKey("big", NSUserDefaults::Value(int64_t{1} << 40));
    store.SetObjectForKey("real", NSUserDefaults::Value(2.5));
  }
  Reopen();
  const auto store = Open();
  const struct {
    const char* key;
    int32_t asInt;
    bool asBool;
    std::string asText;
    double asDouble;
  } cases[] = {
      {"int", 5, true /*default*/, "-", -1.0},
      {"text", 0, true, "5", -1.0},
      {"flag", 0, true, "-", -1.0},
      {"big", 0, true, "-", -1.0},  // beyond 32 bits: not an integer of this store
      {"real", 0, true, "-", 2.5},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(store.IntegerForKey(c.key, 0), c.asInt) << c.key;
    EXPECT_EQ(store.BoolForKey(c.key, true), c.asBool) << c.key;
    EXPECT_EQ(store.StringForKey(c.key, "-"), c.asText) << c.key;
    EXPECT_EQ(store.ValueForKey<double>(c.key, -1.0), c.asDouble) << c.key;
  }
  EXPECT_FALSE(store.BoolForKey("int", false));
}

TEST_F(NSUserDefaultsTest, EverySetterWritesTheWholeStoreInKeyOrder) {
  auto store = Open();
  store.SetIntegerForKey(1, "b");
  store.SetStringForKey("x", "a");
  store.SetBoolForKey(false, "c");
  store.SetIntegerForKey(2, "b");  // replaced in place, keeps its position
  EXPECT_EQ(StoredText(), R"({"b":2,"a":"x","c":false})");
  store.RegisterDefaults("a", true);
  EXPECT_EQ(StoredText(), R"({"b":2,"a":true,"c":false})");
}

TEST_F(NSUserDefaultsTest, RemoveKeyChangesMemoryOnlyUntilTheNextWrite) {
  {
    auto store = Open();
    store.SetIntegerForKey(1, "gone");
    store.SetIntegerForKey(2, "kept");
    store.RemoveKey("gone");
    EXPECT_FALSE(store.ContainsKey("gone"));
  }
  Reopen();
  {
    auto store = Open();
    EXPECT_EQ(store.IntegerForKey("gone", 0), 1);  // came back
    store.RemoveKey("gone");
    store.SetIntegerForKey(3, "kept");
  }
  Reopen();
  EXPECT_FALSE(Open().ContainsKey("gone"));
}

TEST_F(NSUserDefaultsTest, AMalformedEntryGivesAnEmptyStoreThatTheFirstSetterReplaces) {
  for (const char* stored : {"{not json", "[1,2]", "5", "", "\"text\""}) {
    prefs_->SetString("Store", stored);
    auto store = Open();
    EXPECT_TRUE(store.values().empty()) << stored;
    EXPECT_EQ(StoredText(), stored) << "opening alone leaves the entry";
    store.SetIntegerForKey(1, "k");
    EXPECT_EQ(StoredText(), R"({"k":1})") << stored;
  }
}

TEST_F(NSUserDefaultsTest, AValueThatCannotBeWrittenIsRefusedAndNothingIsLost) {
  auto store = Open();
  store.SetStringForKey("good", "name");
  store.SetIntegerForKey(4, "count");
  const std::string before = StoredText();
  const struct {
    const char* what;
    const char* key;
    NSUserDefaults::Value value;
  } cases[] = {
      {"text that is not UTF-8, replacing a value", "name", "\xff\xfe"},
      {"text that is not UTF-8, as a new key", "other", "bad \xc3"},
      {"a number that is not finite", "count", std::nan("")},
      {"an infinity inside a list", "list", NSUserDefaults::Value::array({1.0, INFINITY})},
  };
  for (const auto& c : cases) {
    EXPECT_FALSE(store.SetObjectForKey(c.key, c.value)) << c.what;
    EXPECT_EQ(StoredText(), before) << c.what;
  }
  EXPECT_EQ(store.StringForKey("name", ""), "good");
  EXPECT_EQ(store.IntegerForKey("count", 0), 4);
  EXPECT_FALSE(store.ContainsKey("other"));

  // A value broken in place is not written by Synchronize either.
  *store.ObjectForKey("name") = "\xff";
  EXPECT_FALSE(store.Synchronize());
  EXPECT_EQ(StoredText(), before);
}

TEST_F(NSUserDefaultsTest, StoresUnderOtherNamesNeverShareKeys) {
  auto game = Open(NSUserDefaults::kGameSettingsName);
  auto debug = Open(NSUserDefaults::kDebugSettingsName);
  game.SetBoolForKey(true, "shared");
  EXPECT_FALSE(debug.ContainsKey("shared"));
  debug.SetIntegerForKey(9, "shared");
  Reopen();
  EXPECT_TRUE(Open(NSUserDefaults::kGameSettingsName).BoolForKey("shared", false));
  EXPECT_EQ(Open(NSUserDefaults::kDebugSettingsName).IntegerForKey("shared", 0), 9);
}

TEST_F(NSUserDefaultsTest, ClearDeletesTheEntryAndTheValues) {
  auto store = Open();
  store.SetIntegerForKey(1, "k");
  store.Clear();
  EXPECT_TRUE(store.values().empty());
  EXPECT_FALSE(prefs_->HasKey("Store"));
}

TEST_F(NSUserDefaultsTest, CallbackFactoriesReadAndWriteThisStore) {
  auto store = Open();
  store.SetBoolDelegate("b")(true);
  store.SetIntDelegate("i")(12);
  EXPECT_TRUE(store.GetBoolDelegate("b")());
  EXPECT_FALSE(store.GetBoolDelegate("missing")());
  EXPECT_EQ(store.GetIntDelegate("i", 0)(), 12);
  EXPECT_EQ(store.GetIntDelegate("missing", 3)(), 3);
  EXPECT_EQ(StoredText(), R"({"b":true,"i":12})");
}

TEST(NSUserDefaultsRestartTest, ASettingSurvivesTheProcessBeingKilled) {
  testsupport::UseTempDataFolder();
  // The child sets the value through the process-wide store and dies without any clean-up.
  testsupport::RunInChild([] { NSUserDefaults::StandardUserDefaults().SetIntegerForKey(5, "k"); },
                          /*killAtEnd=*/true);
  EXPECT_EQ(NSUserDefaults::GameSettings().IntegerForKey("k", 0), 5);
  EXPECT_TRUE(NSUserDefaults::GameSettings().BoolForKey("k", true));
  EXPECT_FALSE(NSUserDefaults::DebugSettings().ContainsKey("k"));
}

}  // namespace
