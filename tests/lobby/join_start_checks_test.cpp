// The start of a race-room join against the game-server double: the boost-and-damage update and
// presence go out first whatever happens next, then the target and eligibility checks, each
// ending the join with its alert (the licence on an any-room join opens the licence screen).
#include <gtest/gtest.h>

#include "engine/localization.h"
#include "lobby/join/join_race_chat_helper.h"
#include "model/extra_login_info.h"
#include "tests/app/screen_root_support.h"
#include "tests/lobby/challenge_double_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace lobbytest {
namespace {

using JoinType = JoinRaceChatHelper::JoinRaceChatType;

// The race challenge state is left unset here, so each test sets it on the manager before it
// joins.
class JoinStartTest : public ChallengeDoubleTest {
 protected:
  void SetUp() override {
    ChallengeDoubleTest::SetUp();
    // A fatal assertion in the base SetUp only leaves that function, so without this check the
    // set-up would carry on without its base.
    if (HasFatalFailure()) return;
    apptest::MakeScreenStackRoot();
    auto info = std::make_shared<ExtraLoginInfo>();
    info->LicenseInfoComplete = true;
    store().ExtraLoginInfo = info;
    NavigationCommander::SharedInstance().IsJoiningRaceRoom = false;
  }
  // The list keeps the order of ManagedPopups, and the tests read the newest alert from its back.
  static std::vector<JUVAlertView*> Alerts() {
    std::vector<JUVAlertView*> alerts;
    for (AbstractPopup* popup : NavigationCommander::SharedInstance().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) alerts.push_back(alert);
    }
    return alerts;
  }
};

struct StartCase {
  const char* name;
  JoinType type;
  // An empty string gets past the target check, so the licence rows use it to reach the licence
  // check, while "u-nobody" is stopped at the target check.
  std::optional<std::string> userID;
  bool challengeUnderWay;
  bool licenceComplete;
  const char* alertKey;  // null: no alert
};

TEST_F(JoinStartTest, EachFailedCheckEndsTheJoinAfterTheBoostUpdateWasSent) {
  const StartCase cases[] = {
      {"unknown friend", JoinType::UserRoom, "u-nobody", false, true,
       JoinRaceChatHelper::kNotInRoomKey},
      {"challenge under way", JoinType::AnyRoom, std::nullopt, true, true,
       JoinRaceChatHelper::kChallengeKey},
      {"licence, user room", JoinType::UserRoom, "", false, false, JoinRaceChatHelper::kLicenseKey},
      {"licence, type 2", JoinType::UserRoomAlt, "", false, false,
       JoinRaceChatHelper::kLicenseAltKey},
      {"licence, turf war", JoinType::TurfWarRoom, std::nullopt, false, false,
       JoinRaceChatHelper::kLicenseTurfWarKey},
      {"licence, any room", JoinType::AnyRoom, std::nullopt, false, false, nullptr},
  };
  for (const StartCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Alerts stay up from row to row, so each row compares with its own starting count: from an
    // empty list, the fifth row goes from 4 to 5 and the last stays at 5.
    const size_t alertsBefore = Alerts().size();
    store().ExtraLoginInfo->LicenseInfoComplete = c.licenceComplete;
    // The manager outlives the row, so both branches set a state; otherwise the licence rows would
    // still meet the challenge of the second row and end with its alert.
    if (c.challengeUnderWay) {
      manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeErrorState>());
    } else {
      manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeNotRacingState>());
    }
    // The record also holds the updates of earlier rows, so only growth past this count shows that
    // this row sent its own.
    const size_t boostsBefore = Record("race/boost_damage").size();
    JoinRaceChatHelper helper;
    helper.JoinRaceChatAndGotoRaceLobbyForJoinTypeJoinUserID(c.type, c.userID);
    // No frame has run since the call, so the failed check must have cleared the flag and the
    // activity view before the call returned.
    EXPECT_FALSE(NavigationCommander::SharedInstance().IsJoiningRaceRoom);
    EXPECT_EQ(helper.JoinActivityView(), nullptr);
    const auto alerts = Alerts();
    if (c.alertKey) {
      ASSERT_EQ(alerts.size(), alertsBefore + 1);
      EXPECT_EQ(alerts.back()->Message, Localization::Get(c.alertKey));
    } else {
      EXPECT_EQ(alerts.size(), alertsBefore);
    }
    EXPECT_TRUE(Pump([&] { return Record("race/boost_damage").size() > boostsBefore; }));
    // The record is cumulative, so this covers the rows before as well as this one.
    EXPECT_TRUE(Record("race/chat_room").empty()) << "no room list is asked for";
  }
}

// The double answers the room list with an empty list: the no-rooms alert, the join left under
// way with its activity view up; a dismissal of that view then cancels the join.
TEST_F(JoinStartTest, NoRoomListLeavesTheJoinUnderWayUntilDismissed) {
  devserver::ScriptedReply empty;
  empty.payload = Json::array();
  server->Script("race/chat_room", empty);
  manager().SetRaceChallengeState(std::make_shared<JUVRaceChallengeNotRacingState>());
  const size_t alertsBefore = Alerts().size();
  JoinRaceChatHelper helper;
  helper.JoinRaceChatAndGotoRaceLobby();
  // The flag and the view are up as soon as the call returns, before the double has answered.
  EXPECT_TRUE(NavigationCommander::SharedInstance().IsJoiningRaceRoom);
  ASSERT_NE(helper.JoinActivityView(), nullptr);
  ASSERT_TRUE(Pump([&] { return Alerts().size() > alertsBefore; }));
  EXPECT_EQ(Alerts().back()->Message, Localization::Get(JoinRaceChatHelper::kNoRoomsKey));
  // One request only: an empty list is not asked for again without the player.
  EXPECT_EQ(Record("race/chat_room").size(), 1u);
  EXPECT_TRUE(NavigationCommander::SharedInstance().IsJoiningRaceRoom);
  ASSERT_NE(helper.JoinActivityView(), nullptr);
  helper.UserDismissedJoinActivityView();
  EXPECT_TRUE(helper.SocketConnectCancelled());
  EXPECT_FALSE(NavigationCommander::SharedInstance().IsJoiningRaceRoom);
}

}  // namespace
}  // namespace lobbytest
