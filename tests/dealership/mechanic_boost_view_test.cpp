// The boost screen by taps against the double and the Facebook stand-in: the package rows with
// their prices and the purchases (enough gems, too few, a cash-priced package), the switch that
// cannot go on without boosts, the free tab after its four loads with the gift rows, no rows
// when fewer Facebook gifts than server gifts, the countdown's hours part, an expiring gift
// deleted with its row, the ask cool-down from the stored ticks, and a second activation that
// deletes no held request.
#include <gtest/gtest.h>

#include "api/vc_web_constants.h"
#include "dealership/boosts/boost_cells.h"
#include "dealership/boosts/mechanic_boost_view.h"
#include "engine/localization.h"
#include "engine/player_prefs.h"
#include "engine/ui/ui_panel.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "tests/dealership/boost_fixture.h"

namespace boosttest {
namespace {

namespace T = BoostTexts;

class MechanicBoostViewTest : public BoostFixture {
 protected:
  void SetUp() override {
    BoostFixture::SetUp();
    RegisterMechanicBoostView();
  }
  MechanicBoostView* Open() {
    nav().LoadControllerWithClassName(T::MechanicBoostViewClass, NavigationData(NavigationData::object()));
    engine->RunFor(1.0);
    return dynamic_cast<MechanicBoostView*>(nav().CurrentModalController());
  }
  template <class Cell>
  static Cell* Row(const Handle<UIScrollCycler>& list, int index) {
    Transform* t = list.Get() ? list.Get()->GetViewForConfiguredIndex(index) : nullptr;
    return t ? t->gameObject()->GetComponent<Cell>() : nullptr;
  }
  static std::string TextOf(const Handle<UILabel>& label) { return label.Get() ? label.Get()->text() : "<none>"; }
  static bool Shown(const GameObject* object) { return object && object->activeInHierarchy(); }
  template <class C>
  static bool Shown(const Handle<C>& part) {
    return part.Get() && part.Get()->gameObject()->activeInHierarchy();
  }

  // Facebook answers the app requests with a gift request from the friend for each gift. The
// requests match the gifts the player held before the tab opened (the log-in's), as the read
// runs beside the gift list's.
  void ScriptGiftRequests(int count) {
    Json data = Json::array();
    for (int i = 0; i < count; ++i) {
      data.push_back(Json{{"id", "req-" + std::to_string(i)}, {"from", {{"id", kFriendFacebookId}}}, {"data", "boost_gift"}});
    }
    FBStandIn::ScriptAPI(std::string(T::AppRequestsPath), FBResult{Json{{"data", data}}.dump(), ""});
  }
  // Opens the screen and its free tab, and waits for the four loads.
  MechanicBoostView* OpenFreeTab() {
    MechanicBoostView* view = Open();
    if (!view) return nullptr;
    TapObject(view->FreeTabButton->gameObject());
    EXPECT_TRUE(RunUntil([&] { return view->LoadingComplete(); }));
    engine->RunFrames(3);
    return view;
  }
};

TEST_F(MechanicBoostViewTest, ThePackagesShowTheirPricesAndTheSwitchStaysOffWithoutBoosts) {
  MechanicBoostView* view = Open();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->NumberOfViews(), 2);
  auto* cash = Row<BoostCellView>(view->PackagesList, 0);
  auto* gems = Row<BoostCellView>(view->PackagesList, 1);
  ASSERT_TRUE(cash && gems);
  EXPECT_EQ(TextOf(cash->QuantityLabel), "3");
  EXPECT_EQ(TextOf(cash->PriceLabel), "1500");
  EXPECT_EQ(cash->CurrencySprite->spriteName(), T::CashSprite);
  EXPECT_EQ(TextOf(gems->PriceLabel), "20");
  EXPECT_EQ(gems->CurrencySprite->spriteName(), T::GemSprite);
  EXPECT_EQ(TextOf(view->ToggleLabel), T::ToggleOffKey);
  TapObject(view->ToggleButton->gameObject());
  EXPECT_FALSE(user->BoostToggleOn());
  EXPECT_EQ(TextOf(view->ToggleLabel), T::ToggleOffKey);
  // Switched on elsewhere with no boosts left, it still goes off.
  user->SetBoostToggleOn(true);
  view->UpdateBoostButtonState();
  TapObject(view->ToggleButton->gameObject());
  EXPECT_FALSE(user->BoostToggleOn());
  EXPECT_EQ(TextOf(view->ToggleLabel), T::ToggleOffKey);
}

// The first late update lifts the header and both background grids two above the packages
// list, so the grid lines draw over the rows of either tab; it happens once, not every frame.
TEST_F(MechanicBoostViewTest, TheHeaderAndBothGridsDrawTwoAboveThePackagesListOnce) {
  MechanicBoostView* view = Open();
  ASSERT_NE(view, nullptr);
  ASSERT_TRUE(view->PackagesPanel.Get() && view->PackagesGridPanel.Get() && view->GiftsGridPanel.Get());
  UIPanel* header = view->HeaderLabel->transform()->parent()->gameObject()->GetComponent<UIPanel>();
  ASSERT_NE(header, nullptr);
  const int lists = view->PackagesPanel->depth;
  for (const UIPanel* lifted : {header, view->PackagesGridPanel.Get(), view->GiftsGridPanel.Get()}) {
    EXPECT_EQ(lifted->depth, lists + 2) << lifted->gameObject()->name();
  }
  EXPECT_EQ(view->GiftsPanel->depth, lists);
  view->PackagesPanel->depth = lists + 10;
  engine->RunFrames(2);
  EXPECT_EQ(view->PackagesGridPanel->depth, lists + 2);
  EXPECT_EQ(header->depth, lists + 2);
}

TEST_F(MechanicBoostViewTest, AGemPackageIsBoughtAfterItsConfirmationAndRefusedBeforeWithTooFewGems) {
  server->WithState([&](devserver::StateStore& state) { state.Charge(userId, 0, 25); });
  user->SetPoints(25);
  MechanicBoostView* view = Open();
  ASSERT_NE(view, nullptr);
  auto* gems = Row<BoostCellView>(view->PackagesList, 1);
  ASSERT_NE(gems, nullptr);
  TapObject(gems->BuyButton->gameObject());
  JUVAlertView* alert = TopAlert();
  ASSERT_NE(alert, nullptr);
  ASSERT_NE(Body(*alert), nullptr);
  EXPECT_EQ(TextOf(Body(*alert)->AmountLabel), "20");
  ASSERT_TRUE(Tap("JUVALERTVIEW/ButtonsView/TwoButtonRow/SubmitGroup/Button"));
  ASSERT_TRUE(WaitForFinish());
  EXPECT_EQ(DoublePoints(), 5);
  EXPECT_EQ(DoubleBoosts(), 10);
  EXPECT_EQ(user->BoostLeft(), 10);
  EXPECT_TRUE(user->BoostToggleOn());
  EXPECT_TRUE(AlertShows(T::PackageBoughtKey));
  CloseAlerts();
  // 5 gems left: the client refuses before any request.
  TapObject(gems->BuyButton->gameObject());
  EXPECT_TRUE(AlertShows(T::NotEnoughGemsKey));
  EXPECT_EQ(Record(std::string(VCWebPaths::BoostPackage)).size(), 1u);
}

// The cash package compares its gem price (0), so it always confirms; the double then refuses
// a player without the cash.
TEST_F(MechanicBoostViewTest, ACashPricedPackageAlwaysConfirmsAndTheDoubleRefusesWithoutTheCash) {
  Localization::Set(T::ErrorCodeMessageKey, "Failed ({0})");
  MechanicBoostView* view = Open();
  ASSERT_NE(view, nullptr);
  auto* cash = Row<BoostCellView>(view->PackagesList, 0);
  ASSERT_NE(cash, nullptr);
  TapObject(cash->BuyButton->gameObject());
  ASSERT_NE(TopAlert(), nullptr);
  ASSERT_NE(Body(*TopAlert()), nullptr);
  ASSERT_TRUE(Tap("JUVALERTVIEW/ButtonsView/TwoButtonRow/SubmitGroup/Button"));
  ASSERT_TRUE(WaitForFinish());
  EXPECT_TRUE(AlertShows("Failed (605)"));
  EXPECT_EQ(DoubleBoosts(), 0);
}

TEST_F(MechanicBoostViewTest, TheFreeTabListsTheGiftsAfterItsFourLoads) {
  const std::string gift = GiftFromFriend(42 * 3600);
  ReceivedGift(gift, 42 * 3600);
  ScriptGiftRequests(1);
  MechanicBoostView* view = OpenFreeTab();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->ListMode(), MechanicBoostView::kFreeBoosts);
  EXPECT_TRUE(Shown(view->FreeGroup.Get()));
  EXPECT_FALSE(Shown(view->GetGroup.Get()));
  EXPECT_EQ(Record(std::string(VCWebPaths::FriendList)).size(), 1u);
  EXPECT_EQ(Record(std::string(VCWebPaths::GiftList)).size(), 1u);
  EXPECT_EQ(friends.syncs, 1);
  EXPECT_FALSE(SpinnerOpen());
  ASSERT_EQ(view->NumberOfViews(), 2);
  EXPECT_FALSE(Shown(view->NoBoostsLabel));
  auto* all = Row<FreeBoostCellView>(view->GiftsList, 0);
  auto* row = Row<FreeBoostCellView>(view->GiftsList, 1);
  ASSERT_TRUE(all && row);
  EXPECT_TRUE(Shown(all->AcceptAllButton));
  EXPECT_FALSE(Shown(all->FriendGroup.Get()));
  EXPECT_EQ(TextOf(row->NameLabel), kFriendName);
  EXPECT_EQ(row->GiftId(), gift);
  EXPECT_EQ(row->RequestId(), "req-0");
  EXPECT_TRUE(Shown(row->AcceptAndThankButton));
  EXPECT_FALSE(Shown(row->AcceptButton));
  // 30 hours left: the countdown shows the hours part only (6, or 5 once a moment has passed).
  const std::string countdown = TextOf(row->CountdownLabel);
  EXPECT_TRUE(countdown.rfind("5:59:", 0) == 0 || countdown == "6:00:00") << countdown;
  // Accepting the gift takes it on the double and empties the list.
  TapObject(row->AcceptAndThankButton->gameObject());
  ASSERT_TRUE(WaitForFinish());
  engine->RunFrames(3);
  EXPECT_EQ(DoubleBoosts(), 1);
  EXPECT_EQ(view->NumberOfViews(), 0);
  EXPECT_TRUE(Shown(view->NoBoostsLabel));
}

TEST_F(MechanicBoostViewTest, FewerFacebookGiftsThanServerGiftsShowNoRows) {
  ReceivedGift(GiftFromFriend(3600), 3600);
  ReceivedGift(GiftFromFriend(7200), 7200);
  ScriptGiftRequests(1);
  MechanicBoostView* view = OpenFreeTab();
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(UserDataManager::SharedInstance().ExtraLoginInfo->UserGiftsReceived.size(), 2u);
  EXPECT_EQ(boosts().FBGifts.size(), 1u);
  EXPECT_EQ(view->NumberOfViews(), 0);
  EXPECT_TRUE(Shown(view->NoBoostsLabel));
}

TEST_F(MechanicBoostViewTest, AnExpiringGiftIsDeletedOnFacebookAndItsRowGoes) {
  ReceivedGift(GiftFromFriend(72 * 3600 - 4), 72 * 3600 - 4);
  ScriptGiftRequests(1);
  MechanicBoostView* view = OpenFreeTab();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->NumberOfViews(), 2);
  ASSERT_TRUE(RunUntil([&] { return !GraphCalls("DELETE").empty(); }));
  engine->RunFrames(3);
  EXPECT_EQ(GraphCalls("DELETE"), (std::vector<std::string>{"req-0"}));
  EXPECT_TRUE(boosts().FBGifts.empty());
  EXPECT_EQ(view->NumberOfViews(), 0);
}

TEST_F(MechanicBoostViewTest, ActivatingTheFreeTabTwiceDeletesNoHeldRequest) {
  ReceivedGift(GiftFromFriend(3600), 3600);
  const Json data = Json::array({Json{{"id", "ask-1"}, {"from", {{"id", kFriendFacebookId}}}, {"data", "boost_request"}},
                                 Json{{"id", "req-0"}, {"from", {{"id", kFriendFacebookId}}}, {"data", "boost_gift"}}});
  for (int i = 0; i < 2; ++i) FBStandIn::ScriptAPI(std::string(T::AppRequestsPath), FBResult{Json{{"data", data}}.dump(), ""});
  MechanicBoostView* view = OpenFreeTab();
  ASSERT_NE(view, nullptr);
  TapObject(view->GetTabButton->gameObject());
  TapObject(view->FreeTabButton->gameObject());
  ASSERT_TRUE(RunUntil([&] { return view->LoadingComplete(); }));
  EXPECT_EQ(GraphCalls("GET").size(), 2u);
  EXPECT_TRUE(GraphCalls("DELETE").empty());
  EXPECT_EQ(boosts().FBGifts.size(), 1u);
  EXPECT_EQ(boosts().FBHelpRequests.size(), 1u);
  EXPECT_EQ(view->NumberOfViews(), 2);
}

// A friend asked within the window leaves the picker; a stored time that is no number counts as
// long ago.
TEST_F(MechanicBoostViewTest, TheAskPickerLeavesOutFriendsAskedWithinTheWindow) {
  const std::string key = std::string(T::LastAskPrefix) + friendId;
  constexpr int64_t kTicksAt1970 = 621355968000000000LL;
  MechanicBoostView* view = OpenFreeTab();
  ASSERT_NE(view, nullptr);
  struct Case {
    std::string stored;
    size_t shown;
  };
  for (const Case& c : {Case{std::to_string(kTicksAt1970 + (kNow - 3600) * 10000000LL), 0},
                        Case{std::to_string(kTicksAt1970 + (kNow - 25 * 3600) * 10000000LL), 1},
                        Case{"not-a-number", 1}}) {
    SCOPED_TRACE(c.stored);
    PlayerPrefs::SetString(key, c.stored);
    TapObject(view->AskButton->gameObject());
    EXPECT_EQ(friends.pickerTitle, T::AskTitleKey);
    EXPECT_EQ(friends.shown.size(), c.shown);
  }
  // Asking stores now's ticks and asks through Facebook.
  FBStandIn::ScriptAppRequest(FBResult{"{\"request\":\"a\"}", ""});
  ASSERT_TRUE(friends.onSend);
  friends.onSend(friends.shown);
  ASSERT_TRUE(WaitForFinish());
  const int64_t stored = std::stoll(PlayerPrefs::GetString(key));
  EXPECT_NEAR(static_cast<double>(stored - kTicksAt1970) / 1e7, static_cast<double>(kNow), 60.0);
  ASSERT_EQ(AppRequestCalls().size(), 1u);
  EXPECT_NE(AppRequestCalls().front().find("|boost_request|"), std::string::npos);
}

TEST_F(MechanicBoostViewTest, WithoutASessionTheFreeTabAsksForTheLogInFirst) {
  facebook.session = false;
  MechanicBoostView* view = Open();
  ASSERT_NE(view, nullptr);
  TapObject(view->FreeTabButton->gameObject());
  EXPECT_TRUE(AlertShows(T::ConnectFacebookKey));
  EXPECT_EQ(view->ListMode(), MechanicBoostView::kGetBoosts);
  ASSERT_TRUE(Tap("JUVALERTVIEW/ButtonsView/TwoButtonRow/SubmitGroup/Button"));
  EXPECT_EQ(facebook.logins, 1);
  facebook.session = true;
  ScriptGiftRequests(0);
  NSNotificationCenter::DefaultCenter().PostNotification(T::FacebookLoggedInNotification);
  ASSERT_TRUE(RunUntil([&] { return view->LoadingComplete(); }));
  EXPECT_EQ(view->ListMode(), MechanicBoostView::kFreeBoosts);
}

TEST_F(MechanicBoostViewTest, AFailedLogInLeavesTheGetTab) {
  facebook.session = false;
  MechanicBoostView* view = Open();
  ASSERT_NE(view, nullptr);
  TapObject(view->FreeTabButton->gameObject());
  ASSERT_TRUE(Tap("JUVALERTVIEW/ButtonsView/TwoButtonRow/SubmitGroup/Button"));
  NSNotificationCenter::DefaultCenter().PostNotification(T::FacebookLogInFailedNotification);
  engine->RunFrames(3);
  // A late log-in reaches the screen no more.
  NSNotificationCenter::DefaultCenter().PostNotification(T::FacebookLoggedInNotification);
  engine->RunFrames(3);
  EXPECT_EQ(view->ListMode(), MechanicBoostView::kGetBoosts);
  EXPECT_TRUE(Shown(view->GetGroup.Get()));
  EXPECT_TRUE(GraphCalls("GET").empty());
}

// A failed Facebook friends load hides the spinner and the loading never completes; the rows
// stay as they were.
TEST_F(MechanicBoostViewTest, AFailedFriendsLoadHidesTheSpinnerAndNeverCompletesTheLoading) {
  facebook.friendsLoad = false;
  ReceivedGift(GiftFromFriend(3600), 3600);
  ScriptGiftRequests(1);
  MechanicBoostView* view = Open();
  ASSERT_NE(view, nullptr);
  TapObject(view->FreeTabButton->gameObject());
  ASSERT_TRUE(RunUntil([&] { return Record(std::string(VCWebPaths::GiftList)).size() == 1 && !SpinnerOpen(); }));
  engine->RunFor(2.0);
  EXPECT_FALSE(view->LoadingComplete());
  EXPECT_FALSE(SpinnerOpen());
  EXPECT_EQ(view->ListMode(), MechanicBoostView::kFreeBoosts);
}

TEST_F(MechanicBoostViewTest, TheAcceptAllRowTakesEveryGiftTheWindowAllows) {
  ReceivedGift(GiftFromFriend(3600), 3600);
  ReceivedGift(GiftFromFriend(1800), 1800);
  ScriptGiftRequests(2);
  MechanicBoostView* view = OpenFreeTab();
  ASSERT_NE(view, nullptr);
  ASSERT_EQ(view->NumberOfViews(), 3);
  auto* all = Row<FreeBoostCellView>(view->GiftsList, 0);
  ASSERT_NE(all, nullptr);
  EXPECT_EQ(TextOf(all->AcceptAllLabel), T::BoostsLeftKey);
  TapObject(all->AcceptAllButton->gameObject());
  ASSERT_TRUE(WaitForFinish());
  engine->RunFrames(3);
  EXPECT_EQ(Record(std::string(VCWebPaths::AcceptAllGifts)).size(), 1u);
  EXPECT_EQ(DoubleBoosts(), 2);
  EXPECT_EQ(user->UserNonAtomic()->NumberOfGiftReceived, 2);
  EXPECT_EQ(boosts().FreeBoostsLeftUnclaimed(), 3);
  EXPECT_TRUE(AlertShows(T::AllAcceptedKey));
  EXPECT_EQ(view->NumberOfViews(), 0);
  EXPECT_TRUE(boosts().FBGifts.empty());
  // The requests of the accepted gifts are deleted on Facebook.
  EXPECT_EQ(GraphCalls("DELETE"), (std::vector<std::string>{"req-0", "req-1"}));
}

}  // namespace
}  // namespace boosttest
