// The team page against the game-server double: the modes as a table (the mode given, the
// player's rank and whether the team is his own), the invitation accepted (91, then 70, the team
// reload and the page that settles its mode after the busy view) or declined (90 with the team's
// id), leaving (a member's 89, a leader's refusal on screen and the double's refusal frame), each
// refusal of the double back at its sender (a refused accept or leave undone on the page), the
// status message, the city panel's icons and perks, the roster rows and the rank picker.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <string>
#include <vector>

#include "api/socket/vc_team_socket_requests.h"
#include "api/socket/vc_socket_requests.h"
#include "devserver/dev_server.h"
#include "player/session_data_manager.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "ui/display/image_views.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "engine/ui/ui_widget.h"
#include "model/extra_login_info.h"
#include "model/team.h"
#include "model/team_application.h"
#include "model/turf_war.h"
#include "model/user.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "teams/page/team_city_view.h"
#include "teams/page/team_member_rows.h"
#include "teams/page/team_rank_rules.h"
#include "teams/page/team_page_prefabs.h"
#include "teams/page/team_view_controller.h"
#include "tests/app/screen_root_support.h"
#include "tests/social/social_double_fixture.h"
#include "tests/support/log_capture.h"
#include "tests/teams/team_ranks_fixture.h"
#include "tests/staticdata/library_loading.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navbar/navigation_bar_upgraded.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/team_screen_texts.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_event_button.h"

namespace {

namespace S = TeamScreenTexts;
namespace P = TeamPageTexts;
using Json = nlohmann::ordered_json;

// A screen a later team issue builds: it only records the data it was opened with.
class StandIn : public JUVBaseModalController {
 public:
  COMPONENT_CLONE(StandIn)
  void LoadWithData(const NavigationData& data) override {
    // Kept as the raw JSON value, so a test can compare it with a mode constant. Data that is not
    // an object, or that has no mode key, leaves a null value here, which equals none of the
    // modes.
    mode = data.is_object() && data.contains(S::kModeKey) ? data[S::kModeKey] : Json();
    member = data.Object<TeamMember>(S::kMemberKey);
    team = data.Object<Team>(S::kTeamKey);
  }
  Json mode;
  std::shared_ptr<TeamMember> member;
  std::shared_ptr<Team> team;
};

using teamtest::Member;

// Builds a team on the client side alone; the double learns nothing of it. Tests that need the
// team on both sides use JoinNewTeam, which passes the double's team id in here.
std::shared_ptr<Team> MakeTeam(const std::string& id, std::vector<std::shared_ptr<TeamMember>> members,
                               std::string status = "") {
  auto team = std::make_shared<Team>();
  team->TeamID = id;
  team->TeamName = "Crew " + id;
  // The count is read before the vector is moved into the team two lines below; after the move its
  // size would no longer be the roster's.
  team->NumberOfMembers = static_cast<int32_t>(members.size());
  team->StatusMessage = std::move(status);
  team->SetTeamMembers(std::move(members));
  return team;
}

// A null object counts as inactive. EXPECT_FALSE(Active(part)) therefore also passes for a part
// that was not made, while EXPECT_TRUE needs the part to exist and to show.
bool Active(const GameObject* object) { return object && object->activeInHierarchy(); }
// For handles: a GameObject is asked directly, a component through the object it sits on. The
// choice is made at compile time because the branch not taken is not instantiated for the type.
template <class T>
bool Active(const Handle<T>& part) {
  if constexpr (std::is_same_v<T, GameObject>) {
    return Active(part.Get());
  } else {
    return part && Active(part->gameObject());
  }
}

// Fixture that keeps two sides in step: the client's session store and navigation stacks, and the
// double's state behind WithState. Tests prepare both, open the page through the navigation
// commander, act on it, then poll with Until for frames, log lines or store changes, since answers
// arrive while the engine runs.
class TeamPageTest : public socialtest::SocialDoubleTest {
 protected:
  void SetUp() override {
    SocialDoubleTest::SetUp();
    // A fatal assertion in the base SetUp returns from that function alone, so its result is
    // checked here before anything is built on a fixture that did not start.
    if (HasFatalFailure()) return;
    RegisterTeamModelClasses();
    teamtest::LoadRanks();
    // The roster limit the tests count on: "2/30" on the member label, and a team of exactly 30
    // members as a full one.
    StaticDataManager::SharedInstance().GameSettings().NumberOfTeamMembersLimit = 30;
    apptest::MakeScreenStackRoot();
    RegisterTeamPageScreens();
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    for (const char* name : {S::kTeamStart, S::kTeamFind, S::kTeamMemberDetails, S::kTeamInviteMembers,
                             S::kTeamRequests, S::kTeamEventPoints}) {
      if (!registry.IsRegistered(name)) {
        registry.AddRow(name, std::string("Test/") + name, [](GameObject& root) { root.AddComponent<StandIn>(); });
      }
    }
    // The commander is a shared instance too: whatever an earlier test left on its stacks is
    // cleared before the root is looked up and the interface is built on it.
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    // The session store outlives a single test, so team, invitations and cities start out empty.
    // Tests that need them fill them in before opening the page, because the page reads them while
    // it opens.
    store().Setteam(nullptr);
    store().SetteamRecruitRequests({});
    store().SetTeamTurfWarCities({});
  }
  void TearDown() override {
    nav().ResetStacks();
    store().Setteam(nullptr);
    store().SetteamRecruitRequests({});
  }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }

  // Loads the team page and runs the engine for half a second so that it can settle. The cast
  // gives null when another screen ended up on top, so callers check the result before using it.
  TeamViewController* Open(NavigationData data) {
    nav().LoadControllerWithClassName(S::kTeamPage, data);
    engine.RunFor(0.5);
    return dynamic_cast<TeamViewController*>(nav().CurrentModalController());
  }
  // The mode goes in as the caller's wish; the page may settle on another one from the player's
  // rank and team, which the mode table below checks.
  TeamViewController* OpenTeam(const std::shared_ptr<Team>& team, int mode) {
    NavigationData data = NavigationData::object();
    data[S::kModeKey] = mode;
    data.SetObject(S::kTeamKey, team);
    return Open(std::move(data));
  }
  // Taps by the button's path through the UI driver instead of calling the handler, then runs a
  // few frames beyond the tap itself. The assertions return from this helper alone: after a failed
  // tap the calling test still goes on to its next line.
  void Tap(const Handle<UIEventButton>& button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(UIDriver::Tap(UIDriver::PathOf(button->gameObject())));
    engine.RunFrames(UIDriver::kTapFrames + 2);
  }
  // The last alert in the order of the managed popups, or null when there is none. That makes it
  // usable as a polling condition, but two alerts at once look like one here, so tests that care
  // count the popups themselves.
  static JUVAlertView* TopAlert() {
    JUVAlertView* top = nullptr;
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) top = alert;
    }
    return top;
  }
  // Rows the list made, by configured index.
  static TeamMemberRankCell* Row(TeamViewController& page, int index) {
    // The index counts rows as displayed, which is by rank with the invite row last, and not by
    // position in the team's member list. Null when the list has no view for that index.
    Transform* view = page.MemberList->GetViewForConfiguredIndex(index);
    return view ? view->gameObject()->GetComponent<TeamMemberRankCell>() : nullptr;
  }
  // Frames the double recorded on the main socket for this action and this player, in recorded
  // order. They pile up over a test, so loops that repeat an action compare with a count taken at
  // the start of the pass.
  std::vector<devserver::RecordedFrame> MainFrames(int action) const {
    std::vector<devserver::RecordedFrame> out;
    for (const auto& frame : server->Frames()) {
      if (frame.socket == "main" && frame.action == action && frame.userId == userId) out.push_back(frame);
    }
    return out;
  }
  // Matches a piece of a line. The texts passed in carry both the action number and the player's
  // id, so a line about another player or another message does not satisfy the wait.
  bool Logged(const std::string& text) const {
    for (const std::string& line : server->LogLines()) {
      if (line.find(text) != std::string::npos) return true;
    }
    return false;
  }
  // A team of the double led by another player, with the test's player invited to it.
  struct Invited {
    std::string teamId;
    std::string requestId;
    std::shared_ptr<TeamRecruitRequest> invitation;
  };
  // Sets up the invitation on both sides without any traffic: the double gets leader, team and
  // invitation, the store gets a client object with the same ids. A loop passes its own device
  // name for each pass so that each team has a fresh leader.
  Invited InviteToNewTeam(const std::string& leaderDevice = "leader-device") {
    Invited invited;
    server->WithState([&](devserver::StateStore& state) {
      const std::string leader = state.CreatePlayer(leaderDevice, 0, 0).userId;
      invited.teamId = *state.CreateTeam("Night Crew", leader);
      state.SetTeam(leader, invited.teamId);
      invited.requestId = state.AddInvitation(invited.teamId, userId, leader);
    });
    invited.invitation = std::make_shared<TeamRecruitRequest>();
    invited.invitation->RequestID = invited.requestId;
    invited.invitation->TeamID = invited.teamId;
    invited.invitation->CandidateID = userId;
    // Replaces the store's whole list. The same object is returned in the result, so a test can
    // hand it to the page and later read on it what the page did to its status.
    store().SetteamRecruitRequests({invited.invitation});
    return invited;
  }
  // Invitations beside the one the player answers: another team's to him, and the answered
  // team's to a second player (which the team's own lists carry). The other team's request id.
  std::string InviteElsewhereToo(const Invited& invited, const std::string& tag) {
    std::string request;
    server->WithState([&](devserver::StateStore& state) {
      const std::string rivalLeader = state.CreatePlayer("rival-leader-" + tag, 0, 0).userId;
      // Team names are the double's to keep unique: one rival crew per call.
      const auto rival = state.CreateTeam("Rival Crew " + std::to_string(++rivals_), rivalLeader);
      // Streaming into ADD_FAILURE gives a void expression, so it can be returned from this void
      // lambda. The test is marked failed, the rest of the setup is skipped and the returned
      // request id stays empty.
      if (!rival) return ADD_FAILURE() << "the rival team was not created";
      state.SetTeam(rivalLeader, *rival);
      request = state.AddInvitation(*rival, userId, rivalLeader);
      const std::string second = state.CreatePlayer("second-" + tag, 0, 0).userId;
      // This invitation is addressed to somebody else. If the refused team's own list stayed in
      // the store, it would turn up there with a foreign candidate, and OwnInvitationsHeld would
      // answer false.
      state.AddInvitation(invited.teamId, second, rivalLeader);
    });
    return request;
  }
  int rivals_ = 0;
  // Whether the store holds only the player's own invitations, the given one among them.
  bool OwnInvitationsHeld(const std::string& requestId) {
    // An empty list passes the first check, since nothing in it is foreign, but fails the second,
    // so the answer is false until the list has been read again. A null entry makes the first
    // check fail.
    const auto& held = store().teamRecruitRequests();
    const bool own = std::ranges::all_of(held, [&](const auto& request) {
      return request && request->CandidateID == userId;
    });
    return own && std::ranges::any_of(held, [&](const auto& request) {
             return request && request->RequestID == requestId;
           });
  }
  // The page of the invitation, once its team was fetched; null when either did not come.
  TeamViewController* OpenInvitation(const Invited& invited) {
    // The data carries the invitation but no team. The page has to fetch the team by the
    // invitation's id, and ShownTeam stays null until that answer is in.
    NavigationData data = NavigationData::object();
    data[S::kModeKey] = S::kInvitationMode;
    data.SetObject(S::kInvitationKey, invited.invitation);
    TeamViewController* page = Open(std::move(data));
    if (!page || !Until([&] { return page->ShownTeam() != nullptr; })) return nullptr;
    return page;
  }
  // The player as a member of rank `rank` of a team of the double with one more member.
  std::shared_ptr<Team> JoinNewTeam(int32_t rank, bool alone = false) {
    // Puts the player in a team on both sides without going through a join. Rank 1 makes him the
    // leader and gives the mate rank 4; with another rank the mate leads. So JoinNewTeam(4) gives
    // the player rank 4 and the mate rank 1.
    std::string teamId;
    std::string other;
    server->WithState([&](devserver::StateStore& state) {
      other = state.CreatePlayer("mate-device", 0, 0).userId;
      teamId = *state.CreateTeam("Day Crew", rank == 1 ? userId : other);
      state.SetTeam(userId, teamId);
      state.SetTeamRank(userId, rank);
      // The mate's account is created in both cases, since he may be the leader named above; with
      // alone set he is simply not placed in the team, and the client roster below leaves him out
      // as well.
      if (!alone) state.SetTeam(other, teamId);
    });
    std::vector<std::shared_ptr<TeamMember>> members{Member(userId, rank, "Me")};
    if (!alone) members.push_back(Member(other, rank == 1 ? 4 : 1, "Mate"));
    auto team = MakeTeam(teamId, std::move(members));
    // The store and the caller share this object. Tests rely on that when they watch the returned
    // team for a change the page makes, such as a stored status message.
    store().Setteam(team);
    return team;
  }
  // The double's next answer of the path scripted once: refused with the code (0: its own
  // answer), sent that long late.
  void ScriptOnce(const std::string& path, int errorCode, std::chrono::milliseconds delay) {
    devserver::ScriptedReply reply;
    reply.errorCode = errorCode;
    reply.delay = delay;
    reply.once = true;
    server->Script(path, reply);
  }
  // The page gave way to the team start or the team search screen.
  static void ExpectNoTeamScreen() {
    const std::string current = nav().CurrentModalControllerClassName();
    EXPECT_TRUE(current == S::kTeamStart || current == S::kTeamFind) << current;
  }
  std::string DoubleTeamOf(const std::string& id) {
    std::string team;
    // The id must be one the double knows, as the player is dereferenced unchecked. The team id is
    // copied out while the state is held; an empty string means no team.
    server->WithState([&](devserver::StateStore& state) { team = state.Player(id)->teamId; });
    return team;
  }
};

// Pure rule checks against the rank fixture, with no page and no double. A lower number is the
// higher rank: 1 leads, 4 is the lowest.
TEST(TeamRankRules, ModesMovesKicksAndThePickersRanks) {
  teamtest::LoadRanks();
  using namespace TeamRankRules;
  EXPECT_EQ(PageModeForRank(1), S::kManagerMode);
  EXPECT_EQ(PageModeForRank(3), S::kManagerMode) << "rank 3 handles join requests in this catalogue";
  EXPECT_EQ(PageModeForRank(4), S::kMemberMode);
  EXPECT_EQ(PageModeForRank(9), S::kMemberMode) << "a rank the catalogue does not know holds nothing";
  // Outranking the member is needed but not enough: 2 may move and kick 3, yet 3 may do neither to
  // 4. Equal ranks, a higher-ranked member and the player himself are refused.
  const struct {
    int32_t player, member;
    bool self, move, kick;
  } cases[] = {
      {1, 2, false, true, true},  {2, 3, false, true, true},   {2, 2, false, false, false},
      {2, 1, false, false, false}, {3, 4, false, false, false}, {1, 1, true, false, false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CanChangeRank(c.player, c.member), c.move) << c.player << " moving " << c.member;
    EXPECT_EQ(CanKick(c.player, c.member, c.self), c.kick) << c.player << " kicking " << c.member;
  }
  // The member's present rank is left out, and so is a rank above the player's own: for player 2
  // and member 4 that leaves 3 and 2. The order runs from the lowest rank up.
  EXPECT_EQ(OfferedRanks(1, 2), (std::vector<int32_t>{4, 3, 1}));
  EXPECT_EQ(OfferedRanks(1, 3), (std::vector<int32_t>{4, 2, 1}));
  EXPECT_EQ(OfferedRanks(2, 4), (std::vector<int32_t>{3, 2}));
  // The picker starts one step above the member's rank, 4 giving 3 and 2 giving 1. Rank 1 has
  // nothing above it and starts at 2.
  EXPECT_EQ(PickerStartRank(2), 1);
  EXPECT_EQ(PickerStartRank(4), 3);
  EXPECT_EQ(PickerStartRank(1), 2);
  EXPECT_EQ(RankBadgeSprite(4), "");
  EXPECT_EQ(RankBadgeSprite(0), "") << "a rank outside 1-3 has no badge";
  // The grey of rank 4 is also what an unknown rank gets, as the check with rank 7 shows, so a
  // rank missing from the catalogue still has a colour.
  const Color grey = RankColor(4);
  EXPECT_FLOAT_EQ(grey.r, 0.39f);
  EXPECT_FLOAT_EQ(RankColor(7).g, 0.39f);
  EXPECT_FLOAT_EQ(RankColor(1).r, 0.992f);
}

TEST_F(TeamPageTest, ModesGivePanelsRowsPhotoAndBubbleByRankAndTeam) {
  // Each row is a wish and a situation on the left, and what the page must make of them on the
  // right. A leader given mode 2 settles on 1, and a rank 4 member given mode 1 settles on 2: in
  // his own team the player's rank decides, not the mode passed in.
  const struct {
    const char* name;
    Json mode;
    int32_t rank;  // the player's rank in his own team; 0: no team
    bool own;      // the page shows the player's team
    std::string status;
    int settledMode;
    bool nonMember, manager, member, inviteRow, photo, editable, bubble, decline;
  } cases[] = {
      // Settled to manager mode, the empty status shows as the placeholder.
      {"leader given member mode", 2, 1, true, "", 1, false, true, false, true, true, true, true, false},
      {"member given manager mode", 1, 4, true, "Race tonight", 2, false, false, true, false, false, true, true, false},
      {"veteran, mode as text", "2", 3, true, "", 1, false, true, false, true, false, true, true, false},
      {"member, empty status", 2, 4, true, "", 2, false, false, true, false, false, true, false, false},
      {"visitor", 3, 1, false, "", 3, true, false, false, false, false, false, false, false},
      {"invitation without one", 0, 0, false, "Hi", 0, true, false, false, false, false, false, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // This team is built for every case but goes into the store only when the case has a rank;
    // with rank 0 the player has no team at all.
    auto own = MakeTeam("t-own", {Member(userId, c.rank, "Me"), Member("u-2", 4, "")});
    store().Setteam(c.rank ? own : nullptr);
    // For an own-team case the page gets the very object the store holds, and its status is set on
    // the next line. Otherwise it gets another team that the player is not in.
    auto shown = c.own ? own : MakeTeam("t-other", {Member("u-3", 1), Member("u-4", 2)}, c.status);
    if (c.own) own->StatusMessage = c.status;
    NavigationData data = NavigationData::object();
    data[S::kModeKey] = c.mode;
    data.SetObject(S::kTeamKey, shown);
    TeamViewController* page = Open(std::move(data));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->Mode(), c.settledMode);
    EXPECT_EQ(Active(page->NonMemberPanel), c.nonMember);
    EXPECT_EQ(Active(page->ManagerPanel), c.manager);
    EXPECT_EQ(Active(page->MemberPanel), c.member);
    // Both teams have two members, so two rows, plus one when an invite row is expected. The
    // veteran of rank 3 gets that row as well as the leader.
    EXPECT_EQ(page->NumberOfViews(), 2 + (c.inviteRow ? 1 : 0));
    // Changing the photo hangs on the rank and not on the mode: the leader and the veteran both
    // settle on manager mode, but the leader alone has the button's collider enabled.
    EXPECT_EQ(page->PhotoButton->boxCollider()->enabled(), c.photo);
    EXPECT_EQ(page->StatusBubble->get_IsEditable(), c.editable);
    // An empty status hides the bubble for a plain member and a visitor, while in manager mode the
    // bubble stays up with its placeholder. A status that is set shows even to an invited player.
    EXPECT_EQ(Active(page->StatusBubble), c.bubble);
    // Visitor and invitation share the non-member panel; the decline button is what tells them
    // apart, so it is checked within that panel.
    if (c.nonMember) {
      EXPECT_EQ(Active(page->DeclineButton), c.decline);
    }
    EXPECT_EQ(page->MemberCountLabel->text(), "2/30");
  }
}

TEST_F(TeamPageTest, TheTopBarsTeamButtonOpensThePageOfThePlayersTeam) {
  auto team = JoinNewTeam(1);
  auto info = std::make_shared<ExtraLoginInfo>();
  info->LicenseInfoComplete = true;
  store().ExtraLoginInfo = info;
  auto* bar = NavigationBarUpgraded::Current();
  ASSERT_NE(bar, nullptr);
  bar->OnTeamButton(nullptr);
  engine.RunFor(0.5);
  auto* page = dynamic_cast<TeamViewController*>(nav().CurrentModalController());
  ASSERT_NE(page, nullptr);
  // Compares pointers: the page must show the object the store holds and not a copy with the same
  // id.
  EXPECT_EQ(page->ShownTeam(), team) << "the team object itself";
  EXPECT_EQ(page->Mode(), S::kManagerMode);
  EXPECT_FALSE(page->Refreshing());
  EXPECT_TRUE(Active(page->ManagerPanel));
}

TEST_F(TeamPageTest, RosterRowsShowRankLooksAndOpenTheirScreensWithThePagesMode) {
  // The members are given out of order, ranks 4, 1 and 2, so the rows below prove the sorting:
  // leader first, then the officer, then rank 4, with the invite row after them.
  auto team = MakeTeam("t-own", {Member("u-4", 4, ""), Member(userId, 1, "Me"), Member("u-2", 2, "Officer Kay")});
  store().Setteam(team);
  TeamViewController* page = OpenTeam(team, S::kManagerMode);
  ASSERT_NE(page, nullptr);
  TeamMemberRankCell* leader = Row(*page, 0);
  TeamMemberRankCell* officer = Row(*page, 1);
  TeamMemberRankCell* lowest = Row(*page, 2);
  TeamMemberRankCell* invite = Row(*page, 3);
  ASSERT_TRUE(leader && officer && lowest && invite);
  EXPECT_EQ(leader->RankNameLabel->text(), "LEADER");
  EXPECT_TRUE(Active(leader->RankBadge));
  EXPECT_EQ(officer->NameLabel->text(), "Officer Kay");
  EXPECT_FLOAT_EQ(lowest->ColorStrip->color.r, 0.39f);
  EXPECT_FALSE(Active(lowest->RankBadge)) << "rank 4 has no badge";
  // An empty name falls back to the placeholder, and the label is compared with the placeholder's
  // key itself.
  EXPECT_EQ(lowest->NameLabel->text(), TeamMember::kNoNamePlaceholderKey);
  EXPECT_TRUE(invite->IsInviteCell());
  EXPECT_TRUE(Active(invite->InviteContent));
  EXPECT_FALSE(Active(invite->MemberContent));

  // A row opens what it shows when the player taps it.
  const auto tapRow = [this](TeamMemberRankCell* row) {
    const UIDriveResult tap = UIDriver::Tap(UIDriver::PathOf(row->gameObject()));
    ASSERT_TRUE(tap) << tap.reason;
    engine.RunFor(0.5);
  };
  tapRow(lowest);
  auto* details = dynamic_cast<StandIn*>(nav().CurrentModalController());
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->mode, S::kManagerMode);
  // Index 0 of the team's own list is still the rank 4 member, although his row is the third:
  // sorting the rows leaves the team's list in its order.
  EXPECT_EQ(details->member, team->TeamMembers()[0]);
  nav().PerformPop();
  engine.RunFor(0.5);
  // After the pop the page and its rows are looked up afresh; pointers taken before the other
  // screen opened are not used again.
  page = dynamic_cast<TeamViewController*>(nav().CurrentModalController());
  ASSERT_NE(page, nullptr);
  Row(*page, 3)->OnTap(nullptr);
  engine.RunFor(0.5);
  auto* invites = dynamic_cast<StandIn*>(nav().CurrentModalController());
  ASSERT_NE(invites, nullptr);
  // The invite screen gets the invitation mode and the team, unlike the member details, which get
  // the mode of the page itself.
  EXPECT_EQ(invites->mode, S::kInvitationMode);
  EXPECT_EQ(invites->team, team);
}

TEST_F(TeamPageTest, AFullTeamHasNoInviteRowAndRefusesAcceptBeforeSending) {
  std::vector<std::shared_ptr<TeamMember>> members;
  // Thirty members with the leader at index 0, exactly the limit set in SetUp, so one more would
  // be too many.
  for (int i = 0; i < 30; ++i) members.push_back(Member("u-" + std::to_string(i), i == 0 ? 1 : 4));
  auto full = MakeTeam("t-full", members);
  // The store holds no team here, so the player looks at the full team from outside, and accepting
  // is stopped on the client with an alert.
  TeamViewController* page = OpenTeam(full, S::kVisitorMode);
  ASSERT_NE(page, nullptr);
  page->OnAccept();
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->Title, P::kTeamFullTitleKey);
  EXPECT_EQ(nav().CurrentModalControllerClassName(), S::kTeamPage) << "no join-message entry";
  // Turns the same team into the player's own: the vector and the team share the member objects,
  // so giving the leader the player's id here changes the team's roster as well. The page is then
  // opened again as the leader's.
  members[0]->UserID = userId;
  store().Setteam(full);
  page = OpenTeam(full, S::kManagerMode);
  EXPECT_EQ(page->NumberOfViews(), 30) << "no invite row in a full team";
}

TEST_F(TeamPageTest, AnAcceptedInvitationJoinsAtRankFourAndSettlesTheMode) {
  ConnectMain();
  const Invited invited = InviteToNewTeam();
  NavigationData data = NavigationData::object();
  data[S::kModeKey] = S::kInvitationMode;
  data.SetObject(S::kInvitationKey, invited.invitation);
  TeamViewController* page = Open(std::move(data));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Until([&] { return page->ShownTeam() != nullptr; })) << "the invitation's team is fetched";
  EXPECT_EQ(page->ShownTeam()->TeamName, "Night Crew");
  EXPECT_TRUE(Active(page->AcceptButton));
  page->OnAccept();
  // The second call comes before the engine has run a frame, so nothing but the busy flag set by
  // the first can stop it.
  page->OnAccept();
  EXPECT_TRUE(page->AcceptBusy());
  ASSERT_TRUE(Until([&] { return !MainFrames(70).empty(); }));
  // Counted once the 70 has arrived. The 70 follows the accept, so by then the accept has long
  // been sent and the count says something.
  EXPECT_EQ(MainFrames(91).size(), 1u) << "a second tap while busy sends nothing";
  // In an accept the field userID carries the team's id. The same field of a leave (89) carries
  // the player's own id, so the two must not be mixed up.
  EXPECT_EQ(MainFrames(91)[0].data[0]["userID"], invited.teamId);
  EXPECT_EQ(MainFrames(91)[0].data[0]["requestID"], invited.requestId);
  // The store gets the new team from the reload that the join starts, so this waits for the reload
  // and not just for the messages to go out.
  ASSERT_TRUE(Until([&] { return store().team() && store().team()->TeamID == invited.teamId; }));
  EXPECT_EQ(DoubleTeamOf(userId), invited.teamId) << "the double applied the accepted invitation";
  ASSERT_TRUE(Until([&] { return !MainFrames(74).empty() && !MainFrames(76).empty(); }));
  EXPECT_EQ(store().MemberRankID, 4);
  // Outlasts the busy view. The page is then taken from the navigation again, as it may not be the
  // object that sent the accept.
  engine.RunFor(2.1);
  page = dynamic_cast<TeamViewController*>(nav().CurrentModalController());
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->Frozen());
  EXPECT_EQ(page->Mode(), S::kMemberMode) << "rank 4 handles no join requests";
  EXPECT_TRUE(Active(page->MemberPanel));
}

TEST_F(TeamPageTest, AnInvitationOfADissolvedTeamIsRemovedAfterTheTeamGoneAlert) {
  ConnectMain();
  const Invited invited = InviteToNewTeam();
  // The team goes after the invitation was made and before the page opens, so the page's fetch
  // finds nothing to show. The mode is passed as text here, which the page must read like the
  // number.
  server->WithState([&](devserver::StateStore& state) { state.DropTeam(invited.teamId); });
  NavigationData data = NavigationData::object();
  data[S::kModeKey] = "0";
  data.SetObject(S::kInvitationKey, invited.invitation);
  TeamViewController* page = Open(std::move(data));
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(Until([&] { return TopAlert() != nullptr; }));
  EXPECT_EQ(TopAlert()->Message, P::kTeamGoneMessageKey);
  // Submitting the alert is what removes the invitation and leaves the page; the checks that
  // follow depend on this tap.
  Tap(TopAlert()->SubmitButton);
  engine.RunFor(0.5);
  EXPECT_TRUE(store().teamRecruitRequests().empty());
  EXPECT_EQ(nav().CurrentModalControllerClassName(), S::kTeamStart) << "the start screen (the player may make a team)";
}

TEST_F(TeamPageTest, ADeclineSendsTheTeamsIdAndTheDoubleMarksIt) {
  ConnectMain();
  const Invited invited = InviteToNewTeam();
  TeamViewController* page = OpenInvitation(invited);
  ASSERT_NE(page, nullptr) << "the invitation's team is fetched";
  page->OnDecline();
  ASSERT_TRUE(Until([&] { return !MainFrames(90).empty(); }));
  EXPECT_EQ(MainFrames(90)[0].data[0]["userID"], invited.teamId);
  // Receiving the frame is not yet applying it. The double's log line marks the moment its state
  // has changed, so the invitation's status is read only after it.
  ASSERT_TRUE(Until([&] { return Logged("team change 90 of " + userId + " applied"); }));
  server->WithState([&](devserver::StateStore& state) { EXPECT_EQ(state.Invitation(invited.requestId)->status, 2); });
  engine.RunFor(0.5);
  EXPECT_TRUE(store().teamRecruitRequests().empty());
  ExpectNoTeamScreen();
}

TEST_F(TeamPageTest, AMemberLeavesWith89AndTheDoubleAppliesIt) {
  ConnectMain();
  auto team = JoinNewTeam(4);
  TeamViewController* page = OpenTeam(team, S::kMemberMode);
  ASSERT_NE(page, nullptr);
  Tap(page->MemberLeaveButton);
  ASSERT_NE(TopAlert(), nullptr) << "the confirmation";
  EXPECT_EQ(TopAlert()->Message, P::kLeaveMessageKey);
  Tap(TopAlert()->SubmitButton);
  ASSERT_TRUE(Until([&] { return !MainFrames(89).empty(); }));
  EXPECT_EQ(MainFrames(89)[0].data[0]["userID"], userId);
  // An empty team id on the double shows that the leave was applied there, and not merely taken
  // off the client's store.
  ASSERT_TRUE(Until([&] { return DoubleTeamOf(userId).empty(); }));
  engine.RunFor(0.5);
  EXPECT_EQ(store().team(), nullptr);
  ExpectNoTeamScreen();
}

TEST_F(TeamPageTest, ALeaderWithMembersIsRefusedOnScreenAndByTheDouble) {
  ConnectMain();
  auto team = JoinNewTeam(1);
  TeamViewController* page = OpenTeam(team, S::kManagerMode);
  ASSERT_NE(page, nullptr);
  Tap(page->ManagerLeaveButton);
  ASSERT_NE(TopAlert(), nullptr);
  EXPECT_EQ(TopAlert()->Message, P::kLeaderCannotLeaveKey) << "refused before any confirmation";
  // The refusal on screen happens without traffic. The message sent directly below goes around the
  // page to reach the double's own rule.
  EXPECT_TRUE(MainFrames(89).empty());
  // A leave sent anyway is the double's to refuse: an error frame, the team kept.
  VCTeamSocketRequests::TeamMemberLeft(userId, nullptr, nullptr);
  ASSERT_TRUE(Until([&] { return Logged("team change 89 of " + userId + " refused: the leader cannot leave"); }));
  EXPECT_EQ(DoubleTeamOf(userId), *team->TeamID);
}

// Every message of the page's the double refuses comes back to its sender's failure with the
// double's code; a refused join (70) is not read as a member joining.
TEST_F(TeamPageTest, EachRefusedTeamMessageReachesItsSendersFailure) {
  ConnectMain();
  // Without a team on the double, the player has nothing to leave and no team to invite into, so
  // the 82 and the 89 in the table are refused as well.
  server->WithState([&](devserver::StateStore& state) { state.SetTeam(userId, ""); });
  using Success = VCTeamSocketRequests::Success;
  using Failure = VCTeamSocketRequests::Failure;
  const std::string me = userId;
  // One row per sender. Two request classes can each send a 70, and both are listed because each
  // has to route the refusal to its own callbacks. The ids used are ones the double does not know.
  const struct {
    const char* name;
    int action;
    std::function<void(Success, Failure)> send;
    int code;
  } cases[] = {
      {"join", 70, [](Success s, Failure f) { VCTeamSocketRequests::JoinTeam("t-none", s, f); }, 610},
      {"catalogue join", 70, [](Success s, Failure f) { VCSocketRequests::JoinTeam("t-none", s, f); }, 610},
      {"invitation", 82, [me](Success s, Failure f) { VCTeamSocketRequests::TeamRecruitRequestSent(me, "u-404", s, f); }, 84},
      {"leave", 89, [me](Success s, Failure f) { VCTeamSocketRequests::TeamMemberLeft(me, s, f); }, 84},
      {"decline", 90, [](Success s, Failure f) { VCTeamSocketRequests::TeamInvitationDeclined("t-none", "r-none", s, f); }, 610},
      {"accept", 91, [](Success s, Failure f) { VCTeamSocketRequests::TeamInvitationAccepted("t-none", "r-none", s, f); }, 610},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const size_t members = SessionDataManager::SharedInstance().TeamMembers.size();
    // A fresh capture for each pass: two rows share action 70, and a warning left over from the
    // first would otherwise satisfy the check of the second.
    testsupport::LogCapture log;
    bool sent = false;
    std::optional<int32_t> code;
    // The callbacks write into locals of this pass, so the pass must not end before the failure
    // has come; the wait on the next line takes care of that.
    c.send([&sent] { sent = true; }, [&code](const Error& error) { code = error.IntValue(); });
    ASSERT_TRUE(Until([&] { return code.has_value(); })) << "the refusal reaches the failure";
    // For one message both callbacks fire. Success says that the socket took the message, not that
    // the server agreed, and the refusal follows later through the failure.
    EXPECT_TRUE(sent) << "the socket took the message first";
    EXPECT_EQ(*code, c.code);
    EXPECT_TRUE(Logged("team change " + std::to_string(c.action) + " of " + userId + " refused"));
    EXPECT_EQ(SessionDataManager::SharedInstance().TeamMembers.size(), members) << "no member joined";
    // The refusal is read as one, not handed to the member list as a record to refuse.
    EXPECT_EQ(log.Errors(), std::vector<std::string>{});
    const std::string refused = "the server refused team change " + std::to_string(c.action);
    EXPECT_TRUE(std::ranges::any_of(log.Warnings(), [&](const std::string& line) {
      return line.find(refused) != std::string::npos;
    })) << "the refusal path took the frame";
  }
}

// The double refuses an accept the page already applied: the player is taken out of the team
// again, the join sent after it is refused without a second alert, and a team that is gone shows
// the team-gone alert that removes the invitation.
TEST_F(TeamPageTest, ARefusedAcceptTakesThePlayerOutAgainAndShowsOneAlert) {
  ConnectMain();
  const struct {
    const char* name;
    bool dropTeam;  // else the player joined another team on the double meanwhile
    std::string message;
  } cases[] = {
      {"the team is gone", true, P::kTeamGoneMessageKey},
      {"the player has a team", false, "the sender has a team (code 642)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nav().ResetStacks();
    // Client and double both start the pass without a team: the store here, the double's state on
    // the next line. The second pass would otherwise begin with what the first one left.
    store().DropUserTeam();
    server->WithState([&](devserver::StateStore& state) { state.SetTeam(userId, ""); });
    const Invited invited = InviteToNewTeam(std::string("leader-of-") + c.name);
    const std::string rivalRequest = InviteElsewhereToo(invited, c.name);
    TeamViewController* page = OpenInvitation(invited);
    ASSERT_NE(page, nullptr) << "the invitation's team is fetched";
    // The double changes only after the page has fetched the team. The client still believes the
    // invitation is good and sends the accept, which is what makes the double refuse it.
    server->WithState([&](devserver::StateStore& state) {
      if (c.dropTeam) {
        state.DropTeam(invited.teamId);
      } else {
        const std::string other = state.CreatePlayer("other-leader", 0, 0).userId;
        state.SetTeam(userId, *state.CreateTeam("Other Crew", other));
      }
    });
    // The team read the join starts answers after the refusal (were it first, the join would be
    // shown and then left: the other test's case).
    devserver::ScriptedReply slowRead;
    slowRead.delay = std::chrono::milliseconds(800);
    slowRead.once = true;
    server->Script("team/get/" + invited.teamId, slowRead);
    page->OnAccept();
    ASSERT_TRUE(Until([&] { return TopAlert() != nullptr; }));
    EXPECT_EQ(TopAlert()->Message, c.message);
    ASSERT_TRUE(Until([&] { return Logged("team change 70 of " + userId + " refused"); }));
    engine.RunFor(0.5);
    size_t alerts = 0;
    // Counts alerts among all popups, as TopAlert cannot tell one from two. The half second before
    // it gives a second alert the time to appear.
    for (AbstractPopup* popup : nav().ManagedPopups()) alerts += dynamic_cast<JUVAlertView*>(popup) ? 1 : 0;
    EXPECT_EQ(alerts, 1u) << "the join's refusal is not told again";
    EXPECT_FALSE(page->AcceptBusy());
    // The team id is optional, and both an unset and an empty one count as being out of the team.
    EXPECT_EQ(store().SignedInUser()->TeamID().value_or(""), "") << "out of the team again";
    EXPECT_TRUE(store().team() == nullptr || store().team()->TeamID != invited.teamId);
    EXPECT_TRUE(Until([&] { return OwnInvitationsHeld(rivalRequest); }))
        << "the player's own invitations, not the refused team's";
    if (c.dropTeam) {
      Tap(TopAlert()->SubmitButton);
      engine.RunFor(0.5);
      EXPECT_TRUE(std::ranges::none_of(store().teamRecruitRequests(), [&](const auto& request) {
        return request->TeamID == invited.teamId;
      })) << "the gone team's invitation is removed";
      ExpectNoTeamScreen();
    } else {
      EXPECT_EQ(nav().CurrentModalControllerClassName(), S::kTeamPage) << "the invitation stays on screen";
      // Closes the alert so that it does not reach into the next pass, where waiting for an alert
      // would succeed at once.
      Tap(TopAlert()->SubmitButton);
    }
  }
}

// An accept refused before its join was shown leaves the invitation to answer; the double's
// refusal of the join sent after it comes late, while the next accept still waits for the socket:
// the page stays busy with the waiting accept, so a tap meanwhile sends nothing.
TEST_F(TeamPageTest, ALateRefusalOfAnEarlierAcceptsJoinLeavesThePageBusyWithTheWaitingAccept) {
  ConnectMain();
  const Invited invited = InviteToNewTeam();
  TeamViewController* page = OpenInvitation(invited);
  ASSERT_NE(page, nullptr) << "the invitation's team is fetched";
  // A handle goes empty when the page is destroyed, where the raw pointer would dangle. The waits
  // below test it before asking the page anything.
  const Handle<TeamViewController> handle = ObjectMap::HandleOf(page);
  // Sets up the order the test needs: the accept is refused at once with 642, while the answer to
  // the 70 that follows keeps the double's own verdict but comes 2.5 seconds late.
  ScriptOnce("socket/91", 642, std::chrono::milliseconds(0));
  ScriptOnce("socket/70", 0, std::chrono::milliseconds(2500));
  // The team read the join starts answers after the accept's refusal.
  ScriptOnce("team/get/" + invited.teamId, 0, std::chrono::milliseconds(800));
  testsupport::LogCapture log;
  // Watches the client's own warnings and not the double's log, so it turns true when the refusal
  // has been handled on the page's side and not merely sent.
  const auto joinRefusalCame = [&log] {
    return std::ranges::any_of(log.Warnings(), [](const std::string& line) {
      return line.find("the server refused team change 70") != std::string::npos;
    });
  };
  page->OnAccept();
  ASSERT_TRUE(Until([&] { return TopAlert() != nullptr; })) << "the accept's refusal";
  // The page is free again although the first join is still unanswered. Only in this gap can a
  // second accept start.
  ASSERT_TRUE(Until([&] { return !MainFrames(70).empty() && handle && !handle->AcceptBusy(); }));
  Tap(TopAlert()->SubmitButton);
  ASSERT_EQ(handle.Get(), page) << "the invitation stays on screen";
  // Guards the scenario itself: had the join's refusal already come, the busy check further down
  // would prove nothing.
  ASSERT_FALSE(joinRefusalCame()) << "the join's refusal is still on its way";
  // The next accept waits for the socket: its queue is held.
  JUVNetworkRequestQueue* queue =
      JUVNetworkProcessManager::Instance().GetQueue(std::string(JUVNetworkConstants::ParallelRequestQueueName));
  ASSERT_NE(queue, nullptr);
  // Holding the queue keeps the second accept on the client, so the page stays busy for as long as
  // the test needs and the late refusal falls into that time.
  queue->SetIsSuspended(true);
  page->OnAccept();
  ASSERT_TRUE(page->AcceptBusy());
  ASSERT_TRUE(Until(joinRefusalCame));
  // The late refusal belongs to the first accept. If it cleared the busy state regardless of which
  // accept it came from, the tap on the next line would send a third 91.
  EXPECT_TRUE(page->AcceptBusy()) << "the second accept is still on its way";
  page->OnAccept();
  queue->SetIsSuspended(false);
  ASSERT_TRUE(Until([&] { return Logged("team change 91 of " + userId + " applied"); }));
  engine.RunFor(0.5);
  // Two in all: the accept that was refused and the one that was held and then applied.
  EXPECT_EQ(MainFrames(91).size(), 2u) << "the tap while busy sent nothing";
  EXPECT_EQ(DoubleTeamOf(userId), invited.teamId);
}

// The double refuses a leave the page already applied (it holds the player the leader): he is put
// back in the team, its page shown again, with the double's error.
TEST_F(TeamPageTest, ARefusedLeavePutsThePlayerBackOnHisTeamsPage) {
  ConnectMain();
  auto team = JoinNewTeam(4);
  TeamViewController* page = OpenTeam(team, S::kMemberMode);
  ASSERT_NE(page, nullptr);
  // The double now holds the player as leader while the client still has him at rank 4. The page
  // therefore offers a normal leave, and the refusal comes from the double alone.
  server->WithState([&](devserver::StateStore& state) { state.SetTeamRank(userId, 1); });
  Tap(page->MemberLeaveButton);
  ASSERT_NE(TopAlert(), nullptr);
  Tap(TopAlert()->SubmitButton);
  ASSERT_TRUE(Until([&] { return Logged("team change 89 of " + userId + " refused: the leader cannot leave"); }));
  ASSERT_TRUE(Until([&] { return TopAlert() && TopAlert()->Message == "the leader cannot leave (code 610)"; }));
  // Compared by id, since the team is loaded again after the refusal and need not be the object
  // the test made.
  ASSERT_TRUE(Until([&] { return store().team() && store().team()->TeamID == team->TeamID; }));
  EXPECT_EQ(store().SignedInUser()->TeamID(), team->TeamID);
  engine.RunFor(0.5);
  EXPECT_EQ(nav().CurrentModalControllerClassName(), S::kTeamPage);
  EXPECT_EQ(DoubleTeamOf(userId), *team->TeamID);
}

// The double's refusal of an accept comes only after the join was shown (the member page, the
// team chat room, the team's lists): the player leaves it all as a leaving member does, and an
// invitation whose team is not gone is left to answer again.
TEST_F(TeamPageTest, ARefusedAcceptAfterTheJoinWasShownLeavesTheTeamAsALeaveDoes) {
  ConnectMain();
  // Both passes refuse the accept after the join was shown. With code 642 the invitation keeps
  // status 0 and can be answered again; with the team gone it is marked accepted, so it is no
  // longer open.
  const struct {
    const char* name;
    int code;
    int32_t status;  // of the invitation once refused
  } cases[] = {
      {"the player has a team", 642, 0},
      {"the team is gone", P::kTeamGoneOnAccept, TeamRecruitRequest::kStatusAccepted},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nav().ResetStacks();
    store().DropUserTeam();
    // Frames of the earlier pass are still recorded, so the counts of 75 and 74 at the start serve
    // as the base for the checks below.
    const size_t leaves = MainFrames(75).size();
    const size_t joins = MainFrames(74).size();
    const Invited invited = InviteToNewTeam(std::string("late-leader-of-") + c.name);
    const std::string rivalRequest = InviteElsewhereToo(invited, std::string("late-") + c.name);
    TeamViewController* page = OpenInvitation(invited);
    ASSERT_NE(page, nullptr);
    devserver::ScriptedReply refusal;
    refusal.errorCode = c.code;
    // The delays set the order: the join is shown first, the accept's refusal follows at 1.5
    // seconds and the join's own at 2.5, so each stage can be checked before the next.
    refusal.delay = std::chrono::milliseconds(1500);
    refusal.once = true;
    server->Script("socket/91", refusal);
    // The join the double refuses too comes later still: it is not told.
    devserver::ScriptedReply late;
    late.delay = std::chrono::milliseconds(2500);
    late.once = true;
    server->Script("socket/70", late);
    page->OnAccept();
    ASSERT_TRUE(Until([&] { return MainFrames(74).size() > joins && !MainFrames(76).empty(); }));
    ASSERT_TRUE(Until([&] { return store().team() && store().team()->TeamID == invited.teamId; }));
    engine.RunFor(0.3);
    EXPECT_EQ(nav().CurrentModalControllerClassName(), S::kTeamPage) << "the member page is shown";
    // If an alert were already up, the refusal would have overtaken the join and this pass would
    // test the other case.
    ASSERT_EQ(TopAlert(), nullptr) << "the refusal is still on its way";
    ASSERT_TRUE(Until([&] { return TopAlert() != nullptr; }));
    // Exactly one more 75 than before: the room is left once, even though a second refusal is
    // still to come.
    EXPECT_TRUE(Until([&] { return MainFrames(75).size() == leaves + 1; })) << "the team chat room is left";
    ExpectNoTeamScreen();
    EXPECT_EQ(store().team(), nullptr);
    EXPECT_EQ(store().SignedInUser()->TeamID().value_or(""), "");
    EXPECT_TRUE(!store().teamApplications() || store().teamApplications()->empty());
    EXPECT_EQ(store().TeamLeaderBoardRank(), nullptr);
    // Read through the test's own pointer to the invitation, the same object the page was opened
    // with.
    EXPECT_EQ(invited.invitation->Status, c.status);
    // His own invitations are read again: the other team's, and the refused one while it is
    // left to answer.
    EXPECT_TRUE(Until([&] { return OwnInvitationsHeld(rivalRequest); }));
    if (c.code != P::kTeamGoneOnAccept) {
      EXPECT_TRUE(std::ranges::any_of(store().teamRecruitRequests(), [&](const auto& request) {
        return request->RequestID == invited.requestId;
      }));
    }
    ASSERT_TRUE(Until([&] { return Logged("team change 70 of " + userId + " refused"); }));
    engine.RunFor(0.5);
    size_t alerts = 0;
    for (AbstractPopup* popup : nav().ManagedPopups()) alerts += dynamic_cast<JUVAlertView*>(popup) ? 1 : 0;
    EXPECT_EQ(alerts, 1u) << "the join's refusal is not told again";
    Tap(TopAlert()->SubmitButton);
    engine.RunFor(0.5);
    // The next pass creates a "Night Crew" again through InviteToNewTeam, and the double keeps
    // team names unique, so this one has to go first.
    server->WithState([&](devserver::StateStore& state) { state.DropTeam(invited.teamId); });
  }
}

// A refused leave loads the whole team state again; the page comes back only while a team screen
// is current, and a failed read of the team is told.
TEST_F(TeamPageTest, ARefusedLeaveShowsThePageOnlyOnTheTeamScreensAndTellsAFailedRead) {
  ConnectMain();
  auto team = JoinNewTeam(4);
  // Set once for both passes: a refused leave changes nothing on the double, so the second pass
  // meets the same leader and is refused in the same way.
  server->WithState([&](devserver::StateStore& state) { state.SetTeamRank(userId, 1); });
  const struct {
    const char* name;
    bool away;      // the player left the team screens before the refusal came
    bool readFails;
  } cases[] = {
      {"away from the team screens", true, false},
      {"the team read fails", false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    nav().ResetStacks();
    // The pass before ended with the team taken out or loaded anew, so the store gets the original
    // object back before the page is opened on it.
    store().Setteam(team);
    TeamViewController* page = OpenTeam(team, S::kMemberMode);
    ASSERT_NE(page, nullptr);
    devserver::ScriptedReply late;
    // The delay leaves room between the send and the refusal, in which the player can be moved off
    // the team screens.
    late.delay = std::chrono::milliseconds(800);
    late.once = true;
    server->Script("socket/89", late);
    if (c.readFails) {
      devserver::ScriptedReply failed;
      failed.errorCode = 84;
      failed.once = true;
      server->Script("team/get/" + *team->TeamID, failed);
    }
    page->OnQuit();
    ASSERT_NE(TopAlert(), nullptr);
    Tap(TopAlert()->SubmitButton);
    // The page takes the player out as soon as the leave is sent, without waiting for an answer.
    // That is why a refusal has something to undo.
    ASSERT_TRUE(Until([&] { return store().team() == nullptr; })) << "taken out on the send";
    if (c.away) nav().ResetStacks();
    ASSERT_TRUE(Until([&] { return TopAlert() && TopAlert()->Message == "the leader cannot leave (code 610)"; }));
    EXPECT_EQ(store().SignedInUser()->TeamID(), team->TeamID) << "put back in the team";
    size_t alerts = 0;
    const auto countAlerts = [&] {
      // Starts from zero on each call, because Until calls this again and again and a running sum
      // would reach two with a single alert.
      alerts = 0;
      for (AbstractPopup* popup : nav().ManagedPopups()) alerts += dynamic_cast<JUVAlertView*>(popup) ? 1 : 0;
      return alerts;
    };
    if (c.readFails) {
      // One alert for the refused leave and one for the failed read. The user has his team id back
      // by then, but the store has no team object, so there is no page to show.
      ASSERT_TRUE(Until([&] { return countAlerts() == 2; })) << "the failed read is told";
      EXPECT_EQ(store().team(), nullptr);
    } else {
      ASSERT_TRUE(Until([&] { return store().team() && store().team()->TeamID == team->TeamID; }));
      engine.RunFor(0.5);
      EXPECT_EQ(countAlerts(), 1u);
    }
    EXPECT_NE(nav().CurrentModalControllerClassName(), S::kTeamPage) << "no page brought back";
    // Submits alerts from the top until none is left, so the next pass does not mistake an old one
    // for its own.
    while (JUVAlertView* alert = TopAlert()) {
      alert->OnSubmit();
      engine.RunFor(0.3);
    }
    EXPECT_EQ(DoubleTeamOf(userId), *team->TeamID);
  }
}

TEST_F(TeamPageTest, ALeaderAloneDissolvesTheTeam) {
  ConnectMain();
  // The mate is left out of the team on both sides, so the leader is its last member and the page
  // may offer to dissolve it.
  auto team = JoinNewTeam(1, true);
  TeamViewController* page = OpenTeam(team, S::kManagerMode);
  ASSERT_NE(page, nullptr);
  Tap(page->ManagerLeaveButton);
  ASSERT_NE(TopAlert(), nullptr);
  Tap(TopAlert()->SubmitButton);
  // Dissolving goes out as a request for the team and not as a socket message, which is why no 89
  // is expected below.
  ASSERT_TRUE(WaitForRequests("team/drop/" + *team->TeamID));
  ASSERT_TRUE(Until([&] { return store().team() == nullptr; }));
  EXPECT_TRUE(MainFrames(89).empty()) << "dissolved, not left";
  server->WithState([&](devserver::StateStore& state) { EXPECT_FALSE(state.Team(*team->TeamID)); });
}

TEST_F(TeamPageTest, TheStatusMessageIsFilteredSentAndToldToTheOtherMembers) {
  ConnectMain();
  auto team = JoinNewTeam(4);
  TeamViewController* page = OpenTeam(team, S::kMemberMode);
  ASSERT_NE(page, nullptr);
  page->StatusBubble->set_Message("Race tonight");
  // Setting the text and then reporting the bubble's update stands for the player finishing his
  // edit.
  page->OnMessageBubbleViewUpdate(page->StatusBubble.Get());
  ASSERT_TRUE(WaitForRequests("team/status_message"));
  // The shared team object changes once the request has gone through, and the double must hold the
  // same text.
  ASSERT_TRUE(Until([&] { return team->StatusMessage == "Race tonight"; }));
  server->WithState([&](devserver::StateStore& state) { EXPECT_EQ(state.TeamStatus(*team->TeamID), "Race tonight"); });
  ASSERT_TRUE(Until([&] { return !MainFrames(80).empty(); }));
  EXPECT_EQ(MainFrames(80).size(), 1u) << "one notice, to the other member only";

  // A refused text: the request layer offers its retry-or-restart alert (the operation retries
  // on failure), and the player's team keeps the stored text meanwhile.
  devserver::ScriptedReply refusal;
  refusal.errorCode = 610;
  refusal.once = true;
  server->Script("team/status_message", refusal);
  page->StatusBubble->set_Message("Not stored");
  page->OnMessageBubbleViewUpdate(page->StatusBubble.Get());
  // This alert comes from the request layer and is caught by the fixture's network object, so it
  // is looked for there and not among the page's popups.
  ASSERT_TRUE(Until([&] { return !network.alerts.empty(); }));
  EXPECT_EQ(team->StatusMessage, "Race tonight");
}

TEST_F(TeamPageTest, CityIconsZigZagAreReusedAndATapShowsThePerkOfTheCurrentList) {
  auto city = [](int32_t id, const char* name) {
    auto c = std::make_shared<TurfWarCity>();
    c->TurfWarCityID = id;
    c->Name = name;
    c->PerkDescription = std::string(name) + " perk";
    return c;
  };
  store().SetTeamTurfWarCities({city(31, "Harbor"), city(32, "Downtown"), city(33, "Airport")});
  auto team = JoinNewTeam(4);
  TeamViewController* page = OpenTeam(team, S::kMemberMode);
  ASSERT_NE(page, nullptr);
  TeamCityView& cities = *page->CityPanel.Get();
  ASSERT_EQ(cities.Icons().size(), 3u);
  const float w = cities.IconWidth();
  const float h = cities.IconHeight();
  EXPECT_GT(w, 0.0f);
  // Each icon sits one width further along negative x, and every second one drops by half a
  // height. With index 1 that is (-w, -h/2), with index 2 it is (-2w, 0).
  for (int i = 0; i < 3; ++i) {
    const Vector3 at = cities.Icons()[i]->transform()->localPosition;
    EXPECT_FLOAT_EQ(at.x, -w * static_cast<float>(i));
    EXPECT_FLOAT_EQ(at.y, i % 2 == 0 ? 0.0f : -h / 2);
  }
  // The sprite's name is built from the city's id, so the second city, 32, needs a sprite called
  // team_city_32.
  EXPECT_EQ(cities.Icons()[1]->transform()->Find(TeamCityView::kIconChild)->gameObject()->GetComponent<UISprite>()->spriteName(),
            "team_city_32");
  // A copy of the handles, taken before the panel is laid out again, so that the same objects can
  // be recognised afterwards.
  const std::vector<Handle<GameObject>> made = cities.Icons();
  store().SetTeamTurfWarCities({city(40, "Bay")});
  cities.SetupLayout();
  // With a single city left, the spare icons are switched off and kept, ready for a longer list.
  EXPECT_TRUE(made[0]->activeSelf());
  EXPECT_FALSE(made[1]->activeSelf());
  EXPECT_FALSE(made[2]->activeSelf());
  // The second icon's tap refers to the list of the moment: past its end nothing shows.
  auto* second = made[1]->transform()->Find(TeamCityView::kIconChild)->gameObject()->GetComponent<UIEventButton>();
  cities.OnCityTapped(second);
  EXPECT_EQ(TopAlert(), nullptr);
  store().SetTeamTurfWarCities({city(31, "Harbor"), city(32, "Downtown"), city(33, "Airport")});
  cities.SetupLayout();
  ASSERT_EQ(cities.Icons().size(), 3u) << "no new icons";
  EXPECT_EQ(cities.Icons()[2].Get(), made[2].Get());
  // The same button as before now finds a second city in the list: it stands for a position and
  // not for the city it was first made for.
  cities.OnCityTapped(second);
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  // The alert may hold the perk view in either of two places, so the custom view is tried first
  // and the content view after it.
  auto* perk = dynamic_cast<TeamPerkView*>(alert->CustomView ? alert->CustomView : alert->ContentView);
  ASSERT_NE(perk, nullptr);
  EXPECT_EQ(perk->CityLabel->text(), "Downtown");
  EXPECT_EQ(perk->PerkLabel->text(), "Downtown perk");
}

// A player's tap reaches every icon of a full panel (the six cities of a season): none lies
// under the page's close button or another of its controls.
TEST_F(TeamPageTest, EveryCityIconOfAFullPanelTakesATap) {
  const char* names[] = {"Harbor", "Canyon", "Airfield", "Old Town", "Industrial", "Boulevard"};
  std::vector<std::shared_ptr<TurfWarCity>> list;
  for (int32_t i = 0; i < 6; ++i) {
    auto c = std::make_shared<TurfWarCity>();
    c->TurfWarCityID = 201 + i;
    c->Name = names[i];
    c->PerkDescription = std::string(names[i]) + " perk";
    list.push_back(c);
  }
  store().SetTeamTurfWarCities(list);
  TeamViewController* page = OpenTeam(JoinNewTeam(4), S::kMemberMode);
  ASSERT_NE(page, nullptr);
  TeamCityView& cities = *page->CityPanel.Get();
  ASSERT_EQ(cities.Icons().size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    SCOPED_TRACE(names[i]);
    GameObject* icon = cities.Icons()[i]->transform()->Find(TeamCityView::kIconChild)->gameObject();
    const UIDriveResult probe = UIDriver::Probe(icon, UIDriver::PathOf(icon));
    EXPECT_TRUE(probe.delivered) << probe.reason;
    // Goes on to the next icon instead of ending the test, so one run names every icon that is
    // covered.
    if (!probe.delivered) continue;
    Tap(ObjectMap::HandleOf(icon->GetComponent<UIEventButton>()));
    JUVAlertView* alert = TopAlert();
    ASSERT_NE(alert, nullptr);
    auto* perk = dynamic_cast<TeamPerkView*>(alert->CustomView ? alert->CustomView : alert->ContentView);
    ASSERT_NE(perk, nullptr);
    EXPECT_EQ(perk->PerkLabel->text(), std::string(names[i]) + " perk");
    // The alert has to be gone before the next pass, or it would lie over the icon that is probed
    // next.
    nav().CloseAllOpenPopups();
    engine.RunFor(0.5);
  }
}

TEST_F(TeamPageTest, TheRankPickerOffersRanksUpToThePlayersOwn) {
  // The rows run upwards from rank 1, skip the member's present rank and stop at the player's own:
  // player 2 with member 4 gets 2 and 3, but not 1.
  const struct {
    int32_t player, member;
    std::vector<int32_t> rows;
  } cases[] = {{1, 3, {1, 2, 4}}, {2, 4, {2, 3}}, {1, 2, {1, 3, 4}}};
  for (const auto& c : cases) {
    // The picker takes the player's rank from the store, so it is set before the view is made; the
    // member's rank comes in through SetCurrentRank.
    store().MemberRankID = c.player;
    auto* picker = nav().UIViewFromClassName<TeamMemberRankSelectView>(TeamMemberRankSelectView::kClassName);
    ASSERT_NE(picker, nullptr);
    std::vector<int32_t> reported;
    // The callback goes in first because SetCurrentRank already reports a rank, and the test wants
    // that first report.
    picker->Initialize([&](int32_t rank) { reported.push_back(rank); });
    picker->SetCurrentRank(c.member);
    EXPECT_EQ(picker->RowRanks(), c.rows) << c.player << " for " << c.member;
    ASSERT_FALSE(reported.empty());
    EXPECT_EQ(reported.front(), c.member) << "the member's rank first";
    GameObject::Destroy(picker->gameObject());
  }
}

TEST_F(TeamPageTest, PersonRowsForPlayersWithAndWithoutTeamInvitedAndApplicants) {
  auto* row = nav().UIViewFromClassName<TeamMemberCell>(TeamMemberCell::kClassName);
  ASSERT_NE(row, nullptr);
  int calls = 0;
  // The flag marks a row that can invite. The applicant's row further down passes false and shows
  // no invite button, although it was not invited either.
  row->Initialize([&](TeamMemberCell*) { ++calls; }, true);
  auto teamed = std::make_shared<User>();
  teamed->UserID = "u-9";
  // The team's id and name hang on this companion object and not on the user, so a user without
  // one, like the second player below, counts as having no team.
  auto companion = std::make_shared<UserNonAtomic>();
  companion->TeamID = "t-9";
  companion->TeamName = "Other Crew";
  teamed->SetUserNonAtomic(companion);
  row->SetUserInst(teamed);
  row->SetWasInvited(false);
  EXPECT_TRUE(Active(row->TeamGroup));
  EXPECT_EQ(row->TeamNameLabel->text(), "Other Crew");
  EXPECT_FALSE(Active(row->InviteButton));
  auto free = std::make_shared<User>();
  free->UserID = "u-10";
  // The same row is filled again, so this also checks that the team shown for the first player
  // gives way to the invite button.
  row->SetUserInst(free);
  row->SetWasInvited(false);
  EXPECT_TRUE(Active(row->InviteButton));
  EXPECT_EQ(row->NameLabel->text(), TeamMember::kNoNamePlaceholderKey);
  row->OnInvite(nullptr);
  EXPECT_EQ(calls, 1);
  row->SetWasInvited(true);
  EXPECT_TRUE(Active(row->InvitedMarker));
  EXPECT_FALSE(Active(row->InviteButton));
  // Calling the handler directly goes around the hidden button, so it is the row itself that must
  // hold back the callback.
  row->OnInvite(nullptr);
  EXPECT_EQ(calls, 1) << "an invited player is not invited again";

  auto* applicant = nav().UIViewFromClassName<TeamMemberCell>(TeamMemberCell::kClassName);
  applicant->Initialize([&](TeamMemberCell*) { ++calls; }, false);
  auto application = std::make_shared<TeamApplication>();
  application->ApplicantID = "u-11";
  application->ApplicantName = "Applicant";
  application->BestET = 11.25;
  applicant->SetTeamApplicationInst(application);
  // Times are shown with three decimals, so 11.25 becomes "11.250".
  EXPECT_EQ(applicant->BestTimeLabel->text(), "11.250");
  EXPECT_TRUE(Active(applicant->BestTimeLabel));
  EXPECT_FALSE(Active(applicant->InviteButton));
  EXPECT_EQ(applicant->Avatar->UserID, "u-11");
}

}  // namespace
