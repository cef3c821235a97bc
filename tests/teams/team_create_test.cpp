// Team creation and member invitations against the game-server double: the Create checks as one
// table (cash, level and the name's state), a creation the double accepts (the request body, the
// balance, the rank, the confirmation, 70 and the invitation screen that leads to the new team's
// page), the double's refusals on the screen without the retry alert, the two pickers, and the
// invitation list (laid out once both lists arrived, invited rows, 82, a full team, a refusal).
#include <chrono>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "devserver/dev_server.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/texture.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_input.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_scroll_view.h"
#include "model/team.h"
#include "model/team_application.h"
#include "model/user.h"
#include "model/user_business_extension.h"
#include "net/juv_network_constants.h"
#include "net/juv_network_process_manager.h"
#include "player/repair_and_currency_texts.h"
#include "staticdata/static_data_manager.h"
#include "teams/create/team_create_controller.h"
#include "teams/create/team_create_prefabs.h"
#include "teams/create/team_create_texts.h"
#include "teams/create/team_invite_members_controller.h"
#include "teams/create/team_pickers.h"
#include "teams/page/team_member_rows.h"
#include "teams/page/team_page_prefabs.h"
#include "teams/page/team_view_controller.h"
#include "tests/app/screen_root_support.h"
#include "tests/social/social_double_fixture.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/display/user_image_helper.h"
#include "ui/screens/app_delegate_ui.h"
#include "ui/screens/screen_registry.h"
#include "ui/team_screen_texts.h"

namespace {

namespace S = TeamScreenTexts;
namespace T = TeamCreateTexts;
using Json = nlohmann::ordered_json;

// The currency store: records that it was opened and with what.
class StoreStandIn : public JUVBaseModalController {
 public:
  COMPONENT_CLONE(StoreStandIn)
  void LoadWithData(const NavigationData& data) override { showBack = data.is_object() ? data.value(T::kStoreShowBackKey, false) : false; }
  // Stays false when the data is no object or lacks the key, so true shows that the opener passed
  // it.
  bool showBack = false;
};

// A null object counts as not active, so tests can pass an unset handle's pointer directly.
bool Active(const GameObject* object) { return object && object->activeInHierarchy(); }

// Runs the real screens and the game client against the server double. Tests set up two sides
// separately: the player store on the client, and the double's state through WithState. Currency
// shortfalls arrive as notifications and are collected for the tests to count.
class TeamCreateTest : public socialtest::SocialDoubleTest, public NotificationObserver {
 protected:
  void SetUp() override {
    SocialDoubleTest::SetUp();
    // A fatal failure in the base SetUp returns only from that function, so it has to be looked
    // for here before its members are used.
    if (HasFatalFailure()) return;
    RegisterTeamModelClasses();
    GameSettings& settings = StaticDataManager::SharedInstance().GameSettings();
    // The settings are shared by the whole process. A copy is kept because the tests change costs
    // and limits, and TearDown puts it back.
    savedSettings_ = settings;
    settings.NumberOfTeamMembersLimit = 30;
    settings.TeamCreationCost = 1000;  // the sample's, which the double charges
    settings.UserLevelLimit = 12;
    apptest::MakeScreenStackRoot();
    ScreenRegistry& registry = ScreenRegistry::SharedInstance();
    // Rows of the same names are taken out first, so the two registrations below decide what these
    // names open.
    for (const char* name : kOwnScreens) registry.RemoveRow(name);
    RegisterTeamPageScreens();
    RegisterTeamCreateScreens();
    registry.AddRow(T::kCurrencyStoreClassName, "Test/StoreStandIn", [](GameObject& root) { root.AddComponent<StoreStandIn>(); });
    nav().ResetStacks();
    nav().FindRoot();
    ASSERT_TRUE(AppDelegateUI::Current().CreateUserInterface());
    // Both start empty because the tests read them as results: a team in the store means a
    // creation went through.
    store().Setteam(nullptr);
    store().SetteamRecruitRequests({});
    NSNotificationCenter::DefaultCenter().AddObserver<&TeamCreateTest::Shortfall>(
        this, CurrencyTexts::NotEnoughCurrencyNotification);
  }
  void TearDown() override {
    // The notification centre refers to this object, so it has to be removed before the test
    // object is destroyed.
    NSNotificationCenter::DefaultCenter().RemoveObserver(this);
    nav().ResetStacks();
    store().Setteam(nullptr);
    store().SetteamRecruitRequests({});
    for (const char* name : kOwnScreens) ScreenRegistry::SharedInstance().RemoveRow(name);
    ScreenRegistry::SharedInstance().RemoveRow(T::kCurrencyStoreClassName);
    StaticDataManager::SharedInstance().GameSettings() = savedSettings_;
  }
  // Keeps each notification's UserInfo, so a test can check both how many shortfalls were told and
  // their source.
  void Shortfall(const NSNotification& notification) { shortfalls.push_back(notification.UserInfo); }

  static constexpr const char* kOwnScreens[] = {S::kTeamPage, S::kTeamCreate, S::kTeamInviteMembers,
                                                TeamTypeSelectView::kClassName, TeamLevelSelectView::kClassName};
  GameSettings savedSettings_;
  std::vector<Json> shortfalls;
  // The pictures' path words of the web requests (the team's "team").
  UserImageAddressService imageAddresses;
  // Declared after imageAddresses, so it is destroyed before it and does not outlive the service
  // it was given.
  SlotInstallation<VCImageAddressService> imageSlot = ServiceSlot<VCImageAddressService>::InstallScoped(imageAddresses);

  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }
  User& player() { return *store().SignedInUser(); }
  int PlayerLevel() { return BusinessExtension::UserBusinessExtension::Level(player()); }
  // The player's cash and the requirement against his level, as offsets from exactly enough.
  void SetShortfalls(int cash, int levels) {
    // With a cost of 1000, a cash shortfall of 1 leaves 999 coins and 0 leaves exactly 1000. Only
    // the client's balance is set; the double's is set by SetDoubleCoins.
    player().SetCoins(StaticDataManager::SharedInstance().GameSettings().TeamCreationCost - cash);
    StaticDataManager::SharedInstance().GameSettings().TeamCreationUserLevelRequirement = PlayerLevel() + levels;
  }
  void SetDoubleCoins(int64_t coins) {
    server->WithState([&](devserver::StateStore& state) {
      // Charge takes a change, not a target, so the present balance is subtracted: going from 5000
      // to 60000 passes 55000.
      const auto row = state.Player(userId);
      state.Charge(userId, coins - row->coins, 0);
    });
  }

  // Gives null when another kind of screen is current afterwards, so callers assert the result
  // before using it.
  template <class Screen>
  Screen* Load(const char* name, const NavigationData& data = NavigationData()) {
    nav().LoadControllerWithClassName(name, data);
    return dynamic_cast<Screen*>(nav().CurrentModalController());
  }
  // Goes through the driver by the button's path, as a player's tap would, and runs a few frames
  // beyond the tap so that its handler is done. An assertion failing here ends only this function,
  // not the test.
  void Tap(const Handle<UIEventButton>& button) {
    ASSERT_TRUE(button);
    ASSERT_TRUE(UIDriver::Tap(UIDriver::PathOf(button->gameObject())));
    engine.RunFrames(UIDriver::kTapFrames + 2);
  }
  // Later popups in the list count as being on top, so the last active alert wins. Popups of other
  // kinds and inactive ones are passed over.
  static JUVAlertView* TopAlert() {
    JUVAlertView* top = nullptr;
    for (AbstractPopup* popup : nav().ManagedPopups()) {
      if (auto* alert = dynamic_cast<JUVAlertView*>(popup); alert && Active(alert->gameObject())) top = alert;
    }
    return top;
  }
  // The text of the top alert: its title and message.
  static std::string AlertText() {
    JUVAlertView* alert = TopAlert();
    // "-" stands for no alert at all, which keeps it apart from an alert whose texts are empty.
    if (!alert) return "-";
    std::string text = alert->TitleLabel ? alert->TitleLabel->text() : "";
    for (const auto* label : {&alert->MessageLabel, &alert->MessageLabelNoTitle}) {
      // Only a label that is active and has text is added, each after a bar. An alert without a
      // title therefore reads "|message", and one with a title "title|message".
      if (*label && Active((*label)->gameObject()) && !(*label)->text().empty()) text += "|" + (*label)->text();
    }
    return text;
  }
  // A picker's alert answered through its button's click event (its buttons sit below the picker).
  void AnswerPicker(bool confirm) {
    // Gives the alert time to come in before its buttons are looked up.
    engine.RunFor(0.5);
    JUVAlertView* alert = TopAlert();
    ASSERT_NE(alert, nullptr);
    UIEventButton* button = confirm ? alert->SubmitButton.Get() : alert->CancelButton.Get();
    ASSERT_NE(button, nullptr);
    // Invokes the callback directly instead of using Tap, so it does not depend on where the
    // button lies on the screen.
    button->OnClickCallback.Invoke(button);
    engine.RunFor(0.5);
  }
  // Taps the top alert's confirm (or cancel) button once it has come in.
  void CloseAlert(bool confirm = true) {
    engine.RunFor(0.5);
    JUVAlertView* alert = TopAlert();
    ASSERT_NE(alert, nullptr);
    Tap(confirm ? alert->SubmitButton : alert->CancelButton);
    engine.RunFor(0.5);
  }
  std::vector<devserver::RecordedFrame> MainFrames(int action) const {
    std::vector<devserver::RecordedFrame> out;
    for (const auto& frame : server->Frames()) {
      // Frames of other sockets and other players are left out, so counts stay right when a second
      // client is connected.
      if (frame.socket == "main" && frame.action == action && frame.userId == userId) out.push_back(frame);
    }
    return out;
  }
  // Creates the player in the double only. The invitation list shows such players in the double's
  // order, so tests rely on the order of these calls for row numbers.
  std::string TeamlessPlayer(const std::string& name) {
    std::string id;
    server->WithState([&](devserver::StateStore& state) {
      id = state.CreatePlayer("teamless-" + name, 0, 0).userId;
      state.SetUsername(id, name);
    });
    return id;
  }
  TeamCreateController* OpenCreate() {
    // Resetting the stacks first gives each call a new screen, with no refused name or open alert
    // left from the previous case.
    nav().ResetStacks();
    auto* create = Load<TeamCreateController>(S::kTeamCreate);
    engine.RunFor(0.1);
    return create;
  }
  // Sets the text without submitting it, so no name check is started.
  void TypeName(TeamCreateController& create, const std::string& name) { create.NameField->SetValue(name); }
};

// The first check that fails decides the alert: the player short of both cash and level sees only
// the cash one. A name that was not checked beforehand does not hold up the request.
TEST_F(TeamCreateTest, CreateChecksCashThenLevelThenTheNameBeforeAnyRequest) {
  const struct {
    const char* label;
    int cashShort;
    int levelsShort;
    const char* name;
    bool checkFails;  // the name was submitted and the double refused it
    std::string shown;  // the alert, or "request"
  } cases[] = {
      {"short of both", 1, 1, "Crew", false, std::string("|") + T::kNotEnoughCashKey},
      {"exact cash, one level short", 0, 1, "Crew", false, std::string(T::kLevelTitleKey) + "|" + T::kLevelMessageKey},
      {"white space only", 0, 0, "  \t ", false, std::string("|") + T::kEnterNameKey},
      {"empty", 0, 0, "", false, std::string("|") + T::kEnterNameKey},
      {"refused by the check", 0, 0, "Taken Crew", true, std::string("|") + T::kNameTakenKey},
      {"never checked, exact cash and level", 0, 0, " Fresh Crew ", false, "request"},
  };
  // The double refuses a name that is already in use, so another player's team takes it first.
  server->WithState([&](devserver::StateStore& state) {
    state.CreateTeam("Taken Crew", state.CreatePlayer("leader-taken", 0, 0).userId);
  });
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    shortfalls.clear();
    auto* create = OpenCreate();
    ASSERT_NE(create, nullptr);
    // Set after the screen has opened, so the checks have to read the balance and the level when
    // Create is pressed.
    SetShortfalls(c.cashShort, c.levelsShort);
    TypeName(*create, c.name);
    if (c.checkFails) {
      create->SearchName();
      EXPECT_TRUE(create->IsSearching());
      // The name check is answered over the network, so the refusal is only there once the search
      // has ended.
      ASSERT_TRUE(Until([&] { return !create->IsSearching(); }));
      ASSERT_TRUE(create->NameTaken());
      EXPECT_EQ(create->NameField->label->color, T::kNameWarningColor);
      // Closes the alert of the check itself, so that the one read below comes from OnCreate.
      CloseAlert();
    }
    // The record grows over the whole test, so each case compares with the count from just before
    // its own Create.
    const size_t sent = Record("team/create").size();
    create->OnCreate();
    if (c.shown == "request") {
      EXPECT_EQ(TopAlert(), nullptr);
      EXPECT_TRUE(create->Creating());
      ASSERT_TRUE(WaitForRequests("team/create", sent + 1));
      EXPECT_EQ(Record("team/create").back().payload["team"].value("teamName", "?"), "Fresh Crew") << "trimmed";
      // Waits for the reply so that no creation is still under way when the fixture is taken down.
      ASSERT_TRUE(Until([&] { return !create->Creating(); }));
      engine.RunFor(0.3);
      continue;
    }
    EXPECT_EQ(AlertText(), c.shown);
    EXPECT_FALSE(create->Creating());
    // Lets some time pass first, so that a request sent late would be counted too.
    engine.RunFor(0.3);
    EXPECT_EQ(Record("team/create").size(), sent) << "nothing sent";
    // Only missing cash is told by notification; a missing level or a bad name gives an alert and
    // nothing else.
    EXPECT_EQ(shortfalls.size(), c.cashShort > 0 ? 1u : 0u);
    if (c.cashShort == 0) {
      CloseAlert();
    } else {
      EXPECT_EQ(shortfalls[0], (Json{{"source", "balanceCheck"}}));
      CloseAlert();
      auto* shop = dynamic_cast<StoreStandIn*>(nav().CurrentModalController());
      ASSERT_NE(shop, nullptr) << "the confirm button opens the currency store, not " << nav().CurrentModalControllerClassName();
      EXPECT_TRUE(shop->showBack);
    }
  }
}

TEST_F(TeamCreateTest, ANameRefusedStaysRefusedUntilALaterCheckSucceedsAndFocusOrAnInFlightRequestBlocksCreate) {
  SetShortfalls(0, 0);
  server->WithState([&](devserver::StateStore& state) {
    state.CreateTeam("Taken Crew", state.CreatePlayer("leader-taken", 0, 0).userId);
  });
  auto* create = OpenCreate();
  TypeName(*create, "Taken Crew");
  create->OnTeamNameSubmit();
  ASSERT_TRUE(Until([&] { return create->NameTaken(); }));
  CloseAlert();
  TypeName(*create, "Other Crew");  // editing does not clear the refusal
  create->OnCreate();
  EXPECT_EQ(AlertText(), std::string("|") + T::kNameTakenKey);
  CloseAlert();
  create->OnTeamNameSubmit();
  // Waits for both, since the old refusal still stands while the new check is under way.
  ASSERT_TRUE(Until([&] { return !create->IsSearching() && !create->NameTaken(); }));
  EXPECT_EQ(create->NameField->label->color, T::kNameColor);

  // A field with the focus, then a request under way: Create does nothing.
  create->NameField->SetSelected(true);
  // Two frames let the change of focus take effect before Create is pressed; the same is done
  // after the focus is removed.
  engine.RunFrames(2);
  const size_t sent = Record("team/create").size();
  create->OnCreate();
  EXPECT_FALSE(create->Creating());
  create->NameField->RemoveFocus();
  engine.RunFrames(2);
  create->OnCreate();
  EXPECT_TRUE(create->Creating());
  // Pressed again while the first request is in flight. The wait below gives a second request time
  // to show up before the count is checked.
  create->OnCreate();
  ASSERT_TRUE(WaitForRequests("team/create", sent + 1));
  engine.RunFor(0.5);
  EXPECT_EQ(Record("team/create").size(), sent + 1) << "one request";
}

TEST_F(TeamCreateTest, ACreatedTeamIsChargedOnceJoinedOverTheSocketAndItsInvitationsLeadToItsPage) {
  // Action 70 and the invitations travel over the main socket, so it has to be connected before
  // the team is created.
  ConnectMain();
  // Needed here for the level requirement; the coins it sets are overwritten two lines below.
  SetShortfalls(0, 0);
  // Client and double start from the same 60000, so their agreement at 59000 afterwards shows that
  // the cost of 1000 was taken once on each side.
  SetDoubleCoins(60000);
  player().SetCoins(60000);
  auto* create = OpenCreate();
  TypeName(*create, "Night Owls");
  create->DescriptionField->SetValue("We race at night");
  create->OnCreate();
  EXPECT_EQ(player().Coins(), 60000) << "nothing charged before the reply";
  ASSERT_TRUE(Until([&] { return TopAlert() != nullptr; }));
  EXPECT_EQ(AlertText(), std::string("|") + T::kCreatedKey);
  const auto request = Record("team/create").back();
  // The payload is ordered JSON, so the collected keys keep the order in which they were sent and
  // the comparison covers it.
  std::vector<std::string> keys;
  for (const auto& [key, value] : request.payload["team"].items()) keys.push_back(key);
  // The creation payload in its order; the type and the logo address are not sent.
  EXPECT_EQ(keys, (std::vector<std::string>{"teamBankBalance", "__type", "creatorID", "numberOfMembers", "statusMessage",
                                            "teamMembers", "teamScore", "levelReq", "teamName"}));
  EXPECT_EQ(request.payload["team"].value("statusMessage", ""), "We race at night");
  int64_t doubleCoins = 0;
  server->WithState([&](devserver::StateStore& state) { doubleCoins = state.Player(userId)->coins; });
  EXPECT_EQ(doubleCoins, 59000);
  EXPECT_EQ(player().Coins(), doubleCoins);
  EXPECT_EQ(store().MemberRankID, 1);
  ASSERT_NE(store().team(), nullptr);
  EXPECT_EQ(store().team()->TeamName, "Night Owls");
  // The count has to be read before the alert is closed, since closing it is what sends the frame.
  EXPECT_TRUE(MainFrames(70).empty()) << "the join is told once the confirmation is closed";

  CloseAlert();
  // The lambda after the assertion runs only when it fails; it lists the current screen and the
  // frames seen.
  ASSERT_TRUE(Until([&] { return !MainFrames(70).empty(); })) << [&] {
    std::string seen = nav().CurrentModalControllerClassName() + ":";
    for (const auto& f : server->Frames()) seen += " " + std::to_string(f.action) + "/" + f.userId;
    return seen + " me " + userId;
  }();
  // The two fallbacks differ on purpose: if both ids were missing, "" and "?" would still not
  // match.
  EXPECT_EQ(MainFrames(70)[0].data[0].value("teamID", ""), store().team()->TeamID.value_or("?"));
  auto* invite = dynamic_cast<TeamInviteMembersController*>(nav().CurrentModalController());
  ASSERT_NE(invite, nullptr);
  EXPECT_EQ(invite->InvitingTeam(), store().team());
  EXPECT_EQ(invite->GetDependencyClassName(), S::kTeamPage);
  const NavigationData& next = invite->GetDependencyData();
  // The fallbacks here are values that would fail, -1 for the mode and true for the refresh, so a
  // missing key does not pass as the expected value.
  EXPECT_EQ(next.value(S::kModeKey, -1), S::kManagerMode);
  EXPECT_EQ(next.value(S::kRefreshKey, true), false);
  EXPECT_EQ(next.Object<Team>(S::kTeamKey), store().team());

  // Back opens the dependency class with the dependency data checked above, so the new team's page
  // appears without having been on the stack.
  invite->OnBack();
  engine.RunFor(0.5);
  auto* page = dynamic_cast<TeamViewController*>(nav().CurrentModalController());
  ASSERT_NE(page, nullptr) << "Back leads to the new team's page";
  EXPECT_EQ(page->ShownTeam(), store().team());
}

TEST_F(TeamCreateTest, AChosenPhotoIsUploadedAtVersionOneBeforeTheConfirmationAndAMissingOneKeepsTheOld) {
  SetShortfalls(0, 0);
  SetDoubleCoins(60000);
  player().SetCoins(60000);
  auto* create = OpenCreate();
  // This notification carries no texture, so the screen has to report the failure and must not
  // count a photo as chosen.
  create->PictureTaken(NSNotification{});
  EXPECT_EQ(AlertText(), std::string("|") + T::kPhotoFailedKey);
  EXPECT_FALSE(create->PhotoChosen());
  CloseAlert();
  NSNotification taken;
  taken.UserInfo = Json{{"value", 0}};
  // The picture travels in ExtraInfo as an object, as it cannot be part of the JSON in UserInfo.
  taken.ExtraInfo = std::make_shared<Texture2D>(4, 4);
  create->PictureTaken(taken);
  EXPECT_TRUE(create->PhotoChosen());
  TypeName(*create, "Photo Crew");
  create->OnCreate();
  ASSERT_TRUE(Until([&] { return TopAlert() != nullptr; })) << [&] {
    std::string seen;
    for (const auto& r : server->Requests()) seen += " " + r.path;
    return seen + (create->Creating() ? " creating" : " idle") + " alerts " + std::to_string(network.alerts.size());
  }();
  ASSERT_NE(store().team(), nullptr);
  const std::string teamId = store().team()->TeamID.value_or("?");
  // The last part of the path is the picture's version, 1 for a new team. The confirmation is
  // already showing here, so a recorded upload must have come before it.
  EXPECT_EQ(Record("image/upload/team/" + teamId + "/1").size(), 1u) << "uploaded before the confirmation";
  EXPECT_EQ(store().team()->TeamImgVersion, 1);
  EXPECT_EQ(AlertText(), std::string("|") + T::kCreatedKey);
}

// The codes are scripted into the double. Code 94 gives the cash text, 83 the name-taken text, and
// 114 the general one. Afterwards the double refuses by its own rule, without a script.
TEST_F(TeamCreateTest, EachCreationRefusalReachesTheScreensAlertWithoutTheRetryAlert) {
  SetShortfalls(0, 0);
  const struct {
    int code;
    std::string shown;
  } cases[] = {
      {94, std::string(T::kFailureTitleKey) + "|" + T::kNoCashFailureKey},
      {83, std::string("|") + T::kNameTakenKey},
      {114, std::string(T::kFailureTitleKey) + "|" + T::kOtherFailureKey},
      {84, "-"},  // a reply without a team: nothing shown
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.code);
    auto* create = OpenCreate();
    TypeName(*create, "Crew " + std::to_string(c.code));
    devserver::ScriptedReply refusal;
    // Used up by this case's request, so it cannot answer the next one.
    refusal.once = true;
    // 84 is only this row's label and is not sent: the reply is a success with an empty payload.
    if (c.code == 84) {
      refusal.payload = Json::object();
    } else {
      refusal.errorCode = c.code;
    }
    server->Script("team/create", refusal);
    // The network's own alerts add up over the cases, so only the difference matters.
    const size_t alerts = network.alerts.size();
    create->OnCreate();
    ASSERT_TRUE(Until([&] { return !create->Creating(); }));
    engine.RunFor(0.3);
    EXPECT_EQ(AlertText(), c.shown);
    EXPECT_EQ(network.alerts.size(), alerts) << "no retry-or-restart alert";
    EXPECT_EQ(store().team(), nullptr);
  }
  // The double's own refusal of a player already in a team names its error.
  server->WithState([&](devserver::StateStore& state) {
    const auto teamId = state.CreateTeam("Elsewhere", state.CreatePlayer("leader-elsewhere", 0, 0).userId);
    // The player joins the team in the double only. The client's store still holds none, so the
    // screen lets the request go out and the refusal comes from the double.
    state.SetTeam(userId, *teamId);
  });
  auto* create = OpenCreate();
  TypeName(*create, "Second Crew");
  create->OnCreate();
  ASSERT_TRUE(Until([&] { return !create->Creating(); }));
  engine.RunFor(0.3);
  // rfind from position 0 tests for a prefix: the title has to match while the message may be
  // anything.
  EXPECT_EQ(AlertText().rfind(std::string(T::kErrorTitleKey) + "|", 0), 0u) << AlertText();
}

TEST_F(TeamCreateTest, PickersOfferEveryTypeAndLevelAndKeepTheValueOnCancelOrAnUnmovedConfirm) {
  ASSERT_NO_FATAL_FAILURE(LoadSamplePackage());
  StaticDataManager::SharedInstance().CreateTeamStaticData();
  // Set after the sample package is loaded, so these values hold whatever the package brought with
  // it.
  StaticDataManager::SharedInstance().GameSettings().UserLevelLimit = 12;
  StaticDataManager::SharedInstance().GameSettings().TeamCreationCost = 1500;
  auto* create = OpenCreate();
  // No translation is set yet, so the label shows the key itself. ViewWillAppear below builds the
  // text again once the formats exist.
  EXPECT_EQ(create->CreateLabel->text(), T::kCreateFormatKey);
  Localization::Set(T::kCreateFormatKey, "Create ({0}k)");
  Localization::Set(T::kLevelLabelFormatKey, "Level {0}");
  Localization::Set(T::kLevelRowFormatKey, "L{0}");
  create->ViewWillAppear(true);
  // A cost of 1500 divided by 1000 gives 1, not a rounded 2.
  EXPECT_EQ(create->CreateLabel->text(), "Create (1k)") << "the cost in thousands, truncated";
  // The sample's types are 1 (its own text) and 2 (its description).
  EXPECT_EQ(create->TeamTypeLabel->text(), T::kTypeOneKey);

  create->OnTeamType();
  ASSERT_NE(TopAlert(), nullptr);
  auto* picker = dynamic_cast<TeamTypeSelectView*>(TopAlert()->CustomView);
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->TableView(0), 2);
  EXPECT_EQ(picker->Rows->transform()->childCount(), 2);
  engine.RunFor(1.0);
  AnswerPicker(true);
  // Index 0 is the type the screen started with, so confirming without scrolling must not move it.
  EXPECT_EQ(create->TeamTypeIndex(), 0) << "an unmoved confirm keeps the type";
  create->OnTeamType();
  picker = dynamic_cast<TeamTypeSelectView*>(TopAlert()->CustomView);
  // Rows are named by their index, so "1" is the second type. Centring a row is how the picker
  // selects it.
  picker->Centering->CenterOn(picker->Rows->transform()->Find("1"));
  engine.RunFor(1.0);
  AnswerPicker(true);
  EXPECT_EQ(create->TeamTypeIndex(), 1);
  EXPECT_EQ(create->TeamTypeLabel->text(), "Members join by invitation");
  create->OnTeamType();
  picker = dynamic_cast<TeamTypeSelectView*>(TopAlert()->CustomView);
  // Moves back to the first type before cancelling, so that a picker which applied the centred row
  // anyway would show index 0.
  picker->Centering->CenterOn(picker->Rows->transform()->Find("0"));
  engine.RunFor(1.0);
  AnswerPicker(false);
  EXPECT_EQ(create->TeamTypeIndex(), 1) << "cancel keeps the type";

  create->OnLevel();
  auto* levels = dynamic_cast<TeamLevelSelectView*>(TopAlert()->CustomView);
  ASSERT_NE(levels, nullptr);
  EXPECT_EQ(levels->RowCount(), 12) << "levels 1 to the level limit";
  const UIGrid* grid = levels->RowGrid.Get();
  // Row names start at 0 and levels at 1, so row "11" is level 12, the last one allowed.
  EXPECT_EQ(grid->transform()->Find("11")->gameObject()->GetComponent<UILabel>()->text(), "L12");
  levels->Centering->CenterOn(grid->transform()->Find("11"));
  engine.RunFor(1.0);
  AnswerPicker(true);
  EXPECT_EQ(create->RequiredLevel(), 12);
  EXPECT_EQ(create->LevelLabel->text(), "Level 12");
  // If the picker reopened at its first row, the confirm below would set level 1 instead of
  // leaving 12.
  create->OnLevel();
  engine.RunFor(1.0);
  AnswerPicker(true);
  EXPECT_EQ(create->RequiredLevel(), 12) << "reopened at its level, an unmoved confirm keeps it";
  create->OnLevel();
  levels = dynamic_cast<TeamLevelSelectView*>(TopAlert()->CustomView);
  levels->Centering->CenterOn(levels->RowGrid->transform()->Find("0"));
  engine.RunFor(1.0);
  AnswerPicker(false);
  EXPECT_EQ(create->RequiredLevel(), 12) << "cancel keeps the level";
  // The translations are shared between tests. Setting each key to itself brings back the plain
  // keys that other tests compare with.
  for (const auto& key : {T::kCreateFormatKey, T::kLevelLabelFormatKey, T::kLevelRowFormatKey}) Localization::Set(key, key);
}

TEST_F(TeamCreateTest, EditingTheNameDisablesBackAndCloseAndDimsTheFormUntilItEnds) {
  auto* create = OpenCreate();
  create->NameField->SetSelected(true);
  // Half a second lets the fades finish, so the alpha values can be compared with their end
  // values.
  engine.RunFor(0.5);
  EXPECT_TRUE(Active(create->Overlay->gameObject()));
  EXPECT_NEAR(create->Overlay->alpha(), T::kOverlayAlpha, 0.01f);
  // The form fades out completely while the overlay fades in to its own alpha; ending the edit
  // reverses both.
  EXPECT_NEAR(create->FormGroup->alpha(), 0.0f, 0.01f);
  EXPECT_EQ(create->BackButton->ControlState(), UIControlState::Disabled);
  create->NameField->RemoveFocus();
  engine.RunFor(0.5);
  EXPECT_FALSE(Active(create->Overlay->gameObject()));
  EXPECT_NEAR(create->FormGroup->alpha(), 1.0f, 0.01f);
  EXPECT_EQ(create->CloseButton->ControlState(), UIControlState::Normal);
}

// Adds the invitation screen to the fixture, with a team that exists both in the double and in the
// player store under one id.
class TeamInviteTest : public TeamCreateTest {
 protected:
  // A team of the double led by the player, as the player store holds it.
  std::shared_ptr<Team> LeadTeam(int members = 1) {
    std::string teamId;
    server->WithState([&](devserver::StateStore& state) {
      teamId = *state.CreateTeam("Home Crew", userId);
      state.SetTeam(userId, teamId);
    });
    auto team = std::make_shared<Team>();
    team->TeamID = teamId;
    team->TeamName = "Home Crew";
    // Only the client's count is set; the double keeps its own members. A full team can thus be
    // shown to the screen without creating thirty players.
    team->NumberOfMembers = members;
    store().Setteam(team);
    return team;
  }
  // A null team is allowed: the screen then opens but has nothing to load. Resetting the stacks
  // makes each call open a new screen.
  TeamInviteMembersController* OpenInvite(const std::shared_ptr<Team>& team) {
    NavigationData data = NavigationData::object();
    data.SetObject(S::kTeamKey, team);
    data[S::kModeKey] = 0;
    nav().ResetStacks();
    return Load<TeamInviteMembersController>(S::kTeamInviteMembers, data);
  }
  // The invitation screen of a new team the player leads, laid out with its player rows.
  TeamInviteMembersController* OpenLaidOut() {
    auto* invite = OpenInvite(LeadTeam());
    // Gives null when the screen did not open or the lists did not arrive in time, so one
    // assertion in the caller covers both.
    if (!invite || !Until([&] { return invite->LaidOut(); })) return nullptr;
    engine.RunFor(0.3);
    return invite;
  }
  // The double refuses the next invitation, its refusal coming late.
  void RefuseNextInvitationLate() {
    devserver::ScriptedReply refusal;
    refusal.errorCode = T::kInviteRefusedCode;
    refusal.once = true;
    // The delay leaves a test time to see the socket take this invitation and to start the next
    // one before the refusal arrives.
    refusal.delay = std::chrono::milliseconds(600);
    server->Script("socket/82", refusal);
  }
  // Gives null when no view is configured for the index, for example a row that is not laid out.
  static TeamMemberCell* Row(TeamInviteMembersController& invite, int index) {
    Transform* view = invite.PlayerList->GetViewForConfiguredIndex(index);
    return view ? view->gameObject()->GetComponent<TeamMemberCell>() : nullptr;
  }
};

// The invitation to the second player is made in the double before the screen opens, so it has to
// arrive with the lists. The one to the first player is sent by a tap and has to mark its row at
// once.
TEST_F(TeamInviteTest, TheListShowsTeamlessPlayersOnceBothListsArrivedMarksInvitedOnesAndAnInviteSends82Once) {
  ConnectMain();
  const std::string first = TeamlessPlayer("Ace Driver");
  const std::string second = TeamlessPlayer("Bolt Racer");
  auto team = LeadTeam();
  server->WithState([&](devserver::StateStore& state) { state.AddInvitation(*team->TeamID, second, userId); });
  auto* invite = OpenInvite(team);
  ASSERT_NE(invite, nullptr);
  // Read before any frame has run, so neither list can have been taken in yet.
  EXPECT_FALSE(invite->LaidOut());
  ASSERT_TRUE(Until([&] { return invite->LaidOut(); }));
  engine.RunFor(0.3);
  ASSERT_EQ(invite->Players().size(), 2u);
  EXPECT_EQ(invite->Players()[0]->UserID, first) << "the double's order";
  EXPECT_FALSE(Row(*invite, 0)->WasInvited());
  EXPECT_TRUE(Row(*invite, 1)->WasInvited());
  EXPECT_FALSE(Active(invite->NoPlayersView.Get()));

  Tap(Row(*invite, 0)->InviteButton);
  ASSERT_TRUE(Until([&] { return MainFrames(82).size() == 1; }));
  EXPECT_EQ(MainFrames(82)[0].data[0].value("candidateID", ""), first);
  EXPECT_TRUE(Row(*invite, 0)->WasInvited()) << "turned invited without a reload";
  EXPECT_EQ(invite->Players()[0]->UserID, first) << "order kept";
  EXPECT_EQ(store().teamRecruitRequests().front()->CandidateID, first);
  EXPECT_FALSE(Active(Row(*invite, 0)->InviteButton->gameObject()));
  // Called directly because the row's button is hidden by now; the row itself has to turn down a
  // second invitation.
  Row(*invite, 0)->OnInvite(nullptr);
  engine.RunFor(0.5);
  EXPECT_EQ(MainFrames(82).size(), 1u) << "an invited row sends nothing";
  server->WithState([&](devserver::StateStore& state) {
    // The two are the invitation made before the screen opened and the one just sent.
    EXPECT_EQ(state.TeamInvitations(*team->TeamID).size(), 2u);
  });

  // A search narrows the list; one with no match shows the no-players view.
  invite->HeaderBar->SearchInput->SetValue("Bolt");
  // The argument is empty, yet the list narrows to "Bolt": the search takes its text from the
  // input field.
  invite->SearchWithString("");
  // The size alone could be read while a search is still running, so its end is awaited as well.
  ASSERT_TRUE(Until([&] { return !invite->Searching() && invite->Players().size() == 1; }));
  EXPECT_EQ(invite->Players()[0]->UserID, second);
  invite->HeaderBar->SearchInput->SetValue("Nobody");
  invite->SearchWithString("");
  ASSERT_TRUE(Until([&] { return !invite->Searching() && invite->Players().empty(); }));
  EXPECT_TRUE(Active(invite->NoPlayersView.Get()));
  EXPECT_FALSE(Active(invite->PlayerList->gameObject()));
}

// The double refuses an invitation after the socket took it: the row goes back to invitable, the
// invitation leaves the player's list, and the screen shows the refusal; a retry that the double
// applies is listed again.
TEST_F(TeamInviteTest, AnInvitationTheDoubleRefusesIsUnmarkedAndShowsTheRefusal) {
  ConnectMain();
  const std::string free = TeamlessPlayer("Ace Driver");
  auto team = LeadTeam();
  auto* invite = OpenInvite(team);
  ASSERT_NE(invite, nullptr);
  ASSERT_TRUE(Until([&] { return invite->LaidOut(); }));
  engine.RunFor(0.3);
  devserver::ScriptedReply refusal;
  refusal.errorCode = T::kInviteRefusedCode;
  // Only the first invitation is refused; the second tap below reaches the double's normal
  // handling.
  refusal.once = true;
  server->Script("socket/82", refusal);
  Tap(Row(*invite, 0)->InviteButton);
  ASSERT_TRUE(Until([&] { return TopAlert() != nullptr; })) << "the refusal reaches the screen";
  EXPECT_EQ(AlertText(), std::string(T::kInviteFailedTitleKey) + "|" + T::kInviteRefusedKey);
  EXPECT_FALSE(Row(*invite, 0)->WasInvited()) << "the refused row is not left invited";
  // The tap put the invitation into the store's list, so the refusal has to take it out there as
  // well as unmark the row.
  EXPECT_TRUE(store().teamRecruitRequests().empty());
  server->WithState([&](devserver::StateStore& state) { EXPECT_TRUE(state.TeamInvitations(*team->TeamID).empty()); });
  CloseAlert();
  Tap(Row(*invite, 0)->InviteButton);
  // Two frames in all: the refused invitation and its retry.
  ASSERT_TRUE(Until([&] { return MainFrames(82).size() == 2; }));
  // A sent frame does not show that the double has acted on it, so its log line is awaited before
  // the results are read.
  ASSERT_TRUE(server->WaitForLogLine("team change 82 of " + userId + " applied"));
  // Time for a wrong second refusal to arrive, which the checks on the row and the alert below
  // would then show.
  engine.RunFor(0.5);
  EXPECT_TRUE(Row(*invite, 0)->WasInvited());
  ASSERT_EQ(store().teamRecruitRequests().size(), 1u);
  EXPECT_EQ(store().teamRecruitRequests().front()->CandidateID, free);
  EXPECT_EQ(TopAlert(), nullptr);
}

// Two invitations on the socket at once, the double's refusal of the first coming after the
// second was sent: the refusal reaches the first one only, by its packet id.
TEST_F(TeamInviteTest, ARefusalOfTheFirstOfTwoInvitationsInFlightUnmarksOnlyTheFirstRow) {
  ConnectMain();
  const std::string first = TeamlessPlayer("Ace Driver");
  const std::string second = TeamlessPlayer("Bolt Racer");
  auto* invite = OpenLaidOut();
  ASSERT_NE(invite, nullptr);
  // OpenLaidOut creates the team itself, so it is taken back from the screen for the check in the
  // double.
  const auto team = invite->InvitingTeam();
  ASSERT_EQ(invite->Players().size(), 2u);
  RefuseNextInvitationLate();
  Tap(Row(*invite, 0)->InviteButton);
  // No longer inviting means that the socket has taken the first invitation, so the screen accepts
  // a second one although the refusal is still to come.
  ASSERT_TRUE(Until([&] { return MainFrames(82).size() == 1 && !invite->Inviting(); }));
  ASSERT_EQ(TopAlert(), nullptr) << "the refusal is still on its way";
  Tap(Row(*invite, 1)->InviteButton);
  ASSERT_TRUE(Until([&] { return MainFrames(82).size() == 2; }));
  // Only the second invitation is applied, so this line cannot belong to the refused one.
  ASSERT_TRUE(server->WaitForLogLine("team change 82 of " + userId + " applied"));
  ASSERT_TRUE(Until([&] { return TopAlert() != nullptr; })) << "the refusal reaches the screen";
  EXPECT_EQ(AlertText(), std::string(T::kInviteFailedTitleKey) + "|" + T::kInviteRefusedKey);
  EXPECT_FALSE(Row(*invite, 0)->WasInvited()) << "the refused row is unmarked";
  EXPECT_TRUE(Row(*invite, 1)->WasInvited()) << "the taken invitation stays";
  ASSERT_EQ(store().teamRecruitRequests().size(), 1u);
  EXPECT_EQ(store().teamRecruitRequests().front()->CandidateID, second);
  server->WithState([&](devserver::StateStore& state) {
    const auto held = state.TeamInvitations(*team->TeamID);
    // An assertion in a lambda ends only the lambda; here it keeps held[0] from being read on an
    // empty list.
    ASSERT_EQ(held.size(), 1u);
    EXPECT_EQ(held[0].candidateId, second);
  });
}

// The double's late refusal of an invitation the socket took comes while the next invitation still
// waits for the socket: the screen stays busy with the waiting one, so a tap meanwhile sends
// nothing, and the waiting one is sent and listed once the socket takes it.
TEST_F(TeamInviteTest, ALateRefusalOfAnEarlierInvitationLeavesTheScreenBusyWithTheWaitingOne) {
  ConnectMain();
  for (const char* name : {"Ace Driver", "Bolt Racer", "Cam Shaft"}) TeamlessPlayer(name);
  auto* invite = OpenLaidOut();
  ASSERT_NE(invite, nullptr);
  ASSERT_EQ(invite->Players().size(), 3u);
  RefuseNextInvitationLate();
  Tap(Row(*invite, 0)->InviteButton);
  // The first invitation has to be through the socket before the queue is held, or it would wait
  // there too.
  ASSERT_TRUE(Until([&] { return MainFrames(82).size() == 1 && !invite->Inviting(); }));
  // The next invitation waits for the socket: its queue is held.
  JUVNetworkRequestQueue* queue =
      JUVNetworkProcessManager::Instance().GetQueue(std::string(JUVNetworkConstants::ParallelRequestQueueName));
  ASSERT_NE(queue, nullptr);
  // Holding the queue keeps the second invitation in the waiting state for as long as the test
  // needs it.
  queue->SetIsSuspended(true);
  invite->InviteUser(invite->Players()[1]);
  ASSERT_TRUE(invite->Inviting());
  ASSERT_TRUE(Until([&] { return TopAlert() != nullptr; })) << "the first one's refusal reaches the screen";
  EXPECT_FALSE(Row(*invite, 0)->WasInvited());
  // The refusal belongs to the first invitation, so it must not end the busy state of the second.
  EXPECT_TRUE(invite->Inviting()) << "the second invitation is still on its way";
  // The screen is busy with the second invitation, so this third one is dropped rather than
  // queued, which the frame count below confirms.
  invite->InviteUser(invite->Players()[2]);
  // Released only after the refusal and the extra call, so both happen while the second invitation
  // is waiting.
  queue->SetIsSuspended(false);
  ASSERT_TRUE(Until([&] { return MainFrames(82).size() == 2 && !invite->Inviting(); }));
  ASSERT_TRUE(server->WaitForLogLine("team change 82 of " + userId + " applied"));
  engine.RunFor(0.5);
  EXPECT_EQ(MainFrames(82).size(), 2u) << "the tap while busy sent nothing";
  // Index 0 is the refused invitation, so index 1 is the one that had waited.
  EXPECT_EQ(MainFrames(82)[1].data[0].value("candidateID", ""), invite->Players()[1]->UserID);
  EXPECT_TRUE(Row(*invite, 1)->WasInvited());
  EXPECT_FALSE(Row(*invite, 2)->WasInvited());
}

TEST_F(TeamInviteTest, AFullTeamSendsNothingAndWithoutATeamNothingLoads) {
  ConnectMain();
  TeamlessPlayer("Ace Driver");
  const int limit = StaticDataManager::SharedInstance().GameSettings().NumberOfTeamMembersLimit;
  // The two sides of the limit of 30: a team of 30 is full, while one of 29 still has room for one
  // more.
  for (const int members : {limit, limit - 1}) {
    SCOPED_TRACE(members);
    store().SetteamRecruitRequests({});
    server->WithState([&](devserver::StateStore& state) {
      for (const auto& row : state.TeamInvitations(store().team() ? *store().team()->TeamID : "")) {
        state.SetInvitationStatus(row.requestId, 2);
      }
    });
    // The team is created in the first pass and reused in the second, where only its member count
    // changes.
    auto team = store().team() ? store().team() : LeadTeam();
    team->NumberOfMembers = members;
    auto* invite = OpenInvite(team);
    ASSERT_TRUE(Until([&] { return invite->LaidOut(); }));
    engine.RunFor(0.3);
    const size_t sent = MainFrames(82).size();
    invite->InviteUser(invite->Players()[0]);
    engine.RunFor(0.5);
    if (members == limit) {
      EXPECT_EQ(AlertText(), std::string(T::kTeamFullTitleKey) + "|" + T::kTeamFullMessageKey);
      // The screen turns the invitation down by itself, so the double sees no frame at all.
      EXPECT_EQ(MainFrames(82).size(), sent);
      CloseAlert();
    } else {
      EXPECT_EQ(TopAlert(), nullptr);
      ASSERT_TRUE(Until([&] { return MainFrames(82).size() == sent + 1; }));
    }
  }
  // Without a team there is nothing to lay out, so the test waits a fixed time instead of for
  // LaidOut.
  auto* empty = OpenInvite(nullptr);
  ASSERT_NE(empty, nullptr);
  engine.RunFor(0.5);
  EXPECT_TRUE(empty->Players().empty());
  EXPECT_FALSE(empty->LaidOut());
}

// Speaks to the double over a second client's socket, without the invitation screen, so that rules
// the screen would apply first are tested in the double itself.
TEST_F(TeamInviteTest, TheDoubleKeepsOneInvitationPerTeamlessCandidateFromAMemberAndAnswersRefusalsWithTheirCode) {
  Other leader = ConnectOther("invite-leader");
  const std::string free = TeamlessPlayer("Free One");
  std::string teamId;
  std::string member;
  server->WithState([&](devserver::StateStore& state) {
    teamId = *state.CreateTeam("Senders", leader.userId);
    state.SetTeam(leader.userId, teamId);
    // A second team gives the member a team of his own, which the case of a candidate with a team
    // needs.
    const auto other = state.CreateTeam("Others", state.CreatePlayer("others-leader", 0, 0).userId);
    member = state.CreatePlayer("others-member", 0, 0).userId;
    state.SetTeam(member, *other);
  });
  // The order of the rows matters: the repeated invitation gives 610 only because the row before
  // it was applied. In the last row that invitation is still pending, yet the scripted 94 is what
  // comes back.
  const struct {
    const char* label;
    std::string sender;
    std::string candidate;
    int scripted;
    int code;  // 0: applied
  } cases[] = {
      {"for another player", free, free, 0, 610},
      {"to an unknown player", leader.userId, "u-404", 0, 604},
      {"to a player with a team", leader.userId, member, 0, 642},
      {"to a teamless player", leader.userId, free, 0, 0},
      {"to him again while it is pending", leader.userId, free, 0, 610},
      {"refused by the script", leader.userId, free, 94, 94},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    if (c.scripted) {
      devserver::ScriptedReply refusal;
      refusal.errorCode = c.scripted;
      refusal.once = true;
      server->Script("socket/82", refusal);
    }
    // The frame goes out on the leader's socket whatever sender it names, which is how the first
    // row claims to be another player and gets 610.
    leader.Send(82, Json{{"userID", c.sender}, {"candidateID", c.candidate}});
    if (c.code == 0) {
      // An applied invitation is recognised by the double's log line, so no frame is read for it.
      ASSERT_TRUE(server->WaitForLogLine("team change 82 of " + leader.userId + " applied"));
      continue;
    }
    // The refusal comes back as a frame of the same action (other frames may come first).
    Json frame;
    // Reading ends with the first frame of action 82, or when Read gives nothing more; the
    // assertion below then tells the two apart.
    for (auto reply = leader.ws->Read(); reply; reply = leader.ws->Read()) {
      frame = reply->Frame();
      if (frame.value("a", 0) == 82) break;
    }
    ASSERT_EQ(frame.value("a", 0), 82);
    EXPECT_EQ(frame["data"][0].value("errorCode", 0), c.code) << frame.dump();
  }
  server->WithState([&](devserver::StateStore& state) {
    const auto sent = state.TeamInvitations(teamId);
    // Six invitations were sent and one was applied, so the refused ones, the repeat included,
    // must have left no row behind.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].candidateId, free);
    EXPECT_EQ(sent[0].recruiterId, leader.userId);
  });
}

}  // namespace
