// The account and settings screen against the double: its seven sections with the card first
// and the footer last, rows reused by name on a rebuild, the statistics (the win ratio's divisor
// at least 1), one campaign row per class with its done, current and ahead states, the volume
// sliders' mute threshold and a slider at NaN, the switches into the player's settings, the
// settings written when the screen goes, and the photo button reaching the picker.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "car/sound/juv_sound_volume.h"
#include "engine/localization.h"
#include "engine/player_prefs.h"
#include "engine/system_info.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_layout.h"
#include "model/extra_login_info.h"
#include "platform/etcetera_binding.h"
#include "player/player_store_texts.h"
#include "model/user.h"
#include "model/user_mission.h"
#include "social/account/account_texts.h"
#include "social/account/my_account_info_view.h"
#include "social/account/my_account_view_controller.h"
#include "tests/app/screen_root_support.h"
#include "tests/player/player_double_fixture.h"
#include "ui/navigation_commander.h"

namespace {

namespace S = AccountScreenTexts;
using Json = nlohmann::ordered_json;

// Each test starts from a screen stack with the account screens registered, the sample package
// loaded and known settings and volumes. Open then shows the screen, and the static helpers read
// back what it built. The destructor empties the stacks, so no screen outlives its test.
class AccountScreenTest : public playertest::PlayerDoubleTest {
 protected:
  AccountScreenTest() {
    Screen::SetResolution(1024, 768);
    apptest::MakeScreenStackRoot();
    RegisterMyAccountScreens();
  }
  void SetUp() override {
    PlayerDoubleTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function, so without this check the
    // loading below would run on a fixture that is not ready.
    if (HasFatalFailure()) return;
    ASSERT_NO_FATAL_FAILURE(LoadSamplePackage());
    store().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
    // Default settings and full volumes give every test the same start. The volumes are static
    // state, so a level left by an earlier test would otherwise carry over.
    store().SetuserSettings(UserSettings{});
    JUVSoundVolume::SetMasterMusicVolume(1.0f);
    JUVSoundVolume::SetMasterFXVolume(1.0f);
  }
  ~AccountScreenTest() override { nav().ResetStacks(); }
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  // Loads the screen by its registered class name and takes it back as the current modal
  // controller. The cast gives null when another class is on top, and the EXPECT only records
  // that, so callers assert on the result before using it. The three frames let the screen build
  // itself first.
  MyAccountViewController* Open() {
    nav().LoadControllerWithClassName(AccountTexts::ScreenClass, false);
    auto* screen = dynamic_cast<MyAccountViewController*>(nav().CurrentModalController());
    EXPECT_NE(screen, nullptr);
    engine.RunFrames(3);
    return screen;
  }
  static std::vector<std::string> TableChildren(MyAccountViewController* screen) {
    std::vector<std::string> names;
    for (Transform* child : screen->Table->transform()->children()) names.push_back(child->gameObject()->name());
    return names;
  }
  // Finds a statistic by its icon name rather than its position, and returns null when no row
  // carries that icon.
  static const MyAccountStatsCellInfoItem* Stat(MyAccountViewController* screen, const char* icon) {
    for (const auto& item : screen->StatsItems()) {
      if (item.IconName == icon) return &item;
    }
    return nullptr;
  }
};

TEST_F(AccountScreenTest, SevenSectionsCardFirstFooterLastRowsReused) {
  MyAccountViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  EXPECT_EQ(screen->NumberOfSectionInTableView(), 7);
  EXPECT_EQ(screen->NumberOfRowsInSection(0), 9);
  EXPECT_EQ(screen->NumberOfRowsInSection(2), 1);
  EXPECT_EQ(screen->NumberOfRowsInSection(3), 2);
  EXPECT_EQ(screen->NumberOfRowsInSection(4), 5);
  EXPECT_EQ(screen->NumberOfRowsInSection(5), 2);
  EXPECT_EQ(screen->NumberOfRowsInSection(6), 1);
  // Sections run from 0 to 6, so 7 is the first index past the end and must answer with no rows.
  EXPECT_EQ(screen->NumberOfRowsInSection(7), 0);
  ASSERT_NE(screen->Card(), nullptr);
  const std::vector<std::string> names = TableChildren(screen);
  // Child names carry the layout: "0" is the card, a section number with an underscore is that
  // section's header, and "4_04" is the last of section 4's five rows.
  EXPECT_NE(std::find(names.begin(), names.end(), "0"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "4_"), names.end()) << "the notifications header";
  EXPECT_EQ(std::find(names.begin(), names.end(), "0_"), names.end()) << "no header over the statistics";
  EXPECT_NE(std::find(names.begin(), names.end(), "4_04"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "9_Footer"), names.end());
  // Two rows and a header that already exist are set up again. An unchanged child count shows that
  // they were found by name, where a second copy would have raised it.
  const size_t count = names.size();
  screen->SetUpTableViewRow(screen->Table.Get(), 0, 3);
  screen->SetUpTableViewRow(screen->Table.Get(), 4, 1);
  screen->SetupTableViewHeader(screen->Table.Get(), 4);
  EXPECT_EQ(TableChildren(screen).size(), count);
}

TEST_F(AccountScreenTest, StatisticsAndTheWinRatio) {
  struct Case {
    int32_t won, run;
    std::string ratio;
  };
  // The divisor is the races run but at least 1: 0/1 gives 0.000, 7/10 gives 0.700, and 3 wins
  // with no races run gives 3/1 = 3.000 instead of a division by zero.
  for (const Case& c : {Case{0, 0, "0.000"}, Case{7, 10, "0.700"}, Case{3, 0, "3.000"}}) {
    player().RacesWon = c.won;
    player().TotalRacesRan = c.run;
    player().BestET = 9.87654;
    MyAccountViewController* screen = Open();
    ASSERT_NE(screen, nullptr);
    ASSERT_NE(Stat(screen, S::WinRatioIcon), nullptr);
    EXPECT_EQ(Stat(screen, S::WinRatioIcon)->Value, c.ratio) << c.won << "/" << c.run;
    EXPECT_EQ(Stat(screen, S::RacesRunIcon)->Value, std::to_string(c.run));
    // Three decimals, rounded: 9.87654 becomes 9.877.
    EXPECT_EQ(Stat(screen, S::BestETIcon)->Value, "9.877");
    EXPECT_EQ(Stat(screen, S::CarsOwnedIcon)->Value, "1");
    EXPECT_EQ(Stat(screen, S::BiggestWinIcon)->SubIconName, S::CashIcon);
    // Drops this round's screen and finds the root again, so the next case opens a screen built
    // from its own numbers.
    nav().ResetStacks();
    nav().FindRoot();
  }
}

TEST_F(AccountScreenTest, CampaignRowsOnePerClassDoneCurrentAhead) {
  // The sample's tournaments 201 then 202; the player is in the first.
  auto first = std::make_shared<UserMission>();
  first->MissionID = 201;
  player().Missions = {first};
  MyAccountViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  std::vector<std::pair<bool, bool>> states;
  // Each pair is checked, then dimmed: the current class is neither, and a class ahead is dimmed
  // only.
  for (const auto& item : screen->CampaignItems()) states.emplace_back(item.Checked, item.Dimmed);
  // Calling front() on an empty vector is undefined, so the test has to stop here if there are no
  // rows.
  ASSERT_FALSE(states.empty());
  EXPECT_EQ(states.front(), std::make_pair(false, false)) << "the current class";
  for (size_t i = 1; i < states.size(); ++i) EXPECT_EQ(states[i], std::make_pair(false, true)) << "ahead " << i;
  nav().ResetStacks();
  nav().FindRoot();
  // The last tournament collected: every class counts done.
  first->WasCollected = true;
  auto last = std::make_shared<UserMission>();
  last->MissionID = 202;
  last->WasCollected = true;
  player().Missions = {first, last};
  screen = Open();
  ASSERT_NE(screen, nullptr);
  for (const auto& item : screen->CampaignItems()) EXPECT_TRUE(item.Checked) << item.Title;
}

TEST_F(AccountScreenTest, SlidersMuteAtTheThresholdAndSwitchesSetTheSettings) {
  MyAccountViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  struct Case {
    const char* key;
    float value;
    float volume;
  };
  // The cut-off lies between 0.08, which mutes, and 0.09, which is kept as it is. Negative values
  // and NaN also end at 0, so neither can reach the mixer or the settings.
  for (const Case& c : {Case{S::MusicKey, 0.08f, 0.0f}, Case{S::MusicKey, 0.09f, 0.09f}, Case{S::MusicKey, -1.0f, 0.0f},
                        Case{S::MusicKey, std::nanf(""), 0.0f}, Case{S::EffectsKey, 0.5f, 0.5f},
                        Case{S::EffectsKey, 0.05f, 0.0f}}) {
    // Both flags are cleared in every round, so a true flag below can only come from this call.
    JUVSoundVolume::SetMusicVolumeChanged(false);
    JUVSoundVolume::SetFXVolumeChanged(false);
    screen->SettingValueChanged(c.key, c.value);
    const bool music = std::string(c.key) == S::MusicKey;
    EXPECT_FLOAT_EQ(music ? JUVSoundVolume::MasterMusicVolume() : JUVSoundVolume::MasterFXVolume(), c.volume) << c.value;
    EXPECT_TRUE(music ? JUVSoundVolume::MusicVolumeChanged() : JUVSoundVolume::FXVolumeChanged());
    const UserSettings& settings = store().userSettings();
    // The level must reach the player's settings as well as the mixer, and a muted slider is
    // stored as 0, not as the raw value.
    EXPECT_FLOAT_EQ(static_cast<float>(music ? settings.MusicVolume : settings.SoundVolume), c.volume);
  }
  // For a switch, 0 means off. The unknown key must change nothing, and NotiFriends, which is not
  // touched here, keeps its default of true.
  screen->SettingValueChanged(S::NotiTeamKey, 0.0f);
  screen->SettingValueChanged(S::NotiPartsCompletedKey, 0.0f);
  screen->SettingValueChanged("unknown", 0.0f);
  EXPECT_FALSE(store().userSettings().NotiTeam);
  EXPECT_FALSE(store().userSettings().NotiPartsCompleted);
  EXPECT_TRUE(store().userSettings().NotiFriends);
}

TEST_F(AccountScreenTest, SettingsAreWrittenWhenTheScreenGoesAndReadBackWithTheVolumes) {
  MyAccountViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  screen->SettingValueChanged(S::MusicKey, 0.25f);
  screen->SettingValueChanged(S::NotiFriendsKey, 0.0f);
  // No save is called: the settings are written as the screen is destroyed, and the frames give
  // that time to happen.
  GameObject::Destroy(screen->gameObject());
  engine.RunFrames(2);
  // What a second start reads.
  const std::string stored = PlayerPrefs::Store().GetString(std::string(PlayerStoreTexts::SettingsKey));
  // With exceptions turned off, bad text gives a discarded value that is not an object, so the
  // assert below can print what was stored.
  const Json text = Json::parse(stored, nullptr, false);
  ASSERT_TRUE(text.is_object()) << stored;
  // The fallbacks differ from the expected values, so a missing key fails the test instead of
  // passing by default.
  EXPECT_FLOAT_EQ(text.value("MusicVolume", -1.0f), 0.25f) << stored;
  EXPECT_FALSE(text.value("NotiFriends", true)) << stored;
  AccountSoundServices sound;
  EXPECT_FLOAT_EQ(static_cast<float>(sound.PlayerMusicVolume()), 0.25f);
  EXPECT_FLOAT_EQ(static_cast<float>(sound.PlayerSoundVolume()), 1.0f);
}

TEST_F(AccountScreenTest, TheCardsPhotoButtonOpensThePhotoPrompt) {
  EtceteraStandIn::Reset();
  MyAccountViewController* screen = Open();
  ASSERT_NE(screen, nullptr);
  // The modal stack slides in first.
  engine.RunFor(1.0);
  ASSERT_TRUE(UIDriver::Tap("UI Root/MenuRoot/ModalNavigationController/MYACCOUNTVIEWCONTROLLER/List/Table/0/PhotoButton")
                  .delivered);
  // A tap is spread over several frames, and the press has to finish before the picker call is
  // recorded.
  engine.RunFrames(UIDriver::kTapFrames + 2);
  const std::vector<std::string> calls = EtceteraStandIn::RecordedCalls();
  ASSERT_FALSE(calls.empty());
  EXPECT_TRUE(calls.front().starts_with("promptForPhoto")) << calls.front();
  EtceteraStandIn::Reset();
}

}  // namespace
