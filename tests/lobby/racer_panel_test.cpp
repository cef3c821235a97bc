// The race room's racer panel, the racer list's cells and the misconduct reports, in a room joined
// against the game-server double (the player, the double's scripted racer and the computer racers
// the session seats): the lobby overlay made by class name, racers picked by tapping their cells,
// the panel's buttons and the report popups tapped by path, the friend request, the challenge
// frame and the report checked at the double, the timers on the virtual clock.
#include <chrono>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "api/socket/vc_socket_response_handlers.h"
#include "app/loading/loading_screens.h"
#include "app/loading/loading_unity_overlay_view.h"
#include "car/sprite/car_definition.h"
#include "ui/display/image_views.h"
#include "dealership/garage/garage_texts.h"
#include "devserver/protocol_texts.h"
#include "engine/localization.h"
#include "engine/system_info.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "lobby/challenge/juv_race_challenge_states.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/results/results_prefabs.h"
#include "lobby/room/misconduct_reporting_helper.h"
#include "lobby/room/race_lobby_abstract_base_view.h"
#include "lobby/room/race_lobby_friend_cell_view.h"
#include "lobby/room/race_lobby_multiplayer_view.h"
#include "lobby/room/race_lobby_panel_texts.h"
#include "model/race_lobby_user_tree.h"
#include "model/ss_race.h"
#include "model/ss_user_car.h"
#include "model/friend.h"
#include "model/team.h"
#include "model/user.h"
#include "foundation/text_format.h"
#include "ui/display/display_helpers.h"
#include "ui/carviews/car_view_texts.h"
#include "api/vc_web_constants.h"
#include "api/vc_web_requests.h"
#include "player/friend_texts.h"
#include "player/session_texts.h"
#include "staticdata/static_data_manager.h"
#include "tests/lobby/race_lobby_fixture.h"
#include "ui/alerts/juv_activity_view.h"
#include "ui/carviews/car_class_views.h"
#include "ui/screens/racer_details_link.h"
#include "ui/widgets/ui_event_button.h"

namespace lobbytest {
namespace {

namespace T = RaceLobbyPanelTexts;
// The double's racer is found by this ID, and the friend, chat and report checks compare against
// it.
constexpr const char* kScripted = "scripted-racer";
// Where the popup hangs while it is open. Cases add a button name to it, such as "/Accept", to get
// the path to tap.
constexpr const char* kPopup = "UI Root/MenuRoot/AVATARALERTVIEW";

// The avatar popup with its two report buttons and its accept (retry) and cancel buttons, tapped
// by path; each tap closes it.
class ReportPopup : public UIView, public LobbyAvatarAlert {
 public:
  COMPONENT_CLONE(ReportPopup)
  void InitHint(int32_t, const std::string& message, const std::string&, std::function<void()> onButton) override {
    // Mode 0 marks a hint and 3 the choice of report reason, while a result keeps the mode it was
    // given. Cases read it to tell which kind of popup is open.
    mode = 0;
    text = message;
    accept = std::move(onButton);
  }
  void InitMisconductReport(std::function<void()> name, std::function<void()> other) override {
    mode = 3;
    inappropriateName = std::move(name);
    otherReason = std::move(other);
  }
  // Keeps the message, the cancel title, the mode and the accept action. For a failed report that
  // action is the retry.
  void InitReportResult(int32_t, const std::string& message, const std::string&, const std::string& cancel,
                        int32_t popupMode, std::function<void()> onAccept) override {
    mode = popupMode;
    text = message;
    cancelTitle = cancel;
    accept = std::move(onAccept);
  }
  // Connects the four buttons by child name. What is captured is a pointer to the member and not
  // its present value, so the action is looked up at the time of the tap.
  void ShowWithAnimation(bool) override {
    const auto wire = [this](const char* name, std::function<void()>* action) {
      Transform* child = transform()->Find(name);
      auto* button = child ? child->gameObject()->GetComponent<UIEventButton>() : nullptr;
      // A child that is absent or has no button is passed over, so the popup also works with fewer
      // buttons.
      if (!button) return;
      // A handle instead of the bare pointer: a tap that arrives after the popup was destroyed
      // finds nothing and returns.
      const Handle<ReportPopup> self = ObjectMap::HandleOf(this);
      // Showing the popup a second time would otherwise leave two callbacks on the button and run
      // the action twice.
      button->OnClickCallback.Clear();
      button->OnClickCallback.Add([self, action](UIEventButton*) {
        ReportPopup* popup = self.Get();
        if (!popup) return;
        // Copied first because the action is a member of the popup about to be destroyed.
        // Destroying comes before running, as the action may open the next popup under the same
        // path.
        const std::function<void()> run = *action;
        GameObject::Destroy(popup->gameObject());
        // No Init method here sets the cancel action, so a tap on Cancel ends at this check: the
        // popup closes and nothing else runs.
        if (run) run();
      });
    };
    wire("InappropriateName", &inappropriateName);
    wire("ReportOther", &otherReason);
    wire("Accept", &accept);
    wire("Cancel", &cancel);
  }
  // Stays -1 until one of the Init methods has run, which sets it apart from the hint's 0.
  int32_t mode = -1;
  std::string text, cancelTitle;
  std::function<void()> inappropriateName, otherReason, accept, cancel;
};

// The button names have to match those in ShowWithAnimation and in the tapped paths; a renamed
// button would stay without an action.
void BuildReportPopup(GameObject& root) {
  root.AddComponent<ReportPopup>();
  using namespace ResultsPrefabParts;
  TapButton(root, "InappropriateName", 120.0f, 50.0f, {-200.0f, 0.0f, 0.0f});
  TapButton(root, "ReportOther", 120.0f, 50.0f, {-60.0f, 0.0f, 0.0f});
  TapButton(root, "Accept", 120.0f, 50.0f, {80.0f, 0.0f, 0.0f});
  TapButton(root, "Cancel", 120.0f, 50.0f, {220.0f, 0.0f, 0.0f});
}

// The racer details and chat screens, recording what they were opened with.
struct RecordingDetails : JUVBaseController {
  COMPONENT_CLONE(RecordingDetails)
  void LoadWithData(const NavigationData& data) override { racer = data.Object<SSUser>(RacerDetailsUserKey); }
  // The racer received through the navigation data, compared by pointer with the one tapped.
  std::shared_ptr<SSUser> racer;
};
struct RecordingChat : JUVBaseController {
  COMPONENT_CLONE(RecordingChat)
  void LoadWithData(const NavigationData& data) override {
    conversation = data.value(RaceLobbyTexts::kChatConversationIdKey, std::string());
  }
  // Stays empty when the navigation data carries no conversation ID.
  std::string conversation;
};

// Joins a room at the game-server double and leaves it idle with recording screens in place. Cases
// mostly go through Pick, which selects a racer's row and reports the car as loaded, then work on
// the panel it returns. The room, the managers and the screen registry outlive a single case, so
// changed flags and rows have to be put back.
class RacerPanelTest : public RaceLobbyOverlayTest {
 protected:
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(LoadSamplePackage());
    // The rows own their cells' displays from the room's join on.
    InstallRaceLobbyFriendCellDisplays();
    devserver::ScriptedChallenger challenger;
    challenger.carId = 1;
    // Has to come before the base SetUp, which joins the room with this racer in it.
    server->SetScriptedChallenger(challenger);
    RaceLobbyOverlayTest::SetUp();
    // A fatal failure in the base SetUp returns from that function only, so without this check the
    // code below would run without a room.
    if (HasFatalFailure()) return;
    // Racers of this room race the sample catalogue's first car where they have none.
    for (const auto& user : Room().CopyOfUsers()) {
      if (user->SsUserCar) continue;
      user->SsUserCar = std::make_shared<SSUserCar>();
      user->SsUserCar->CarID = 1;
    }
    RegisterLoadingScreens();
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    // The fixture's own popup row goes first, so that opening the popup by class name builds
    // ReportPopup.
    registry.RemoveRow(std::string(LobbyAvatarAlert::kClassName));
    registry.AddRow(std::string(LobbyAvatarAlert::kClassName), "Tests/ReportPopup", BuildReportPopup);
    registry.RemoveRow(kRacerDetailsViewControllerClassName);
    registry.AddRow(kRacerDetailsViewControllerClassName, "Tests/RacerDetails",
                    [](GameObject& o) { o.AddComponent<RecordingDetails>(); });
    registry.RemoveRow(T::kChatViewControllerClassName);
    registry.AddRow(T::kChatViewControllerClassName, "Tests/Chat", [](GameObject& o) { o.AddComponent<RecordingChat>(); });
    // Starts each case from the idle room, with no racer selected and no panel open.
    view->RaceLobbyManager()->SetState(std::make_shared<RaceLobbyMPIdleState>());
    engine.RunFrames(2);
  }
  // Removes the rows while the registry still holds this case's builders, then lets the base class
  // take the room down.
  void TearDown() override {
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    registry.RemoveRow(kRacerDetailsViewControllerClassName);
    registry.RemoveRow(T::kChatViewControllerClassName);
    // The lobby fixture's avatar popup takes its row again in the next case.
    registry.RemoveRow(std::string(LobbyAvatarAlert::kClassName));
    RaceLobbyOverlayTest::TearDown();
  }

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  static RaceLobbyUserTree& Room() { return SessionDataManager::SharedInstance().AllRaceChatUsers(); }
  // Returns the first match, or null when nobody matches. It walks a copy of the user list, so the
  // match may run without holding on to the room's own list.
  static std::shared_ptr<SSUser> RoomUser(const std::function<bool(const SSUser&)>& match) {
    for (const auto& user : Room().CopyOfUsers()) {
      if (match(*user)) return user;
    }
    return nullptr;
  }
  // Looks the racer up again on each call. A case that replaces the user object or its ID has to
  // keep its own pointer.
  static std::shared_ptr<SSUser> Scripted() {
    return RoomUser([](const SSUser& u) { return u.UserID == kScripted; });
  }
  static std::shared_ptr<SSUser> Computer() {
    return RoomUser([](const SSUser& u) { return u.Ai; });
  }
  // Reads the current user through the challenge manager, which must have one by the time the
  // match runs.
  static std::shared_ptr<SSUser> Me() {
    return RoomUser([](const SSUser& u) { return u.UserID == manager().challengeCurrentUser->UserID; });
  }

  // Null without an active lobby manager, and also when the side view is missing or of another
  // type, since dynamic_cast gives null for both.
  RaceLobbyMultiplayerView* Panel() const {
    RaceLobbyManager* active = Active();
    return active ? dynamic_cast<RaceLobbyMultiplayerView*>(active->RaceLobbySubView()) : nullptr;
  }
  // The racer's row selected (as a cell tap selects it) and the racer's car loaded, so that the
  // side panels' overlay steps aside.
  RaceLobbyMultiplayerView* Pick(const std::shared_ptr<SSUser>& user) {
    const auto node = user ? Room().FindNodeWithUser(user) : nullptr;
    EXPECT_NE(node, nullptr);
    if (!node) return nullptr;
    // Picking the selected racer again is no change of selection.
    if (node->Selected()) lobbyManager().ClearSelectedUser();
    // One frame lets the selection open the panel before the car is announced, and another lets
    // the overlay react to the announcement.
    node->UpdateSelected(true);
    engine.RunFrame();
    if (user->SsUserCar) CarLoaded(user->SsUserCar->CarID);
    engine.RunFrame();
    return Panel();
  }
  // Posts the garage's car-loaded notification with the car's definition, in place of really
  // loading a car.
  static void CarLoaded(int32_t carId) {
    auto definition = std::make_shared<CarDefinition>(StaticDataManager::SharedInstance().CarByCarID(carId));
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(GarageTexts::CarLoadedNotification, definition);
  }
  // Asks for the whole hierarchy, so an object that is itself active under a hidden parent counts
  // as not shown.
  static bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }
  template <class C>
  static bool Shown(const Handle<C>& handle) {
    const C* c = handle.Get();
    // A GameObject is asked directly, while a component is asked through the object it sits on.
    // The choice is made at compile time because the two types need different calls.
    if constexpr (std::is_same_v<C, GameObject>) {
      return c && c->activeInHierarchy();
    } else {
      return c && c->gameObject()->activeInHierarchy();
    }
  }
  // Turns the object into its path and taps there. Null gives false, so an ASSERT around the call
  // covers a missing widget too.
  template <class C>
  bool TapObject(C* c) { return c && TapPath(UIDriver::PathOf(c->gameObject())); }
  // The race records of the challenge messages (action 48) the double received.
  std::vector<Json> ChallengeFrames() const {
    std::vector<Json> out;
    for (const auto& frame : FramesOf(48)) {
      // Frames whose data does not start with an object carry no race record and are left out,
      // instead of raising a JSON error.
      if (!frame.data.is_array() || frame.data.empty() || !frame.data[0].is_object()) continue;
      // A message without the record adds an empty object, so the number of frames is still right.
      out.push_back(frame.data[0].value(VCSocketKeys::RaceRecord, Json::object()));
    }
    return out;
  }
  // Only the panel's answers are under test: the challenge machine stops where it is, without
  // its exit actions.
  static void StopTheChallengeMachine() {
    // The order matters: queued operations go first so none can set a new state, and the
    // background flag is up just while the state is cleared, which keeps the exit actions from
    // running.
    manager().operationQueue.CancelAllOperations();
    manager().inBackground = true;
    manager().SetRaceChallengeState(nullptr);
    manager().inBackground = false;
  }
  // Every alert and activity view goes.
  void CloseAlerts() {
    NSNotificationCenter::DefaultCenter().PostNotification(JUVAlertView::kHidePopupsNotification);
    engine.RunFrames(3);
  }
  // Null when no popup is open, which is how cases check that one has closed or has not appeared
  // yet.
  static ReportPopup* Popup() {
    GameObject* object = UIDriver::FindByPath(kPopup);
    return object ? object->GetComponent<ReportPopup>() : nullptr;
  }
  static std::vector<std::string> AlertTexts() {
    std::vector<std::string> texts;
    for (JUVAlertView* alert : Alerts()) {
      // An alert has one label for messages without a title and one for messages with a title. The
      // visible one is taken, so the text left in the hidden label is not counted.
      if (UILabel* label = alert->MessageLabelNoTitle.Get(); label && Shown(label->gameObject())) texts.push_back(label->text());
      if (UILabel* label = alert->MessageLabel.Get(); label && Shown(label->gameObject())) texts.push_back(label->text());
    }
    return texts;
  }
};

// ---- The panel's content by racer ---------------------------------------------------------------

TEST_F(RacerPanelTest, ButtonsScoreAndLabelsFollowWhoIsShown) {
  ASSERT_NE(Scripted(), nullptr);
  ASSERT_NE(Computer(), nullptr);
  ASSERT_NE(Me(), nullptr);
  struct Row {
    const char* name;
    std::function<std::shared_ptr<SSUser>()> racer;
    std::function<void(SSUser&)> prepare;
    bool race, backdrop, addFriend, report;
  };
  // What sets the rows apart: the player gets none of the four controls, a busy racer loses the
  // Race button but keeps its backdrop, and a computer racer can be raced and reported but not
  // befriended.
  const std::vector<Row> rows = {
      {"the player", [] { return Me(); }, nullptr, false, false, false, false},
      {"a free racer", [] { return Scripted(); }, [](SSUser& u) { u.SetPresence(SSUserPresence::Online); }, true, true,
       true, true},
      {"a busy racer", [] { return Scripted(); }, [](SSUser& u) { u.SetPresence(static_cast<SSUserPresence>(2)); },
       false, true, true, true},
      {"a computer racer", [] { return Computer(); }, [](SSUser& u) { u.SetPresence(SSUserPresence::Online); }, true,
       true, false, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const auto racer = row.racer();
    // Runs before the pick, since the panel takes the presence as it stands when the racer is
    // shown.
    if (row.prepare) row.prepare(*racer);
    RaceLobbyMultiplayerView* panel = Pick(racer);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->UserInst(), racer);
    EXPECT_TRUE(Shown(panel->contentRoot));
    EXPECT_EQ(Shown(panel->raceButton), row.race);
    EXPECT_EQ(Shown(panel->raceButtonBackdrop), row.backdrop);
    EXPECT_EQ(Shown(panel->addFriendButton), row.addFriend);
    EXPECT_EQ(Shown(panel->reportButton), row.report);
    EXPECT_EQ(panel->nicknameLabel->text(), CarViewTexts::UpperCase(racer->NickName.value_or("")));
    EXPECT_EQ(panel->scoreLabel->text(), JUVViewHelper::FormatAmount(racer->StreetCred));
    const auto car = StaticDataManager::SharedInstance().CarByCarID(racer->SsUserCar->CarID);
    ASSERT_NE(car, nullptr);
    // Compares just the first letter, because the label may be shortened to fit the screen.
    EXPECT_EQ(panel->carModelLabel->text().substr(0, 1), CarViewTexts::UpperCase(car->Model()).substr(0, 1));
    EXPECT_TRUE(Shown(panel->carClassView));
    // One panel for every pick; the lobby info overlay is up until the racer's car has loaded.
    EXPECT_EQ(Views<RaceLobbyMultiplayerView>().size(), 1u);
    ASSERT_NE(RaceLobbyAbstractBaseView::lobbyOverlay(), nullptr);
    EXPECT_FALSE(RaceLobbyAbstractBaseView::LobbyOverlayActive());
    EXPECT_EQ(RaceLobbyAbstractBaseView::lobbyOverlay()->OverlayState(), LoadingOverlayState::Opponent);
    EXPECT_EQ(RaceLobbyAbstractBaseView::lobbyOverlay()->sSUser(), racer);
  }
}

TEST_F(RacerPanelTest, FriendsTeamsAndTurfWarRoomsChangeTheFriendButtonAndScore) {
  const auto racer = Scripted();
  ASSERT_NE(racer, nullptr);
  racer->SetPresence(SSUserPresence::Online);
  racer->TeamID = "77";
  racer->TeamName = "Night Owls";
  racer->EventPoints = 4321;
  RaceLobbyMultiplayerView* panel = Pick(racer);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->isFriend());
  EXPECT_EQ(panel->addFriendButton->titleLabel->text(), Localization::Get(T::kAddFriendKey));
  EXPECT_EQ(panel->friendButtonIcon->spriteName(), T::kAddFriendSprite);
  EXPECT_TRUE(Shown(panel->teamNameLabel));
  EXPECT_EQ(panel->teamNameLabel->text(), "Night Owls");

  // A friend: the button chats.
  auto entry = std::make_shared<Friend>();
  // Friendship is matched by this ID against the racer's user ID.
  entry->FriendID = kScripted;
  store().User()->Friends.push_back(entry);
  // Goes to another racer and back, so the panel looks at the friend list again; the entry was
  // added while this racer was already on show.
  panel = Pick(Computer());
  panel = Pick(racer);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isFriend());
  EXPECT_EQ(panel->friendButtonIcon->spriteName(), T::kFriendSprite);
  ASSERT_TRUE(TapObject(panel->addFriendButton.Get()));
  auto* chat = dynamic_cast<RecordingChat*>(nav().MainStack()->LastItem()->Controller.Get());
  ASSERT_NE(chat, nullptr);
  EXPECT_EQ(chat->conversation, kScripted);

  // A turf-war room: event points in place of street credit; a teammate gets no Race button.
  manager().InTurfWarRoom = true;
  // Tells the open panel about the turf war, then sets the same racer again so that it redraws
  // with the event points.
  panel->set_TurfWarActive(true);
  panel->set_UserInst(racer);
  // The 4321 points set above, with a separator for the thousands.
  EXPECT_EQ(panel->scoreLabel->text(), "4,321");
  EXPECT_EQ(panel->scoreIcon->spriteName(), T::kEventPointsSprite);
  // The racer has a team, but the player is not in it, so the Race button stays.
  EXPECT_TRUE(Shown(panel->raceButton));
  manager().InTurfWarRoom = false;
}

TEST_F(RacerPanelTest, ATeammateInATurfWarRoomNeverGetsTheRaceButton) {
  const auto racer = Scripted();
  racer->SetPresence(SSUserPresence::Online);
  auto team = std::make_shared<Team>();
  team->TeamID = "55";
  team->TeamName = "Mine";
  // Puts the player and the racer in the same team; it is this member list that makes them
  // teammates.
  for (const std::string& id : {userId, std::string(kScripted)}) {
    auto member = std::make_shared<TeamMember>();
    member->UserID = id;
    team->TeamMembers().push_back(member);
  }
  store().Setteam(team);
  manager().InTurfWarRoom = true;
  RaceLobbyMultiplayerView* panel = Pick(racer);
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(panel->raceButton));
  EXPECT_FALSE(Shown(panel->raceButtonBackdrop));
  // Both notifications bring the Race button back for an ordinary racer, as the case on rejoining
  // and presence shows. For a teammate neither of them may.
  Post(RaceLobbyTexts::OnlineModeDetectedNotification);
  Post(SessionTexts::RaceChatUserPresenceUpdatedNotification, nullptr, racer);
  EXPECT_FALSE(Shown(panel->raceButton));
  // The player's own panel shows the player's team.
  panel = Pick(Me());
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(Shown(panel->teamNameLabel));
  EXPECT_EQ(panel->teamNameLabel->text(), "Mine");
  // The flag and the team sit in shared objects, so they are cleared for the cases that follow.
  manager().InTurfWarRoom = false;
  store().Setteam(nullptr);
}

TEST_F(RacerPanelTest, AComputerRacerOrABadCarRecordSendsNothingAndOffersNoChallenge) {
  // Add friend on a computer racer: no request, no alert.
  RaceLobbyMultiplayerView* panel = Pick(Computer());
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(panel->addFriendButton));
  const size_t alerts = Alerts().size();
  // Called directly because the button is hidden and cannot be tapped; the handler has to refuse a
  // computer racer by itself.
  panel->ButtonAddFriendTouchUpInside();
  engine.RunFor(0.5);
  EXPECT_FALSE(panel->addFriendPending());
  EXPECT_EQ(Alerts().size(), alerts);
  EXPECT_TRUE(Record(VCWebPaths::AddFriend).empty());
  // A racer without a car: no car and no Race button; a car the catalogue lacks: no car shown.
  const auto racer = Scripted();
  racer->SetPresence(SSUserPresence::Online);
  // Kept so that the racer gets the proper car back at the end.
  const auto car = racer->SsUserCar;
  racer->SsUserCar = nullptr;
  panel->set_UserInst(racer);
  EXPECT_FALSE(Shown(panel->raceButton));
  // Without a car the panel still shows the racer: the content stays up, with an empty model text
  // and no class view.
  EXPECT_TRUE(Shown(panel->contentRoot));
  EXPECT_EQ(panel->carModelLabel->text(), "");
  EXPECT_FALSE(Shown(panel->carClassView));
  // Works on a copy of the record, so the unknown ID does not end up in the car that is restored
  // later.
  racer->SsUserCar = std::make_shared<SSUserCar>(*car);
  racer->SsUserCar->CarID = 987654;
  panel->set_UserInst(racer);
  EXPECT_EQ(panel->carModelLabel->text(), "");
  EXPECT_FALSE(Shown(panel->carClassView));
  // Unlike the racer with no car at all, one whose car is not in the catalogue can still be raced;
  // just the car's own details are missing.
  EXPECT_TRUE(Shown(panel->raceButton));
  EXPECT_EQ(panel->nicknameLabel->text(), CarViewTexts::UpperCase(racer->NickName.value_or("")));
  racer->SsUserCar = car;
}

TEST_F(RacerPanelTest, HiddenSpeedRatingNeverShowsTheClassView) {
  StaticDataManager::SharedInstance().GameSettings().HideMPSpeedRating = true;
  RaceLobbyMultiplayerView* panel = Pick(Scripted());
  // Switched back before the first ASSERT, so an early exit cannot leave the rating hidden for
  // other cases.
  StaticDataManager::SharedInstance().GameSettings().HideMPSpeedRating = false;
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(Shown(panel->carClassView));
}

TEST_F(RacerPanelTest, TheModelLabelFitsTheScreenLessTheMakeAndTheTeam) {
  RaceLobbyMultiplayerView* panel = Pick(Scripted());
  ASSERT_NE(panel, nullptr);
  UILabel* model = panel->carModelLabel.Get();
  // Measured once for both sizes, since the same make text is passed in again each time.
  const float make = panel->carMakeLabel->printedSize().x;
  for (float screen : {1136.0f, 480.0f}) {
    SCOPED_TRACE(screen);
    Screen::SetResolution(static_cast<int>(screen), 640);
    // The screen dimensions are cached, so without this the label would be fitted to the previous
    // resolution.
    nav().InvalidateScreenDimensions();
    panel->SetCarMakeAndModel(panel->carMakeLabel->text(), "A VERY LONG MODEL NAME THAT GOES ON AND ON AND ON");
    const bool team = Shown(panel->teamNameLabel);
    const float width = nav().GetScreenDimensions().x;
    // For example, a width of 1136 and a make of 100 leave 1136 - 88 - 100 - 20 = 928 without a
    // team. A team name 120 wide takes away another 120 + 92, which leaves 716.
    const float expected = width - 88.0f - make - (team ? panel->teamNameLabel->printedSize().x + 92.0f : 0.0f) - 20.0f;
    // The expected width is cut down to a whole number, so a fraction in the printed sizes is
    // dropped, not rounded up.
    EXPECT_EQ(model->width(), static_cast<int>(expected));
    EXPECT_LE(model->printedSize().x, model->width());
  }
}

// ---- Notifications ------------------------------------------------------------------------------

TEST_F(RacerPanelTest, RejoinLeavePresenceAndConnectionNotifications) {
  const auto racer = Scripted();
  ASSERT_NE(racer, nullptr);
  racer->SetPresence(SSUserPresence::Online);
  RaceLobbyMultiplayerView* panel = Pick(racer);
  ASSERT_NE(panel, nullptr);
  // Sends the racer in again as a new object with the same user ID, the way a rejoin arrives. The
  // car record is copied too, so changing its ID leaves the first racer's car untouched.
  const auto rejoin = [&](int32_t carId) {
    auto again = std::make_shared<SSUser>(*racer);
    again->SsUserCar = std::make_shared<SSUserCar>(*racer->SsUserCar);
    again->SsUserCar->CarID = carId;
    Post(SessionTexts::RaceChatUserEnteredNotification, nullptr, again);
    engine.RunFrame();
    return again;
  };
  // The same car only refreshes the panel.
  const auto same = rejoin(racer->SsUserCar->CarID);
  // The panel has moved to the new object, which is why the presence changes below are made on it
  // and no longer on the first racer.
  EXPECT_EQ(panel->UserInst(), same);
  EXPECT_EQ(Current(), RaceLobbyMPViewUserState::kClassName);
  // Another user's news changes nothing.
  auto other = std::make_shared<SSUser>(*same);
  other->UserID = "u-someone-else";
  Post(SessionTexts::RaceChatUserEnteredNotification, nullptr, other);
  EXPECT_EQ(panel->UserInst(), same);
  // Leaving carries just the user ID as a string, while entering carries the whole user.
  Post(SessionTexts::RaceChatUserLeftNotification, nullptr, std::string("u-someone-else"));
  EXPECT_TRUE(Shown(panel->raceButton));
  // Presence and the connection.
  same->SetPresence(static_cast<SSUserPresence>(2));
  Post(SessionTexts::RaceChatUserPresenceUpdatedNotification, nullptr, same);
  // The presence was changed first and then announced; the panel reads it from the user in the
  // notification.
  EXPECT_FALSE(Shown(panel->raceButton));
  same->SetPresence(SSUserPresence::Online);
  Post(SessionTexts::RaceChatUserPresenceUpdatedNotification, nullptr, same);
  EXPECT_TRUE(Shown(panel->raceButton));
  Post(RaceLobbyTexts::OfflineModeDetectedNotification);
  // The racer is still online here, so the lost connection alone takes the Race button away.
  EXPECT_FALSE(Shown(panel->raceButton));
  Post(RaceLobbyTexts::OnlineModeDetectedNotification);
  EXPECT_TRUE(Shown(panel->raceButton));
  // Leaving hides the race controls.
  Post(SessionTexts::RaceChatUserLeftNotification, nullptr, std::string(kScripted));
  EXPECT_FALSE(Shown(panel->raceButton));
  EXPECT_FALSE(Shown(panel->raceButtonBackdrop));
  // Another car: the selection goes and the room is idle again, without the panel.
  rejoin(2);
  EXPECT_EQ(Current(), RaceLobbyMPIdleState::kClassName);
  EXPECT_EQ(lobbyManager().GetRaceLobbySelectedUser(), nullptr);
  EXPECT_EQ(Panel(), nullptr);
}

TEST_F(RacerPanelTest, EventPointsShowOnlyInATurfWarRoomForAnotherRacer) {
  const auto racer = Scripted();
  RaceLobbyMultiplayerView* panel = Pick(racer);
  ASSERT_NE(panel, nullptr);
  racer->EventPoints = 1500;
  Post(VCSocketHandlerNotifications::RaceChatUserEventPointsUpdatedNotification);
  // Outside a turf-war room the notification changes nothing: the score stays the street credit
  // although the points have been set.
  EXPECT_EQ(panel->scoreLabel->text(), JUVViewHelper::FormatAmount(racer->StreetCred));
  manager().InTurfWarRoom = true;
  // The same notification again, with just the room flag changed in between, so the flag decides
  // which score is shown.
  Post(VCSocketHandlerNotifications::RaceChatUserEventPointsUpdatedNotification);
  manager().InTurfWarRoom = false;
  EXPECT_EQ(panel->scoreLabel->text(), "1,500");
  EXPECT_TRUE(Shown(panel->scoreIcon));
}

TEST_F(RacerPanelTest, ChallengeOutcomesEndTheSpinnerWithTheirAlerts) {
  const auto racer = Scripted();
  racer->SetPresence(SSUserPresence::Online);
  struct Row {
    const char* name;
    std::function<void()> post;
    bool busyAlert;
    std::string alertPrefix;
  };
  // The alert is the localized text with a fixed suffix, so the expected text is put together in
  // the same way.
  const std::string busy = Localization::Get(T::kPlayerBusyKey) + std::string(T::kBusySuffix);
  auto refused = std::make_shared<SSRace>();
  // Differs from the current race's ID set in the loop, which makes this the refusal of some other
  // race.
  refused->ClientRaceID = "not-the-current-race";
  const std::vector<Row> rows = {
      {"started", [] { Post(RaceLobbyManager::RaceChallengeStartedNotification); }, false, ""},
      {"rejected", [] { Post(RaceChallengeNotifications::RaceChallengeResponseChallengeRejectedNotification); }, true, ""},
      {"issue state left", [] { Post(RaceChallengeNotifications::RaceChallengeIssueChallengeStateExitNotification); },
       false, ""},
      {"refused issue of another race",
       [&] {
         Post(RaceChallengeNotifications::RaceChallengeIssueChallengeStateChangeRejectedNotification, nullptr, refused);
       },
       false, ""},
      {"error", [] { Post(RaceLobbyManager::RaceChallengeErrorNotification); }, false, ""},
      {"time-out", [] { Post(RaceLobbyManager::RaceChallengeTimedOutNotification); }, false, ""},
      {"cancel", [] { Post(RaceLobbyManager::RaceChallengeCancelledNotification); }, false, ""},
      {"car locked",
       [] {
         // The 264 given as the error code has to turn up in the alert, filled into the
         // placeholder of the car-locked text.
         Post(VCSocketHandlerNotifications::RaceChallengeOpponentCarLockedOrPendingRaceNotification,
              {{VCSocketHandlerKeys::ErrorCode, 264}});
       },
       false, FormatPlaceholders(Localization::Get(T::kCarLockedKey), {"264"})},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Held by handle because some of these outcomes send the lobby back to the idle room, which
    // takes the panel away during the frames below.
    const Handle<RaceLobbyMultiplayerView> held = ObjectMap::HandleOf(Pick(racer));
    ASSERT_NE(held.Get(), nullptr);
    ASSERT_TRUE(TapObject(held->raceButton.Get()));
    ASSERT_NE(held->activityView(), nullptr);
    const Handle<JUVActivityView> spinner = ObjectMap::HandleOf(held->activityView());
    // Stopped once the spinner is up, so that the challenge's own answers cannot end it before the
    // posted outcome does.
    StopTheChallengeMachine();
    const size_t alertsBefore = Alerts().size();
    // The challenge manager's own handling of these is not under test here: only the panel's.
    auto current = std::make_shared<SSRace>();
    current->ClientRaceID = "the-current-race";
    manager().SetChallengeCurrentRace(current);
    row.post();
    // Gives the spinner time to close and an alert time to open before either is checked.
    engine.RunFrames(30);
    // (The lobby itself leaves the racer for the idle room on an error, a time-out or a cancel.)
    // A refused issue of another race is none of this panel's business: its spinner stays.
    const bool otherRace = row.name == std::string("refused issue of another race");
    EXPECT_EQ(spinner.Get() == nullptr, !otherRace);
    // Asked just when the panel is still there; the spinner's own handle above covers the outcomes
    // that closed it.
    if (RaceLobbyMultiplayerView* panel = held.Get()) {
      EXPECT_EQ(panel->activityView() == nullptr, !otherRace);
    }
    // This row leaves its spinner up on purpose, so it is put away here before the next row looks
    // for a new one.
    if (otherRace && spinner.Get()) spinner->HideWithAnimation(false);
    const std::vector<std::string> texts = AlertTexts();
    if (row.busyAlert) {
      EXPECT_NE(std::find(texts.begin(), texts.end(), busy), texts.end());
    }
    if (!row.alertPrefix.empty()) {
      // The field is called a prefix, but the search compares the whole text.
      EXPECT_NE(std::find(texts.begin(), texts.end(), row.alertPrefix), texts.end());
    }
    // The panel adds no alert of its own here (the lobby has its own for an error, a time-out and
    // a cancel).
    if (row.name == std::string("started") || row.name == std::string("issue state left") ||
        row.name == std::string("refused issue of another race")) {
      // Not more than before, rather than equal: an alert that was already open may have closed in
      // the meantime.
      EXPECT_LE(Alerts().size(), alertsBefore);
    }
    CloseAlerts();
    // Together with closing the alerts this gives the next row a lobby without a challenge state.
    manager().SetRaceChallengeState(nullptr);
    engine.RunFrames(2);
  }
}

TEST_F(RacerPanelTest, ARefusedIssueOfTheCurrentRaceOrWithNoneShowsTheBusyAlert) {
  RaceLobbyMultiplayerView* panel = Pick(Scripted());
  ASSERT_NE(panel, nullptr);
  const std::string busy = Localization::Get(T::kPlayerBusyKey) + std::string(T::kBusySuffix);
  auto current = std::make_shared<SSRace>();
  current->ClientRaceID = "c-1";
  manager().SetChallengeCurrentRace(current);
  auto same = std::make_shared<SSRace>();
  // A separate object with the same ID, so the panel has to match races by ClientRaceID and not by
  // pointer.
  same->ClientRaceID = "c-1";
  Post(RaceChallengeNotifications::RaceChallengeIssueChallengeStateChangeRejectedNotification, nullptr, same);
  EXPECT_EQ(panel->alertView() != nullptr, true);
  // Put away so that the alert found after the second post belongs to the second post.
  panel->alertView()->HideWithAnimation(false);
  // With no current race there is nothing to compare the refusal with, and the panel treats it as
  // its own.
  manager().SetChallengeCurrentRace(nullptr);
  Post(RaceChallengeNotifications::RaceChallengeIssueChallengeStateChangeRejectedNotification, nullptr, same);
  ASSERT_NE(panel->alertView(), nullptr);
  const std::vector<std::string> texts = AlertTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), busy), texts.end());
}

TEST_F(RacerPanelTest, AnAcceptedChallengeTakesTheLobbyToBetting) {
  RaceLobbyMultiplayerView* panel = Pick(Scripted());
  ASSERT_NE(panel, nullptr);
  Post(RaceChallengeNotifications::RaceChallengeResponseChallengeAcceptedNotification);
  EXPECT_EQ(Current(), RaceLobbyMPBettingState::kClassName);
  // A panel still registered would go on answering challenge notifications after the lobby has
  // moved on to betting.
  EXPECT_FALSE(NSNotificationCenter::DefaultCenter().IsRegistered(panel));
}

// ---- Race ---------------------------------------------------------------------------------------

TEST_F(RacerPanelTest, RaceIssuesTheChallengeFrameAndTheSpinnerTimesOutIntoTheIdleRoom) {
  const auto racer = Scripted();
  racer->SetPresence(SSUserPresence::Online);
  RaceLobbyMultiplayerView* panel = Pick(racer);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(TapObject(panel->raceButton.Get()));
  ASSERT_NE(panel->activityView(), nullptr);
  // Banners are queued from the tap on, so they do not appear over a running challenge.
  EXPECT_TRUE(ServiceSlot<LobbyBannerService>::Get().shouldQueue);
  // The frame reaches the double over the socket, so the case waits for it rather than counting
  // frames.
  ASSERT_TRUE(Pump([&] { return !ChallengeFrames().empty(); }));
  const Json record = ChallengeFrames().front();
  EXPECT_EQ(record.value(SSRace::kMessageVersionKey, 0), SSConstants::RaceRecordMessageVersion) << record;
  ASSERT_TRUE(record.contains(SSRace::kBeingChallengedSSUserCarKey)) << record;
  EXPECT_EQ(record[SSRace::kBeingChallengedSSUserCarKey].value(SSUserCar::kCarIDKey, 0), racer->SsUserCar->CarID);
  EXPECT_TRUE(record.contains(SSRace::kChallengeSSUserCarKey)) << record;
  // The challenge's own time-out is not under test: the machine waits from here on.
  const std::shared_ptr<SSRace> race = manager().challengeCurrentRace();
  StopTheChallengeMachine();
  // Not yet dismissable; after 35 s a tap puts it away and the room is idle again.
  const Handle<JUVActivityView> spinner = ObjectMap::HandleOf(panel->activityView());
  EXPECT_FALSE(spinner->DismissOnTap);
  // Runs 34.5 s and then 1 s more, so the checks fall on both sides of the 35 s mark.
  engine.RunFor(34.5);
  ASSERT_NE(spinner.Get(), nullptr);
  EXPECT_FALSE(spinner->DismissOnTap);
  engine.RunFor(1.0);
  ASSERT_NE(spinner.Get(), nullptr);
  EXPECT_TRUE(spinner->DismissOnTap);
  EXPECT_FALSE(panel->ConnectingTimerRunning());
  spinner->OnActivityViewTouched(nullptr);
  const auto& queued = manager().operationQueue.Operations();
  // Needed before the last two entries are indexed: with fewer than two, size() - 2 would wrap
  // around.
  ASSERT_GE(queued.size(), 2u);
  const auto first = std::dynamic_pointer_cast<JUVRaceChallengeStateChangeOperation>(queued[queued.size() - 2]);
  const auto second = std::dynamic_pointer_cast<JUVRaceChallengeStateChangeOperation>(queued.back());
  ASSERT_TRUE(first && second);
  // The order of the two is part of the check: first the time-out state for this race, marked as
  // not a network request, and then the state of not racing.
  EXPECT_EQ(first->State->ClassName(), JUVRaceChallengeIssueChallengeTimeOutState::kClassName);
  EXPECT_EQ(first->State->Race, race);
  EXPECT_FALSE(first->State->IsNetworkRequest);
  EXPECT_EQ(second->State->ClassName(), JUVRaceChallengeNotRacingState::kClassName);
  EXPECT_EQ(Current(), RaceLobbyMPIdleState::kClassName);
  EXPECT_EQ(lobbyManager().GetRaceLobbySelectedUser(), nullptr);
  engine.RunFrames(3);
}

TEST_F(RacerPanelTest, RaceRefusedWhenNoChallengeMayBeIssuedOrTheRacerIsBusy) {
  const auto racer = Scripted();
  racer->SetPresence(SSUserPresence::Online);
  RaceLobbyMultiplayerView* panel = Pick(racer);
  ASSERT_NE(panel, nullptr);
  // Busy since the panel showed it. The double reports its opponent free once, when the player is
  // free in the room: that report lands first (at most two seconds), so it cannot undo the busy.
  racer->SetPresence(static_cast<SSUserPresence>(2));
  // Real time and not the virtual clock, because the double's report comes in over the connection.
  // The loop ends early once the racer reads as online.
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  while (racer->Presence() != SSUserPresence::Online && std::chrono::steady_clock::now() < until) engine.RunFrame();
  racer->SetPresence(static_cast<SSUserPresence>(2));
  ASSERT_TRUE(TapObject(panel->raceButton.Get()));
  // The presence was changed without a notification, so the Race button was still there to tap.
  // The tap has to look at the presence again, hide the button and raise the alert without sending
  // a challenge.
  EXPECT_FALSE(Shown(panel->raceButton));
  EXPECT_TRUE(Shown(panel->raceButtonBackdrop));
  EXPECT_NE(panel->alertView(), nullptr);
  EXPECT_TRUE(ChallengeFrames().empty());
}

TEST_F(RacerPanelTest, TapsWhileTheLobbyOverlayIsUpAreIgnored) {
  const auto racer = Scripted();
  racer->SetPresence(SSUserPresence::Online);
  // Selects the row without Pick, which would also report the car as loaded and so take the
  // overlay down.
  const auto node = Room().FindNodeWithUser(racer);
  node->UpdateSelected(true);
  engine.RunFrame();
  RaceLobbyMultiplayerView* panel = Panel();
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(RaceLobbyAbstractBaseView::LobbyOverlayActive());
  // Called directly so the handlers themselves have to refuse while the overlay is up; what a tap
  // would hit does not matter.
  panel->ButtonRaceTouchUpInside();
  panel->ButtonAddFriendTouchUpInside();
  panel->ButtonCloseTouchUpInside();
  EXPECT_EQ(panel->activityView(), nullptr);
  EXPECT_FALSE(panel->addFriendPending());
  // The close button was ignored as well: the lobby still shows the racer.
  EXPECT_EQ(Current(), RaceLobbyMPViewUserState::kClassName);
  // The racer's car loaded: the overlay steps aside.
  CarLoaded(racer->SsUserCar->CarID);
  EXPECT_FALSE(RaceLobbyAbstractBaseView::LobbyOverlayActive());
  ASSERT_TRUE(TapObject(panel->closeButton.Get()));
  EXPECT_EQ(Current(), RaceLobbyMPIdleState::kClassName);
  EXPECT_EQ(Panel(), nullptr);
}

// ---- Add friend, profile ------------------------------------------------------------------------

TEST_F(RacerPanelTest, AddFriendTwiceSendsOneRequestAndTheReplyDecidesTheAlert) {
  // A real player of the double as the room's racer.
  const std::string other = OtherPlayer("device-friend");
  const auto racer = Scripted();
  // The double has to know the account to accept the request. Scripted() no longer finds this
  // racer from here on, so the case keeps the pointer.
  racer->UserID = other;
  RaceLobbyMultiplayerView* panel = Pick(racer);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(TapObject(panel->addFriendButton.Get()));
  EXPECT_TRUE(panel->addFriendPending());
  EXPECT_EQ(panel->friendButtonIcon->spriteName(), T::kAddingFriendSprite);
  // A second press while the first request is still open; it must not send another one.
  panel->ButtonAddFriendTouchUpInside();
  ASSERT_TRUE(Pump([&] { return !panel->addFriendPending(); }));
  EXPECT_EQ(Record(VCWebPaths::AddFriend).size(), 1u);
  EXPECT_TRUE(panel->isFriend());
  std::vector<std::string> texts = AlertTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), Localization::Get(T::kFriendAddedKey)), texts.end());

  // A refusal: the failure alert.
  CloseAlerts();
  store().User()->Friends.clear();
  // Sets the racer again so the panel sees the emptied friend list and goes back to offering the
  // request.
  panel->set_UserInst(racer);
  ASSERT_FALSE(panel->isFriend());
  devserver::ScriptedReply refusal;
  refusal.errorCode = devserver::texts::errors::kUnknownUser;
  // Applies to a single reply, so the refusal does not reach later requests.
  refusal.once = true;
  server->Script(std::string(VCWebPaths::AddFriend), refusal);
  ASSERT_TRUE(TapObject(panel->addFriendButton.Get()));
  ASSERT_TRUE(Pump([&] { return !panel->addFriendPending(); }));
  texts = AlertTexts();
  EXPECT_NE(std::find(texts.begin(), texts.end(), Localization::Get(T::kAddFriendFailedKey)), texts.end());
  EXPECT_FALSE(panel->isFriend());
}

TEST_F(RacerPanelTest, TheAvatarOpensTheRacersProfileWithTheRacer) {
  const auto racer = Scripted();
  RaceLobbyMultiplayerView* panel = Pick(racer);
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(TapObject(panel->avatarImage.Get()));
  auto* details = dynamic_cast<RecordingDetails*>(nav().MainStack()->LastItem()->Controller.Get());
  ASSERT_NE(details, nullptr);
  EXPECT_EQ(details->racer, racer);
}

// ---- Cells --------------------------------------------------------------------------------------

TEST_F(RacerPanelTest, ACellTapPicksItsRacerAndPresenceRedrawsOnlyThatCell) {
  // Builds the rows' cells; without a display the node has no cell to look at.
  view->ReloadScroller();
  engine.RunFrames(2);
  const auto racer = Scripted();
  const auto node = Room().FindNodeWithUser(racer);
  ASSERT_NE(node, nullptr);
  auto* display = dynamic_cast<RaceLobbyFriendTreeNodeDisplay*>(node->CurrentTreeNodeDisplay().get());
  ASSERT_NE(display, nullptr);
  RaceLobbyFriendCellView* cell = display->Cell();
  ASSERT_NE(cell, nullptr);
  EXPECT_EQ(cell->User(), racer);
  // No notification is posted here: the cell follows the user's presence by itself.
  racer->SetPresence(SSUserPresence::Online);
  EXPECT_FALSE(cell->busyMarker->enabled());
  // Another racer's cell keeps its look when this one's presence changes.
  const auto computer = Computer();
  auto* otherCell = dynamic_cast<RaceLobbyFriendTreeNodeDisplay*>(
                        Room().FindNodeWithUser(computer)->CurrentTreeNodeDisplay().get())
                        ->Cell();
  ASSERT_NE(otherCell, nullptr);
  // The other cell is compared with its own earlier look, so it does not matter whether that racer
  // is busy.
  const bool otherBusy = otherCell->busyMarker->enabled();
  racer->SetPresence(static_cast<SSUserPresence>(2));
  EXPECT_TRUE(cell->busyMarker->enabled());
  EXPECT_EQ(otherCell->busyMarker->enabled(), otherBusy);
  EXPECT_TRUE(Shown(cell->cellStateMarkers[0].Get()));
  EXPECT_FALSE(Shown(cell->cellStateMarkers[1].Get()));

  ASSERT_TRUE(TapObject(cell->cellButton.Get()));
  // The tap selects the same tree node that Pick would select by hand.
  EXPECT_EQ(lobbyManager().GetRaceLobbySelectedUser(), node);
  EXPECT_EQ(Current(), RaceLobbyMPViewUserState::kClassName);
  EXPECT_TRUE(cell->Selected());
  EXPECT_TRUE(cell->selectionHighlight->enabled());
  ASSERT_NE(Panel(), nullptr);
  EXPECT_EQ(Panel()->UserInst(), racer);
}

// ---- The side panels' overlay -------------------------------------------------------------------

TEST_F(RacerPanelTest, TheFirstPanelMakesTheOverlayTheNextReusesItAndCleanUpDestroysIt) {
  // The overlay is shared by the panels through a static accessor, so this also shows that nothing
  // is left over from an earlier case.
  EXPECT_EQ(RaceLobbyAbstractBaseView::lobbyOverlay(), nullptr);
  Pick(Scripted());
  LoadingUnityOverlayView* first = RaceLobbyAbstractBaseView::lobbyOverlay();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->ScreenName(), Localization::Get(T::kScreenNameKey));
  // Going idle drops the first racer's panel but not the overlay, which is why the next pick can
  // find the same one.
  lobbyManager().SetState(std::make_shared<RaceLobbyMPIdleState>());
  Pick(Computer());
  EXPECT_EQ(RaceLobbyAbstractBaseView::lobbyOverlay(), first);
  EXPECT_EQ(Views<LoadingUnityOverlayView>().size(), 1u);
  lobbyManager().CleanUp();
  // A frame for the destruction to take effect before the accessor is read again.
  engine.RunFrame();
  EXPECT_EQ(RaceLobbyAbstractBaseView::lobbyOverlay(), nullptr);
}

// ---- Misconduct reports -------------------------------------------------------------------------

TEST_F(RacerPanelTest, AComputerRacersReportIsSimulatedForOneSecondWithNothingSent) {
  RaceLobbyMultiplayerView* panel = Pick(Computer());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(TapObject(panel->reportButton.Get()));
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->mode, 3);
  ASSERT_TRUE(TapPath(std::string(kPopup) + "/ReportOther"));
  MisconductReportingHelper* helper = panel->misconductHelper();
  ASSERT_NE(helper->activityView(), nullptr);
  EXPECT_TRUE(helper->HasAiReportTimer());
  // The runs of 0.9 and 0.2 s bracket the one second: no result popup yet, then one at 1.1 s.
  engine.RunFor(0.9);
  EXPECT_EQ(Popup(), nullptr);
  engine.RunFor(0.2);
  engine.RunFrames(2);
  EXPECT_EQ(helper->activityView(), nullptr);
  ASSERT_NE(Popup(), nullptr);
  EXPECT_EQ(Popup()->mode, T::kReportResultPopupMode);
  EXPECT_EQ(Popup()->text, Localization::Get(T::kReportSentKey));
  // The player sees the same text as after a real report, although no request reached the double.
  EXPECT_TRUE(Record(VCWebPaths::Misconduct).empty());
}

TEST_F(RacerPanelTest, CleanUpDuringASimulatedReportShowsNoResult) {
  RaceLobbyMultiplayerView* panel = Pick(Computer());
  ASSERT_NE(panel, nullptr);
  ASSERT_TRUE(TapObject(panel->reportButton.Get()));
  ASSERT_TRUE(TapPath(std::string(kPopup) + "/InappropriateName"));
  MisconductReportingHelper* helper = panel->misconductHelper();
  helper->CleanUp();
  EXPECT_EQ(helper->activityView(), nullptr);
  EXPECT_FALSE(helper->HasAiReportTimer());
  // Twice the simulated second, so a timer that survived the clean-up would have shown its result
  // by now.
  engine.RunFor(2.0);
  EXPECT_EQ(Popup(), nullptr);
  // The panel going with its report under way leaves nothing behind either.
  ASSERT_TRUE(TapObject(panel->reportButton.Get()));
  ASSERT_TRUE(TapPath(std::string(kPopup) + "/ReportOther"));
  // Destroys the panel with a second report running. The helper pointer is not used after this, as
  // the panel it came from is gone.
  GameObject::Destroy(panel->gameObject());
  engine.RunFor(2.0);
  EXPECT_EQ(Popup(), nullptr);
}

TEST_F(RacerPanelTest, ALiveReportSendsItsReasonAndARetryAfterAFailureSendsTheSameAgain) {
  const auto racer = Scripted();
  RaceLobbyMultiplayerView* panel = Pick(racer);
  ASSERT_NE(panel, nullptr);
  // The inappropriate name: reason 1.
  ASSERT_TRUE(TapObject(panel->reportButton.Get()));
  ASSERT_TRUE(TapPath(std::string(kPopup) + "/InappropriateName"));
  ASSERT_NE(panel->misconductHelper()->activityView(), nullptr);
  ASSERT_TRUE(WaitForRequests(VCWebPaths::Misconduct, 1));
  ASSERT_TRUE(Pump([&] { return Popup() != nullptr; }));
  EXPECT_EQ(Popup()->text, Localization::Get(T::kReportSentKey));
  EXPECT_EQ(panel->misconductHelper()->activityView(), nullptr);
  EXPECT_EQ(Record(VCWebPaths::Misconduct)[0].payload.value(VCWebKeys::ReportedUser, std::string()), kScripted);
  EXPECT_EQ(Record(VCWebPaths::Misconduct)[0].payload.value(VCWebKeys::Type, -1), 1);
  // Closes the result popup, so that the wait for the next one cannot be met by this one.
  ASSERT_TRUE(TapPath(std::string(kPopup) + "/Accept"));

  // Another reason, failing once at the double: the request's retry (the report offers the
  // player retry or restart) sends the same user and reason, and the report is sent.
  devserver::ScriptedReply failure;
  failure.errorCode = devserver::texts::errors::kTestError;
  // Fails one request only, so the retry gets the double's normal answer.
  failure.once = true;
  server->Script(std::string(VCWebPaths::Misconduct), failure);
  ASSERT_TRUE(TapObject(panel->reportButton.Get()));
  ASSERT_TRUE(TapPath(std::string(kPopup) + "/ReportOther"));
  ASSERT_TRUE(WaitForRequests(VCWebPaths::Misconduct, 2));
  ASSERT_TRUE(Pump([&] { return !network.alerts.empty(); }));
  // The first button of the network alert is the retry; the case on refused reports presses the
  // second one to restart.
  network.Press(0);
  ASSERT_TRUE(WaitForRequests(VCWebPaths::Misconduct, 3));
  ASSERT_TRUE(Pump([&] { return Popup() != nullptr; }));
  EXPECT_EQ(Popup()->text, Localization::Get(T::kReportSentKey));
  const auto reports = Record(VCWebPaths::Misconduct);
  // Index 0 is the report about the name. 1 is the failed send and 2 its retry, and both must
  // carry the same user and reason 0.
  for (size_t i : {1u, 2u}) {
    EXPECT_EQ(reports[i].payload.value(VCWebKeys::ReportedUser, std::string()), kScripted);
    EXPECT_EQ(reports[i].payload.value(VCWebKeys::Type, -1), 0);
  }
}

TEST_F(RacerPanelTest, TheFailurePopupsRetrySendsTheSameReportEachTime) {
  // Used without a panel, so the failure popup can be opened directly and no failing request is
  // needed.
  const auto helper = std::make_shared<MisconductReportingHelper>();
  for (size_t round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    helper->ShowMisconductReportFailureForUserID(kScripted, MisconductReportType::InappropriateName);
    ASSERT_NE(Popup(), nullptr);
    EXPECT_EQ(Popup()->text, Localization::Get(T::kReportFailedKey));
    EXPECT_EQ(Popup()->mode, T::kReportResultPopupMode);
    ASSERT_TRUE(TapPath(std::string(kPopup) + "/Accept"));
    // The round number is also the total of requests so far: one after the first retry, two after
    // the second.
    ASSERT_TRUE(WaitForRequests(VCWebPaths::Misconduct, round));
    ASSERT_TRUE(Pump([&] { return Popup() != nullptr; }));
    EXPECT_EQ(Popup()->text, Localization::Get(T::kReportSentKey));
    // Accept on the popup of a sent report just closes it; another request from here would show in
    // the final count of two.
    ASSERT_TRUE(TapPath(std::string(kPopup) + "/Accept"));
    engine.RunFrames(2);
  }
  for (const auto& report : Record(VCWebPaths::Misconduct)) {
    EXPECT_EQ(report.payload.value(VCWebKeys::ReportedUser, std::string()), kScripted);
    EXPECT_EQ(report.payload.value(VCWebKeys::Type, -1), 1);
  }
  // Its second button sends nothing.
  helper->ShowMisconductReportFailureForUserID(kScripted, MisconductReportType::Other);
  ASSERT_TRUE(TapPath(std::string(kPopup) + "/Cancel"));
  // Leaves time for a request to arrive, so the unchanged count means that none was sent.
  engine.RunFor(0.5);
  EXPECT_EQ(Record(VCWebPaths::Misconduct).size(), 2u);
}

TEST_F(RacerPanelTest, TheDoubleRefusesReportsAboutNobodyOneselfOrForAnUnknownReason) {
  struct Row {
    std::string user;
    int32_t type;
    int errorCode;  // 0: taken
  };
  // The two accepted rows have to stay in front. The number of alerts expected for a refused row
  // is its index minus one, so index 2 waits for 1 alert, index 3 for 2 and index 4 for 3.
  const std::vector<Row> rows = {{kScripted, 0, 0},
                                 {kScripted, 1, 0},
                                 {kScripted, 2, devserver::texts::errors::kMissingValue},
                                 {"u-nobody", 0, devserver::texts::errors::kUnknownUser},
                                 {userId, 1, devserver::texts::errors::kMissingValue}};
  size_t sent = 0;
  for (const Row& row : rows) {
    SCOPED_TRACE(row.user + " " + std::to_string(row.type));
    // Three outcomes: empty means that no answer has come yet, which is not the same as a failed
    // request. The callbacks hold it by reference, so each row waits for its answer before going
    // on.
    std::optional<bool> ok;
    VCWebRequests::ReportMisconductByUserID(row.user, row.type, [&](const auto&...) { ok = true; },
                                            [&](const auto&...) { ok = false; });
    ASSERT_TRUE(WaitForRequests(VCWebPaths::Misconduct, ++sent));
    if (row.errorCode == 0) {
      ASSERT_TRUE(Pump([&] { return ok.has_value(); }));
      EXPECT_TRUE(*ok);
    } else {
      // A refusal offers the player retry or restart; restarting ends the request as failed.
      ASSERT_TRUE(Pump([&] { return network.alerts.size() == static_cast<size_t>(&row - &rows[0]) - 1; }));
      // A refusal alone does not end the request. The failure callback has to wait for the
      // player's choice in the alert.
      EXPECT_FALSE(ok.has_value());
      network.Press(1);
      ASSERT_TRUE(Pump([&] { return ok.has_value(); }));
      EXPECT_FALSE(*ok);
    }
  }
  // Reason 1 about the scripted racer belongs to the second row. Waiting is needed because the
  // double writes its log on its own time.
  EXPECT_TRUE(server->WaitForLogLine("misconduct report by " + userId + " about " + kScripted + ", reason 1"));
}

}  // namespace
}  // namespace lobbytest
