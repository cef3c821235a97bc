// Player-to-player notifications against the game-server double: a team notice one player sends
// reaches another through the double's relay of action 80 and shows as a banner there, a sender
// outside the addressed team is not relayed, the payload PostNotification builds, and
// ManageNotification over the message types and the player's team state, its team refreshes
// reaching the double.
#include <gtest/gtest.h>

#include "api/vc_web_constants.h"
#include "app/startup_slots.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_root.h"
#include "engine/ui/ui_sprite.h"
#include "model/team.h"
#include "model/team_application.h"
#include "social/notification_commander.h"
#include "social/notification_texts.h"
#include "social/remote_notification.h"
#include "tests/social/social_double_fixture.h"
#include "ui/display/image_views.h"
#include "ui/navigation_commander.h"
#include "ui/screens/ui_screens.h"

namespace {

namespace T = NotificationTexts;
using socialtest::Json;

// Puts the banner's scene on top of the double's connection: a UI root with a camera and a menu
// root, the registered screens and the banner's services. Taken together, a frame from the double
// can go all the way to a visible banner, and the tests read the result from its labels.
class NotificationDoubleTest : public socialtest::SocialDoubleTest {
 protected:
  NotificationDoubleTest() {
    // The team loads map teams and their members.
    RegisterTeamModelClasses();
    GameObject* ui = GameObject::Create("UI Root");
    ui->AddComponent<UIRoot>()->manualHeight = 720;
    // Both children hang below the root, but just the camera gets a component; MenuRoot is an
    // empty parent.
    for (const char* name : {"Camera", "MenuRoot"}) {
      GameObject* child = GameObject::Create(name);
      child->transform()->SetParent(ui->transform(), false);
      if (std::string(name) == "Camera") child->AddComponent<UICamera>();
    }
    RegisterUserInterfaceScreens();
    InstallNotificationCommanderServices();
    // The navigation commander is shared between tests, so stacks left by an earlier one are
    // dropped first. FindRoot comes last because the scene it looks for has to exist by then.
    NavigationCommander::SharedInstance().ResetStacks();
    NavigationCommander::SharedInstance().FindRoot();
    // Links opened by the banner are recorded instead of followed. The lambda holds this fixture,
    // which is why the destructor clears the slot.
    Startup().OpenURL = [this](const std::string& url) { links.push_back(url); };
  }
  // Undoes the shared state the constructor changed. The slot goes first, so that nothing opened
  // during the rest of the clean-up can write into a fixture that is being destroyed.
  ~NotificationDoubleTest() override {
    Startup().OpenURL = nullptr;
    NavigationCommander::SharedInstance().ResetStacks();
    ChatManager::OnApplicationQuit();
  }
  // Fetches the banner on each use and creates it on the first, so a test decides by its first
  // call when the banner comes into being.
  static NotificationCommander& banners() { return *NotificationCommander::SharedInstance(); }
  static std::string Title() { return banners().TitleLabel->text(); }
  static std::string Message() { return banners().MessageLabel->text(); }

  // The player and the other one in one team of the double's.
  std::string ShareTeam(const Other& other, const std::string& name = "Crew") {
    std::string teamId;
    // Changes the double's own store: the team is made with the player as its creator, then both
    // players are put into it. This is the membership the double checks before it relays a notice.
    server->WithState([&](devserver::StateStore& state) {
      teamId = *state.CreateTeam(name, userId);
      state.SetTeam(userId, teamId);
      state.SetTeam(other.userId, teamId);
    });
    // The client keeps its own copy of the team id, which a change in the double's store does not
    // touch, so it is set here as well.
    player().SetTeamID(teamId);
    return teamId;
  }
  // The requests the double recorded whose path starts with the text.
  size_t Requests(std::string_view prefix) const {
    size_t count = 0;
    // Adds one for each path that starts with the prefix, so a request with a query or an id
    // behind the path still counts.
    for (const auto& request : server->Requests()) count += request.path.starts_with(prefix);
    return count;
  }
  // The next frame of the action the raw connection reads; null when none comes.
  static Json NextFrameOf(Other& other, int action) {
    // Passes over frames of other actions, at most twenty reads of up to two seconds each. The
    // first read that times out ends the search, so a silent connection costs two seconds, not
    // forty.
    for (int i = 0; i < 20; ++i) {
      const auto message = other.ws->Read(std::chrono::seconds(2));
      if (!message) return nullptr;
      const Json frame = message->Frame();
      // The object test comes first because value() throws on other JSON kinds. A frame without an
      // action reads as -1 and matches nothing the tests ask for.
      if (frame.is_object() && frame.value("a", -1) == action) return frame;
    }
    return nullptr;
  }

  std::vector<std::string> links;
};

// Sends two notices the double must drop and then one it must relay. Each drop is awaited in the
// double's log before the next send, so that by the time the good notice shows, the bad ones have
// been decided and a wrongly relayed one would be visible.
TEST_F(NotificationDoubleTest,
       ATeamNoticeFromAMemberShowsItsBannerAndOneFromOutsideTheTeamIsNotRelayed) {
  ConnectMain();
  // Called for its effect alone: the banner exists before the first frame can arrive.
  banners();
  Other mate = ConnectOther("device-mate");
  Other outsider = ConnectOther("device-outsider");
  ASSERT_TRUE(Pump([&] { return server->SocketConnections(outsider.userId, "main") > 0; }));
  ShareTeam(mate);

  // The outsider is connected but was not put into the team, so it is the sender that gets this
  // notice dropped, not its content.
  outsider.Send(80,
                Json{{"targetUserID", userId},
                     {"notification", Json{{"messageType", 1}, {"title", "Not from the team"}}}});
  ASSERT_TRUE(server->WaitForLogLine("team message of " + outsider.userId + " dropped"));
  // A member's approval naming another team than its own is not relayed either.
  mate.Send(80, Json{{"targetUserID", userId},
                     {"notification", Json{{"messageType", 6}, {"avatarID", "team-elsewhere"}}}});
  ASSERT_TRUE(server->WaitForLogLine("team message of " + mate.userId +
                                     " dropped: an approval naming another team"));
  mate.Send(80, Json{{"targetUserID", userId},
                     {"notification", Json{{"messageType", 1},
                                           {"title", "Race tonight"},
                                           {"message", "Be there"},
                                           {"avatarID", mate.userId},
                                           {"imgVersion", 2}}}});
  ASSERT_TRUE(Pump([&] { return banners().IsShowing; }));
  EXPECT_EQ(Title(), "Race tonight");
  EXPECT_EQ(Message(), "Be there");
  // The notice names no image, so the avatar view is used and takes the sender's id from the
  // payload.
  EXPECT_EQ(banners().Avatar->UserID, mate.userId);
  EXPECT_TRUE(banners().QueuedNotifications.empty()) << "the outsider's notice never arrived";
}

// Follows one notification from the client to the mate's raw connection and checks its entries and
// their order, then the payload of a notification with next to nothing in it.
TEST_F(NotificationDoubleTest, PostNotificationSendsItsPayloadThroughTheDoubleToTheOtherPlayer) {
  ConnectMain();
  Other mate = ConnectOther("device-mate");
  // The mate must be connected before the notice goes out, or the relay would have no connection
  // to deliver it to.
  ASSERT_TRUE(Pump([&] { return server->SocketConnections(mate.userId, "main") > 0; }));
  ShareTeam(mate);
  // The extra entries include a message type of 99 on purpose: it collides with the notification's
  // own type, 0 for a status message, and must lose.
  const auto notice = RemoteNotification::TeamNotificationWithUserID(
      mate.userId, NotificationMessageTypes::TeamStatusMessage, 0, "", "", "", 0,
      Json{{T::kTeamStatusKey, "Racing tonight"}, {T::kMessageTypeKey, 99}});
  const Json payload = NotificationCommander::PayloadOf(*notice);
  NotificationCommander::PostNotification(*notice, true);

  // The double heard the frame from the player, addressed to the mate.
  ASSERT_TRUE(Pump([&] {
    // Looks through the recorded frames for one of action 80 from this player. It shows that the
    // frame left the client, so a failure further down points to the relay.
    for (const auto& frame : server->Frames()) {
      if (frame.action == 80 && frame.userId == userId) return true;
    }
    return false;
  }));
  const Json relayed = NextFrameOf(mate, 80);
  ASSERT_TRUE(relayed.is_object()) << "the mate's connection got no team message";
  // The double wraps the notice: it is the notification entry of the first element of data.
  const Json& got = relayed["data"][0]["notification"];
  EXPECT_EQ(got[T::kTeamStatusKey], "Racing tonight");
  EXPECT_EQ(got[T::kTitleKey], "");
  EXPECT_EQ(got[T::kMessageKey], "");
  EXPECT_EQ(got[T::kImageVersionKey], 0);
  EXPECT_EQ(got[T::kAvatarIDKey], "");
  EXPECT_EQ(got[T::kMessageTypeKey], 0) << "the type wins over an extra entry of its key";
  // Order is checked on the relayed frame, not on the local payload, so it must also survive the
  // trip through the double.
  EXPECT_EQ(got.items().begin().key(), T::kTeamStatusKey) << "the extra entries come first";
  EXPECT_EQ((--got.end()).key(), T::kMessageTypeKey) << "the type comes last";
  EXPECT_EQ(payload[T::kTeamStatusKey], "Racing tonight");

  // Without texts, version or image id the payload names the recipient's avatar and no more.
  const auto bare = RemoteNotification::NotificationWithUserID(
      "u-x", NotificationMessageTypes::TeamApplicationDenied, 0, std::nullopt, std::nullopt,
      std::nullopt, -1, std::nullopt, SocketServerAction{80});
  // An absent text or a version of -1 leaves its key out, whereas the empty strings and the
  // version 0 above were sent as they are. Empty and absent are different things to PayloadOf.
  EXPECT_EQ(NotificationCommander::PayloadOf(*bare), (Json{{T::kAvatarIDKey, "u-x"}}));
}

// Runs ManageNotification over a table of payloads, crossed with whether the player has a team and
// wants team notices. A row checks the banner right after the call and, where it names one, the
// reload that reaches the double later.
TEST_F(NotificationDoubleTest, ManageNotificationOverTheTypesAndTheTeamStates) {
  ConnectMain();
  NotificationCommander& b = banners();
  UserDataManager& data = store();
  struct Case {
    const char* name;
    Json payload;
    bool inTeam;
    // The player's setting for team notices. It silences the banner but not the reload, as the
    // type 9 row in a team shows.
    bool teamNotices;
    std::optional<std::string> shownTitle;  // none: nothing shown or queued
    // An empty entry makes no claim: the row does not check that the double heard nothing.
    std::string request;                    // a path the double must hear, or empty
  };
  // The order of the rows matters. The second type 7 row expects "Denied" because the texts of the
  // push before it stay in the template, so it has to run after the row that sets them.
  const std::vector<Case> cases = {
      {"5 without a team, notices on: the link to the team start", Json{{"messageType", 5}}, false,
       true, "NOTIFICATION_5_TITLE", ""},
      {"5 without a team, notices off", Json{{"messageType", 5}}, false, false, std::nullopt, ""},
      {"5 in a team: the applications reloaded", Json{{"messageType", 5}}, true, true,
       "NOTIFICATION_5_TITLE", VCWebPaths::TeamApplications.data()},
      {"7 without a team: the player's applications reloaded",
       Json{{"messageType", 7}, {"title", "Denied"}}, false, true, "Denied",
       VCWebPaths::UserApplications.data()},
      {"7 again without texts keeps the first one's", Json{{"messageType", 7}}, false, true,
       "Denied", ""},
      {"7 in a team: silent", Json{{"messageType", 7}, {"applicationID", "app-1"}}, true, true,
       std::nullopt, ""},
      {"4: the invitations reloaded", Json{{"messageType", 4}}, false, true, "NOTIFICATION_4_TITLE",
       VCWebPaths::UserInvitations.data()},
      {"9 without a team: nothing", Json{{"messageType", 9}}, false, true, std::nullopt, ""},
      {"9 in a team, notices off: the team reloaded, nothing shown", Json{{"messageType", 9}}, true,
       false, std::nullopt, VCWebPaths::GetTeam.data()},
      {"11: the generic banner with the message", Json{{"messageType", 11}, {"message", "Hi"}},
       false, true, "NOTIFICATION_GENERIC_TITLE", ""},
      {"a type above 17", Json{{"messageType", 40}, {"message", "Hi"}}, false, true,
       "NOTIFICATION_GENERIC_TITLE", ""},
      {"a negative type", Json{{"messageType", -3}}, false, true, "NOTIFICATION_GENERIC_TITLE", ""},
      {"a link only: opened, nothing shown", Json{{"link", "velocare://TeamViewController"}}, false,
       true, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    b.DequeueAndDismissAll();
    // One second is enough for the slide out, so a row starts with no banner up and none waiting.
    // The assertion below stops the test if that fails, as later rows would then be misjudged.
    engine.RunFor(1.0);
    ASSERT_FALSE(b.IsShowing);
    // Sets the player's team id for the row, or clears it. In a team, the matching team object is
    // put into the store as well.
    player().SetTeamID(c.inTeam ? std::optional<std::string>("team-9") : std::nullopt);
    if (c.inTeam) {
      auto team = std::make_shared<Team>();
      team->TeamID = "team-9";
      data.Setteam(team);
    }
    data.userSettings().NotiTeam = c.teamNotices;
    // The count before the call is the mark to beat, so a request to the same path from an earlier
    // row cannot satisfy this one.
    const size_t before = c.request.empty() ? 0 : Requests(c.request);
    b.ManageNotification(c.payload);
    // The banner is up as soon as the call returns; the requests are not, which is why they are
    // pumped for below.
    if (c.shownTitle) {
      EXPECT_TRUE(b.IsShowing);
      EXPECT_EQ(Title(), *c.shownTitle);
    } else {
      EXPECT_FALSE(b.IsShowing);
      EXPECT_TRUE(b.QueuedNotifications.empty());
    }
    if (!c.request.empty()) {
      EXPECT_TRUE(Pump([&] { return Requests(c.request) > before; })) << c.request;
    }
  }
  EXPECT_EQ(b.TemplateOfType(5)->URL, T::kLinkL2);
  // Covers the whole table: showing a banner does not open its link, and the link-only row opened
  // its own once.
  EXPECT_EQ(links, std::vector<std::string>{"velocare://TeamViewController"});
}

// Covers both sides of an approval, first for a player without a team, then for the same player as
// a member. The second half relies on the team id set by the first.
TEST_F(NotificationDoubleTest, AnApprovalMakesATeamlessPlayerAMemberAndIsSilentForAMember) {
  ConnectMain();
  NotificationCommander& b = banners();
  std::string teamId;
  server->WithState([&](devserver::StateStore& state) {
    teamId = *state.CreateTeam("Approvers", userId);
    state.SetTeam(userId, teamId);
  });
  // Makes the client teamless while the double already counts the player as a member, as after an
  // approval whose news has yet to arrive.
  player().SetTeamID(std::nullopt);
  b.ManageNotification(Json{{"messageType", 6}, {"avatarID", teamId}, {"title", "Welcome"}});
  // The team id is taken from avatarID within the call; the team object follows later by a load
  // from the double.
  EXPECT_EQ(player().TeamID(), teamId);
  EXPECT_TRUE(b.IsShowing);
  EXPECT_EQ(Title(), "Welcome");
  // An assertion, not an expectation, because the next check reads through the pointer.
  ASSERT_TRUE(Pump([&] { return store().team() != nullptr; }))
      << "the team load follows from the double";
  EXPECT_EQ(store().team()->TeamID, teamId);

  // Now in a team: the same approval removes the application it names and shows nothing more.
  auto application = std::make_shared<TeamApplication>();
  application->ApplicationID = "app-7";
  store().SetteamApplications(std::make_shared<std::vector<std::shared_ptr<TeamApplication>>>(
      std::vector<std::shared_ptr<TeamApplication>>{application}));
  b.DequeueAndDismissAll();
  engine.RunFor(1.0);
  // Names another team on purpose: a member must not be moved to it. The applicationID alone has
  // an effect, taking app-7 out of the list and leaving it empty.
  b.ManageNotification(
      Json{{"messageType", 6}, {"avatarID", "team-other"}, {"applicationID", "app-7"}});
  EXPECT_FALSE(b.IsShowing);
  EXPECT_TRUE(store().teamApplications()->empty());
  EXPECT_EQ(player().TeamID(), teamId);
}

TEST_F(NotificationDoubleTest, AStatusEntrySetsTheTeamsStatusAndACityClaimComposesItsBanner) {
  ConnectMain();
  NotificationCommander& b = banners();
  auto team = std::make_shared<Team>();
  team->TeamID = "team-3";
  player().SetTeamID("team-3");
  store().Setteam(team);
  // Carries neither a type nor texts. The status entry alone changes the team already in the store
  // and does not bring up a banner.
  b.ManageNotification(Json{{"teamStatus", "Meet at 8"}});
  EXPECT_EQ(store().team()->StatusMessage, "Meet at 8");
  EXPECT_FALSE(b.IsShowing);

  // Type 16 without the city entry stops; with it the team's cities are reloaded, then the
  // banner says whether the team holds the city (the double's team holds none).
  const size_t before = Requests(VCWebPaths::TurfWarTeamCities);
  // Sent before the complete one and covered by the same count: if the payload without a city also
  // caused a reload, the total would be two above the mark instead of one.
  b.ManageNotification(Json{{"messageType", 16}});
  b.ManageNotification(Json{{"messageType", 16}, {"turfWarCityID", 4}});
  ASSERT_TRUE(Pump([&] { return b.IsShowing; }));
  EXPECT_EQ(Requests(VCWebPaths::TurfWarTeamCities), before + 1);
  // The label shows the key itself, as this test sets no text for it.
  EXPECT_EQ(Title(), T::kCityNotClaimedTitleKey);
}

// A token is reported when it differs from the one the player holds. The empty token at the start
// makes cafe01 new; the second delivery then finds it already stored.
TEST_F(NotificationDoubleTest, ANewDeviceTokenReachesTheDoubleAndTheSameTokenSendsNothing) {
  NotificationCommander& b = banners();
  player().ApnToken = "";
  b.RemoteRegistrationSucceeded("cafe01");
  ASSERT_TRUE(WaitForRequests(VCWebPaths::PushToken));
  const auto sent = Record(VCWebPaths::PushToken);
  ASSERT_EQ(sent.size(), 1u);
  // Searches the whole payload text, so the check does not depend on which entry holds the token.
  EXPECT_NE(sent[0].payload.dump().find("cafe01"), std::string::npos) << sent[0].payload.dump();
  b.RemoteRegistrationSucceeded("cafe01");
  // Gives a second request the time to go out before the count is read again.
  engine.RunFor(1.0);
  EXPECT_EQ(Record(VCWebPaths::PushToken).size(), 1u);
}

}  // namespace
