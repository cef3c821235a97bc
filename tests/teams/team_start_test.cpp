// The team start screen, the team search with its rows, the join-request screen and the join
// message against the game-server double: the start screen's layout by level and invitations, the
// search's guards and rows (applications first), the dissolved team, the application sent with
// 81 and shown first, and deny-all with its type-7 notices.
#include <gtest/gtest.h>

#include <algorithm>

#include <memory>
#include <string>
#include <vector>

#include "devserver/dev_server.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/ui/ui_driver.h"
#include "foundation/error_message_manager.h"
#include "model/team.h"
#include "model/team_application.h"
#include "model/user.h"
#include "staticdata/static_data_manager.h"
#include "teams/page/team_member_rows.h"
#include "teams/page/team_page_prefabs.h"
#include "teams/page/team_view_controller.h"
#include "teams/start/team_cell.h"
#include "teams/start/team_find_controller.h"
#include "teams/start/team_join_message_entry_controller.h"
#include "teams/start/team_request_controller.h"
#include "teams/start/team_start_controller.h"
#include "teams/start/team_start_prefabs.h"
#include "teams/start/team_start_texts.h"
#include "tests/app/screen_root_support.h"
#include "tests/social/social_double_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/team_screen_texts.h"

namespace {

namespace S = TeamScreenTexts;
namespace T = TeamStartTexts;
using Json = nlohmann::ordered_json;

class Recorder : public JUVBaseModalController {
 public:
  COMPONENT_CLONE(Recorder)
  void LoadWithData(const NavigationData& data) override {
    // The key is looked up before it is read, as data is const and reading cannot add it. Data
    // without a mode resets the field to null, so nothing is left of an earlier load.
    mode = data.is_object() && data.contains(S::kModeKey) ? data[S::kModeKey] : Json();
    application = data.Object<TeamApplication>(S::kApplicationKey);
  }
  Json mode;
  std::shared_ptr<TeamApplication> application;
};

// True only if the object and its parents are active. A null object counts as inactive, so
// EXPECT_FALSE(Active(part)) also holds for a part that is not there.
bool Active(const GameObject* object) { return object && object->activeInHierarchy(); }
template <class T>
bool Active(const Handle<T>& part) {
  // Chosen at compile time: a GameObject handle is checked itself, and only handles to other parts
  // go through gameObject().
  if constexpr (std::is_same_v<T, GameObject>) {
    return Active(part.Get());
  } else {
    return part && Active(part->gameObject());
  }
}

// Runs the real start, search, request, join-message and team page screens against the game-server
// double. A test usually sets up teams in the double, loads a screen and waits with Until for the
// reply. The player store, the screen registry, the game settings and the navigation stacks are
// shared by the whole program, so SetUp brings them to a known state and TearDown empties or
// restores what the tests changed.
class TeamStartTest : public socialtest::SocialDoubleTest {
 protected:
  void SetUp() override {
    SocialDoubleTest::SetUp();
    // A fatal failure in the base SetUp only returns from that function. Without this check the
    // steps below would run on a half-built world.
    if (HasFatalFailure()) return;
    RegisterTeamModelClasses();
    GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
    // The settings are copied whole before the first change, and TearDown writes the copy back, so
    // a test may alter them freely.
    savedSettings_ = settings;
    settings.NumberOfTeamMembersLimit = 30;
    // The tests count on 999 being out of the player's reach: making a team is off until a test
    // calls SetCanCreate(true).
    settings.TeamCreationUserLevelRequirement = 999;
    apptest::MakeScreenStackRoot();
    RegisterTeamPageScreens();
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    // Other suites of this program put stand-ins under these names; the real screens go in for
    // this suite and out again after it.
    for (const char* name : kOwnScreens) registry.RemoveRow(name);
    RegisterTeamStartScreens();
    // These four names are in kOwnScreens too, so their earlier rows are already gone here and
    // TearDown takes the recorders out again.
    for (const char* name : {S::kTeamCreate, S::kTeamMemberDetails, S::kTeamInviteMembers, S::kTeamEventPoints}) {
      registry.AddRow(name, std::string("Test/Recorder/") + name, [](GameObject& root) { root.AddComponent<Recorder>(); });
    }
    // Fixed formats let the tests compare whole texts: a count of 2 gives "2 invitations" and a
    // limit of 30 gives "/30". Texts not set here are compared with their key.
    Localization::Set(T::kInvitationCountKey, "{0} {1}");
    Localization::Set(T::kInvitationSingularKey, "invitation");
    Localization::Set(T::kInvitationPluralKey, "invitations");
    Localization::Set(T::kRequestCountOneKey, "{0} request");
    Localization::Set(T::kRequestCountManyKey, "{0} requests");
    Localization::Set(T::kMemberLimitKey, "/{0}");
    // The commander outlives a test, so its stacks are emptied and its root is looked up again
    // before the interface is created.
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    store().Setteam(nullptr);
    store().SetteamRecruitRequests({});
    ClearApplications();
  }
  // The screens go before the team is cleared: a shown screen answers a gained or lost team by
  // loading another screen, which must not happen during the clean-up.
  void TearDown() override {
    nav().ResetStacks();
    store().Setteam(nullptr);
    store().SetteamRecruitRequests({});
    ClearApplications();
    for (const char* name : kOwnScreens) ScreenRegistry::SharedInstance().RemoveRow(name);
    StaticDataManager::SharedInstance().GameSettings() = savedSettings_;
  }
  GameSettings savedSettings_;
  // The first four are real screens, the last four recorders. A row that SetUp adds stays in the
  // shared registry for later suites unless its name is listed here.
  static constexpr const char* kOwnScreens[] = {S::kTeamStart,         S::kTeamFind,          S::kTeamRequests,
                                                S::kTeamJoinMessageEntry, S::kTeamCreate,       S::kTeamMemberDetails,
                                                S::kTeamInviteMembers, S::kTeamEventPoints};
  // Empties the held list in place instead of setting a new one, so whoever shares the list sees
  // it empty too. A store that holds no list yet is left as it is.
  static void ClearApplications() {
    if (auto held = store().teamApplications()) held->clear();
  }
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  // Moves the required level, not the player's own: 0 is met by the player, 999 is not.
  static void SetCanCreate(bool can) {
    StaticDataManager::SharedInstance().GameSettings().TeamCreationUserLevelRequirement = can ? 0 : 999;
  }

  // A team of the double led by a player of its own, with `mates` more members.
  std::string MakeTeam(const std::string& name, int mates = 0) {
    std::string teamId;
    server->WithState([&](devserver::StateStore& state) {
      const std::string leader = state.CreatePlayer("leader-" + name, 0, 0).userId;
      // The leader is named as the team's creator and then put in the team as a member, two
      // separate steps. MakeTeam("Alpha Crew", 2) so gives 3 members, the count the search row
      // shows.
      teamId = *state.CreateTeam(name, leader);
      state.SetTeam(leader, teamId);
      for (int mate = 0; mate < mates; ++mate) {
        state.SetTeam(state.CreatePlayer(name + "-mate-" + std::to_string(mate), 0, 0).userId, teamId);
      }
    });
    return teamId;
  }
  // Invites the test's own player in the name of the team's creator. The team must exist in the
  // double, as it is dereferenced for its creator. Only the double changes; a screen learns of it
  // from its next request.
  void Invite(const std::string& teamId) {
    server->WithState([&](devserver::StateStore& state) {
      state.AddInvitation(teamId, userId, state.Team(teamId)->creator);
    });
  }
  // Gives null when the controller on top is not a Screen, so callers check the result first. The
  // replies of the double come later and have to be waited for.
  template <class Screen>
  Screen* Load(const char* name) {
    nav().LoadControllerWithClassName(name);
    return dynamic_cast<Screen*>(nav().CurrentModalController());
  }
  // Goes through the UI driver by the button's path instead of calling a handler, then runs the
  // frames the tap needs and two more. A failed ASSERT here leaves only Tap; the calling test goes
  // on.
  void Tap(const Handle<UIEventButton>& button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(UIDriver::Tap(UIDriver::PathOf(button->gameObject())));
    engine.RunFrames(UIDriver::kTapFrames + 2);
  }
  // The join message entry over the search's only team's page, reached by its accept button.
  void OpenJoinEntry(TeamJoinMessageEntryController*& entry) {
    // The entry is an out parameter because the ASSERT macros work only in functions that return
    // void. Callers wrap the call in ASSERT_NO_FATAL_FAILURE to stop as well. Exactly one result
    // is awaited, so the test must have made one team and no more.
    auto* find = Load<TeamFindController>(S::kTeamFind);
    ASSERT_NE(find, nullptr);
    ASSERT_TRUE(Until([&] { return find->Results().size() == 1 && !find->Searching(); }));
    engine.RunFor(0.3);
    Tap(RowOf<TeamCell>(find->ResultList.Get(), 0)->RowButton);
    ASSERT_TRUE(Until([&] { return dynamic_cast<TeamViewController*>(nav().CurrentModalController()) != nullptr; }));
    dynamic_cast<TeamViewController*>(nav().CurrentModalController())->OnAccept();
    GameObject* shown = UIDriver::FindByPath("UI Root/MenuRoot/TEAMJOINMESSAGEENTRYCONTROLLER");
    ASSERT_NE(shown, nullptr);
    entry = shown->GetComponent<TeamJoinMessageEntryController>();
    ASSERT_NE(entry, nullptr);
  }
  // The last alert in the commander's popup order, with other kinds of popup passed over, or null
  // if no alert is up. An alert left open by an earlier step would be found again, so tests close
  // theirs before they look for the next.
  static JUVAlertView* TopAlert() {
    JUVAlertView* top = nullptr;
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup)) top = alert;
    }
    return top;
  }
  // Null for a missing list, an index without a view or a view without this kind of row, so a test
  // asserts the row before using it.
  template <class Row>
  static Row* RowOf(UIScrollCycler* list, int index) {
    Transform* view = list ? list->GetViewForConfiguredIndex(index) : nullptr;
    return view ? view->gameObject()->GetComponent<Row>() : nullptr;
  }
  // The names of the recorded searches in the order they were sent. "?" marks a request without a
  // name, which sets it apart from a search with the empty field.
  std::vector<std::string> SearchNames() const {
    std::vector<std::string> names;
    for (const auto& request : Record("team/find")) names.push_back(request.payload.value("name", "?"));
    return names;
  }
  // Copies the frames this player sent on the main socket with the given action, in recorded
  // order. Frames of other players and sockets are left out, so a count of 3 means three sent by
  // the test's own player.
  std::vector<devserver::RecordedFrame> MainFrames(int action) const {
    std::vector<devserver::RecordedFrame> out;
    for (const auto& frame : server->Frames()) {
      if (frame.socket == "main" && frame.action == action && frame.userId == userId) out.push_back(frame);
    }
    return out;
  }
  // Fills the field only. The search is started by a separate call with the same text.
  static void SetField(TeamFindController& find, const std::string& text) {
    find.HeaderBar->SearchInput->SetValue(text);
  }
};

TEST_F(TeamStartTest, StartScreenLaysOutByLevelAndInvitationsOnlyOnceTheListArrives) {
  const std::string crew = MakeTeam("Crew One");
  const std::string other = MakeTeam("Crew Two");
  // The cases must stay in rising order of invitations: the double keeps those already made, so a
  // later case can add some but never take one back.
  const struct {
    bool canCreate;
    int invitations;
    const char* header;
  } cases[] = {{true, 0, "0 invitations"}, {false, 1, "1 invitation"}, {true, 2, "2 invitations"}};
  // Counted over all cases, so each adds only what it lacks: none for the first, Crew One for the
  // second, Crew Two for the third.
  int made = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.invitations) + (c.canCreate ? " creating" : " not creating"));
    SetCanCreate(c.canCreate);
    while (made < c.invitations) Invite(made++ == 0 ? crew : other);
    // Drops the screen of the previous case, so that a new one loads and asks for the invitations
    // again.
    nav().ResetStacks();
    auto* start = Load<TeamStartController>(S::kTeamStart);
    ASSERT_NE(start, nullptr);
    EXPECT_FALSE(start->LaidOut()) << "nothing is laid out before the invitation reply";
    ASSERT_TRUE(Until([&] { return start->LaidOut(); }));
    ASSERT_EQ(static_cast<int>(start->Invitations().size()), c.invitations);
    EXPECT_EQ(Active(start->HeaderGroup), c.invitations != 0);
    EXPECT_EQ(Active(start->NoInvitationsView), c.invitations == 0);
    EXPECT_EQ(start->HeaderLabel->text(), c.header);
    EXPECT_EQ(Active(start->CreateGroup), c.canCreate);
    const float findX = start->FindGroup->transform()->localPosition.x;
    EXPECT_EQ(findX < 0, !c.canCreate) << "Find takes Create's place (left) only without Create";
    EXPECT_EQ(start->ExplanationLabel->text(), c.invitations ? T::kHasInvitationsKey : T::kNoInvitationsKey);
    if (c.invitations) {
      auto* row = RowOf<TeamCell>(start->InvitationList.Get(), 0);
      ASSERT_NE(row, nullptr);
      // Crew One was the first to invite, so it has row 0 in both cases with invitations. It
      // consists of its leader alone, hence the count "1".
      EXPECT_EQ(row->TeamNameLabel->text(), "Crew One");
      EXPECT_FALSE(row->InviterNameLabel->text().empty()) << "the inviter's name";
      EXPECT_EQ(row->MemberCountLabel->text(), "1");
      EXPECT_EQ(row->MemberLimitLabel->text(), "/30");
      // The search builds its rows from the same cell, with the join group or the applied marker
      // shown instead; here just the invitation part may be active.
      EXPECT_TRUE(Active(row->InvitationGroup));
      EXPECT_FALSE(Active(row->JoinGroup));
      EXPECT_FALSE(Active(row->AppliedMarker));
    }
  }
}

TEST_F(TeamStartTest, AnInvitationRowOpensThePageInInvitationModeAndAGainedTeamLoadsMemberMode) {
  SetCanCreate(false);
  const std::string crew = MakeTeam("Crew One");
  Invite(crew);
  auto* start = Load<TeamStartController>(S::kTeamStart);
  ASSERT_NE(start, nullptr);
  ASSERT_TRUE(Until([&] { return start->LaidOut() && !start->Invitations().empty(); }));
  engine.RunFor(0.3);
  auto* row = RowOf<TeamCell>(start->InvitationList.Get(), 0);
  ASSERT_NE(row, nullptr);
  Tap(row->RowButton);
  auto* page = dynamic_cast<TeamViewController*>(nav().CurrentModalController());
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->Mode(), S::kInvitationMode);
  ASSERT_NE(page->Invitation(), nullptr);
  EXPECT_EQ(page->Invitation()->TeamID, crew);

  // The second half needs the start screen on top again, as the tap above left the team page
  // there.
  nav().ResetStacks();
  start = Load<TeamStartController>(S::kTeamStart);
  ASSERT_TRUE(Until([&] { return start->LaidOut(); }));
  // The team goes into the player store only, and the double is not told. The change in the store
  // alone has to move the shown start screen on to the team page.
  auto team = std::make_shared<Team>();
  team->TeamID = crew;
  team->TeamName = "Crew One";
  store().Setteam(team);
  engine.RunFor(0.3);
  page = dynamic_cast<TeamViewController*>(nav().CurrentModalController());
  ASSERT_NE(page, nullptr) << "a team gained while the start screen shows loads the team page";
  EXPECT_EQ(page->Mode(), S::kMemberMode);
}

TEST_F(TeamStartTest, SearchSendsOnceOnOpeningRefusesShortTextsAndNeverOverlaps) {
  MakeTeam("Alpha Crew", 2);
  MakeTeam("Beta Crew");
  auto* find = Load<TeamFindController>(S::kTeamFind);
  ASSERT_NE(find, nullptr);
  ASSERT_TRUE(Until([&] { return find->Results().size() == 2 && !find->Searching(); }));
  // The whole list is compared, so a second search on opening would fail here even if its reply
  // were the same.
  EXPECT_EQ(SearchNames(), (std::vector<std::string>{""})) << "one search with the empty field";
  EXPECT_FALSE(Active(find->HeaderBar->BackButton)) << "no Back for a player sent here directly";
  engine.RunFor(0.3);
  auto* row = RowOf<TeamCell>(find->ResultList.Get(), 0);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->TeamNameLabel->text(), "Alpha Crew");
  EXPECT_EQ(row->MemberCountLabel->text(), "3");
  EXPECT_TRUE(Active(row->JoinGroup));

  // The limit counts neither bytes nor code points: a four-byte character before "ab" makes 6
  // bytes and 3 code points and is refused, while the third text has 5 bytes in 3 letters and is
  // sent. The literal is split before "ab" because a and b are hex digits and would be read as
  // part of the escape. The last text holds a written-out escape of six characters, which goes out
  // as a single "?".
  const struct {
    std::string text;
    bool sent;
    std::string sentAs;
  } cases[] = {{"ab", false, ""},        {"\xF0\x9F\x98\x80" "ab", false, ""}, {"\xC3\xA9t\xC3\xA9", true, "\xC3\xA9t\xC3\xA9"},
               {"Bet", true, "Bet"},     {"x\\u0041y", true, "x?y"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const size_t before = SearchNames().size();
    SetField(*find, c.text);
    find->SearchWithString(c.text);
    if (!c.sent) {
      // No frame is run before this check: the refusal has to come from the call itself, without
      // asking the server.
      ASSERT_NE(TopAlert(), nullptr);
      EXPECT_EQ(TopAlert()->Message, T::kSearchTooShortKey);
      EXPECT_FALSE(find->Searching());
      // Closed before the next case, which would otherwise find this alert. The half second after
      // it gives a search sent in spite of the refusal time to be recorded.
      Tap(TopAlert()->SubmitButton);
      engine.RunFor(0.5);
      EXPECT_EQ(SearchNames().size(), before);
      continue;
    }
    ASSERT_TRUE(Until([&] { return SearchNames().size() == before + 1 && !find->Searching(); }));
    EXPECT_EQ(SearchNames().back(), c.sentAs);
  }
  // The opening search left two teams. The third text finds none and keeps them, "Bet" cuts them
  // to one, and "x?y" finds none and keeps that one.
  EXPECT_EQ(find->Results().size(), 1u) << "the last reply with teams (\"Bet\") stays: empty replies keep it";
  EXPECT_EQ(find->Results()[0]->TeamName, "Beta Crew");

  const size_t before = SearchNames().size();
  // No frame runs between the two calls, so the second meets the first still under way.
  find->SearchWithString("");
  find->SearchWithString("");
  ASSERT_TRUE(Until([&] { return !find->Searching(); }));
  // Waits on after the first search has ended, so that a second one that was queued instead of
  // dropped would show in the count.
  engine.RunFor(0.3);
  EXPECT_EQ(SearchNames().size(), before + 1) << "a search while one runs is dropped";
}

TEST_F(TeamStartTest, ApplicationsComeFirstWithoutJoinAndADissolvedChoiceGivesItsAlert) {
  const std::string alpha = MakeTeam("Alpha Crew");
  const std::string beta = MakeTeam("Beta Crew");
  const std::string gamma = MakeTeam("Gamma Crew");
  // Two applications of the player, the second denied: in the double and in the player store.
  std::string alphaApplication;
  std::string betaApplication;
  server->WithState([&](devserver::StateStore& state) {
    alphaApplication = state.AddApplication(alpha, userId, "hi");
    betaApplication = state.AddApplication(beta, userId, "hi");
    state.SetPendingApplicationsStatus(beta, 2);
  });
  // Builds the store's copy of an application under the id the double gave it, so both sides speak
  // of the same one. Status 0 is pending and 2 denied.
  auto application = [this](const std::string& id, const std::string& teamId, const char* name, int32_t status) {
    auto a = std::make_shared<TeamApplication>();
    a->ApplicationID = id;
    a->ApplicantID = userId;
    a->TeamID = teamId;
    a->TeamName = name;
    a->Status = status;
    return a;
  };
  store().SetteamApplications(std::make_shared<UserDataManager::TeamList<TeamApplication>>(
      UserDataManager::TeamList<TeamApplication>{application(alphaApplication, alpha, "Alpha Crew", 0),
                                                 application(betaApplication, beta, "Beta Crew", 2)}));
  SetCanCreate(true);
  auto* find = Load<TeamFindController>(S::kTeamFind);
  ASSERT_NE(find, nullptr);
  ASSERT_TRUE(Until([&] { return find->Results().size() == 3 && !find->Searching(); }));
  EXPECT_TRUE(Active(find->HeaderBar->BackButton)) << "Back for a player who may make a team";
  engine.RunFor(0.3);
  // Two applications and three found teams. A team applied to is listed twice, so rows 0 and 1 are
  // the applications and rows 2 to 4 are Alpha, Beta and Gamma.
  ASSERT_EQ(find->NumberOfViews(), 5);
  for (int i = 0; i < 5; ++i) {
    SCOPED_TRACE(i);
    auto* row = RowOf<TeamCell>(find->ResultList.Get(), i);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(Active(row->AppliedMarker), i < 2);
    EXPECT_EQ(Active(row->JoinGroup), i >= 2);
    if (i < 2) {
      // The join button is looked at through its collider because it can be present and still not
      // take a tap: row 0 is pending and takes one, row 1 is denied and does not.
      const auto* collider = row->JoinButton->gameObject()->GetComponent<BoxCollider>();
      ASSERT_NE(collider, nullptr);
      EXPECT_EQ(collider->enabled(), i == 0) << "join only while pending";
    }
  }
  // An application row does nothing.
  Tap(RowOf<TeamCell>(find->ResultList.Get(), 0)->RowButton);
  EXPECT_EQ(nav().CurrentModalController(), find);

  // The team goes while its row is still shown. Choosing the row searches for the team by name,
  // and finding nothing brings the alert. Unlike a typed search, this one replaces the results
  // even when it is empty.
  server->WithState([&](devserver::StateStore& state) { state.DropTeam(gamma); });
  auto* gone = RowOf<TeamCell>(find->ResultList.Get(), 4);
  ASSERT_EQ(gone->TeamInst()->TeamName, "Gamma Crew");
  gone->OnTap();  // the last row lies below the list's window
  ASSERT_TRUE(Until([&] { return TopAlert() != nullptr; }));
  EXPECT_EQ(TopAlert()->Message, T::kTeamGoneMessageKey);
  EXPECT_EQ(SearchNames().back(), "Gamma Crew");
  EXPECT_TRUE(find->Results().empty()) << "the name search's (empty) result is shown";
  Tap(TopAlert()->SubmitButton);

  SetField(*find, "Crew");
  find->SearchWithString("Crew");
  ASSERT_TRUE(Until([&] { return find->Results().size() == 2 && !find->Searching(); }));
  engine.RunFor(0.3);
  // Rows 0 and 1 are still the applications. Gamma is gone, so Alpha is row 2 and Beta row 3.
  auto* beta_row = RowOf<TeamCell>(find->ResultList.Get(), 3);
  ASSERT_NE(beta_row, nullptr);
  // Held before the join, so that the page's team can be compared with it by pointer: an equal
  // team built from the reply would not pass.
  const auto chosen = beta_row->TeamInst();
  beta_row->OnJoin();  // the row lies at the foot of the list window
  ASSERT_TRUE(Until([&] { return dynamic_cast<TeamViewController*>(nav().CurrentModalController()) != nullptr; }));
  auto* page = dynamic_cast<TeamViewController*>(nav().CurrentModalController());
  EXPECT_EQ(page->Mode(), S::kVisitorMode);
  EXPECT_EQ(page->ShownTeam(), chosen) << "the page gets the row's own team object";
  EXPECT_TRUE(find->HeaderBar->SearchInput->value().empty()) << "the field was cleared";
}

TEST_F(TeamStartTest, TheJoinMessageIsFilteredSentWith81AndTheSearchShowsItFirst) {
  // The join message travels on the main socket, which has to be connected before the submit.
  ConnectMain();
  const std::string alpha = MakeTeam("Alpha Crew");
  TeamJoinMessageEntryController* entry = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenJoinEntry(entry));
  EXPECT_EQ(entry->MessageField->value(), T::kDefaultJoinMessageKey);
  EXPECT_TRUE(entry->MessageField->isSelected());
  entry->MessageField->SetValue("Let me race with you");
  // The field's own return key and the screen's submit are two paths; only the second may send.
  entry->OnTextFieldSubmitted();
  engine.RunFor(0.3);
  EXPECT_TRUE(MainFrames(81).empty()) << "the return key only filters";
  // Taken after the opening search, so that exactly one more proves the repeat on coming back.
  const size_t searches = SearchNames().size();
  entry->OnSubmit();
  ASSERT_TRUE(Until([&] { return !MainFrames(81).empty(); }));
  EXPECT_EQ(MainFrames(81)[0].data[0]["teamID"], alpha);
  EXPECT_EQ(MainFrames(81)[0].data[0]["message"], "Let me race with you");
  engine.RunFor(1.0);
  ASSERT_TRUE(Until([&] { return nav().CurrentModalControllerClassName() == S::kTeamFind; }))
      << "back at the search, not " << nav().CurrentModalControllerClassName() << " entry "
      << (UIDriver::FindByPath("UI Root/MenuRoot/TEAMJOINMESSAGEENTRYCONTROLLER") != nullptr);
  auto* find = dynamic_cast<TeamFindController*>(nav().CurrentModalController());
  ASSERT_NE(find, nullptr);
  ASSERT_TRUE(Until([&] { return SearchNames().size() == searches + 1 && !find->Searching(); }))
      << "the search repeats";
  ASSERT_FALSE(find->Applications().empty());
  EXPECT_EQ(find->Applications()[0]->TeamID, alpha);
  // The double is asked as well, as the list on the screen could hold the application without the
  // server having stored it.
  server->WithState([&](devserver::StateStore& state) {
    const auto pending = state.ApplicationsOfUser(userId);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(pending[0].message, "Let me race with you");
  });
}

TEST_F(TeamStartTest, AFailedJoinMessageShowsTheErrorAndTheNextSubmitSendsAgain) {
  ConnectMain();
  const std::string alpha = MakeTeam("Alpha Crew");
  TeamJoinMessageEntryController* entry = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenJoinEntry(entry));
  ASSERT_TRUE(entry->team);
  // A team without an id: the message is refused before it is sent.
  entry->team->TeamID = "";
  entry->OnSubmit();
  engine.RunFor(0.3);
  // The entry stays open after the refusal and is submitted again below, so the failure must end
  // the sending state.
  EXPECT_FALSE(entry->Sending());
  EXPECT_NE(TopAlert(), nullptr) << "the failure is shown";
  EXPECT_TRUE(MainFrames(81).empty());
  // The same team object gets its id back, and no new entry is opened: the retry runs on the
  // screen that failed.
  entry->team->TeamID = alpha;
  entry->OnSubmit();
  ASSERT_TRUE(Until([&] { return !MainFrames(81).empty(); })) << "a later submit still sends";
  EXPECT_EQ(MainFrames(81)[0].data[0]["teamID"], alpha);
}

TEST_F(TeamStartTest, AnApplicationTheDoubleRefusesLeavesThePlayersListWithTheServersError) {
  ConnectMain();
  const std::string alpha = MakeTeam("Alpha Crew");
  TeamJoinMessageEntryController* entry = nullptr;
  ASSERT_NO_FATAL_FAILURE(OpenJoinEntry(entry));
  // Meanwhile the player has joined another team: the double refuses the application with 642.
  const std::string beta = MakeTeam("Beta Crew");
  // Only the double learns of the new team. The player store still has none, so the client sends
  // the application and the refusal has to come from the server.
  server->WithState([&](devserver::StateStore& state) {
    state.SetTeam(userId, beta);
    state.SetTeamRank(userId, 4);
  });
  entry->OnSubmit();
  ASSERT_TRUE(Until([&] { return !MainFrames(81).empty(); }));
  // The expected text is taken from the error table by its code, so the test follows the table
  // when its wording changes.
  const std::string refusal = ErrorMessageManager::SharedInstance().ErrorMessageByErrorCode(642).Message;
  ASSERT_TRUE(Until([&] { return TopAlert() && TopAlert()->Message == refusal; })) << "the server's error is shown";
  const auto applications = store().teamApplications();
  // Looks for this team only and skips null entries; an empty list passes too.
  EXPECT_TRUE(std::ranges::none_of(*applications, [&](const auto& a) { return a && a->TeamID == alpha; }))
      << "the application is off the player's list";
  server->WithState([&](devserver::StateStore& state) { EXPECT_TRUE(state.ApplicationsOfUser(userId).empty()); });
}

TEST_F(TeamStartTest, DenyAllSendsATypeSevenNoticePerApplicantAndFadesInTheEmptyView) {
  ConnectMain();
  std::string teamId;
  std::vector<std::string> applicants;
  server->WithState([&](devserver::StateStore& state) {
    teamId = *state.CreateTeam("Home Crew", userId);
    state.SetTeam(userId, teamId);
    // The ids are kept in the order of applying, which the first row and the notices are compared
    // with by index.
    for (int i = 0; i < 3; ++i) {
      applicants.push_back(state.CreatePlayer("applicant-" + std::to_string(i), 0, 0).userId);
      state.AddApplication(teamId, applicants.back(), "hi");
    }
  });
  // The store's team is a separate object from the one in the double and must carry the same id,
  // as the screen's requests are made for it.
  auto team = std::make_shared<Team>();
  team->TeamID = teamId;
  team->TeamName = "Home Crew";
  team->NumberOfMembers = 1;
  store().Setteam(team);
  NavigationData data = NavigationData::object();
  data.SetObject(S::kTeamKey, team);
  nav().LoadControllerWithClassName(S::kTeamRequests, data);
  auto* requests = dynamic_cast<TeamRequestController*>(nav().CurrentModalController());
  ASSERT_NE(requests, nullptr);
  ASSERT_TRUE(Until([&] { return store().teamApplications()->size() == 3; }));
  engine.RunFor(0.3);
  EXPECT_EQ(requests->HeaderLabel->text(), "3 requests");
  EXPECT_TRUE(Active(requests->DenyAllGroup));
  EXPECT_FALSE(Active(requests->NoApplicationsView));
  auto* row = RowOf<TeamMemberCell>(requests->ApplicantList.Get(), 0);
  ASSERT_NE(row, nullptr);
  ASSERT_NE(row->TeamApplicationInst(), nullptr);
  EXPECT_EQ(row->TeamApplicationInst()->ApplicantID, applicants[0]);

  // This only asks. Nothing is denied until the alert's submit button is tapped.
  requests->OnDeny();
  ASSERT_NE(TopAlert(), nullptr);
  EXPECT_EQ(TopAlert()->Message, T::kDenyAllMessageKey);
  Tap(TopAlert()->SubmitButton);
  // The denial is one request for all applicants, while the notices on the socket are one for each
  // of them.
  ASSERT_TRUE(WaitForRequests("team/application/update_all"));
  ASSERT_TRUE(Until([&] { return MainFrames(80).size() == 3; }));
  for (size_t i = 0; i < 3; ++i) {
    const Json notice = MainFrames(80)[i].data[0];
    EXPECT_EQ(notice["targetUserID"], applicants[i]);
    // Searched for in the printed JSON, so the depth of the key does not matter. The pattern has
    // no space because dump() without an indent writes none.
    EXPECT_EQ(notice.dump().find("\"messageType\":7") != std::string::npos, true) << notice.dump();
  }
  EXPECT_TRUE(store().teamApplications()->empty());
  EXPECT_EQ(requests->HeaderLabel->text(), T::kNoRequestsHeaderKey);
  EXPECT_TRUE(Active(requests->NoApplicationsView));
  // Checked before more time runs: the group has to stay active during its fade and is off 0.4
  // seconds later.
  EXPECT_TRUE(Active(requests->DenyAllGroup)) << "still fading";
  engine.RunFor(0.4);
  EXPECT_FALSE(Active(requests->DenyAllGroup));
  EXPECT_FALSE(Active(requests->ApplicantList));
  server->WithState([&](devserver::StateStore& state) { EXPECT_TRUE(state.PendingApplicationsOfTeam(teamId).empty()); });
}

TEST_F(TeamStartTest, TheRequestScreensEmptyAnswerOpenedRowsAndTheLostTeam) {
  std::string teamId;
  std::string applicant;
  server->WithState([&](devserver::StateStore& state) {
    teamId = *state.CreateTeam("Home Crew", userId);
    state.SetTeam(userId, teamId);
    applicant = state.CreatePlayer("applicant", 0, 0).userId;
    state.AddApplication(teamId, applicant, "hi");
  });
  auto team = std::make_shared<Team>();
  team->TeamID = teamId;
  store().Setteam(team);
  // Answers just the first request with error 84. The application made above is in the double all
  // along, so the second request gets the real list with one entry.
  devserver::ScriptedReply none;
  none.errorCode = 84;
  none.once = true;
  server->Script("team/applications/" + teamId, none);
  NavigationData data = NavigationData::object();
  data.SetObject(S::kTeamKey, team);
  nav().LoadControllerWithClassName(S::kTeamRequests, data);
  auto* requests = dynamic_cast<TeamRequestController*>(nav().CurrentModalController());
  ASSERT_NE(requests, nullptr);
  ASSERT_TRUE(WaitForRequests("team/applications/" + teamId));
  engine.RunFor(0.3);
  EXPECT_TRUE(Active(requests->NoApplicationsView)) << "84: no applications";
  EXPECT_TRUE(network.alerts.empty()) << "84 reaches the screen, not the retry alert";

  // Called directly to make the screen ask again, as it would on coming back into view.
  requests->ViewWillAppear(false);
  ASSERT_TRUE(Until([&] { return store().teamApplications()->size() == 1; }));
  EXPECT_EQ(requests->HeaderLabel->text(), "1 request") << "the singular format";
  engine.RunFor(0.3);
  Tap(RowOf<TeamMemberCell>(requests->ApplicantList.Get(), 0)->RowButton);
  // The member details are a recorder here, so the mode and the application it was given can be
  // read.
  auto* member = dynamic_cast<Recorder*>(nav().CurrentModalController());
  ASSERT_NE(member, nullptr);
  EXPECT_EQ(member->mode, S::kApplicantMode);
  ASSERT_NE(member->application, nullptr);
  EXPECT_EQ(member->application->ApplicantID, applicant);
  // Back to the request screen, so that the invite button's recorder is the next controller on
  // top.
  nav().PopToControllerWithClassName(S::kTeamRequests);
  engine.RunFor(0.3);
  requests->OnInvite();
  auto* invite = dynamic_cast<Recorder*>(nav().CurrentModalController());
  ASSERT_NE(invite, nullptr);
  EXPECT_EQ(invite->mode, S::kInvitationMode);
  nav().PopToControllerWithClassName(S::kTeamRequests);
  engine.RunFor(0.3);

  // Lost with the right to make a team but no invitation: both conditions are needed for the
  // start screen, so the search opens.
  SetCanCreate(true);
  store().Setteam(nullptr);
  engine.RunFor(0.3);
  EXPECT_EQ(nav().CurrentModalControllerClassName(), S::kTeamFind);
}

}  // namespace
