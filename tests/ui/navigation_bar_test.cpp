// The top bar: its state table and title rules, the right-hand view (badges, cash and gems with
// their widths at two screen sizes, the sale mark), the slides on the virtual clock, the buttons'
// handlers and the help desk's install, metadata, FAQs and callbacks.
#include "ui/navbar/navigation_bar_upgraded.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/localization.h"
#include "engine/settings.h"
#include "engine/ui/ui_anchor.h"
#include "foundation/utilities.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_tweener.h"
#include "model/extra_login_info.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "model/team.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/player_store_texts.h"
#include "player/user_data_manager.h"
#include "tests/engine/ui/ui_fixture.h"
#include "tests/support/engine_log_capture.h"
#include "tests/support/log_capture.h"
#include "tests/ui/ui_handles.h"
#include "ui/interface_sounds.h"
#include "ui/navbar/navigation_bar_prefab.h"
#include "ui/navbar/navigation_bar_services.h"
#include "ui/navigation_commander.h"
#include "ui/screens/ui_screens.h"
#include "ui/screens/unity_scene_bridge.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/team_screen_texts.h"

namespace {

// Clicks and back sounds are counted apart, so a test can tell a handler that plays the wrong one
// from a handler that plays none. The counters start at zero for each test, because the object is
// a member of the fixture.
class Sounds : public InterfaceSounds {
 public:
  void PlayInterfaceSound() override { ++clicks; }
  void PlayInterfaceSoundBackwards() override { ++backs; }
  int clicks = 0;
  int backs = 0;
};

// Answers the bar's questions from plain fields. Each getter reads its field at call time, so a
// test can change a field and then trigger a refresh without installing anything again. The
// actions record their arguments for later checks.
class Services : public NavigationBarServices {
 public:
  int GetUnreadConversations() override { return unread; }
  bool AreThereAnyNonExpiredCurrencySalesNotIncludingSpecials() override { return currencySale; }
  bool AreThereMysteryBoxSales() override { return boxSale; }
  // The braces build a one-element JSON array rather than a bare string, and the metadata test
  // relies on that when it reads entry 0.
  nlohmann::ordered_json SimplePendingTransactionList() override { return {"tx-1"}; }
  std::optional<std::string> RaceRoomID() override { return room; }
  int32_t RaceRoomType() override { return 7; }
  bool IsTurfWarRoom() override { return turfWar; }
  std::optional<int64_t> SecondsRemainingForCurrentTurfWarLeg() override { return legSeconds; }
  bool FlagResultInProgress() override { return resultAwaited; }
  std::string CurrentLobbyStateName() override { return lobbyState; }
  std::shared_ptr<SSRace> challengeCurrentRace() override { return race; }
  // Keeps a raw pointer for identity checks, not ownership. It is good for comparison while the
  // test still holds the race.
  void ConfigureLiveRace(const std::shared_ptr<SSRace>& r, int humans, int32_t roomType) override {
    configured.push_back({r.get(), humans, roomType});
  }
  // Records the requested value, then runs exactly one of the two callbacks before returning, so a
  // test can check the outcome right after the handler. It does not touch the player's own boost
  // flag.
  void ToggleBoost(bool on, std::function<void()> success, std::function<void()> failure) override {
    toggles.push_back(on);
    if (succeed) {
      success();
    } else {
      failure();
    }
  }
  int unread = 0;
  // The defaults describe a quiet game: no sale, no turf war, no result pending. The exception is
  // succeed, which starts true so that a toggle takes the success path unless a test says
  // otherwise.
  bool currencySale = false, boxSale = false, turfWar = false, resultAwaited = false, succeed = true;
  std::optional<std::string> room;
  std::optional<int64_t> legSeconds;
  std::string lobbyState;
  std::shared_ptr<SSRace> race;
  struct Configured {
    SSRace* race;
    int humans;
    int32_t roomType;
  };
  std::vector<Configured> configured;
  std::vector<bool> toggles;
};

// Whether JUVLog reported an error naming the text (the screen stack's miss for a screen class).
bool Said(const testsupport::LogCapture& log, const std::string& text) {
  // Matches a substring in any captured error, so text logged earlier in the same test counts too.
  // Where that matters, callers compare the number of errors before and after.
  for (const std::string& line : log.Errors()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// Gives each test a newly built bar with no state chosen yet; a test picks one with
// SetNavBarBaseState or ShowBoostChallengeState. The fake services and sounds are members, so they
// are already installed when SetUp builds the bar.
class NavigationBarTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Build();
  }

  // The order matters: the menu root exists before the commander looks for it, the sprites get
  // their sizes before the bar is set up, and GetUIComponents runs before Initialize.
  void Build() {
    Child(root, "MenuRoot");
    NavigationCommander::SharedInstance().FindRoot();
    GameObject* o = Child(root, "NavigationBar");
    bar = BuildNavigationBarPrefab(*o);
    // The widths 300 and 200 feed the label width sums in the right-hand view tests. Changing
    // either one changes the expected 370 there.
    bar->ButtonTable->gameObject()->GetComponent<UISprite>()->SetDimensions(300, 40);
    bar->RightButtonGrid->gameObject()->GetComponent<UISprite>()->SetDimensions(200, 40);
    bar->GetUIComponents();
    bar->Initialize();
  }

  std::shared_ptr<User> Player() { return UserDataManager::SharedInstance().User(); }
  // Reads the object's own active flag, so an inactive parent does not make a group count as
  // hidden.
  bool Shown(const Handle<GameObject>& g) { return g->activeSelf(); }
  // Lets the table lay out and the right-hand view follow.
  void Settle() { engine->RunFrame(); }

  NavigationBarUpgraded* bar = nullptr;
  Services services;
  // Members are destroyed in reverse order, so this slot goes away before the services object it
  // was given. Keep each slot declared after its object.
  SlotInstallation<NavigationBarServices> servicesSlot = NavigationBarServices::InstallScoped(services);
  Sounds sounds;
  SlotInstallation<InterfaceSounds> soundsSlot = InterfaceSounds::InstallScoped(sounds);
};

// ---- State table ---------------------------------------------------------------------------

TEST_F(NavigationBarTest, EachStateValueGivesItsStateAndGroups) {
  // These names give the column order of the tables below. The groups array has to list the bar's
  // handles in the same order, or a row would be checked against the wrong objects.
  enum G { Main, Extra, Challenge, Boost, ChallengeBoost, UserG, CarInfo, Room, Title };
  // 1 shown, 0 hidden, -1 left alone.
  const struct {
    int value;
    const char* kind;
    int groups[9];
  } cases[] = {
      {0, "user", {1, 0, 0, 1, -1, 1, 0, 0, 0}},        {1, "title", {1, 0, 0, 1, -1, 0, 0, 0, 1}},
      {2, "withBoost", {0, 0, 1, -1, 1, -1, -1, -1, -1}}, {3, "lobby", {1, 0, 0, 1, -1, 0, 1, 1, 0}},
      {4, "title", {1, 0, 0, 1, -1, 0, 0, 0, 1}},       {5, "noBoost", {0, 0, 1, -1, 0, -1, -1, -1, -1}},
      {6, "user", {1, 0, 0, 1, -1, 1, 0, 0, 0}},        {-1, "user", {1, 0, 0, 1, -1, 1, 0, 0, 0}},
      {99, "user", {1, 0, 0, 1, -1, 1, 0, 0, 0}},
  };
  const Handle<GameObject> groups[9] = {bar->MainGroup, bar->ExtraGroup,   bar->ChallengeGroup,
                                        bar->BoostGroup, bar->ChallengeBoostGroup, bar->UserGroup,
                                        bar->CarInfoGroup, bar->RoomGroup,   bar->TitleGroup};
  // Take value 2, whose row starts 0, 0, 1, -1, 1. Main, Extra and Boost are set active first,
  // Challenge and ChallengeBoost inactive. The state must then hide the first two, show Challenge
  // and ChallengeBoost, and leave Boost as it was.
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "value " << c.value);
    // Flip every group to the opposite of what is expected, with untouched groups marked.
    for (int g = 0; g < 9; ++g) groups[g]->SetActive(c.groups[g] == 1 ? false : true);
    // The values -1 and 99 lie outside the table's range and are expected to fall back to the user
    // state, as 0 and 6 give.
    bar->SetNavBarBaseState(c.value);
    NavBarBaseState* s = bar->CurrentState.get();
    ASSERT_NE(s, nullptr);
    // Setting the base state also makes that same object the current one; the pointers are
    // compared, not just the types.
    EXPECT_EQ(s, bar->BaseState.get());
    // The first cast that fits names the state. If one of these classes were ever derived from
    // another, the derived one would have to be tested first.
    const std::string kind = dynamic_cast<NavBarUserState*>(s)                      ? "user"
                             : dynamic_cast<NavBarTitleState*>(s)                   ? "title"
                             : dynamic_cast<NavBarRaceLobbyState*>(s)               ? "lobby"
                             : dynamic_cast<NavBarChallengeWithBoostViewState*>(s)  ? "withBoost"
                             : dynamic_cast<NavBarChallengeNoBoostViewState*>(s)    ? "noBoost"
                                                                                    : "?";
    EXPECT_EQ(kind, c.kind);
    for (int g = 0; g < 9; ++g) {
      if (c.groups[g] == -1) {
        // The group was made active beforehand, so finding it hidden would mean the state had
        // touched it.
        EXPECT_TRUE(Shown(groups[g])) << "group " << g << " kept";
      } else {
        EXPECT_EQ(Shown(groups[g]), c.groups[g] == 1) << "group " << g;
      }
    }
  }
}

TEST_F(NavigationBarTest, TitlesAreUpperCasedBySettersButNotBySetCurrentTitle) {
  bar->SetNavBarBaseState(1, std::string("Garage"));
  EXPECT_EQ(bar->BaseTitle, "GARAGE");
  EXPECT_EQ(bar->CurrentTitle, "GARAGE");
  EXPECT_EQ(bar->TitleLabel->text(), "GARAGE");
  // Value 4 is a title state as well, so the bar still has a title to show although none is
  // passed.
  bar->SetNavBarBaseState(4, std::nullopt);
  EXPECT_EQ(bar->BaseTitle, "GARAGE") << "a null title keeps the previous base title";
  EXPECT_NE(dynamic_cast<NavBarTitleState*>(bar->CurrentState.get()), nullptr);

  // This setter stores the text as given, while the two state setters change it to upper case.
  // Callers that want capitals here must pass them.
  bar->SetCurrentTitle("Mixed Case");
  EXPECT_EQ(bar->GetNavigationBarTitle(), "Mixed Case");
  EXPECT_EQ(bar->TitleLabel->text(), "Mixed Case") << "a title state refreshes";
  // Changes the current state and title and leaves the base pair alone, which is what lets the
  // next call go back to GARAGE.
  bar->SetNavBarCurrentState(1, std::string("Chat"));
  EXPECT_EQ(bar->CurrentTitle, "CHAT");
  EXPECT_EQ(bar->BaseTitle, "GARAGE");
  // Restores both halves, the title and the state object itself, from the base.
  bar->SetToNavBarBaseState();
  EXPECT_EQ(bar->CurrentTitle, "GARAGE");
  EXPECT_EQ(bar->CurrentState, bar->BaseState);

  // Value 0 gives a user state. The label therefore still holds the GARAGE written by the return
  // to the base state.
  bar->SetNavBarBaseState(0);
  bar->SetCurrentTitle("Ignored");
  EXPECT_EQ(bar->TitleLabel->text(), "GARAGE") << "not a title state: no refresh";
}

TEST_F(NavigationBarTest, RefreshWithoutStateDoesNothingAndChallengeStateNeedsBoosts) {
  // No state has been set yet, so a direct refresh and one caused by the boost notification both
  // have to cope with a null current state.
  bar->RefreshNavigationBar();
  NSNotificationCenter::DefaultCenter().PostNotification(User::BoostLeftChangedNotification);
  EXPECT_EQ(bar->CurrentState, nullptr);
  // The boost view needs two things at once: true passed in and boosts left. 0 boosts with true
  // gives no boost, 2 with false gives no boost, and 2 with true gives the boost view.
  Player()->SetBoostLeft(0);
  bar->ShowBoostChallengeState(true);
  EXPECT_NE(dynamic_cast<NavBarChallengeNoBoostViewState*>(bar->BaseState.get()), nullptr);
  Player()->SetBoostLeft(2);
  bar->ShowBoostChallengeState(false);
  EXPECT_NE(dynamic_cast<NavBarChallengeNoBoostViewState*>(bar->BaseState.get()), nullptr);
  bar->ShowBoostChallengeState(true);
  EXPECT_NE(dynamic_cast<NavBarChallengeWithBoostViewState*>(bar->BaseState.get()), nullptr);
  // Once the boost is on, a refresh swaps the button's background and disables it, so it cannot be
  // pressed again.
  Player()->SetBoostToggleOn(true);
  bar->RefreshNavigationBar();
  EXPECT_EQ(bar->ChallengeBoostToggleButton->BackgroundImageForState(UIControlState::Normal),
            NavigationBarTexts::kChallengeBoostOnBackground);
  EXPECT_FALSE(bar->ChallengeBoostToggleButton->enabled());
}

// ---- Right-hand view -----------------------------------------------------------------------

TEST_F(NavigationBarTest, RightHandViewBadgesCurrencyAndWidths) {
  services.unread = 3;
  Player()->SetCoins(12500);
  Player()->SetPoints(40);
  bar->SetNavBarBaseState(0);
  EXPECT_EQ(bar->ChatButton->BadgeCount, 0) << "waits for the table's reposition";
  // The frame lets the table lay out, which fires the handler that fills in the badges, amounts
  // and widths.
  Settle();
  EXPECT_EQ(bar->ChatButton->BadgeCount, 3);
  EXPECT_EQ(bar->FriendButton->BadgeCount, 0);
  EXPECT_EQ(bar->TeamButton->BadgeCount, 0) << "no team";
  EXPECT_EQ(bar->CashLabel->text(), UtilityFunctions::FormatNumber(12500));
  EXPECT_EQ(bar->ChallengeCashLabel->text(), bar->CashLabel->text());
  EXPECT_EQ(bar->GemsLabel->text(), "40");
  EXPECT_EQ(bar->ChallengeGemsLabel->text(), "40");
  // 960 wide: 960 - 300 - (200 + 90).
  EXPECT_EQ(bar->CashLabel->width(), 370);
  EXPECT_EQ(bar->GemsLabel->width(), 370);
  EXPECT_TRUE(bar->ButtonTable->onReposition.empty()) << "the handler clears itself";

  // The handler has removed itself, so another frame alone must not pick up the new count. The old
  // 3 stays until something asks for an update.
  services.unread = 1;
  Settle();
  EXPECT_EQ(bar->ChatButton->BadgeCount, 3) << "only once per requested reposition";
  Player()->SetCoins(7);
  // Unlike a state change, this notification updates the labels and badges at once, with no frame
  // in between. The unread count of 1 set earlier appears now too.
  NSNotificationCenter::DefaultCenter().PostNotification(PlayerStoreTexts::UserDataChangedNotification);
  EXPECT_EQ(bar->CashLabel->text(), "7");
  EXPECT_EQ(bar->ChatButton->BadgeCount, 1);
}

TEST_F(NavigationBarTest, LabelWidthsFollowTheScreenInPortrait) {
  Screen::SetResolution(768, 1024);
  // The commander must drop the dimensions it has stored, or the width read next could still
  // belong to the old resolution.
  NavigationCommander::SharedInstance().InvalidateScreenDimensions();
  const float w = NavigationCommander::SharedInstance().GetScreenDimensions().x;
  ASSERT_LT(w, 720.0f);
  bar->ButtonTable->gameObject()->GetComponent<UISprite>()->SetDimensions(100, 40);
  // Called directly, so the test need not wait for the table to reposition. The 290 in the
  // expected width is again the 200 of the grid plus 90.
  bar->ConfigureRightHandView();
  EXPECT_EQ(bar->CashLabel->width(), static_cast<int>(w - 100 - 290));
  EXPECT_EQ(bar->GemsLabel->width(), bar->CashLabel->width());
  // The sum is now w - 400 - 290, or w - 690. A result below zero has to be cut off at 0 before it
  // reaches the label.
  bar->ButtonTable->gameObject()->GetComponent<UISprite>()->SetDimensions(400, 40);
  bar->ConfigureRightHandView();
  EXPECT_EQ(bar->CashLabel->width(), 0) << "a negative width gives an empty label";
}

TEST_F(NavigationBarTest, TeamBadgeCountsApplicationsOnlyForRanksWithPermission3) {
  // Without a static-data row granting permission 3, an officer's rank still sees 0.
  Player()->SetTeamID(std::string("t1"));
  auto list = std::make_shared<UserDataManager::TeamList<TeamApplication>>();
  // Two entries, so that a badge which ignored the rank could show 2 instead of the expected 0.
  list->push_back(nullptr);
  list->push_back(nullptr);
  UserDataManager::SharedInstance().SetteamApplications(list);
  UserDataManager::SharedInstance().MemberRankID = 1;
  bar->ConfigureRightHandView();
  EXPECT_EQ(bar->TeamButton->BadgeCount, 0);
}

TEST_F(NavigationBarTest, SaleMarkFollowsSalesUnlessSuppressed) {
  const struct {
    bool currency, box, suppress, shown;
  } cases[] = {{false, false, false, false}, {true, false, false, true}, {false, true, false, true},
               {true, true, true, false},    {false, true, true, false}};
  // Either kind of sale is enough to show the mark, and suppression wins over both: with currency,
  // box and suppress all true it stays hidden.
  for (const auto& c : cases) {
    services.currencySale = c.currency;
    services.boxSale = c.box;
    bar->SuppressSaleBadge = c.suppress;
    bar->ConfigureRightHandView();
    EXPECT_EQ(Shown(bar->SaleBadge), c.shown) << c.currency << c.box << c.suppress;
  }
  services.currencySale = true;
  bar->SuppressSaleBadge = false;
  bar->SetNavBarBaseState(0);
  // Hidden by hand, so the final check can pass only if the mark has been switched on again after
  // this point.
  bar->SaleBadge->SetActive(false);
  NSNotificationCenter::DefaultCenter().PostNotification(NavigationBarTexts::kCurrencySalesChangedNotification);
  Settle();
  EXPECT_TRUE(Shown(bar->SaleBadge)) << "the poster's name is heard";
}

// ---- Slides --------------------------------------------------------------------------------

TEST_F(NavigationBarTest, SlidesInLandscapeAskForScaledDurationAndNegativeDelay) {
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  // At 960 by 720, r is 4/3. The duration becomes about 0.667 and the delay about -0.167; together
  // they make 0.5 whatever r is.
  const float r = screen.x / screen.y;
  ASSERT_GT(r, 1.0f);
  bar->HideBarWithAnimation(true);
  EXPECT_TRUE(bar->Hidden);
  auto* tween = bar->gameObject()->GetComponent<TweenPosition>();
  ASSERT_NE(tween, nullptr);
  EXPECT_FLOAT_EQ(tween->duration, 0.5f * r);
  EXPECT_FLOAT_EQ(tween->delay, 0.5f * (1.0f - r));
  EXPECT_LT(tween->delay, 0.0f);
  // The origin is at the centre of the screen, so the top edge lies at half the height.
  const float target = screen.y / 2.0f;
  // One second is longer than the scaled duration, so the tween has finished when the position is
  // read.
  engine->RunFor(1.0);
  EXPECT_GT(bar->transform()->localPosition.y, target) << "above the top edge";

  const Vector3 out = bar->transform()->localPosition;
  // The bar is already out, so both the animated and the immediate form have to leave it exactly
  // where it is.
  bar->HideBarWithAnimation(true);
  bar->HideBarWithAnimation(false);
  EXPECT_EQ(bar->transform()->localPosition, out) << "out again does nothing";

  bar->ShowBarWithAnimation(true);
  EXPECT_FALSE(bar->Hidden);
  // Looked up again instead of assuming that the component from the slide out is still the one in
  // use. The slide in keeps the scaled duration but starts without a delay.
  tween = bar->gameObject()->GetComponent<TweenPosition>();
  EXPECT_FLOAT_EQ(tween->duration, 0.5f * r);
  EXPECT_FLOAT_EQ(tween->delay, 0.0f);
  engine->RunFor(1.0);
  EXPECT_FLOAT_EQ(bar->transform()->localPosition.y, target);
  bar->ShowBarWithAnimation(false);
  EXPECT_FALSE(bar->Hidden) << "in while shown does nothing";
}

TEST_F(NavigationBarTest, NotAnimatedSlidesPlaceAtOnceAndKeepAnchorsOn) {
  // Placed under the bar, because the slide is expected to reach anchors on child objects.
  auto* anchor = Child(bar->gameObject(), "Anchored")->AddComponent<UIAnchor>();
  bar->HideBarWithAnimation(false);
  EXPECT_TRUE(bar->Hidden);
  EXPECT_TRUE(anchor->enabled());
  EXPECT_GT(bar->transform()->localPosition.y, 360.0f);
  bar->ShowBarWithAnimation(false);
  EXPECT_FLOAT_EQ(bar->transform()->localPosition.y, 360.0f);
  // Checked straight after the call with no frame run, so the anchors must be off before the tween
  // first moves the bar.
  bar->HideBarWithAnimation(true);
  EXPECT_FALSE(anchor->enabled()) << "switched off for the tween";
}

TEST_F(NavigationBarTest, EnableNavBarSetsTheEightButtons) {
  bar->EnableNavBar(false);
  // The element type is written out because the handles hold different button classes, which a
  // plain braced list could not combine.
  for (UIEventButton* b : std::vector<UIEventButton*>{bar->BuyCurrencyButton.Get(), bar->TitleBackButton.Get(),
                                                      bar->HelpButton.Get(), bar->TeamButton.Get(),
                                                      bar->FriendButton.Get(), bar->ChatButton.Get(),
                                                      bar->BoostToggleButton.Get(), bar->AccountButton.Get()}) {
    EXPECT_FALSE(b->enabled()) << b->gameObject()->name();
  }
  // These two are outside the group of eight and stay enabled while the rest of the bar is locked.
  EXPECT_TRUE(bar->TrackRefreshButton->enabled());
  EXPECT_TRUE(bar->CarInfoBackButton->enabled());
  bar->EnableNavBar(true);
  EXPECT_TRUE(bar->AccountButton->enabled());
  EXPECT_FALSE(bar->FullscreenButton->gameObject()->activeSelf()) << "hidden at set-up";
}

// ---- Handlers ------------------------------------------------------------------------------

TEST_F(NavigationBarTest, ModalAnimationBlocksTheGuardedButtons) {
  // The flag sits on the shared commander, not on the fixture, so the test clears it again at its
  // end; otherwise it could block buttons in later tests.
  NavigationCommander::SharedInstance().IsModalAnimating = true;
  // Starting from the user state makes a guard that fails visible, since several of these handlers
  // would switch to a title state.
  bar->SetNavBarBaseState(0);
  bar->OnAccountButton(nullptr);
  bar->OnChatButton(nullptr);
  bar->OnFriendButton(nullptr);
  bar->OnTeamButton(nullptr);
  bar->OnHelpShiftButton(nullptr);
  bar->OnBuyCurrencyButton(nullptr);
  bar->OnTitleBackButton(nullptr);
  EXPECT_EQ(sounds.clicks, 0);
  EXPECT_EQ(sounds.backs, 0);
  EXPECT_NE(dynamic_cast<NavBarUserState*>(bar->CurrentState.get()), nullptr);
  EXPECT_TRUE(bar->HelpshiftSupport->metadataUpdates.empty());
  bar->OnBoostToggleButton(nullptr);
  EXPECT_EQ(sounds.clicks, 1) << "the boost button clicks before its check";
  NavigationCommander::SharedInstance().IsModalAnimating = false;
}

TEST_F(NavigationBarTest, ButtonsSetTitleStatesAndAskForTheirScreens) {
  testsupport::LogCapture log;
  // The titles are given in mixed case so that the capitals checked below must come from the bar.
  Localization::Set(NavigationBarTexts::kChatTitleKey, "Chat");
  Localization::Set(NavigationBarTexts::kAccountTitleKey, "Account");
  bar->SetNavBarBaseState(0);
  bar->OnChatButton(nullptr);
  EXPECT_NE(dynamic_cast<NavBarTitleState*>(bar->CurrentState.get()), nullptr);
  EXPECT_EQ(bar->CurrentTitle, "CHAT");
  bar->OnAccountButton(nullptr);
  EXPECT_EQ(bar->CurrentTitle, "ACCOUNT");
  // The store opens under a title state without a title of its own, so ACCOUNT remains from the
  // previous press.
  bar->OnBuyCurrencyButton(nullptr);
  EXPECT_EQ(bar->CurrentTitle, "ACCOUNT") << "title state keeping the title";
  EXPECT_EQ(sounds.clicks, 3);
  for (const char* screen : {NavigationBarTexts::kChatScreen, NavigationBarTexts::kAccountScreen,
                             NavigationBarTexts::kCurrencyStoreScreen}) {
    EXPECT_TRUE(Said(log, screen)) << screen << " asked for (unregistered: logged)";
  }
  EXPECT_EQ(NavigationCommander::SharedInstance().CurrentModalController(), nullptr) << "nothing opened";
}

TEST_F(NavigationBarTest, FriendsAndTeamAskForTheLicenceFirst) {
  testsupport::LogCapture log;
  bar->OnFriendButton(nullptr);
  EXPECT_TRUE(Said(log, NavigationBarTexts::kRacerLicenseScreen));
  EXPECT_FALSE(Said(log, NavigationBarTexts::kFriendsScreen));
  auto info = std::make_shared<ExtraLoginInfo>();
  info->LicenseInfoComplete = true;
  UserDataManager::SharedInstance().ExtraLoginInfo = info;
  bar->OnFriendButton(nullptr);
  EXPECT_TRUE(Said(log, NavigationBarTexts::kFriendsScreen));
  // The licence error from the first press is still in the log, so Said cannot rule it out for
  // this press. Counting first isolates the one new entry.
  const size_t before = log.Errors().size();
  bar->OnTeamButton(nullptr);
  const std::vector<std::string> errors = log.Errors();
  ASSERT_EQ(errors.size(), before + 1);
  EXPECT_EQ(errors.back().find(NavigationBarTexts::kRacerLicenseScreen), std::string::npos);
  EXPECT_TRUE(Said(log, TeamScreenTexts::kTeamFind) || Said(log, TeamScreenTexts::kTeamStart));
}

TEST_F(NavigationBarTest, TrackRefreshConditions) {
  // In a turf war a swap needs more than 10 seconds left: 10 and -3 are refused, 11 is accepted.
  // Outside one, the time is ignored, as the row with 5 shows. A ban, an awaited result, or a
  // lobby state such as the race state or an empty name also stops it.
  const struct {
    bool banned, turfWar;
    std::optional<int64_t> left;
    bool awaited;
    const char* state;
    bool posts;
  } cases[] = {
      {false, false, std::nullopt, false, "RaceLobbyMPIdleState", true},
      {true, false, std::nullopt, false, "RaceLobbyMPIdleState", false},
      {false, true, 10, false, "RaceLobbyTurfWarsEnterState", false},
      {false, true, 11, false, "RaceLobbyTurfWarsEnterState", true},
      {false, true, -3, false, "RaceLobbyTurfWarsEnterState", false},
      {false, false, 5, false, "RaceLobbyDCIdleState", true},
      {false, false, std::nullopt, true, "RaceLobbyCampIdleState", false},
      {false, false, std::nullopt, false, "RaceLobbyMPRaceState", false},
      {false, false, std::nullopt, false, "", false},
  };
  struct Listener : NotificationObserver {
    int heard = 0;
    void On() { ++heard; }
  } listener;
  NSNotificationCenter::DefaultCenter().AddObserver<&Listener::On>(&listener,
                                                                  NavigationBarTexts::kSwapRaceRoomNotification);
  for (const auto& c : cases) {
    Player()->Banned = c.banned;
    services.turfWar = c.turfWar;
    services.legSeconds = c.left;
    services.resultAwaited = c.awaited;
    services.lobbyState = c.state;
    // The counters keep growing across the rows, so each row is judged by the difference. A
    // refused press must make no sound either.
    const int before = listener.heard;
    const int clicks = sounds.clicks;
    bar->OnTrackRefreshButton(nullptr);
    EXPECT_EQ(listener.heard - before, c.posts ? 1 : 0) << c.state << " banned " << c.banned;
    EXPECT_EQ(sounds.clicks - clicks, c.posts ? 1 : 0);
  }
}

TEST_F(NavigationBarTest, ChallengeBoostSuccessReplacesThePlayersCarAndReconfiguresTheRace) {
  Player()->UserID = "me";
  auto car = std::make_shared<UserCar>();
  car->UserCarID = 42;
  car->CarID = 3;
  Player()->Cars.push_back(car);
  Player()->CurrentUserCarID = 42;
  // Runs once with the player as challenger and once as the challenged side, since the new car
  // must go into a different slot of the race each time.
  for (bool challenger : {true, false}) {
    auto race = std::make_shared<SSRace>();
    race->ChallengeUser = std::make_shared<SSUser>();
    race->ChallengeUser->UserID = challenger ? "me" : "them";
    services.race = race;
    // Emptied on each pass so that the size check proves one reconfiguration per press.
    services.configured.clear();
    bar->OnChallengeBoostToggleButton(nullptr);
    // The request is the opposite of the player's flag. The flag is read after the handler, which
    // works because the fake toggle leaves it unchanged.
    EXPECT_EQ(services.toggles.back(), !Player()->BoostToggleOn());
    SSUserCar* mine = challenger ? race->ChallengeSSUserCar.get() : race->BeingChallengedSSUserCar.get();
    SSUserCar* theirs = challenger ? race->BeingChallengedSSUserCar.get() : race->ChallengeSSUserCar.get();
    ASSERT_NE(mine, nullptr) << challenger;
    EXPECT_EQ(theirs, nullptr);
    ASSERT_EQ(services.configured.size(), 1u);
    EXPECT_EQ(services.configured[0].race, race.get());
    // The 7 is what the fake services give as the room type, so it shows that the bar passes that
    // value through.
    EXPECT_EQ(services.configured[0].roomType, 7);
  }
  services.succeed = false;
  services.configured.clear();
  bar->OnChallengeBoostToggleButton(nullptr);
  EXPECT_TRUE(services.configured.empty()) << "a failed toggle changes nothing";
}

TEST_F(NavigationBarTest, CarInfoBackClearsTheQueueAndGoesHome) {
  // Drops earlier requests, so the entry found below must come from this press.
  UnitySceneBridge::Default().ClearRecord();
  bar->OnCarInfoBackButton(nullptr);
  EXPECT_EQ(sounds.backs, 1);
  const auto& requests = UnitySceneBridge::Get().requests();
  EXPECT_NE(std::find(requests.begin(), requests.end(), "clear:0"), requests.end());
}

TEST_F(NavigationBarTest, StartUpFindsTheBarOnTheNavigationControllerAndHidesIt) {
  RegisterUserInterfaceScreens();
  AppDelegateUI& app = AppDelegateUI::Current();
  ASSERT_TRUE(app.CreateUserInterface());
  auto* found = dynamic_cast<NavigationBarUpgraded*>(app.NavigationBar.Get());
  ASSERT_NE(found, nullptr);
  EXPECT_FALSE(found->gameObject()->activeSelf());
  ASSERT_NE(found->HelpshiftSupport, nullptr) << "set up and initialised";
  EXPECT_FALSE(found->FullscreenButton->gameObject()->activeSelf());
  // The state is set while the bar's object is still inactive; showing it is a separate step
  // through the app delegate.
  found->SetNavBarBaseState(0);
  app.SetShouldDisplayNavigationBar(true);
  EXPECT_TRUE(found->gameObject()->activeSelf());
}

// ---- Help desk -----------------------------------------------------------------------------

TEST_F(NavigationBarTest, HelpDeskInstallsFromSettingsAndAsksForTheCountLater) {
  ASSERT_NE(bar->HelpshiftSupport, nullptr);
  const auto& install = *bar->HelpshiftSupport->installation;
  EXPECT_EQ(install.apiKey, Settings::GetString(NavigationBarTexts::kApiKeySetting, "?"));
  EXPECT_FALSE(install.apiKey.empty());
  // Counts are delivered to an object found by name, so this must match the name the bar's object
  // gets in Build.
  EXPECT_EQ(install.config[HelpshiftiOS::Support::kReceiverObjectKey], "NavigationBar");
  // Set-up only asks for the count. The badge changes when the pending answer is delivered, here
  // by hand.
  EXPECT_EQ(bar->HelpshiftSupport->asyncCountRequests, 1);
  bar->HelpshiftSupport->scriptedCount = "4";
  EXPECT_EQ(bar->HelpshiftSupport->DeliverPendingCounts(), 1);
  EXPECT_EQ(bar->HelpButton->BadgeCount, 4) << "delivered by name on the bar's object";
}

TEST_F(NavigationBarTest, HelpDeskCountTextsParseOrGiveZeroWithAWarning) {
  testsupport::EngineLogCapture log;
  const struct {
    const char* text;
    int badge;
    bool warns;
  } cases[] = {{"7", 7, false}, {"0", 0, false}, {"abc", 0, true}, {"-3", -3, false},
               {"99999999999", 0, true}, {"", 0, true}, {"5 ", 0, true}};
  // The whole text must be a number that fits: the trailing space in "5 " and the eleven digits
  // both give 0 and a warning, while "-3" is accepted as it stands.
  for (const auto& c : cases) {
    log.lines.clear();
    // Starts from 9, which no row expects, so a badge of 0 has to have been written by the bar.
    bar->HelpButton->SetBadgeCount(9);
    ASSERT_TRUE(bar->HelpshiftSupport->RaiseCount(c.text));
    EXPECT_EQ(bar->HelpButton->BadgeCount, c.badge) << '"' << c.text << '"';
    EXPECT_EQ(log.Said("not a decimal integer"), c.warns) << '"' << c.text << '"';
  }
  EXPECT_FALSE(bar->HelpButton->BadgeSprite->enabled()) << "a negative count shows no badge";
  // The end of a help session makes the bar take a new count, without a further request from the
  // test.
  bar->HelpshiftSupport->scriptedCount = "2";
  ASSERT_TRUE(bar->HelpshiftSupport->RaiseSessionEnded());
  EXPECT_EQ(bar->HelpButton->BadgeCount, 2);
}

TEST_F(NavigationBarTest, HelpDeskMetadataTagsAndFaqOptions) {
  auto info = std::make_shared<ExtraLoginInfo>();
  // A score reaches a tier when it is at least that tier's value. 10 gives tier 1, 999 passes 10
  // and 100 but not 1000 and gives tier 2, and 5000 gives tier 3.
  info->PurchaseScoreTiers = {10, 100, 1000};
  UserDataManager::SharedInstance().ExtraLoginInfo = info;
  Player()->SetUsername("Racer");
  const struct {
    int score;
    const char* tier;
    const char* contact;
  } cases[] = {{0, "spender_none", NavigationBarTexts::kFaqContactForOthers},
               {10, "spender_tier_1", NavigationBarTexts::kFaqContactForSpender},
               {999, "spender_tier_2", NavigationBarTexts::kFaqContactForSpender},
               {5000, "spender_tier_3", NavigationBarTexts::kFaqContactForSpender}};
  for (const auto& c : cases) {
    Player()->PurchaseScore = c.score;
    bar->OnHelpShiftButton(nullptr);
    // Each press adds an update, so the last entry belongs to this row.
    const auto& meta = bar->HelpshiftSupport->metadataUpdates.back();
    EXPECT_EQ(meta[NavigationBarTexts::kMetaUsername], "Racer");
    EXPECT_EQ(meta[NavigationBarTexts::kMetaPurchaseScore], c.score);
    EXPECT_EQ(meta[NavigationBarTexts::kMetaPendingTransactions][0], "tx-1");
    const auto& tags = meta[NavigationBarTexts::kMetaTags];
    ASSERT_EQ(tags.size(), 3u);
    // The tags are checked by position: spender tier, game, new player. Reordering them in the bar
    // breaks this test.
    EXPECT_EQ(tags[0], c.tier);
    EXPECT_EQ(tags[1], NavigationBarTexts::kGameTag);
    EXPECT_EQ(tags[2], NavigationBarTexts::kNewPlayerTag) << "session count 0 is new";
    // The contact option follows the same score: a player below the first tier gets the one for
    // others, the rest get the one for spenders.
    EXPECT_EQ(bar->HelpshiftSupport->faqShows.back()[NavigationBarTexts::kFaqContactKey], c.contact);
  }
  // With no tiers loaded, even a score of 50 counts as no spender.
  EXPECT_EQ(NavigationBarUpgraded::SpenderTierTag({}, 50), "spender_none");
  EXPECT_EQ(NavigationBarUpgraded::SpenderTierTag({5, 5}, 5), "spender_tier_2") << "last matching tier wins";
}

}  // namespace
