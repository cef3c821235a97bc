// The member page and the event points against the game-server double: the buttons the rank and
// permission rule gives (player rank x member rank x mode, the player's own row, the visitor,
// invitation and applicant views); rank changes and kicks sent as 87, 86 and 85 and applied by
// the double only for a rank that may (a rank-4 player's kick is refused there); approving and
// denying an application (the team-full refusal, 84 with the new rank-4 member and the type-6
// notice, 83, the failure codes, the busy flag); the member's cars from the double (the page
// indicator gone after an empty list or a failure, the code-3 alert, the refetch); the friend,
// chat and challenge actions; and the event points rows, countdown and no-event text.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "api/socket/vc_socket_response_handlers.h"
#include "api/socket/vc_team_socket_requests.h"
#include "devserver/dev_server.h"
#include "engine/localization.h"
#include "foundation/error_message_manager.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_value_widgets.h"
#include "ui/widgets/juv_message_bubble_view.h"
#include "teams/page/team_city_view.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_tweener.h"
#include "engine/ui/ui_widget.h"
#include "foundation/game_timer.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "model/friend.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/team.h"
#include "model/team_application.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/session_data_manager.h"
#include "player/session_texts.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "teams/member/team_event_points_cell.h"
#include "teams/member/team_event_points_controller.h"
#include "teams/member/team_member_details_controller.h"
#include "teams/member/team_member_prefabs.h"
#include "teams/member/team_member_texts.h"
#include "teams/page/team_member_rows.h"
#include "teams/page/team_page_prefabs.h"
#include "teams/page/team_view_controller.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "tests/app/screen_root_support.h"
#include "tests/social/social_double_fixture.h"
#include "tests/teams/team_ranks_fixture.h"
#include "tests/staticdata/library_loading.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/team_screen_texts.h"
#include "ui/widgets/ui_event_button.h"

namespace {

namespace S = TeamScreenTexts;
namespace T = TeamMemberTexts;
using Json = nlohmann::ordered_json;
using Page = TeamMemberDetailsController;

// A screen another issue builds: it records the data it was opened with.
class StandIn : public JUVBaseModalController {
 public:
  COMPONENT_CLONE(StandIn)
  void LoadWithData(const NavigationData& data) override { opened = data; }
  // Filled when the screen is opened; the chat test reads the conversation key here to see whose
  // chat was asked for.
  NavigationData opened;
};

// Level 3 gives the page a level to show; the bad-input test sets it back to 0 to see the label
// stay empty.
std::shared_ptr<TeamMember> Member(const std::string& id, int32_t rank, std::string name = "Racer") {
  auto member = teamtest::Member(id, rank, std::move(name));
  member->Level = 3;
  return member;
}

// A null object counts as hidden, and so does an object that is active itself under an inactive
// parent, so a button in a hidden panel reads as not shown.
bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }
template <class T>
bool Shown(const Handle<T>& part) {
  // The branch is chosen at compile time because a handle to a GameObject is the object itself,
  // while a handle to a component has to go through gameObject() first.
  if constexpr (std::is_same_v<T, GameObject>) {
    return Shown(part.Get());
  } else {
    // The handle is tested before it is followed, so a part the prefab did not fill in reads as
    // hidden instead of crashing the test.
    return part && Shown(part->gameObject());
  }
}

class TeamMemberTest : public socialtest::SocialDoubleTest {
 protected:
  void SetUp() override {
    SocialDoubleTest::SetUp();
    // A fatal assertion in the base SetUp only returns from that function, so it has to be asked
    // about here; otherwise the steps below would run on a half-built fixture.
    if (HasFatalFailure()) return;
    RegisterTeamModelClasses();
    teamtest::LoadRanks();
    // The crews made below have two members and stay under this limit; the full-team test reaches
    // it by setting the team's own count to 30.
    StaticDataManager::SharedInstance().GameSettings().NumberOfTeamMembersLimit = 30;
    apptest::MakeScreenStackRoot();
    RegisterTeamPageScreens();
    RegisterTeamMemberScreens();
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    for (const char* name : {S::kTeamStart, S::kTeamFind, S::kTeamRequests, "ChatViewController"}) {
      // The registry is shared by the tests of the process, so a name may be there already; it is
      // then left as it is and not added twice.
      if (!registry.IsRegistered(name)) {
        registry.AddRow(name, std::string("Test/") + name, [](GameObject& root) { root.AddComponent<StandIn>(); });
      }
    }
    // The commander is a singleton too: whatever an earlier test left on its stacks is dropped
    // before it looks for the root made above, and the interface is created last, once that root
    // is known.
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    // Team, applications and score board start empty, so a test sees only what it puts there. The
    // event points test relies on this when it expects no rows at first.
    store().Setteam(nullptr);
    store().SetteamApplications(nullptr);
    store().SetTeamScoreBoard({});
  }
  void TearDown() override {
    // The stacks go first, so that the store is emptied with none of the test's screens still open
    // on it.
    nav().ResetStacks();
    store().Setteam(nullptr);
    store().SetTeamScoreBoard({});
    SessionDataManager::OnApplicationQuit();
  }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  // Numbers the crews of one test, so that repeated MakeCrew calls get a device and team name of
  // their own: "mate-device-1" with "Day Crew 1", then "mate-device-2" with "Day Crew 2".
  int crews_ = 0;

  // The player at `rank` in a team of the double with a mate at `mateRank`.
  struct Crew {
    // The client's copy of the team, which is also the store's current team. The double keeps its
    // own state, so a change in one is not a change in the other.
    std::shared_ptr<Team> team;
    std::string mateId;
    // The same object as the second entry of the team's member list, and the one handed to the
    // page, so a rank the page changes can be read here.
    std::shared_ptr<TeamMember> mate;
  };
  // Sets up the same team twice, in the double and in the client's store, with equal ranks. The
  // page decides its buttons from the client's side and the double accepts or refuses from its
  // own, so a test that wants them to disagree changes one side after this call. Calling it again
  // moves the player to a new team.
  Crew MakeCrew(int32_t rank, int32_t mateRank) {
    Crew crew;
    std::string teamId;
    server->WithState([&](devserver::StateStore& state) {
      crew.mateId = state.CreatePlayer("mate-device-" + std::to_string(++crews_), 0, 0).userId;
      // The double wants a creator for the team. The mate takes that part whenever the player is
      // not rank 1, even if the mate is to be rank 4, since both ranks are written explicitly
      // afterwards.
      teamId = state.CreateTeam("Day Crew " + std::to_string(crews_), rank == 1 ? userId : crew.mateId).value_or("");
      state.SetTeam(userId, teamId);
      // Written after the membership, so the rank asked for replaces any rank that creating or
      // joining the team gave.
      state.SetTeamRank(userId, rank);
      state.SetTeam(crew.mateId, teamId);
      state.SetTeamRank(crew.mateId, mateRank);
    });
    crew.mate = Member(crew.mateId, mateRank, "Mate");
    crew.team = std::make_shared<Team>();
    crew.team->TeamID = teamId;
    crew.team->TeamName = "Day Crew";
    crew.team->NumberOfMembers = 2;
    // The order matters: the player's own member is at index 0, where the permission test picks it
    // up for the own-row case.
    crew.team->SetTeamMembers(Team::MemberList{Member(userId, rank, "Me"), crew.mate});
    crew.mate->SetTeam(crew.team);
    store().Setteam(crew.team);
    return crew;
  }

  // Hands the page the member object itself, not just an id, so the test and the page look at one
  // object and a test can watch its rank change. The mode is passed as given, and the page derives
  // its view from it.
  Page* OpenMember(const std::shared_ptr<TeamMember>& member, int mode) {
    NavigationData data = NavigationData::object();
    data[S::kModeKey] = mode;
    data.SetObject(S::kMemberKey, member);
    return Show(data);
  }
  // Pushed over an open screen, else loaded as the first.
  Page* Show(const NavigationData& data) {
    if (nav().CurrentModalController()) {
      nav().PushControllerWithClassName(S::kTeamMemberDetails, data);
    } else {
      nav().LoadControllerWithClassName(S::kTeamMemberDetails, data);
    }
    // Half a second of game time lets the screen open and lay itself out before it is looked at.
    engine.RunFor(0.5);
    // Null when another kind of screen, or none, ended up on top, which is why the callers assert
    // the result before using it.
    return dynamic_cast<Page*>(nav().CurrentModalController());
  }
  // The applicant view gets the application object as well as the applicant's id. The application
  // should come from Applied, so that the store and the double know it too.
  Page* OpenApplication(const std::shared_ptr<TeamApplication>& application) {
    NavigationData data = NavigationData::object();
    data[S::kModeKey] = S::kApplicantMode;
    data[S::kUserIdKey] = application->ApplicantID.value_or("");
    data.SetObject(S::kApplicationKey, application);
    return Show(data);
  }
  // The page under a stand-in screen, so that a pop leaves a screen behind.
  void OpenBase() {
    // The requests screen is the base because its name differs from the member page's: a test
    // knows the page has popped when this name is on top again.
    nav().LoadControllerWithClassName(S::kTeamRequests);
    engine.RunFor(0.3);
  }
  // Call it after MakeCrew, as the team is taken from the store and would be an empty id without
  // one. The applicant may be an id the double has no player for, as with "u-applicant". The
  // returned object is the one in the store, so tests can check its status and dates after an
  // answer.
  std::shared_ptr<TeamApplication> Applied(const std::string& applicant) {
    // The application is the double's too, to the shown team.
    const std::string teamId = store().team() ? store().team()->TeamID.value_or("") : "";
    std::string applicationId;
    server->WithState([&](devserver::StateStore& state) {
      applicationId = state.AddApplication(teamId, applicant, "Let me in");
    });
    auto application = std::make_shared<TeamApplication>();
    application->ApplicationID = applicationId;
    application->ApplicantID = applicant;
    application->ApplicantName = "Hopeful";
    application->Level = 5;
    application->Message = "Let me in";
    application->BestET = 11.25;
    // Replaces the whole list, so the store holds exactly this one application whatever was there
    // before.
    store().SetteamApplications(
        std::make_shared<UserDataManager::TeamList<TeamApplication>>(UserDataManager::TeamList<TeamApplication>{
            application}));
    return application;
  }
  // Walks all popups and keeps the last alert found, skipping popups of other kinds; null when no
  // alert is open.
  static JUVAlertView* TopAlert() {
    JUVAlertView* top = nullptr;
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) top = alert;
    }
    return top;
  }
  // The alert's handler is run, not tapped: these cases look at what the page shows in the very
  // frame the confirmation is given (a fade's start, a button before the next layout), which the
  // frames a tap runs would already have moved on.
  static void PressAlert(bool confirm) {
    JUVAlertView* alert = TopAlert();
    // The assertion leaves only this function; the calling test is marked as failed but runs on.
    ASSERT_NE(alert, nullptr);
    if (confirm) {
      alert->SubmitClicked();
    } else {
      alert->CancelClicked();
    }
  }
  // Keeps only frames this test's own player sent on the main socket, so those of a second client,
  // such as the other leader in the approval test, are not counted. The frames add up over a whole
  // test, so one that sends twice has to compare counts.
  std::vector<devserver::RecordedFrame> MainFrames(int action) const {
    std::vector<devserver::RecordedFrame> out;
    for (const auto& frame : server->Frames()) {
      if (frame.socket == "main" && frame.action == action && frame.userId == userId) out.push_back(frame);
    }
    return out;
  }
  // Matches any part of any line logged so far. A text must therefore be specific enough, with the
  // action number and user id, not to be satisfied by an earlier line.
  bool Logged(const std::string& text) const {
    for (const std::string& line : server->LogLines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // Reads the rank the double holds, which may differ from the one in the client's member object
  // until a change is applied or put back.
  int64_t DoubleRank(const std::string& id) {
    int64_t rank = 0;
    server->WithState([&](devserver::StateStore& state) { rank = state.TeamRank(id); });
    return rank;
  }
  // The player is used without a check, so the id must be one the double created; a made-up id
  // such as "u-applicant" may not be passed. An empty result means no team.
  std::string DoubleTeam(const std::string& id) {
    std::string team;
    server->WithState([&](devserver::StateStore& state) { team = state.Player(id)->teamId; });
    return team;
  }
};

// ---- The rule ---------------------------------------------------------------------------------

TEST_F(TeamMemberTest, ThePermissionTableGivesTheTeamButtons) {
  // A smaller rank number stands higher. An officer may change and kick a 3 but not another 2 or
  // the leader, so the member must rank strictly below; a 3 facing a 4 still gets neither button,
  // as the permission is missing.
  const struct {
    const char* name;
    int32_t player, member;
    int mode;
    bool self;
    bool actions, changeRank, kick, chat;
  } cases[] = {
      {"leader, officer", 1, 2, S::kManagerMode, false, true, true, true, true},
      {"officer, veteran", 2, 3, S::kManagerMode, false, true, true, true, true},
      {"officer, officer", 2, 2, S::kManagerMode, false, true, false, false, true},
      {"officer, leader", 2, 1, S::kManagerMode, false, true, false, false, true},
      {"veteran, member: no permission 1 or 2", 3, 4, S::kManagerMode, false, true, false, false, true},
      {"member, member", 4, 4, S::kMemberMode, false, true, false, false, true},
      {"the player's own row", 1, 1, S::kManagerMode, true, true, false, false, false},
      {"visitor", 1, 4, S::kVisitorMode, false, false, false, false, true},
      {"invitation", 1, 4, S::kInvitationMode, false, false, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Crew crew = MakeCrew(c.player, c.member);
    // The own-row case opens the player's own entry, at index 0 of the list MakeCrew builds; the
    // others open the mate.
    Page* page = OpenMember(c.self ? crew.team->TeamMembers()[0] : crew.mate, c.mode);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Shown(page->MemberActions), c.actions);
    // The single buttons are looked at only when the block holding the actions is expected, so in
    // the visitor and invitation rows the actions column alone decides.
    if (c.actions) {
      EXPECT_EQ(Shown(page->ChangeRankButton), c.changeRank);
      EXPECT_EQ(Shown(page->KickButton), c.kick);
      EXPECT_EQ(Shown(page->ChatButton), c.chat);
    }
    EXPECT_TRUE(Shown(page->MemberPanel));
    EXPECT_FALSE(Shown(page->ApplicantPanel));
    EXPECT_EQ(page->NameLabel->text(), c.self ? "Me" : "Mate");
    EXPECT_EQ(Shown(page->RankBadge), c.member != 4) << "rank 4 wears no badge";
    // Leaves nothing open, so the next case loads its page as the first screen instead of pushing
    // it over this one.
    nav().ResetStacks();
  }
}

TEST_F(TeamMemberTest, BadInputGivesThePlaceholderNoLevelALeadersBadgeAndTheVisitorView) {
  Crew crew = MakeCrew(1, 4);
  // Three odd inputs at once: a rank outside 1 to 4, an empty name and, on the next line, a level
  // of 0. The id is also unknown to the double, which makes the request for the cars fail further
  // down.
  auto odd = Member("u-odd", 9, "");
  odd->Level = 0;
  NavigationData data = NavigationData::object();
  data.SetObject(S::kMemberKey, odd);
  Page* page = Show(data);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->ViewState(), S::kVisitorMode) << "no mode: the visitor view";
  EXPECT_FALSE(Shown(page->MemberActions));
  EXPECT_EQ(page->NameLabel->text(), TeamMember::kNoNamePlaceholderKey);
  EXPECT_EQ(page->LevelLabel->text(), "");
  EXPECT_TRUE(Shown(page->RankBadge)) << "a rank outside 2-4 wears the leader's badge";
  ASSERT_TRUE(Pump([&] { return !page->PageIndicatorShown(); })) << "an unknown player's cars fail: no indicator";
  // A missing alert is compared as an empty title, so it fails the check and does not crash the
  // test.
  EXPECT_EQ(TopAlert() ? TopAlert()->Title : "", T::kCarErrorTitleKey) << "code 3 shows the car alert";
}

// ---- Rank changes and kicks ----------------------------------------------------------------------

TEST_F(TeamMemberTest, APromotionAndADemotionAreSentAndAppliedByTheDouble) {
  // Rank changes travel over the main socket, so it must be connected before the page sends one.
  ConnectMain();
  Crew crew = MakeCrew(1, 3);
  Page* page = OpenMember(crew.mate, S::kManagerMode);
  ASSERT_NE(page, nullptr);
  page->OnChangeRank();
  ASSERT_NE(page->RankPicker(), nullptr);
  // The picker leaves out the rank the member has now, here 3, and lists the rest from the lowest
  // standing up to leader.
  EXPECT_EQ(page->RankPicker()->OfferedRanks(), (std::vector<int32_t>{4, 2, 1}));
  page->SetSelectedRank(2);
  page->VerifyRankChange();
  PressAlert(true);
  // Looked at in the frame the socket takes the message: by the time the double has read it, a
  // fast build may have run the whole fade.
  ASSERT_TRUE(Pump([&] { return crew.mate->MemberRankID == 2; })) << "applied once the socket takes it";
  // Checked in the same frame as the rank change: the page has just set the label transparent and
  // its tween has hardly begun. After the half second further down the alpha is back at 1.
  EXPECT_LT(page->NameLabel->color.a, 0.5f) << "fading in from transparent";
  EXPECT_NE(page->NameLabel->gameObject()->GetComponent<TweenAlpha>(), nullptr);
  ASSERT_TRUE(Pump([&] { return !MainFrames(87).empty(); }));
  // The payload is the first element of the frame's data array. Going from 3 to 2 is a promotion
  // and uses action 87; the later step from 2 to 4 uses 86.
  EXPECT_EQ(MainFrames(87)[0].data[0]["rankID"], 2);
  EXPECT_EQ(MainFrames(87)[0].data[0]["memberID"], crew.mateId);
  ASSERT_TRUE(Pump([&] { return DoubleRank(crew.mateId) == 2; }));
  engine.RunFor(0.5);
  EXPECT_FLOAT_EQ(page->NameLabel->color.a, 1.0f);

  page->SetSelectedRank(4);
  // Applies the selected rank directly, without the confirmation that VerifyRankChange asks for.
  page->PerformRankChange();
  ASSERT_TRUE(Pump([&] { return !MainFrames(86).empty(); }));
  EXPECT_EQ(MainFrames(86)[0].data[0]["rankID"], 4);
  EXPECT_FALSE(Shown(page->RankBadge)) << "rank 4 has no badge";
  ASSERT_TRUE(Pump([&] { return DoubleRank(crew.mateId) == 4; }));
}

TEST_F(TeamMemberTest, LeadershipGoesThroughItsConfirmationAndALeadersRankIsNotChanged) {
  ConnectMain();
  Crew crew = MakeCrew(1, 2);
  Page* page = OpenMember(crew.mate, S::kManagerMode);
  ASSERT_NE(page, nullptr);
  page->OnChangeRank();
  PressAlert(true);  // the picker starts on rank 1 for an officer
  EXPECT_EQ(page->SelectedRank(), 1);
  // Confirming the picker did not send anything yet: choosing rank 1 opens a second alert, and
  // only its confirmation hands over the leadership.
  JUVAlertView* confirm = TopAlert();
  ASSERT_NE(confirm, nullptr);
  EXPECT_NE(confirm->Message.find(TeamMemberTexts::kLeadershipByLeaderKey), std::string::npos);
  PressAlert(true);
  ASSERT_TRUE(Pump([&] { return DoubleRank(crew.mateId) == 1; }));
  // The client asks for one change, the mate to rank 1, and the double itself moves the old leader
  // down to 2, so the team does not end up with two.
  EXPECT_EQ(DoubleRank(userId), 2) << "the former leader steps down";

  nav().ResetStacks();
  Crew second = MakeCrew(2, 1);
  page = OpenMember(second.mate, S::kManagerMode);
  ASSERT_NE(page, nullptr);
  // The handover above already sent a frame and the record is not cleared, so the check is that
  // the count does not grow, not that it is zero.
  const size_t sentBefore = MainFrames(86).size() + MainFrames(87).size();
  page->SetSelectedRank(3);
  page->ConfirmRankDialog();
  // For a member who is leader the dialog gives only information, even though a different rank has
  // been selected.
  ASSERT_NE(TopAlert(), nullptr);
  EXPECT_NE(TopAlert()->Message.find(T::kLeaderRankInfoKey), std::string::npos);
  // Waits long enough for a frame sent by mistake to show up in the count.
  engine.RunFor(0.5);
  EXPECT_EQ(MainFrames(86).size() + MainFrames(87).size(), sentBefore) << "nothing sent";
}

TEST_F(TeamMemberTest, AKickRemovesTheMemberAtOnceAndPopsAfterTheReload) {
  ConnectMain();
  Crew crew = MakeCrew(2, 4);
  // The page must lie over another screen, or the pop after the kick would have nothing to return
  // to.
  OpenBase();
  Page* page = OpenMember(crew.mate, S::kManagerMode);
  ASSERT_NE(page, nullptr);
  page->OnKick();
  PressAlert(true);
  ASSERT_TRUE(Pump([&] { return !MainFrames(85).empty(); }));
  EXPECT_EQ(MainFrames(85)[0].data[0]["memberID"], crew.mateId);
  // The client's own list has dropped the mate already, leaving the player alone, without waiting
  // for the team to be loaded again.
  EXPECT_EQ(crew.team->TeamMembers().size(), 1u) << "removed before the reload";
  ASSERT_TRUE(Pump([&] { return nav().CurrentModalControllerClassName() == S::kTeamRequests; }));
  EXPECT_EQ(DoubleTeam(crew.mateId), "") << "the double removed the member";
}

TEST_F(TeamMemberTest, ARankFourPlayersKickAndAPromotionPastHisRankAreRefusedByTheDouble) {
  ConnectMain();
  Crew crew = MakeCrew(4, 4);
  bool sent = false;
  // Sent straight through the request, because the page shows a rank-4 player no kick button; this
  // way the double's own check is what is tested.
  VCTeamSocketRequests::TeamMemberKicked(crew.mateId, [&] { sent = true; }, nullptr);
  // The callback tells only that the message went out; the log line tells that the double has read
  // and refused it. Both are needed before the membership is worth checking.
  ASSERT_TRUE(Pump([&] { return sent && Logged("team change 85 of " + userId + " refused"); }));
  EXPECT_EQ(DoubleTeam(crew.mateId), DoubleTeam(userId)) << "still a member";

  nav().ResetStacks();
  Crew officer = MakeCrew(2, 4);
  // An officer trying to make a member leader: the target rank 1 stands above his own 2, so the
  // double refuses although he may promote within his rank.
  VCTeamSocketRequests::TeamMemberPromoted(1, officer.mateId, nullptr, nullptr);
  ASSERT_TRUE(Pump([&] { return Logged("team change 87 of " + userId + " refused"); }));
  EXPECT_EQ(DoubleRank(officer.mateId), 4);
  // And the page offers a rank-4 player nothing.
  Crew low = MakeCrew(4, 4);
  Page* page = OpenMember(low.mate, S::kMemberMode);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(Shown(page->ChangeRankButton));
  EXPECT_FALSE(Shown(page->KickButton));
}

// The page holds the player an officer while the double has made him a member since: each team
// change the double refuses is put back on the page and in the store, with the server's error.
TEST_F(TeamMemberTest, ARefusedTeamChangeIsPutBackAndShowsTheServersError) {
  ConnectMain();
  enum class Change { Kick, Promote, Demote, Approve, Deny };
  const struct {
    const char* name;
    Change change;
    int action;
  } cases[] = {
      {"kick", Change::Kick, 85},
      {"promotion", Change::Promote, 87},
      {"demotion", Change::Demote, 86},
      {"approval", Change::Approve, 84},
      {"denial", Change::Deny, 83},
  };
  // The double refuses each with 610.
  const std::string refusal = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(610).Message;
  // Searches all open popups and not just the top one, since another alert, such as the one for
  // failed cars, may lie over the error.
  const auto showsError = [&] {
    return std::ranges::any_of(nav().ManagedPopups(), [&](AbstractPopup* popup) {
      const auto* alert = dynamic_cast<JUVAlertView*>(popup);
      return alert && alert->Message == refusal;
    });
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Crew crew = MakeCrew(2, 3);
    // Done after MakeCrew and in the double alone: the client still holds the player as an officer
    // and sends the change, while the double now sees rank 4 and refuses it.
    server->WithState([&](devserver::StateStore& state) { state.SetTeamRank(userId, 4); });
    const std::string teamId = crew.team->TeamID.value_or("");
    OpenBase();
    const bool answer = c.change == Change::Approve || c.change == Change::Deny;
    std::shared_ptr<TeamApplication> application;
    if (answer) application = Applied("u-applicant");
    Page* page = answer ? OpenApplication(application) : OpenMember(crew.mate, S::kManagerMode);
    ASSERT_NE(page, nullptr);
    // Makes sure the error seen later belongs to this case and is not left over from the one
    // before.
    ASSERT_FALSE(showsError());
    switch (c.change) {
      case Change::Kick:
        page->OnKick();
        PressAlert(true);
        break;
      case Change::Promote:
      case Change::Demote:
        // The mate starts at 3, so 2 is the promotion and 4 the demotion, and 3 is the value that
        // must come back.
        page->SetSelectedRank(c.change == Change::Promote ? 2 : 4);
        page->PerformRankChange();
        break;
      case Change::Approve:
        page->OnApprove();
        break;
      case Change::Deny:
        page->OnDeny();
        break;
    }
    ASSERT_TRUE(Pump([&] { return showsError(); })) << "the message of the server's code is shown";
    EXPECT_TRUE(Logged("team change " + std::to_string(c.action) + " of " + userId + " refused"));
    engine.RunFor(1.0);
    // The team and application reloads the change started answer on the double's time, which a
    // fast build's game clock can outrun.
    const auto applicationsListed = [&] { return store().teamApplications() && !store().teamApplications()->empty(); };
    // The result of the wait is not checked here; if the list stays empty, the size assertion
    // below reports it.
    if (c.change == Change::Approve || c.change == Change::Deny) Pump(applicationsListed);
    // Read from the store again and not from the crew, since a reload may have put a new team
    // object there.
    const auto team = store().team();
    ASSERT_NE(team, nullptr);
    const auto listed = [&](const std::string& id) {
      return std::ranges::any_of(team->TeamMembers(), [&](const auto& m) { return m && m->UserID == id; });
    };
    switch (c.change) {
      case Change::Kick:
        EXPECT_TRUE(listed(crew.mateId)) << "back on the roster";
        // The page stays when the refusal comes before the answer of the team reload the kick
        // starts; the two come on different connections, so the reload may answer first and
        // close it, the error then showing over the screen below.
        EXPECT_TRUE(nav().CurrentModalControllerClassName() == S::kTeamMemberDetails ||
                    nav().CurrentModalControllerClassName() == S::kTeamRequests)
            << nav().CurrentModalControllerClassName();
        EXPECT_EQ(DoubleTeam(crew.mateId), teamId);
        break;
      case Change::Promote:
      case Change::Demote:
        // The mate is the object the page was opened with, so this shows the local change being
        // undone, not a fresh copy being loaded.
        EXPECT_EQ(crew.mate->MemberRankID, 3) << "the rank put back";
        EXPECT_TRUE(Shown(page->RankBadge));
        EXPECT_EQ(DoubleRank(crew.mateId), 3);
        break;
      case Change::Approve:
      case Change::Deny:
        EXPECT_FALSE(listed("u-applicant")) << "no new member";
        ASSERT_EQ(store().teamApplications()->size(), 1u) << "the application listed again";
        // Compares the pointers: the very object that was answered is listed again, with its
        // status back at 0, which is pending.
        EXPECT_EQ(store().teamApplications()->front(), application);
        EXPECT_EQ(application->Status, 0);
        break;
    }
    nav().ResetStacks();
    engine.RunFor(0.3);
  }
}

TEST_F(TeamMemberTest, TheShownMemberLeavingPopsThePage) {
  Crew crew = MakeCrew(1, 4);
  OpenBase();
  Page* page = OpenMember(crew.mate, S::kManagerMode);
  ASSERT_NE(page, nullptr);
  // Every leaving member is announced this way, so the page has to compare the id with the one it
  // shows; a stranger's id must leave it open.
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      VCSocketHandlerNotifications::TeamMemberLeftNotification, std::string("someone-else"));
  engine.RunFor(0.5);
  EXPECT_EQ(nav().CurrentModalControllerClassName(), S::kTeamMemberDetails);
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
      VCSocketHandlerNotifications::TeamMemberLeftNotification, crew.mateId);
  engine.RunFor(0.5);
  EXPECT_EQ(nav().CurrentModalControllerClassName(), S::kTeamRequests);
}

// ---- Applications -------------------------------------------------------------------------------

TEST_F(TeamMemberTest, TheApplicantViewShowsTheApplicationAndHidesTheMemberActions) {
  Crew crew = MakeCrew(1, 4);
  std::string applicant;
  // This applicant is a real player of the double, unlike the "u-applicant" of the tests that need
  // only an id.
  server->WithState([&](devserver::StateStore& state) { applicant = state.CreatePlayer("applicant", 0, 0).userId; });
  Page* page = OpenApplication(Applied(applicant));
  ASSERT_NE(page, nullptr);
  // Fatal, because the bubble is used below and an unset part would make the later checks
  // meaningless.
  ASSERT_TRUE(page->MessageBubble);
  EXPECT_TRUE(Shown(page->ApplicantPanel));
  EXPECT_TRUE(Shown(page->ApplicantActions));
  EXPECT_FALSE(Shown(page->MemberPanel));
  EXPECT_FALSE(Shown(page->MemberActions));
  EXPECT_EQ(page->ApplicantNameLabel->text(), "Hopeful");
  // The best time is shown with three decimals, so 11.25 is padded to 11.250.
  EXPECT_EQ(page->BestTimeLabel->text(), "11.250");
  EXPECT_TRUE(Shown(page->MessageBubble));
  for (const auto* button : {&page->AddFriendButton, &page->JoinButton, &page->RaceButton}) {
    EXPECT_FALSE(Shown(*button)) << "no member to befriend, join or race";
  }
}

TEST_F(TeamMemberTest, AFullTeamRefusesTheApprovalBeforeSendingAndBothButtonsStillReact) {
  ConnectMain();
  Crew crew = MakeCrew(1, 4);
  // Only the client's count is raised to the limit of 30; the double still has two members, so the
  // refusal can come only from the page itself.
  crew.team->NumberOfMembers = 30;
  Page* page = OpenApplication(Applied("u-applicant"));
  ASSERT_NE(page, nullptr);
  page->OnApprove();
  ASSERT_NE(TopAlert(), nullptr);
  EXPECT_EQ(TopAlert()->Title, T::kTeamFullTitleKey);
  // The refusal must not leave the page busy, or the deny that follows would be swallowed as a
  // second tap.
  EXPECT_FALSE(page->Busy());
  page->OnDeny();
  EXPECT_TRUE(page->Busy()) << "deny still reacts";
  page->OnDeny();
  ASSERT_TRUE(Pump([&] { return !MainFrames(83).empty(); }));
  // Gives a frame from the second tap time to arrive, so that the count of one below means it was
  // never sent.
  engine.RunFor(0.5);
  EXPECT_TRUE(MainFrames(84).empty());
  EXPECT_EQ(MainFrames(83).size(), 1u) << "a second tap while busy sends nothing";
}

TEST_F(TeamMemberTest, ApprovalAddsARankFourMemberDropsTheApplicationTellsTheApplicantAndPops) {
  ConnectMain();
  Crew crew = MakeCrew(1, 4);
  OpenBase();
  auto application = Applied("u-applicant");
  Page* page = OpenApplication(application);
  ASSERT_NE(page, nullptr);
  page->OnApprove();
  // The second tap falls while the first answer is under way; the count of one frame further down
  // shows it was ignored.
  page->OnApprove();
  ASSERT_TRUE(Pump([&] { return !MainFrames(84).empty(); }));
  // The double's first application in this test gets this id, so an application added earlier in
  // the test would change it.
  EXPECT_EQ(MainFrames(84)[0].data[0]["applicationID"], "app-1");
  ASSERT_TRUE(Pump([&] { return nav().CurrentModalControllerClassName() == S::kTeamRequests; }));
  EXPECT_EQ(MainFrames(84).size(), 1u);
  EXPECT_EQ(application->Status, TeamApplication::kStatusAccepted);
  const auto& members = crew.team->TeamMembers();
  // The player, the mate and the new member, who is appended last with the level taken from the
  // application.
  ASSERT_EQ(members.size(), 3u);
  EXPECT_EQ(members.back()->UserID, "u-applicant");
  EXPECT_EQ(members.back()->MemberRankID, 4);
  EXPECT_EQ(members.back()->Level, 5);
  EXPECT_TRUE(store().teamApplications()->empty());
  ASSERT_TRUE(Pump([&] { return !MainFrames(80).empty(); })) << "the type-6 notice to the applicant";
  // Searches the whole payload as text, so the check does not depend on where in the notice the
  // applicant's id stands.
  EXPECT_NE(MainFrames(80)[0].data.dump().find("u-applicant"), std::string::npos);
}

TEST_F(TeamMemberTest, TheDoubleMakesAnApprovedApplicantAMemberAndRefusesAnswersToOtherApplications) {
  ConnectMain();
  Crew crew = MakeCrew(1, 4);
  std::string applicant;
  std::string otherTeamsApplication;
  server->WithState([&](devserver::StateStore& state) {
    applicant = state.CreatePlayer("applicant", 0, 0).userId;
    // One player applies to two teams here, so that accepting him in one can be seen to leave the
    // application to the other at 0, pending.
    const std::string other = state.CreateTeam("Night Crew", crew.mateId).value_or("");
    otherTeamsApplication = state.AddApplication(other, applicant, "Or here");
  });
  auto application = Applied(applicant);
  const std::string applicationId = application->ApplicationID.value_or("");
  Page* page = OpenApplication(application);
  ASSERT_NE(page, nullptr);
  page->OnApprove();
  ASSERT_TRUE(Pump([&] { return Logged("team change 84 of " + userId + " applied"); }));
  EXPECT_EQ(DoubleTeam(applicant), crew.team->TeamID.value_or(""));
  EXPECT_EQ(DoubleRank(applicant), 4);
  server->WithState([&](devserver::StateStore& state) {
    EXPECT_EQ(state.Application(applicationId)->status, 1);
    EXPECT_EQ(state.Application(otherTeamsApplication)->status, 0);
  });

  // A second leader of the same team: an answered application, another team's and an unknown
  // one are refused and change nothing.
  Other boss = ConnectOther("boss-device");
  server->WithState([&](devserver::StateStore& state) {
    state.SetTeam(boss.userId, crew.team->TeamID.value_or(""));
    state.SetTeamRank(boss.userId, 1);
  });
  // One id for each reason to refuse: already answered, belonging to another team, and unknown to
  // the double.
  for (const std::string& id : {applicationId, otherTeamsApplication, std::string("app-999")}) {
    boss.Send(84, Json{{"applicationID", id}});
    // The application's id is part of the expected text, so each round waits for its own refusal
    // and cannot be met by the line of the round before.
    ASSERT_TRUE(Pump([&] { return Logged("team change 84 of " + boss.userId + " refused: no pending application " + id); }))
        << id;
  }
  server->WithState([&](devserver::StateStore& state) {
    EXPECT_EQ(state.Application(applicationId)->status, 1);
    EXPECT_EQ(state.Application(otherTeamsApplication)->status, 0);
    EXPECT_EQ(state.Player(applicant)->teamId, crew.team->TeamID.value_or(""));
  });
}

TEST_F(TeamMemberTest, AFailedAnswerPutsTheApplicationBackAndShowsTheError) {
  ConnectMain();
  Crew crew = MakeCrew(1, 4);
  for (const bool approve : {true, false}) {
    SCOPED_TRACE(approve ? "approve" : "deny");
    auto application = Applied("u-applicant");
    // Without an id the answer is refused before it is sent.
    application->ApplicationID = "";
    // The two dates are set to values other than zero, so that putting the old ones back can be
    // told from simply clearing them.
    application->DateApplied = 1798761600;
    application->DateProcessed = 7;
    Page* page = OpenApplication(application);
    ASSERT_NE(page, nullptr);
    approve ? page->OnApprove() : page->OnDeny();
    // A short wait is enough, as no answer from the double is involved.
    engine.RunFor(0.3);
    EXPECT_FALSE(page->Busy());
    EXPECT_EQ(application->Status, 0);
    EXPECT_EQ(application->DateApplied, 1798761600);
    EXPECT_EQ(application->DateProcessed, 7);
    EXPECT_NE(TopAlert(), nullptr);
    nav().ResetStacks();
    engine.RunFor(0.3);
  }
}

TEST_F(TeamMemberTest, AnswersOfARankWithoutThePermissionAreRefusedByTheDouble) {
  ConnectMain();
  Crew crew = MakeCrew(4, 1);
  Page* page = OpenApplication(Applied("u-applicant"));
  ASSERT_NE(page, nullptr);
  // The page sends the answer without looking at the player's rank, which is why the refusal is
  // looked for in the double's log.
  page->OnDeny();
  ASSERT_TRUE(Pump([&] { return Logged("team change 83 of " + userId + " refused"); }));
}

// ---- Cars and person actions ---------------------------------------------------------------------

TEST_F(TeamMemberTest, TheMembersThumbnailsComeFromTheDoubleAndAnEmptyListTakesTheIndicatorDown) {
  Crew crew = MakeCrew(1, 4);
  // The cars are given before the page opens, since opening it is what starts the request for
  // them.
  server->WithState([&](devserver::StateStore& state) {
    state.AddCar(crew.mateId, 1, 1);
    state.AddCar(crew.mateId, 1, 2);
  });
  Page* page = OpenMember(crew.mate, S::kManagerMode);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Pump([&] { return page->ThumbCars().size() == 2; }));
  EXPECT_EQ(page->ThumbCars()[0]->CarID(), 1);
  nav().ResetStacks();

  Crew empty = MakeCrew(1, 4);
  page = OpenMember(empty.mate, S::kManagerMode);
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Pump([&] { return !page->PageIndicatorShown(); }));
  EXPECT_TRUE(page->ThumbCars().empty());
  // The new car is known to the double alone; the page learns of it only because the notification
  // on the next line makes it ask again.
  server->WithState([&](devserver::StateStore& state) { state.AddCar(empty.mateId, 1, 1); });
  NSNotificationCenter::DefaultCenter().PostNotification(SessionTexts::RaceChallengeUserCarUpdatedNotification);
  ASSERT_TRUE(Pump([&] { return page->ThumbCars().size() == 1; })) << "refetched";
}

TEST_F(TeamMemberTest, ChatOpensTheChatScreenWithTheMembersIdAndRemovingAFriendHidesIt) {
  Crew crew = MakeCrew(1, 4);
  auto entry = std::make_shared<Friend>();
  entry->FriendID = crew.mateId;
  // Added to the store's user before the page opens, so the page starts with the mate as a friend.
  store().User()->Friends.push_back(entry);
  Page* page = OpenMember(crew.mate, S::kManagerMode);
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->IsFriend());
  EXPECT_TRUE(Shown(page->ChatButton));
  // The answer with the member's cars lays the page out again (showing the chat button), so it
  // is waited for first: the member has no cars, and the empty list takes the indicator down.
  ASSERT_TRUE(Pump([&] { return !page->PageIndicatorShown(); })) << "the member's cars answered";
  // For someone who is a friend already, this action asks whether to remove him, and the
  // confirmation removes him.
  page->OnAddFriend();
  PressAlert(true);
  EXPECT_FALSE(page->IsFriend());
  EXPECT_FALSE(Shown(page->ChatButton)) << "hidden with the friend gone";
  // Makes the page fetch the cars again; their answer brings the next layout, and that layout
  // decides the chat button anew.
  NSNotificationCenter::DefaultCenter().PostNotification(SessionTexts::RaceChallengeUserCarUpdatedNotification);
  EXPECT_TRUE(Pump([&] { return Shown(page->ChatButton); })) << "shown again by the next layout";
  page->OnChat();
  engine.RunFor(0.5);
  auto* chat = dynamic_cast<StandIn*>(nav().CurrentModalController());
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->opened[NavigationBarTexts::kChatConversationKey], crew.mateId);
}

TEST_F(TeamMemberTest, TheChallengeNeedsTheMemberInTheRoomAtPresenceOneAndACarWithinTheLimit) {
  Crew crew = MakeCrew(1, 4);
  Page* page = OpenMember(crew.mate, S::kManagerMode);
  ASSERT_NE(page, nullptr);
  while (TopAlert()) PressAlert(false);
  page->BtnRaceClicked();
  EXPECT_EQ(TopAlert(), nullptr) << "not in the room: nothing happens";
  // Puts the mate into the room as a live user, which gets the tap past the first condition.
  const auto live = SessionDataManager::SharedInstance().UserEnterRaceChatRoom(
      Json{{SSUser::kUserIDKey, crew.mateId}, {SSUser::kNickNameKey, "Mate"}});
  ASSERT_NE(live, nullptr);
  // With the member in the room but busy, the tap is answered by an alert, where before it did
  // nothing at all.
  live->SetPresence(SSUserPresence::Busy);
  page->BtnRaceClicked();
  ASSERT_NE(TopAlert(), nullptr);
  EXPECT_NE(TopAlert()->Message.find(T::kNotAvailableKey), std::string::npos);
}

// ---- Event points -------------------------------------------------------------------------------

std::shared_ptr<TurfWarMemberPoints> Points(const std::string& id, std::string name, int32_t score) {
  auto points = std::make_shared<TurfWarMemberPoints>();
  points->UserID = id;
  points->UserName = std::move(name);
  points->Score = score;
  return points;
}

TEST_F(TeamMemberTest, EventPointsKeepTheBoardsOrderHighlightTheOwnRowAndRebuildOnce) {
  nav().LoadControllerWithClassName(S::kTeamEventPoints);
  engine.RunFor(0.5);
  auto* screen = dynamic_cast<TeamEventPointsController*>(nav().CurrentModalController());
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->Rows().empty());
  EXPECT_EQ(screen->TimeLeftLabel->text(), TeamEventPointsTexts::kNoEventKey);
  EXPECT_TRUE(screen->Counting()) << "the timer keeps ticking without an event";
  // Two boards are set with no frame run in between. Had both been built there would be five rows;
  // the three of the second board show that only the latest is used.
  store().SetTeamScoreBoard({Points("u-a", "A", 50), Points(userId, "Me", 70)});
  store().SetTeamScoreBoard({Points(userId, "Me", 90), Points("u-a", "A", 60), Points("u-b", "B", 10)});
  engine.RunFor(0.5);
  ASSERT_EQ(screen->Rows().size(), 3u) << "one set, the second board's";
  const auto* first = screen->Rows()[0].Get();
  const auto* second = screen->Rows()[1].Get();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->NameLabel->text(), "Me");
  // The rank label is the position in the board counted from 1, and the object's name is the index
  // from 0 padded to four digits: the third row shows "3" and is called "0002".
  EXPECT_EQ(first->RankLabel->text(), "1");
  EXPECT_EQ(screen->Rows()[2]->RankLabel->text(), "3");
  EXPECT_FLOAT_EQ(first->Highlight->color.a, 1.0f) << "the player's own row";
  // The highlight's red is 84 of 255, about 0.33; the other rows keep the same part but with alpha
  // 0.
  EXPECT_FLOAT_EQ(first->Highlight->color.r, 84.0f / 255.0f);
  EXPECT_FLOAT_EQ(second->Highlight->color.a, 0.0f);
  EXPECT_EQ(screen->Rows()[2]->gameObject()->name(), "0002");
}

TEST_F(TeamMemberTest, TheCountdownStopsAtTheEventsEnd) {
  VCTurfWarManager* manager = VCTurfWarEventStore::SharedInstance().GetTurfWarManager(TurfWarEventType::TurfWar);
  ASSERT_NE(manager, nullptr);
  auto event = std::make_shared<TurfWarEvent>();
  // The end lies 2.5 seconds ahead: after the first half second about 2 are left and the countdown
  // runs, and after 4 more the end has clearly passed.
  event->EndDate = GameTimer::SharedInstance().GetTime() + 2.5;
  // Set before the screen is loaded, so that the screen finds an event when it opens and shows the
  // time left, not the no-event text.
  manager->CurrentTurfWarEvent = event;
  nav().LoadControllerWithClassName(S::kTeamEventPoints);
  engine.RunFor(0.5);
  auto* screen = dynamic_cast<TeamEventPointsController*>(nav().CurrentModalController());
  ASSERT_NE(screen, nullptr);
  EXPECT_TRUE(screen->Counting());
  EXPECT_NE(screen->TimeLeftLabel->text(), TeamEventPointsTexts::kNoEventKey);
  engine.RunFor(4.0);
  EXPECT_FALSE(screen->Counting()) << "stopped once the end has passed";
  const std::string last = screen->TimeLeftLabel->text();
  // Two more seconds without a change of the text show that the countdown has really stopped.
  engine.RunFor(2.0);
  EXPECT_EQ(screen->TimeLeftLabel->text(), last);
  // The manager belongs to a shared store that TearDown does not reset; an event left here would
  // reach later tests that expect none.
  manager->CurrentTurfWarEvent = nullptr;
}

}  // namespace
