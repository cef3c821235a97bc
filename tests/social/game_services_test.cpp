// The game-service sign-in against the scripted Game Center and Play Games stand-ins and the
// game-server double: the comparison of the service's player with the id stored on the account
// (none: a link; equal: friends; different or refused: the mismatch alert, once), its two
// buttons, a failed sign-in, a sign-in before the player's data, the Play Games sign-in checks
// on the virtual clock, the sign-out and unlink (success, failure, a sign-out that never ends),
// the new player's licence photo, the achievements, the results' Google share and the sign-in
// buttons' helpers.
#include <gtest/gtest.h>

#include <map>
#include <optional>

#include "api/vc_web_constants.h"
#include "app/loading/juv_loading_manager.h"
#include "api/vc_web_services.h"
#include "model/device_info.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "model/user_mission.h"
#include "platform/facebook_sdk.h"
#include "platform/game_services_sdk.h"
#include "social/facebook_services_manager.h"
#include "social/game_services_helper.h"
#include "social/game_services_texts.h"
#include "social/social_services.h"
#include "tests/app/screen_root_support.h"
#include "tests/player/player_double_fixture.h"
#include "tests/engine/ui/tap_widget.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/juv_social_center_button.h"
#include "ui/widgets/ui_event_button.h"

namespace {

namespace T = GameServicesTexts;
using Json = nlohmann::ordered_json;

// Counts the posts of five sign-in, sign-out and unlink notifications by name. It registers itself
// by address, so the destructor has to remove it before the notification center could call a dead
// object.
class Counter : public NotificationObserver {
 public:
  Counter() {
    for (auto name : {T::LoggedInWithAssociatedUserSuccessNotification, T::LoggedInWithAssociatedUserFailedNotification,
                      T::GooglePlaySignedOutNotification, T::GooglePlayDisassociationSuccessfulNotification,
                      T::GooglePlayDisassociationUnsuccessfulNotification}) {
      NSNotificationCenter::DefaultCenter().AddObserver(this, name,
                                                         NSNotificationCenter::Handler::Of<&Counter::Seen>(this));
    }
  }
  ~Counter() override { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }
  void Seen(const NSNotification& n) { ++counts[n.Name]; }
  // Looking up a name that was never posted inserts it with a count of zero, so tests can compare
  // with 0 directly.
  int operator[](std::string_view name) { return counts[std::string(name)]; }
  std::map<std::string, int> counts;
};

class GameServicesTest : public playertest::PlayerDoubleTest {
 protected:
  GameServicesTest() {
    apptest::MakeScreenStackRoot();
    GameServicesStandIn::Reset();
    FBStandIn::Reset();
    FacebookServicesManager::ResetSharedInstance();
    GameServicesHelperManager::ResetSharedInstance();
    GooglePlayServicesManager::ResetSharedInstance();
    InstallSocialServices();
    // The account requests name the signed-in player through the device record.
    VCPlayerStoreService& players = ServiceSlot<VCPlayerStoreService>::Get();
    // The device record is created only when there is none yet, but its user id is set each time,
    // since an existing record may name another test's player.
    if (!players.GetDeviceInfo()) {
      EXPECT_FALSE(players.InitializeDeviceInfo().has_value());
    }
    if (auto device = players.GetDeviceInfo()) device->UserID = userId;
  }
  ~GameServicesTest() override {
    // The avatar hook is static and a test may have set it to a lambda that refers to its own
    // locals, so it must be emptied before the next test runs.
    GameServicesHelper::SaveNewAvatar() = nullptr;
    GameServicesHelperManager::ResetSharedInstance();
    GooglePlayServicesManager::ResetSharedInstance();
    FacebookServicesManager::ResetSharedInstance();
    GameServicesStandIn::Reset();
    JUVLoadingManager& loading = JUVLoadingManager::SharedInstance();
    loading.IsReloading = false;
    loading.ClearReloadGameServicesInfo();
    NavigationCommander::SharedInstance().ResetStacks();
  }

  // The helper is fetched from the manager on each call. A reference kept across
  // ResetSharedInstance would belong to the manager that was thrown away.
  static GameServicesHelper& GameCenter() { return GameServicesHelperManager::SharedInstance().GameServicesHelperGameCenter(); }
  static GameServicesHelper& PlayGames() { return GameServicesHelperManager::SharedInstance().GameServicesHelperGooglePlay(); }
  static std::shared_ptr<User> Player() { return store().SignedInUser(); }

  // Collects the alerts among the popups open at this moment and skips popups of other kinds. The
  // pointers are good only while the alerts stay open, so tests call this again after each step.
  static std::vector<JUVAlertView*> Alerts() {
    std::vector<JUVAlertView*> alerts;
    for (AbstractPopup* popup : NavigationCommander::SharedInstance().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) alerts.push_back(alert);
    }
    return alerts;
  }
  static size_t Calls(std::string_view prefix) {
    size_t n = 0;
    // The match is by prefix: "authenticate" also counts "authenticateLocalPlayer", while the
    // trailing space in "init " keeps longer call names out.
    for (const std::string& call : GameServicesStandIn::RecordedCalls()) n += call.starts_with(prefix) ? 1 : 0;
    return n;
  }
  void Frames(int n = 5) { engine.RunFrames(n); }
  // Runs frames over the given seconds of game time, a tenth of a second each.
  void Seconds(double seconds) {
    // The cast drops any part of a step: 1.5 seconds gives 15 frames and 0.25 would give 2, not
    // 2.5.
    for (int i = 0; i < static_cast<int>(seconds * 10); ++i) engine.RunFrame(0.1);
  }
  // Signs in to Game Center as the player, with the link after it.
  void SignInGameCenter(const std::string& playerId) {
    GameServicesStandIn::ScriptGameCenter(true, playerId, "Mara");
    GameCenter().Authenticate(true, nullptr, nullptr);
    Frames();
  }

  // As a member it is already listening when the fixture's constructor body runs, and it stops
  // only after the destructor body has ended.
  Counter seen;
};

TEST_F(GameServicesTest, TheStoredIdDecidesBetweenLinkFriendsAndTheMismatchAlert) {
  struct Case {
    const char* name;
    std::string stored;
    size_t links;
    int successes;
    size_t alerts;
  };
  const std::vector<Case> cases = {
      {"none stored: linked, then friends", "", 1, 1, 0},
      {"equal: friends without a request", "G:42", 0, 1, 0},
      {"different: the mismatch alert", "G:other", 0, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameServicesStandIn::Reset();
    GameServicesHelperManager::ResetSharedInstance();
    seen.counts.clear();
    Player()->PlayerID = c.stored;
    GameServicesStandIn::ScriptFriends({{"G:7", "Rin"}});
    SignInGameCenter("G:42");
    if (c.links) {
      // Only the link goes through a request, so this case waits for the request and then for its
      // outcome. The other two are decided locally within a few frames.
      ASSERT_TRUE(WaitForRequests(VCWebPaths::GameCenterLink));
      ASSERT_TRUE(Until([&] { return seen[T::LoggedInWithAssociatedUserSuccessNotification] == 1; }));
      EXPECT_EQ(Record(VCWebPaths::GameCenterLink).back().payload.value("gameCenterID", ""), "G:42");
      EXPECT_EQ(Player()->PlayerID, "G:42");
    }
    Frames();
    // Only the first case asks the double.
    EXPECT_EQ(Record(VCWebPaths::GameCenterLink).size(), 1u);
    EXPECT_EQ(seen[T::LoggedInWithAssociatedUserSuccessNotification], c.successes);
    // The friends are fetched once for each success and not at all on a mismatch, so the two
    // numbers must agree.
    EXPECT_EQ(Calls("retrieveFriends false|true"), static_cast<size_t>(c.successes));
    EXPECT_EQ(Alerts().size(), c.alerts);
    EXPECT_TRUE(GameCenter().AuthenticationAttempted());
  }
}

TEST_F(GameServicesTest, TheMismatchAlertOpensOnceAndItsButtonsStayOrSwitch) {
  Player()->PlayerID = "G:mine";
  SignInGameCenter("G:theirs");
  ASSERT_EQ(Alerts().size(), 1u);
  EXPECT_TRUE(GameCenter().MismatchAlertShown());
  // A second sign-in while the alert is open (the service is still signed in, so the helper's
  // own flow runs again through a new authentication event).
  GameCenterManager::playerAuthenticatedEvent.Raise(true);
  Frames();
  EXPECT_EQ(Alerts().size(), 1u);

  // Stay: a failure is posted and the flag cleared; nothing reloads.
  EXPECT_TRUE(testsupport::TapWidget(engine, Alerts()[0]->SubmitButton));
  Frames(30);
  EXPECT_EQ(seen[T::LoggedInWithAssociatedUserFailedNotification], 1);
  EXPECT_FALSE(GameCenter().MismatchAlertShown());
  EXPECT_FALSE(JUVLoadingManager::SharedInstance().IsReloading);

  // Switch: a valid Facebook session is closed and the game reloads for the service's player.
  FBStandIn::ScriptLogin(true);
  FacebookServicesManager::SharedInstance().LoginWithPermissions();
  ASSERT_TRUE(Until([] { return FacebookServicesManager::SharedInstance().IsSessionValid(); }));
  // Staying left the stored id at "G:mine" and cleared the flag, so the same event finds the
  // mismatch again and may open a new alert.
  GameCenterManager::playerAuthenticatedEvent.Raise(true);
  Frames();
  ASSERT_EQ(Alerts().size(), 1u);
  // The buttons' roles run against their names: CancelButton switches to the service's player and
  // SubmitButton stays with the current one.
  EXPECT_TRUE(testsupport::TapWidget(engine, Alerts()[0]->CancelButton));
  Frames(4);
  JUVLoadingManager& loading = JUVLoadingManager::SharedInstance();
  EXPECT_FALSE(FacebookServicesManager::SharedInstance().IsSessionValid());
  EXPECT_TRUE(loading.IsReloading);
  // The reload is keyed by the service's id and the login type. The user id is left empty, since
  // only the service's id is known for the player being switched to.
  EXPECT_EQ(loading.ReloadingGameServicesID, "G:theirs");
  EXPECT_EQ(loading.ReloadingUserID, "");
  EXPECT_EQ(loading.ReloadingIDType, ThirdPartyLoginType::GameCenter);
  EXPECT_FALSE(GameCenter().MismatchAlertShown());
}

TEST_F(GameServicesTest, ALinkTheDoubleRefusesOpensTheMismatchAlert) {
  const std::string other = OtherPlayer("other-device");
  // The id is given to another player on the double beforehand, so the link is refused there. The
  // local comparison cannot foresee this, because the stored id is empty and a link looks allowed.
  // The 1 goes with Game Center ids here, as 2 does with Play Games ids further down.
  server->WithState([&](devserver::StateStore& state) { EXPECT_TRUE(state.LinkGameServiceID(other, 1, "G:held")); });
  Player()->PlayerID = "";
  SignInGameCenter("G:held");
  ASSERT_TRUE(WaitForRequests(VCWebPaths::GameCenterLink));
  ASSERT_TRUE(Until([] { return Alerts().size() == 1; }));
  EXPECT_EQ(seen[T::LoggedInWithAssociatedUserSuccessNotification], 0);
  // A refused link must not be written to the account; otherwise the next sign-in would find equal
  // ids and count as a success.
  EXPECT_EQ(Player()->PlayerID, "");
}

TEST_F(GameServicesTest, AFailedSignInPostsTheFailureAndRunsTheCallerOnce) {
  int successes = 0, failures = 0;
  GameServicesStandIn::ScriptGameCenter(false);
  GameCenter().Authenticate(true, [&] { ++successes; }, [&] { ++failures; });
  Frames();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(successes, 0);
  EXPECT_EQ(seen[T::LoggedInWithAssociatedUserFailedNotification], 1);
  EXPECT_TRUE(GameCenter().AuthenticationAttempted());
  // A late event after the attempt ended reaches no caller.
  GameCenterManager::playerFailedToAuthenticateEvent.Raise("again");
  // The callbacks belong to one attempt and are dropped when it ends, so the count stays at 1
  // although the failure event was raised again.
  EXPECT_EQ(failures, 1);

  // Game Center already signed in: the plug-in is not asked again and nothing is raised.
  SignInGameCenter("G:1");
  // The count so far is the baseline, as the failed attempt and the sign-in above may both have
  // asked the plug-in.
  const size_t asked = Calls("authenticateLocalPlayer");
  GameCenter().Service().Authenticate();
  Frames();
  EXPECT_EQ(Calls("authenticateLocalPlayer"), asked);
}

TEST_F(GameServicesTest, ASignInBeforeThePlayersDataReloadsUnlessAReloadRuns) {
  JUVLoadingManager& loading = JUVLoadingManager::SharedInstance();
  // This pointer keeps the player alive while the store has none, and it is put back at the end of
  // the test.
  const auto player = Player();
  store().SetUser(nullptr);
  loading.IsReloading = true;
  // The loading process is remembered to show that a sign-in during a running reload leaves that
  // process in place and does not start another.
  const auto chain = loading.GameLoadingProcess;
  SignInGameCenter("G:1");
  EXPECT_EQ(loading.GameLoadingProcess, chain);
  EXPECT_TRUE(Record(VCWebPaths::GameCenterLink).empty());

  loading.IsReloading = false;
  GameServicesStandIn::ScriptGameCenter(true, "G:1");
  // The same sign-in now finds no reload running, so it starts one. No success is posted, because
  // there is no account yet to compare the id with.
  GameCenterManager::playerAuthenticatedEvent.Raise(true);
  Frames(2);
  EXPECT_TRUE(loading.IsReloading);
  EXPECT_EQ(seen[T::LoggedInWithAssociatedUserSuccessNotification], 0);
  store().SetUser(player);
}

TEST_F(GameServicesTest, TheHelpersByLoginTypeAndTheSignInButtonsServices) {
  GameServicesHelperManager& manager = GameServicesHelperManager::SharedInstance();
  EXPECT_EQ(manager.GetGameServicesHelperForThirdPartyLoginType(ThirdPartyLoginType::GameCenter), &GameCenter());
  EXPECT_EQ(manager.GetGameServicesHelperForThirdPartyLoginType(ThirdPartyLoginType::GooglePlayGames), &PlayGames());
  // These values belong to neither game service. Both lookups must answer null for them, so
  // callers have to check the result before using it.
  for (int type : {0, 3, 4}) {
    EXPECT_EQ(manager.GetGameServicesHelperForThirdPartyLoginType(static_cast<ThirdPartyLoginType>(type)), nullptr);
    EXPECT_EQ(SocialCenterServices::Get().GetGameServicesHelperForThirdPartyLoginType(static_cast<ThirdPartyLoginType>(type)),
              nullptr);
  }
  EXPECT_EQ(SocialCenterServices::Get().GetGameServicesHelperForThirdPartyLoginType(ThirdPartyLoginType::GameCenter),
            &GameCenter());
}

TEST_F(GameServicesTest, PlayGamesSignedInSilentlyWithinTheChecksNeverShowsTheInteractiveSignIn) {
  // The stored id equals the one that signs in later, so the success needs no link request.
  Player()->GooglePlayID = "P:9";
  int successes = 0;
  PlayGames().Authenticate(true, [&] { ++successes; }, nullptr);
  EXPECT_EQ(Calls("init velocare-play-games.apps.googleusercontent.com|false|true|true"), 1u);
  Seconds(1.5);
  // The silent sign-in lands after 1.5 s, while the checks are still running. The second half of
  // this test shows that the interactive sign-in would start between 1.5 s and 2.5 s.
  GameServicesStandIn::SignInPlayGamesSilently("P:9", "Mara");
  Seconds(3);
  EXPECT_EQ(Calls("authenticate"), 0u);
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(seen[T::LoggedInWithAssociatedUserSuccessNotification], 1);
  EXPECT_TRUE(PlayGames().DoesZorvexConsiderThemLoggedIn());

  // Signed out through the checks: the interactive sign-in after the third, and init only once.
  GameServicesStandIn::Reset();
  // Reset emptied the recorded calls but the manager was kept, so a count of 0 for "init " below
  // proves that a second attempt does not initialize the plug-in again.
  GameServicesStandIn::ScriptPlayGames(false);
  int failures = 0;
  PlayGames().Authenticate(false, nullptr, [&] { ++failures; });
  Seconds(1.5);
  EXPECT_EQ(Calls("authenticate"), 0u);
  Seconds(1);
  EXPECT_EQ(Calls("authenticate"), 1u);
  Frames();
  EXPECT_EQ(failures, 1);
  EXPECT_EQ(Calls("init "), 0u);
}

TEST_F(GameServicesTest, PlayGamesUnlinkSignsOutFirstAndEndsOnceEitherWay) {
  // Success: signed out, unlinked at the double, the stored id cleared.
  server->WithState([&](devserver::StateStore& state) { EXPECT_TRUE(state.LinkGameServiceID(userId, 2, "P:1")); });
  // The link has to exist on both sides, on the double and on the local player, for the test to
  // see both cleared.
  Player()->GooglePlayID = "P:1";
  GameServicesStandIn::ScriptPlayGames(true, "P:1");
  PlayGames().Authenticate(false, nullptr, nullptr);
  // Long enough for the sign-in checks to run out and the interactive sign-in to answer. A shorter
  // run could begin the sign-out before the player counts as signed in.
  Seconds(2.5);
  ASSERT_TRUE(PlayGames().DoesZorvexConsiderThemLoggedIn());
  PlayGames().SignOutAndDissassociateAccount();
  Seconds(1.5);
  EXPECT_EQ(seen[T::GooglePlaySignedOutNotification], 1);
  ASSERT_TRUE(WaitForRequests(VCWebPaths::GooglePlayUnlink));
  ASSERT_TRUE(Until([&] { return seen[T::GooglePlayDisassociationSuccessfulNotification] == 1; }));
  EXPECT_EQ(Player()->GooglePlayID, "");
  server->WithState([&](devserver::StateStore& state) { EXPECT_EQ(state.GameServiceIDOf(userId, 2), ""); });

  // Failure at the double: the notification and an alert; the stored id stays.
  Player()->GooglePlayID = "P:1";
  // The refusal is used up by a single request, so it affects only the next unlink and leaves
  // later ones to the double's normal handling.
  devserver::ScriptedReply refusal;
  refusal.errorCode = 612;
  refusal.once = true;
  server->Script(std::string(VCWebPaths::GooglePlayUnlink), refusal);
  GameServicesStandIn::ScriptPlayGames(true, "P:1");
  PlayGames().Authenticate(false, nullptr, nullptr);
  Seconds(2.5);
  PlayGames().SignOutAndDissassociateAccount();
  Seconds(1.5);
  ASSERT_TRUE(Until([&] { return seen[T::GooglePlayDisassociationUnsuccessfulNotification] == 1; }));
  Frames();
  EXPECT_EQ(Player()->GooglePlayID, "P:1");
  EXPECT_EQ(Alerts().size(), 1u);

  // A sign-out the service ignores: after the last check a warning, no sign-out notification,
  // and the unlink ends as a failure without asking the double.
  GameServicesStandIn::ScriptPlayGames(true, "P:1");
  PlayGames().Authenticate(false, nullptr, nullptr);
  Seconds(2.5);
  ASSERT_TRUE(PlayGames().IsAuthenticated());
  // The requests of the two earlier parts are already on record, so the last part compares with
  // this number.
  const size_t unlinks = Record(VCWebPaths::GooglePlayUnlink).size();
  GameServicesStandIn::ScriptPlayGamesSignOutIgnored();
  PlayGames().SignOutAndDissassociateAccount();
  // The warning comes after the last sign-out check, so the clock has to run past the whole
  // series, far longer than the 1.5 s that a working sign-out needs.
  Seconds(12);
  // The counts add up over the test. Two sign-outs worked and the ignored one adds none, which
  // leaves 2; the refused unlink and the ignored sign-out make 2 failures.
  EXPECT_EQ(seen[T::GooglePlaySignedOutNotification], 2);
  EXPECT_EQ(seen[T::GooglePlayDisassociationUnsuccessfulNotification], 2);
  EXPECT_EQ(Record(VCWebPaths::GooglePlayUnlink).size(), unlinks);
  EXPECT_TRUE(Logged("still reports the player signed in"));
}

TEST_F(GameServicesTest, ANewPlayersLicencePhotoComesFromTheServiceOnlyWhileTheLicenceIsIncomplete) {
  std::vector<std::pair<std::string, bool>> saved;
  // The hook records instead of saving a picture. It refers to a local list, so it must not
  // outlive the test; the fixture's destructor clears it.
  GameServicesHelper::SaveNewAvatar() = [&](const std::string& path, bool prefix) { saved.emplace_back(path, prefix); };
  store().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
  GameServicesStandIn::ScriptProfilePhoto("/data/gc-photo.png");
  // Signed out: nothing is asked.
  GameCenter().AutocreateLicenseFromGameServicesPlayerInfo();
  Frames();
  EXPECT_EQ(Calls("loadProfilePhotoForLocalPlayer"), 0u);

  GameServicesStandIn::ScriptGameCenter(true, "G:5");
  GameCenter().Authenticate(false, nullptr, nullptr);
  Frames();
  GameCenter().AutocreateLicenseFromGameServicesPlayerInfo();
  Frames();
  ASSERT_EQ(saved.size(), 1u);
  EXPECT_EQ(saved[0], std::make_pair(std::string("/data/gc-photo.png"), true));

  // With the licence marked complete, the same call stops before it asks for the photo, so both
  // the saved list and the number of photo requests stay at 1.
  store().ExtraLoginInfo->LicenseInfoComplete = true;
  GameCenter().AutocreateLicenseFromGameServicesPlayerInfo();
  Frames();
  EXPECT_EQ(saved.size(), 1u);
  EXPECT_EQ(Calls("loadProfilePhotoForLocalPlayer"), 1u);
}

TEST_F(GameServicesTest, AchievementsForAMissionAlwaysShowTheCompletionAndTheResultsShareAsksPlayGames) {
  GooglePlayServicesManager& manager = GooglePlayServicesManager::SharedInstance();
  UserMission mission;
  mission.MissionID = 314;
  // The mission form ignores the false and records true, while the form that takes a string id
  // passes its false on unchanged. The mission's number 314 is used as the achievement id.
  manager.UnlockAchievement(mission, false);
  manager.IncrementAchievement(mission, 2);
  manager.RevealAchievement(mission);
  manager.UnlockAchievement("ach-1", false);
  const std::vector<std::string> expected = {"unlockAchievement 314|true", "incrementAchievement 314|2",
                                             "revealAchievement 314", "unlockAchievement ach-1|false"};
  // The full list is compared, so an extra call or a changed order fails as well.
  EXPECT_EQ(GameServicesStandIn::RecordedCalls(), expected);

  LobbySocialShareService& share = ServiceSlot<LobbySocialShareService>::Get();
  // Checked before any sign-in and again after it, to show that the answer follows the Play Games
  // state and is not fixed when the service is installed.
  EXPECT_FALSE(share.GoogleSignedIn());
  Player()->GooglePlayID = "P:3";
  GameServicesStandIn::ScriptPlayGames(true, "P:3");
  PlayGames().Authenticate(false, nullptr, nullptr);
  Seconds(2.5);
  EXPECT_TRUE(share.GoogleSignedIn());
  share.GooglePostMessage("I won");
  EXPECT_EQ(Calls("showShareDialog I won|https://velocare.example/"), 1u);
}

}  // namespace
