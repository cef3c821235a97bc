// The brag alert's Facebook button through the installed social services and the scripted SDK
// stand-in, on the real toolkit with injected taps: signed out, it logs in (no profile, nothing
// linked), re-authorises for posting, checks the permission and posts; signed in with the
// permission, it posts at once; a declined re-authorisation posts nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/facebook_sdk.h"
#include "social/facebook_services_manager.h"
#include "social/social_services.h"
#include "tests/ui/alerts_fixture.h"
#include "ui/alerts/juv_alert_view.h"

namespace {

const std::string kBragButton = "JUVALERTVIEW/ButtonsView/TwoButtonRow/BragGroup/Button";
constexpr const char* kPermissions = "me/permissions";
constexpr const char* kGranted = R"({"data":[{"publish_actions":1}]})";

struct Delegate : JUVAlertViewDelegate {
  int submits = 0;
  void AlertViewSubmit(JUVAlertView*) override { ++submits; }
  void AlertViewCancel(JUVAlertView*) override {}
  void AlertViewDestroy(JUVAlertView*) override {}
};

class FacebookBragTest : public AlertsFixture {
 protected:
  void SetUp() override {
    AlertsFixture::SetUp();
    FBStandIn::Reset();
    FacebookServicesManager::ResetSharedInstance();
    InstallSocialServices();
  }
  void TearDown() override {
    AlertSocial::Get() = AlertSocial{};
    FacebookServicesManager::ResetSharedInstance();
    FBStandIn::Reset();
    AlertsFixture::TearDown();
  }
  JUVAlertView* Brag() {
    auto* alert = Make<JUVAlertView>(NavigationCommander::kAlertViewClassName);
    alert->InitWithBragMessage("I won by 0.2 s", "Brag", nullptr, &delegate);
    alert->ShowWithAnimation(false);
    return alert;
  }
  void Frames(int n = 10) { engine->RunFrames(n); }
  // The stand-in's calls after Init, in order.
  static std::vector<std::string> Calls() {
    std::vector<std::string> calls;
    for (const std::string& call : FBStandIn::RecordedCalls()) {
      if (!call.starts_with("Init ")) calls.push_back(call);
    }
    return calls;
  }
  static std::string Feed() {
    return std::string("Feed |") + JUVAlertView::kBragLink + "|" + JUVAlertView::kBragLinkNameKey + "||I won by 0.2 s|";
  }

  static std::string Check() { return std::string("API ") + kPermissions + "|GET"; }
  // Taps the brag button of a new alert; the calls before the feed post, which must come last.
  std::vector<std::string> BragCalls() {
    Brag();
    EXPECT_TRUE(Tap(kBragButton));
    Frames();
    std::vector<std::string> calls = Calls();
    if (calls.empty() || !calls.back().starts_with(Feed())) {
      ADD_FAILURE() << "no feed post last: " << testing::PrintToString(calls);
      return calls;
    }
    calls.pop_back();
    return calls;
  }

  Delegate delegate;
};

TEST_F(FacebookBragTest, SignedOutTheButtonLogsInReauthorisesChecksAndPosts) {
  FBStandIn::ScriptAPI(kPermissions, {kGranted, ""});
  Brag();
  ASSERT_TRUE(Tap(kBragButton));
  Frames();
  const std::vector<std::string> calls = Calls();
  ASSERT_EQ(calls.size(), 4u) << testing::PrintToString(calls);
  // The log-in is the manager's own: no profile is asked for and nothing is linked.
  EXPECT_EQ(calls[0], "Login public_profile,email,user_friends");
  EXPECT_EQ(calls[1], "Login publish_actions");
  EXPECT_EQ(calls[2], std::string("API ") + kPermissions + "|GET");
  EXPECT_TRUE(calls[3].starts_with(Feed())) << calls[3];
  EXPECT_EQ(delegate.submits, 1);
  EXPECT_EQ(OpenPopups(), 1u) << "the posted follow-up replaces the brag alert";
}

TEST_F(FacebookBragTest, SignedInWithThePermissionItPostsAtOnce) {
  FBStandIn::SetSession("fb-brag");
  FBStandIn::ScriptAPI(kPermissions, {kGranted, ""});
  EXPECT_EQ(BragCalls(), (std::vector<std::string>{Check()}));
  EXPECT_EQ(delegate.submits, 1);
}

TEST_F(FacebookBragTest, SignedInWithoutThePermissionItReauthorisesChecksAgainAndPosts) {
  FBStandIn::SetSession("fb-brag");
  FBStandIn::ScriptAPI(kPermissions, {R"({"data":[{"publish_actions":0}]})", ""});
  FBStandIn::ScriptAPI(kPermissions, {kGranted, ""});
  EXPECT_EQ(BragCalls(), (std::vector<std::string>{Check(), "Login publish_actions", Check()}));
  EXPECT_EQ(delegate.submits, 1);
}

TEST_F(FacebookBragTest, ADeclinedReauthorisationPostsNothingAndKeepsTheAlert) {
  FBStandIn::SetSession("fb-brag");
  FBStandIn::ScriptAPI(kPermissions, {R"({"data":[]})", ""});
  Brag();
  // The permission is declined: the session stays, the second check still finds no permission.
  FBStandIn::ScriptLogin(false, "declined");
  ASSERT_TRUE(Tap(kBragButton));
  Frames();
  const std::vector<std::string> calls = Calls();
  for (const std::string& call : calls) EXPECT_FALSE(call.starts_with("Feed ")) << call;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "Login publish_actions"), calls.end());
  EXPECT_EQ(delegate.submits, 0);
  EXPECT_EQ(OpenPopups(), 1u);
}

}  // namespace
