// The splash carousel over the signed-in player's log-in extras, driven by taps and drags,
// against the double: its pages and paging, the viewed news reported on close, banners and hints
// held while it is up (and let go however it goes away), the daily bonus chart and its claim,
// and the starter pack's purchase with its refusals.
#include <algorithm>

#include "engine/engine.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_scroll_view.h"
#include "engine/ui/ui_widget.h"
#include "foundation/game_timer.h"
#include "model/extra_login_info.h"
#include "model/user_car.h"
#include "social/notification_commander.h"
#include "staticdata/static_data_library_manager.h"
#include "store/splash/splash_screen_views.h"
#include "tests/store/store_fixture.h"
#include "ui/screens/hints_service.h"
#include "ui/widgets/juv_badge_buttons.h"

namespace storetest {
namespace {

namespace T = SplashTexts;

// UIDriver finds objects by their names from the root down, so these paths resolve only while the
// carousel sits under the modal navigation controller. A page is kPages plus its four-digit index:
// the third page is kPages + "0002".
const std::string kView = "UI Root/MenuRoot/ModalNavigationController/JUVSPLASHSCREENVIEW/";
const std::string kPages = kView + "ScrollView/Pages/";
// The alert with a single button, used to accept the ended-offer message. The purchase
// confirmation has two buttons and is submitted through kSubmit.
const std::string kAlertButton = "UI Root/MenuRoot/JUVALERTVIEW/ButtonsView/OneButtonRow/Button";
const std::string kSubmit = "UI Root/MenuRoot/JUVALERTVIEW/ButtonsView/TwoButtonRow/SubmitGroup/Button";

// Keeps only the latest call, so a test reads whether hints are held at that moment, not how often
// they were held.
struct RecordingHints : HintsService {
  bool suppressed = false;
  void SupressHints() override { suppressed = true; }
  void ResumeHints() override { suppressed = false; }
};

// Counts deliveries and ignores the payload. SetUp() registers one counter per notification, so
// closing and buying are told apart.
struct Seen : NotificationObserver {
  int count = 0;
  void On(const NSNotification&) { ++count; }
};

// Shared by the double's fixture and by Pack(), so client and server agree on the offer. A test
// that wants a refusal passes another id, such as kPackId + 1.
constexpr int32_t kPackId = 7;
constexpr int32_t kPackPrice = 40;
constexpr int32_t kPackCar = 2;

// Each test fills the log-in extras with News() and Pack() first and calls Open() afterwards,
// since the pages checked are those of the extras present at opening.
class SplashScreensTest : public StoreTest {
 protected:
  // A fatal assertion in the base SetUp() returns only from that function, so the failure is
  // tested here before store() and server are used.
  void SetUp() override {
    StoreTest::SetUp();
    if (HasFatalFailure()) return;
    RegisterSplashScreens();
    RegisterNotificationViews();
    // A new object for each test: News() appends to it, and pages left from an earlier test would
    // shift every index.
    store().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
    // The texture cache is static and outlives a test.
    JUVSplashScreenView::splashTextures().clear();
    // Must match what Pack() builds. The two boost entries share item id 0 on purpose: a purchase
    // has to add both, 3 + 2 = 5, instead of letting one replace the other.
    server->SetSplashFixture(Json{{"starterPack",
                                   {{"starterPackID", kPackId},
                                    {"discountPrice", kPackPrice},
                                    {"items",
                                     {{{"itemType", "Car"}, {"itemID", kPackCar}, {"quantity", 1}},
                                      {{"itemType", "Boosts"}, {"itemID", 0}, {"quantity", 3}},
                                      {{"itemType", "Boosts"}, {"itemID", 0}, {"quantity", 2}}}}}}});
    // Registered before a carousel opens, so the counts run over the whole test: a test that
    // closes two carousels expects 1 and then 2.
    NSNotificationCenter::DefaultCenter().AddObserver<&Seen::On>(&closed, T::ClosedNotification);
    NSNotificationCenter::DefaultCenter().AddObserver<&Seen::On>(&purchased, T::StarterPackPurchasedNotification);
  }

  // Appends, so the order of calls is the order of pages. The returned object is the one in the
  // extras, which lets a test change its image before Open().
  std::shared_ptr<NewsSplashScreen> News(const std::string& id) {
    auto news = std::make_shared<NewsSplashScreen>();
    news->ViewedIDText = id;
    news->image = server->BaseUrl() + "files/news/splash_" + id;
    news->imgVersion = 1;
    store().ExtraLoginInfo->NewsSplashScreens.push_back(news);
    return news;
  }
  // Replaces the current offer instead of adding a second one. An endDate of 0 means an offer
  // without an end; otherwise it is in the seconds of GameTimer::GetTime().
  std::shared_ptr<StarterPack> Pack(int32_t id = kPackId, int64_t endDate = 0) {
    auto pack = std::make_shared<StarterPack>();
    pack->StarterPackID = id;
    pack->Name = "Street Starter";
    pack->OriginalPrice = 100;
    pack->DiscountPrice = kPackPrice;
    // Without this flag the pack gets no page.
    pack->DisplayLocation = true;
    pack->EndDate = endDate;
    pack->ImageURL = server->BaseUrl() + "files/news/starterPack_" + std::to_string(id);
    std::vector<std::shared_ptr<StarterPackItem>> items;
    // Only the first entry spells out std::pair; the braced entries after it take their type from
    // that one.
    for (const auto& [type, quantity] : {std::pair{Item::AwardableEnum::Car, 1}, {Item::AwardableEnum::Boosts, 3},
                                         {Item::AwardableEnum::Boosts, 2}}) {
      auto item = std::make_shared<StarterPackItem>();
      item->StarterPackID = id;
      item->ItemType = type;
      item->ItemID = type == Item::AwardableEnum::Car ? kPackCar : 0;
      item->Quantity = quantity;
      items.push_back(item);
    }
    pack->StarterPackItems = std::move(items);
    store().ExtraLoginInfo->StarterPack = pack;
    return pack;
  }

  // The frames after the load let the screen be built and laid out, so callers can look up pages
  // and tap at once.
  void Open() {
    nav().LoadControllerWithClassNameAction(T::ViewClassName, NavigationData(), true, true, false);
    engine.RunFrames(30);
  }
  // Inactive views are searched too, and objects already marked destroyed are skipped because they
  // can still hang in the tree. Null therefore means that no live carousel is left.
  JUVSplashScreenView* View() {
    for (auto* view : nav().GetMenuRoot()->gameObject()->GetComponentsInChildren<JUVSplashScreenView>(true)) {
      if (!view->gameObject()->destroyed()) return view;
    }
    return nullptr;
  }
  // Runs one frame more than the tap takes, so its effect can be checked on return. The result
  // says only that the tap reached its target, not that the target did something.
  bool Tap(const std::string& path) {
    const UIDriveResult result = UIDriver::Tap(path);
    engine.RunFrames(UIDriver::kTapFrames + 1);
    return result.delivered;
  }
  // Taps and lets the centring spring settle.
  bool TapAndSettle(const std::string& path) {
    const bool delivered = Tap(path);
    engine.RunFor(2.0);
    return delivered;
  }
  GameObject* At(const std::string& path) { return UIDriver::FindByPath(path); }
  std::string TextAt(const std::string& path) {
    GameObject* object = At(path);
    UILabel* label = object ? object->GetComponent<UILabel>() : nullptr;
    return label ? label->text() : "<none>";
  }
  // Names in child order, which also shows that the pages were created in the right sequence.
  std::vector<std::string> PageNames() {
    std::vector<std::string> names;
    if (GameObject* pages = At(kView + "ScrollView/Pages")) {
      for (Transform* child : pages->transform()->children()) names.push_back(child->gameObject()->name());
    }
    return names;
  }
  // Also false when there is no commander at all, so a test expects true while the carousel is up
  // before it relies on a later false.
  static bool BannersQueued() {
    NotificationCommander* banners = NotificationCommander::SharedInstance();
    return banners && banners->ShouldQueue();
  }
  // The ids of each viewed-pages report the double received.
  std::vector<Json> ViewedReports() const {
    // One entry per request, not per page: closing after three news pages gives a single array of
    // three ids.
    std::vector<Json> reports;
    for (const auto& request : Record("store/splash_viewed")) reports.push_back(request.payload["ids"]);
    return reports;
  }

  // Declared before hintsSlot, which is built from it. Members are destroyed in reverse order, so
  // the recorder outlives the slot.
  RecordingHints hints;
  SlotInstallation<HintsService> hintsSlot = Hints::InstallScoped(hints);
  Seen closed, purchased;
};

// Two news items and a pack give indices 0 and 1 for the news and 2 for the pack, so the pack is
// the last page and the paging limits are 0 and 2.
TEST_F(SplashScreensTest, PagesAreTheNewsThenAnOfferedPackAndPagingStopsAtTheEnds) {
  News("n1");
  News("n2");
  Pack();
  Open();
  ASSERT_TRUE(View());
  EXPECT_EQ(PageNames(), (std::vector<std::string>{"0000", "0001", "0002"}));
  EXPECT_TRUE(At(kPages + "0000")->GetComponent<JUVSplashScreenCellView>());
  EXPECT_TRUE(At(kPages + "0002")->GetComponent<StarterPackCellView>());
  EXPECT_EQ(View()->CenteredPage(), 0);
  EXPECT_TRUE(BannersQueued());
  EXPECT_TRUE(hints.suppressed);

  // The tap is delivered on the first page as well, so the unchanged page comes from the paging
  // limit and not from a tap that hit nothing.
  EXPECT_TRUE(TapAndSettle(kView + "PageArea/PreviousButton"));
  EXPECT_EQ(View()->CenteredPage(), 0) << "previous on page 0";
  // A negative x moves the content to the left and brings in the page on the right. The two
  // seconds after it let the centring finish before the page is read.
  ASSERT_TRUE(UIDriver::Drag(kPages + "0000", {-600.0f, 0.0f}, 10).delivered);
  engine.RunFor(2.0);
  EXPECT_EQ(View()->CenteredPage(), 1) << "a swipe to the left";
  EXPECT_TRUE(TapAndSettle(kView + "PageArea/NextButton"));
  EXPECT_EQ(View()->CenteredPage(), 2);
  EXPECT_TRUE(TapAndSettle(kView + "PageArea/NextButton"));
  EXPECT_EQ(View()->CenteredPage(), 2) << "next on the last page";
  EXPECT_EQ(TextAt(kPages + "0002/Buttons/PurchaseButton/Price"), "40");
  EXPECT_EQ(TextAt(kPages + "0002/Buttons/FullPriceButton/Price"), "100");
}

// Nothing in the game registers the carousel's reposition callback, so the test does: given a
// page container with a layout, the callback takes itself and every other callback off the
// layout, brings the scroll bar up to date and has the pages laid out again at once. A carousel
// whose container has no layout (the game's) only updates its scroll bars.
TEST_F(SplashScreensTest, TheRepositionCallbackUnhooksItselfAndLaysThePagesOutAtOnce) {
  News("n1");
  News("n2");
  Pack();
  Open();
  JUVSplashScreenView* view = View();
  ASSERT_TRUE(view);
  GameObject* pages = view->pageGrid.Get();
  ASSERT_TRUE(pages);
  UIScrollView* scroll = view->scrollView.Get();
  // The scroll view gets a bar made for this test, so that the callback has a visible result even
  // without a layout.
  GameObject* barObject = GameObject::Create("ScrollBar");
  barObject->transform()->SetParent(view->transform(), false);
  auto* bar = barObject->AddComponent<UIScrollBar>();
  scroll->horizontalScrollBar = bar;
  // Recorded to show that the callback moves no page as long as the container has no layout.
  std::vector<float> before;
  for (Transform* page : pages->transform()->children()) before.push_back(page->localPosition.x);
  view->OnSplashScreensRepositioned();
  EXPECT_LT(bar->barSize, 1.0f) << "three screen-wide pages in a one-page view";
  for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(pages->transform()->GetChild(static_cast<int>(i))->localPosition.x, before[i]);

  // 500 differs from the pages' own spacing, so a new layout shows in the positions: 0, 500 and
  // 1000.
  auto* grid = pages->AddComponent<UIGrid>();
  grid->cellWidth = 500.0f;
  int others = 0;
  // A handle instead of a raw pointer: the callback can outlive the view and then finds null.
  const Handle<JUVSplashScreenView> self = ObjectMap::HandleOf(view);
  grid->onReposition.push_back([self] {
    if (JUVSplashScreenView* carousel = self.Get()) carousel->OnSplashScreensRepositioned();
  });
  grid->onReposition.push_back([&others] { ++others; });
  // Set back to full size, so the later check proves that the callback updated the bar again and
  // does not see the value from the first call.
  bar->barSize = 1.0f;
  const int repositions = grid->repositions;
  grid->Reposition();
  // One pass is the call above, the second is started by the carousel's callback. By then the list
  // is empty, so the inner pass calls nobody and the recursion ends.
  EXPECT_EQ(grid->repositions, repositions + 2) << "laid out again inside the callback";
  EXPECT_EQ(others, 1) << "the other callback ran in the first pass only";
  EXPECT_TRUE(grid->onReposition.empty());
  EXPECT_LT(bar->barSize, 1.0f);
  for (int i = 0; i < pages->transform()->childCount(); ++i) {
    EXPECT_EQ(pages->transform()->GetChild(i)->localPosition.x, 500.0f * static_cast<float>(i));
  }
  // With the list emptied, a further pass leaves the other callback's count at 1.
  grid->Reposition();
  EXPECT_EQ(others, 1);
  // The bar belongs to this test, so the scroll view gives it up before the screen is torn down.
  scroll->horizontalScrollBar = nullptr;
}

// Each round breaks one condition and keeps the other: a bought pack is still marked for display,
// and a pack not for display is still unsold.
TEST_F(SplashScreensTest, APackBoughtOrNotForDisplayGetsNoPage) {
  for (const bool bought : {true, false}) {
    SCOPED_TRACE(bought ? "bought" : "not displayed");
    // News() appends, so without new extras the second round would have two news pages.
    store().ExtraLoginInfo = std::make_shared<ExtraLoginInfo>();
    News("n1");
    const auto pack = Pack();
    if (bought) {
      pack->State = StarterPackState::Bought;
    } else {
      pack->DisplayLocation = false;
    }
    Open();
    EXPECT_EQ(PageNames(), std::vector<std::string>{"0000"});
    // Closed and given time to go, so the next round's Open() builds its own carousel.
    ASSERT_TRUE(Tap(kPages + "0000/CloseButton"));
    engine.RunFor(1.0);
  }
}

TEST_F(SplashScreensTest, ClosingReportsTheNewsSeenAndNeverThePack) {
  News("n1");
  News("n2");
  News("n3");
  Open();
  // Planted so that the empty cache checked after closing is the work of the close and not simply
  // a cache that was never filled.
  JUVSplashScreenView::splashTextures()["kept"] = nullptr;
  ASSERT_TRUE(Tap(kPages + "0000/CloseButton"));
  ASSERT_TRUE(WaitForRequests("store/splash_viewed"));
  // Only the page that was centred counts as seen; n2 and n3 existed but were never reached.
  EXPECT_EQ(ViewedReports(), std::vector<Json>{Json{"n1"}});
  EXPECT_TRUE(JUVSplashScreenView::splashTextures().empty());
  EXPECT_FALSE(BannersQueued());
  EXPECT_FALSE(hints.suppressed);
  EXPECT_EQ(closed.count, 1);
  // The report, the notification and the release of banners and hints are checked before this
  // wait; only the view itself needs the time to disappear.
  engine.RunFor(1.0);
  EXPECT_FALSE(View());

  // Every news page swiped through, closed on the pack page.
  for (const auto& news : store().ExtraLoginInfo->NewsSplashScreens) news->Viewed = false;
  // The pack becomes the fourth page, index 3, behind the three news pages.
  Pack();
  Open();
  // Starting on page 0, three steps pass 1 and 2 and end on 3, so each news page has been centred
  // once.
  for (int i = 0; i < 3; ++i) ASSERT_TRUE(TapAndSettle(kView + "PageArea/NextButton"));
  ASSERT_EQ(View()->CenteredPage(), 3);
  ASSERT_TRUE(Tap(kPages + "0003/CloseButton"));
  // The count includes the report of the first close, hence 2.
  ASSERT_TRUE(WaitForRequests("store/splash_viewed", 2));
  // The ids come in page order, and the pack page that was centred at the end adds none.
  EXPECT_EQ(ViewedReports().back(), (Json{"n1", "n2", "n3"}));
  EXPECT_EQ(closed.count, 2);
}

TEST_F(SplashScreensTest, ACarouselLeftWithoutClosingLetsBannersAndHintsGo) {
  News("n1");
  Open();
  ASSERT_TRUE(BannersQueued());
  // Removes the carousel through the navigation instead of its close button, so the release has to
  // hang on the view going away and not on the close handler.
  nav().PerformDismiss();
  engine.RunFor(1.0);
  ASSERT_FALSE(View());
  EXPECT_FALSE(BannersQueued());
  EXPECT_FALSE(hints.suppressed);
  EXPECT_EQ(closed.count, 0) << "nothing posted";
  EXPECT_TRUE(ViewedReports().empty()) << "nothing reported";
}

TEST_F(SplashScreensTest, APageImageWithAHostileNameKeepsItsIndicatorAndAsksNothing) {
  // Both images are changed after News() filled them in and before Open(), because the carousel
  // works from the values it finds when its pages are built.
  News("n1")->image = server->BaseUrl() + "files/news/splash/../../../etc/passwd";
  News("n2")->image = "";
  Open();
  engine.RunFor(2.0);
  for (const char* page : {"0000", "0001"}) {
    SCOPED_TRACE(page);
    EXPECT_TRUE(At(kPages + page + "/LoadingIndicator")->activeSelf());
  }
  // A search that starts at position 0 going backwards can match only at the start, so 0 would
  // mean that the path begins with "files/".
  for (const auto& request : server->Requests()) EXPECT_NE(request.path.rfind("files/", 0), 0u) << request.path;
  EXPECT_TRUE(Logged("a page image without a usable name is not requested"));
}

// These tests build the bonus page directly from its node and put it under the menu root, without
// a carousel around it.
class DailyBonusPageTest : public SplashScreensTest {
 protected:
  // The sample's bonuses: days 1 to 4 in gems (250, 500, 750, 1000), day 5 of reward type 2.
  static std::vector<std::shared_ptr<DailyLoginBonus>> Bonuses() {
    // The list runs from the highest id to the lowest, and an id without a record is left out.
    std::vector<std::shared_ptr<DailyLoginBonus>> bonuses;
    auto& library = StaticDataLibraryManager::SharedInstance().DailyLoginBonusLibrary();
    for (int id = 5; id >= 1; --id) {
      if (auto bonus = library.GetDailyLoginBonusByDailyLoginBonusID(id)) bonuses.push_back(bonus);
    }
    return bonuses;
  }
  // Building the page is enough to send the claim to the double; no button is pressed. Call it
  // once for each claim a test wants.
  JUVDailyLoginBonusCellView* Page(int day) {
    std::shared_ptr<DailyLoginBonus> today;
    for (const auto& bonus : Bonuses()) {
      if (bonus->Day() == day) today = bonus;
    }
    auto node = std::make_shared<DailyLoginBonusNode>(today, Bonuses());
    auto* cell = node->CreateView(nullptr);
    if (!cell) return nullptr;
    cell->transform()->SetParent(nav().GetMenuRoot(), false);
    cell->ConfigureView(node, nullptr);
    return dynamic_cast<JUVDailyLoginBonusCellView*>(cell);
  }
  // -1 lies outside the range of an alpha, so an object without a widget can't pass as either
  // dimmed or fully shown.
  static float Alpha(const Handle<GameObject>& object) {
    UIWidget* widget = object.Get() ? object.Get()->GetComponent<UIWidget>() : nullptr;
    return widget ? widget->alpha() : -1.0f;
  }
};

// With day 3 as today, cells 0 to 2 stay bright and cells 3 to 6 are dimmed. The dimming covers
// all seven cells although filling them in stops at day 5.
TEST_F(DailyBonusPageTest, TheChartDimsTheLaterDaysAndStopsAtAnUnknownRewardType) {
  JUVDailyLoginBonusCellView* page = Page(3);
  ASSERT_TRUE(page);
  const auto& cells = page->dayCells;
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_TRUE(cells[i].gemIcon.Get()->activeSelf());
    EXPECT_FALSE(cells[i].cashIcon.Get()->activeSelf());
  }
  // Cells count from 0, so cells[3] is day 4 with its 1000 gems.
  EXPECT_EQ(cells[3].quantityLabel.Get()->text(), "1000");
  // Day 5's reward type 2 ends the set-up: days 5 to 7 keep the prefab's look.
  for (int i = 4; i < 7; ++i) {
    SCOPED_TRACE(i + 1);
    EXPECT_TRUE(cells[i].cashIcon.Get()->activeSelf());
    EXPECT_FALSE(cells[i].gemIcon.Get()->activeSelf());
    EXPECT_EQ(cells[i].quantityLabel.Get()->text(), "");
  }
  for (int i = 0; i < 7; ++i) {
    SCOPED_TRACE(i + 1);
    const float expected = i < 3 ? 1.0f : JUVDailyLoginBonusCellView::kLaterDayAlpha;
    EXPECT_FLOAT_EQ(Alpha(cells[i].frameObject), expected);
    EXPECT_FLOAT_EQ(Alpha(cells[i].anchorObject), expected);
    EXPECT_FLOAT_EQ(cells[i].quantityLabel.Get()->alpha(), expected);
    EXPECT_EQ(cells[i].rewardImageObject.Get()->activeSelf(), i < 3);
  }
  // Today's marker lines up with day 3, which is cells[2].
  EXPECT_FLOAT_EQ(page->todayMarker.Get()->transform()->position().x, cells[2].anchorObject.Get()->transform()->position().x);
}

TEST_F(DailyBonusPageTest, TheClaimCreditsOnceAndASecondClaimTheSameDayIsRefused) {
  const int32_t points = store().User()->Points();
  const int64_t doublePoints = DoublePoints();
  ASSERT_TRUE(Page(3));
  ASSERT_TRUE(WaitForRequests("store/daily_bonus"));
  // The double records the request before the client has handled the answer, so the balance is
  // awaited separately.
  ASSERT_TRUE(Until([&] { return store().User()->Points() != points; }));
  EXPECT_EQ(store().User()->Points(), points + 750);
  EXPECT_EQ(DoublePoints(), doublePoints + 750);
  // A claimed bonus is marked as -1 in the extras.
  EXPECT_EQ(store().ExtraLoginInfo->DailyLoginBonus, -1);
  EXPECT_EQ(Record("store/daily_bonus")[0].payload["day"], 3);

  // A second page sends the same claim again; the balances below stay at one credit of 750 on both
  // sides.
  ASSERT_TRUE(Page(3));
  ASSERT_TRUE(WaitForRequests("store/daily_bonus", 2));
  ASSERT_TRUE(Until([&] { return !AlertTexts().empty(); }));
  EXPECT_EQ(AlertTexts().back(), std::string(T::BonusFailedTitleKey) + "|" + T::BonusFailedMessageKey);
  EXPECT_EQ(store().User()->Points(), points + 750);
  EXPECT_EQ(DoublePoints(), doublePoints + 750);
}

class StarterPackPageTest : public SplashScreensTest {
 protected:
  // Index 0000 holds because these tests add no news, which leaves the pack as the only page.
  std::string Buy() { return kPages + "0000/Buttons/PurchaseButton"; }
  // Sets both balances, since the client checks its own and the double charges the other. The
  // double takes a change, not a total: going from 100 to 40 passes -60.
  void SetPoints(int32_t points) {
    store().User()->SetPoints(points);
    server->WithState([&](devserver::StateStore& state) {
      state.Charge(userId, 0, points - state.Player(userId)->points);
    });
  }
  // Read from the double, so a higher count shows that the server granted the car, whatever the
  // client displays.
  size_t CarsOfDouble() {
    size_t count = 0;
    server->WithState([&](devserver::StateStore& state) { count = state.Cars(userId, 0, 100).size(); });
    return count;
  }
};

TEST_F(StarterPackPageTest, ABuyChargesTheDoubleAddsTheCarAndBoostsAndClosesTheCarousel) {
  // Exactly the price: a balance equal to the price is enough and ends at 0.
  SetPoints(kPackPrice);
  // Starting from 0 boosts with the toggle off, the 5 boosts and the toggle switched on can only
  // come from the purchase.
  store().User()->SetBoostLeft(0);
  store().User()->SetBoostToggleOn(false);
  const auto pack = Pack();
  const size_t cars = CarsOfDouble();
  Open();
  ASSERT_TRUE(Tap(Buy()));
  // The alert's dim layer covers the page: a second buy reaches the page only in code.
  At(kPages + "0000")->GetComponent<StarterPackCellView>()->OnPurchase();
  engine.RunFor(1.0);
  ASSERT_EQ(Confirmations().size(), 1u) << "the second buy replaces the confirmation";
  EXPECT_EQ(Confirmations()[0]->AmountLabel.Get()->text(), "40");
  ASSERT_TRUE(Tap(kSubmit));
  ASSERT_TRUE(WaitForRequests("store/starter_pack"));
  ASSERT_TRUE(Until([&] { return purchased.count == 1; }));
  EXPECT_EQ(Record("store/starter_pack")[0].payload["starterPackID"], kPackId);
  EXPECT_EQ(store().User()->Points(), 0);
  EXPECT_EQ(DoublePoints(), 0);
  EXPECT_EQ(CarsOfDouble(), cars + 1);
  EXPECT_EQ(static_cast<int>(pack->State), 2);
  EXPECT_EQ(store().User()->BoostLeft(), 5) << "both boost items";
  // Awaited on its own, because the toggle may follow later than the purchase notification.
  ASSERT_TRUE(Until([&] { return store().User()->BoostToggleOn(); }));
  EXPECT_EQ(closed.count, 1);
  engine.RunFor(1.0);
  EXPECT_FALSE(View());
  EXPECT_TRUE(AlertTexts().empty());
}

TEST_F(StarterPackPageTest, ShortGemsAnEndedOfferAndARefusalChargeNothing) {
  // One gem short, 39 against 40. The check comes before the confirmation, so no confirmation view
  // may appear.
  SetPoints(kPackPrice - 1);
  Pack();
  Open();
  ASSERT_TRUE(Tap(Buy()));
  ASSERT_EQ(AlertTexts().size(), 1u);
  EXPECT_EQ(AlertTexts()[0], std::string("|") + T::NotEnoughGemsKey);
  EXPECT_TRUE(Confirmations().empty());
  ASSERT_TRUE(Tap("UI Root/MenuRoot/JUVALERTVIEW/ButtonsView/TwoButtonRow/CancelGroup/Button"));
  engine.RunFor(1.0);

  // The offer ends on the second the countdown reaches 0.
  SetPoints(kPackPrice);
  // Each part needs a new carousel: the page keeps the pack it was opened with, so changing the
  // offer alone would not reach it.
  nav().PerformDismiss();
  engine.RunFor(1.0);
  const int64_t now = static_cast<int64_t>(GameTimer::SharedInstance().GetTime());
  // The offer is still running when the page opens and ends while it is shown, as 2.5 seconds pass
  // before the tap.
  Pack(kPackId, now + 2);
  Open();
  engine.RunFor(2.5);
  ASSERT_TRUE(Tap(Buy()));
  ASSERT_FALSE(AlertTexts().empty());
  EXPECT_EQ(AlertTexts().back(), std::string("|") + T::OfferEndedKey);
  ASSERT_TRUE(Tap(kAlertButton));
  engine.RunFor(1.0);

  // A pack the double does not sell: its refusal, the buy button back.
  nav().PerformDismiss();
  engine.RunFor(1.0);
  // The double's fixture sells id 7 only, so id 8 passes the client's checks and is refused by the
  // server.
  Pack(kPackId + 1);
  Open();
  ASSERT_TRUE(Tap(Buy()));
  ASSERT_TRUE(Tap(kSubmit));
  ASSERT_TRUE(WaitForRequests("store/starter_pack"));
  // Waits for both results, the alert and the buy button, before the balances are compared.
  ASSERT_TRUE(Until([&] { return !AlertTexts().empty() && At(Buy())->activeSelf(); }));
  EXPECT_EQ(store().User()->Points(), kPackPrice);
  EXPECT_EQ(DoublePoints(), kPackPrice);
  EXPECT_EQ(purchased.count, 0);
  EXPECT_TRUE(View()) << "the carousel stays";
}

TEST_F(StarterPackPageTest, ThePageBuysItsOwnPackWhenARestoreReplacesTheOffer) {
  // Enough for either pack, so the remainder tells which one was charged: 60 for the shown pack,
  // 10 for the other.
  SetPoints(100);
  const auto shown = Pack();
  Open();
  // A restore swaps the offer for another one while the page is open.
  auto other = std::make_shared<StarterPack>(*shown);
  other->StarterPackID = kPackId + 5;
  other->DiscountPrice = 90;
  // Only the extras point to the new offer; the page keeps the pack it was built with, and price,
  // request and state must follow that one.
  store().ExtraLoginInfo->StarterPack = other;
  ASSERT_TRUE(Tap(Buy()));
  EXPECT_EQ(Confirmations()[0]->AmountLabel.Get()->text(), "40");
  ASSERT_TRUE(Tap(kSubmit));
  ASSERT_TRUE(Until([&] { return purchased.count == 1; }));
  EXPECT_EQ(Record("store/starter_pack")[0].payload["starterPackID"], kPackId);
  EXPECT_EQ(store().User()->Points(), 60);
  EXPECT_EQ(DoublePoints(), 60);
  EXPECT_EQ(static_cast<int>(shown->State), 2);
  EXPECT_EQ(static_cast<int>(other->State), 0) << "the other offer stays on sale";
}

TEST_F(StarterPackPageTest, TheCountdownTicksEachSecondUntilTheEndAndOnceWithoutAnEnd) {
  // Looks the label up on each call instead of keeping a pointer to it.
  const auto label = [&] { return TextAt(kPages + "0000/TimeLabel"); };
  const int64_t now = static_cast<int64_t>(GameTimer::SharedInstance().GetTime());
  Pack(kPackId, now + 3);
  Open();
  const std::string before = label();
  engine.RunFor(1.0);
  const std::string first = label();
  EXPECT_NE(first, before);
  engine.RunFor(1.0);
  EXPECT_NE(label(), first);
  // Five seconds have passed by now, well beyond the end at three, so the text read next has to be
  // the final one.
  engine.RunFor(3.0);
  const std::string last = label();
  engine.RunFor(2.0);
  EXPECT_EQ(label(), last) << "stopped at the end";

  nav().PerformDismiss();
  engine.RunFor(1.0);
  Pack(kPackId, 0);
  Open();
  auto* cell = At(kPages + "0000")->GetComponent<StarterPackCellView>();
  // Half a second of frames has not reached the first tick, so the timer must still exist here;
  // otherwise the check after 1.2 seconds would prove nothing.
  ASSERT_TRUE(cell && cell->countdownTimer);
  engine.RunFor(1.2);
  EXPECT_FALSE(cell->countdownTimer) << "one negative time, then stopped";
}

TEST_F(StarterPackPageTest, TheButtonsFollowTheScreenAspect) {
  Pack();
  Open();
  auto* cell = At(kPages + "0000")->GetComponent<StarterPackCellView>();
  ASSERT_TRUE(cell);
  const Vector2 screen = nav().GetScreenDimensions();
  cell->ResizeStartPackButtons();
  // The scale is the screen's width over height divided by the constant. A 4:3 screen gives 1.3333
  // / 1.7777778 = 0.75, and a screen with exactly that ratio keeps 1.
  EXPECT_FLOAT_EQ(At(kPages + "0000/Buttons")->transform()->localScale.x, screen.x / screen.y / 1.7777778f);
  EXPECT_FLOAT_EQ(At(kPages + "0000/Buttons")->transform()->localScale.z, 1.0f);
}

}  // namespace
}  // namespace storetest
