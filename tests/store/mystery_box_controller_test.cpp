// The crate screen's states and purchase against the game-server double: Back refused outside
// the selection, a state replaced inside its own Enter, the balance check and its alert, the
// bundle's confirmation title, a confirmed purchase paid by the double and the client's balances
// taken from its reply, 517 reselecting the live box, and the reveal's car-piece numbering.
#include <algorithm>
#include <functional>

#include "engine/camera_image_effect.h"
#include "engine/engine.h"
#include "engine/system_info.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_layout.h"
#include "engine/ui/ui_widget.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "ui/widgets/update_time_label.h"
#include "engine/localization.h"
#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_camera.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "model/inventory_item_kinds.h"
#include "player/inventory_manager.h"
#include "app/loading/loading_screens.h"
#include "dealership/inventory/inventory_view.h"
#include "store/mystery/mystery_box_action_price_button.h"
#include "store/mystery/mystery_box_content_view.h"
#include "ui/screens/navigation_item.h"
#include "ui/navigation_commander.h"
#include "store/mystery/mystery_box_controller.h"
#include "store/mystery/mystery_box_controller_states.h"
#include "store/mystery/mystery_box_texts.h"
#include "store/mystery/mystery_box_crate_cell.h"
#include "store/mystery/mystery_box_item_views.h"
#include "store/mystery/mystery_box_tree.h"
#include "store/mystery/mystery_box_crate_screens.h"
#include "engine/texture.h"
#include "teams/turf_war/vc_turf_war_notifications.h"
#include "tests/store/mystery_box_fixture.h"

namespace storetest {
namespace {

const std::string kAlert = "UI Root/MenuRoot/JUVALERTVIEW/";
const std::string kSubmit = kAlert + "ButtonsView/TwoButtonRow/SubmitGroup/Button";
const std::string kOneButton = kAlert + "ButtonsView/OneButtonRow/Button";

struct NotEnough : NotificationObserver {
  int count = 0;
  void On(const NSNotification&) { ++count; }
  NotEnough() { NSNotificationCenter::DefaultCenter().AddObserver<&NotEnough::On>(this, "NotEnoughCurrencyNotification"); }
};

class MysteryBoxControllerTest : public MysteryBoxTest {
 protected:
  void SetUp() override {
    MysteryBoxTest::SetUp();
    if (HasFatalFailure()) return;
    Json street = BoxJson(1, 1);
    street["coinPrice"] = 1000;
    street["prizes"] = Json::array({PrizeJson("Cash", 0, 1)});
    street["bundles"] = Json::array({{{"__type", "MysteryBoxBundle"}, {"mysteryBoxBundleID", 1}, {"mysteryBoxID", 1},
                                      {"quantity", 6}, {"free", 1}, {"startDate", 0}, {"endDate", 0}}});
    Json pro = BoxJson(2, 2);
    pro["coinPrice"] = 0;
    pro["pointPrice"] = 40;
    catalogue = Json::array({street, pro});
    server->SetMysteryBoxes(catalogue);
    Boxes().SetMysteryBoxData(catalogue);
    screen = nav().UIViewFromClassName<MysteryBoxController>(MysteryBoxController::kClassName);
    ASSERT_NE(screen, nullptr);
    screen->DataManager = &Boxes();
    screen->SetupLayout();
    screen->SetMysteryBoxListAndSelectedBox(1);
    Select();
  }
  void TearDown() override {
    if (screen) GameObject::DestroyImmediate(screen->gameObject());
    MysteryBoxTest::TearDown();
  }
  void Select() { screen->SetState(std::make_shared<MysteryBoxControllerSelectMysteryBoxState>()); }
  std::string StateName() const { return screen->State() ? screen->State()->Name() : "none"; }
  bool Tap(const std::string& path) {
    const UIDriveResult result = UIDriver::Tap(path);
    engine.RunFrames(UIDriver::kTapFrames + 1);
    return result.delivered;
  }
  int64_t ServerCoins() {
    int64_t coins = -1;
    server->WithState([&](devserver::StateStore& state) { coins = state.Player(userId)->coins; });
    return coins;
  }
  void SetCoins(int64_t coins) {
    server->WithState([&](devserver::StateStore& state) {
      state.Charge(userId, coins - state.Player(userId)->coins, 0);
    });
    store().User()->SetCoins(static_cast<int32_t>(coins));
  }

  // Runs frames of a sixtieth of a second for the span, calling `each` after every one.
  void Frames(double seconds, const std::function<void()>& each = {}) {
    for (double t = 0.0; t < seconds; t += 1.0 / 60.0) {
      engine.RunFrame(1.0 / 60.0);
      if (each) each();
    }
  }
  // Rows of pieces of car 2 in the shared inventory, with ids prefix0, prefix1, ...
  static void AddCarPieces(int count, const std::string& prefix) {
    for (int i = 0; i < count; ++i) {
      auto row = std::make_shared<UserInventoryItem>();
      Item piece;
      piece.SetItemType(Item::AwardableEnum::CarPiece);
      piece.SetReferenceID(2);
      row->SetInventoryItem(piece);
      row->Id = prefix + std::to_string(i);
      InventoryManager::SharedInstance().AddItem(row);
    }
  }
  static void Tick() {
    NSNotificationCenter::DefaultCenter().PostNotification(VCGameOneSecondNotifier::OneSecondTickNotification);
  }

  Json catalogue;
  MysteryBoxController* screen = nullptr;
};

TEST_F(MysteryBoxControllerTest, AnExpiredOrMissingBoxIdSelectsTheFirstBoxOnOfferAndALiveSelectionStays) {
  Json expired = catalogue;
  expired[0]["endDate"] = Now() - 10;
  Boxes().SetMysteryBoxData(expired);
  for (const int requested : {1, -1, 99}) {
    screen->SetSelectedMysteryBox(nullptr);
    screen->SetMysteryBoxListAndSelectedBox(requested);
    ASSERT_NE(screen->SelectedMysteryBox(), nullptr) << requested;
    EXPECT_EQ(screen->SelectedMysteryBox()->MysteryBoxID, 2) << requested;
  }
  // A refreshed catalogue keeps a selection that is still on offer.
  Boxes().SetMysteryBoxData(catalogue);
  screen->SetMysteryBoxListAndSelectedBox(1);
  EXPECT_EQ(screen->SelectedMysteryBox()->MysteryBoxID, 2);
}

TEST_F(MysteryBoxControllerTest, TheLootSplashComesFirstOnlyWhileItIsNotYetViewed) {
  screen->SetState(nullptr);
  const auto texture = std::make_shared<Texture2D>(4, 4);
  const auto post = [&] {
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(MysteryBoxScreenTexts::SplashImageLoadedNotification,
                                                                        texture);
  };
  screen->Initialize(-1);
  post();
  screen->Show();
  EXPECT_EQ(StateName(), "MysteryBoxControllerLoadLootSplashScreenState");
  EXPECT_TRUE(Boxes().MysteryBoxLoadingScreenViewed);
  // Coming back to the screen in the same run: the crate enters at once.
  screen->SetState(nullptr);
  post();
  screen->Show();
  EXPECT_EQ(StateName(), "MysteryBoxControllerAnimationCrateEnterState");
  // A payload of the wrong type is no texture.
  screen->SetState(nullptr);
  Boxes().MysteryBoxLoadingScreenViewed = false;
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(MysteryBoxScreenTexts::SplashImageLoadedNotification,
                                                                      std::string("not a texture"));
  screen->Show();
  EXPECT_EQ(StateName(), "MysteryBoxControllerAnimationCrateEnterState");
}

TEST_F(MysteryBoxControllerTest, TheOverflowAlertOpensOnceOnEntryAndOnceAfterEachPurchase) {
  // The selection of the set-up found no overflow: the badge is hidden, no alert.
  EXPECT_FALSE(screen->overflowBadge.Get()->activeSelf());
  EXPECT_EQ(UIDriver::FindByPath(kAlert), nullptr);
  InventoryManager& inventory = InventoryManager::SharedInstance();
  AddCarPieces(inventory.GetInventoryCapacity() + 1, "overflow-");
  ASSERT_TRUE(inventory.HasOverflowItems());
  const auto alerts = [] {
    int count = 0;
    if (GameObject* menu = UIDriver::FindByPath("UI Root/MenuRoot")) {
      for (Transform* child : menu->transform()->children()) {
        if (child->gameObject()->name() == "JUVALERTVIEW") ++count;
      }
    }
    return count;
  };
  // On entry (the flag starts set): one alert and the badge.
  screen->CheckIfUserHasFullInventory();
  EXPECT_EQ(alerts(), 1);
  EXPECT_TRUE(screen->overflowBadge.Get()->activeSelf());
  // Back in the selection: the badge, no second alert.
  Select();
  EXPECT_EQ(alerts(), 1);
  EXPECT_TRUE(screen->overflowBadge.Get()->activeSelf());
  // Its body is the overflow content view, not a bare message.
  GameObject* shown = UIDriver::FindByPath(kAlert.substr(0, kAlert.size() - 1));
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->activeInHierarchy());
  EXPECT_EQ(shown->GetComponentsInChildren<MysteryBoxInventoryOverflowAlert>(true).size(), 1u);
  const Handle<GameObject> first = shown->handle();
  // A closed crate (or a claim that added items) allows one more, which replaces the first.
  screen->SetMysteryBoxWasPurchased(true);
  screen->CheckIfUserHasFullInventory();
  engine.RunFrames(1);
  EXPECT_EQ(alerts(), 1);
  EXPECT_EQ(first.Get(), nullptr);
  screen->CheckIfUserHasFullInventory();
  engine.RunFrames(1);
  EXPECT_EQ(alerts(), 1);
}

TEST_F(MysteryBoxControllerTest, TheOverflowAlertsInventoryButtonLoadsTheInventoryOverTheGarageReplacingTheStack) {
  RegisterInventoryView();
  RegisterLoadingScreens();
  AddCarPieces(InventoryManager::SharedInstance().GetInventoryCapacity() + 1, "overflow-");
  screen->CheckIfUserHasFullInventory();
  ASSERT_TRUE(Tap(kSubmit));
  NavigationItemList* stack = nav().MainStack();
  ASSERT_NE(stack, nullptr);
  ASSERT_EQ(stack->Count(), 1);
  const NavigationItem& item = *stack->LastItem();
  EXPECT_EQ(item.Scene, UnityScenes::kGarage);
  EXPECT_TRUE(item.ShouldDisplayNavigationBar);
  EXPECT_NE(dynamic_cast<InventoryView*>(item.OverlayView.Get()), nullptr);
  EXPECT_NE(item.LoadingOverlayView.Get(), nullptr);
}

TEST_F(MysteryBoxControllerTest, AnAutomaticClaimFinishedOutsideTheSelectionIsHandledWhenItIsEntered) {
  auto& center = NSNotificationCenter::DefaultCenter();
  screen->Initialize(-1);
  Select();
  // Started in the selection: running, and left running by a refresh.
  center.PostNotification(TurfWarNotifications::AutoClaimStarted);
  EXPECT_EQ(screen->TurfWarClaimState, 1);
  screen->UpdateUIForMysteryBox(screen->SelectedMysteryBox());
  EXPECT_EQ(screen->TurfWarClaimState, 1);
  // Finished while the crate changes: pending until the selection comes back.
  screen->SetState(std::make_shared<MysteryBoxControllerAnimationCrateChangeState>());
  center.PostNotificationWithExtraInfo(TurfWarNotifications::AutoClaimFinished, TurfWarNotifications::ClaimedRewards{});
  EXPECT_EQ(screen->TurfWarClaimState, 2);
  ASSERT_TRUE(screen->EventRewardsList.has_value());
  Select();
  EXPECT_EQ(screen->TurfWarClaimState, 0);
  EXPECT_FALSE(screen->EventRewardsList.has_value());
  // Finished in the selection, with a payload of the wrong type: handled at once as no rewards.
  center.PostNotification(TurfWarNotifications::AutoClaimStarted);
  center.PostNotificationWithExtraInfo(TurfWarNotifications::AutoClaimFinished, 42);
  EXPECT_EQ(screen->TurfWarClaimState, 0);
  EXPECT_EQ(StateName(), "MysteryBoxControllerSelectMysteryBoxState");
  // A refresh while a finished claim waits drops it.
  screen->SetState(std::make_shared<MysteryBoxControllerAnimationCrateChangeState>());
  center.PostNotificationWithExtraInfo(TurfWarNotifications::AutoClaimFinished, TurfWarNotifications::ClaimedRewards{});
  screen->UpdateUIForMysteryBox(screen->SelectedMysteryBox());
  EXPECT_EQ(screen->TurfWarClaimState, 0);
}

TEST_F(MysteryBoxControllerTest, TheContentsPreviewListsTheBoxsPrizesAndAnEntryOpensThePreviewOverTheGarage) {
  // Box 1 has one featured prize: one row in the contents table.
  const auto rows = [&] { return screen->contentsTable.Get()->gameObject()->GetComponentsInChildren<MysteryBoxItemView>(true); };
  ASSERT_NE(screen->ContentsPreviewTree(), nullptr);
  ASSERT_EQ(screen->ContentsPreviewTree()->RootTreeNodes.size(), 1u);
  ASSERT_EQ(rows().size(), 1u);
  // Showing the box again replaces the rows.
  screen->UpdateUIForMysteryBox(screen->SelectedMysteryBox());
  engine.RunFrames(2);
  ASSERT_EQ(rows().size(), 1u);
  // Outside the selection an entry does nothing; in it, the preview state opens the preview screen.
  screen->SetState(std::make_shared<MysteryBoxControllerAnimationCrateChangeState>());
  rows().front()->ButtonViewClicked();
  EXPECT_EQ(StateName(), "MysteryBoxControllerAnimationCrateChangeState");
  Select();
  rows().front()->ButtonViewClicked();
  EXPECT_EQ(StateName(), "MysteryBoxControllerLoadPreviewState");
  // The preview screen is made for the entry (it goes up once the garage scene has loaded).
  GameObject* root = UIDriver::FindByPath("UI Root");
  ASSERT_NE(root, nullptr);
  EXPECT_FALSE(root->GetComponentsInChildren<MysteryBoxPreviewController>(true).empty());
}

TEST_F(MysteryBoxControllerTest, TheContentsRowsStackDownTheRightColumnAndTheirViewButtonAndTheCratesTakeTaps) {
  // Three car prizes: three rows, each with its View button.
  Json box = catalogue[0];
  box["prizes"] = Json::array({PrizeJson("Car", 2, 1), PrizeJson("Car", 4, 2), PrizeJson("Car", 2, 3, false)});
  server->SetMysteryBoxes(Json::array({box, catalogue[1]}));
  Boxes().SetMysteryBoxData(Json::array({box, catalogue[1]}));
  screen->UpdateUIForMysteryBox(Boxes().GetMysteryBoxByID(1));
  engine.RunFrames(2);
  const auto rows = screen->contentsTable.Get()->gameObject()->GetComponentsInChildren<MysteryBoxItemView>(true);
  ASSERT_GE(rows.size(), 2u);
  for (size_t i = 0; i + 1 < rows.size(); ++i) {
    // One row a line, downward, all at one x.
    const Vector3 at = rows[i]->transform()->localPosition, next = rows[i + 1]->transform()->localPosition;
    EXPECT_FLOAT_EQ(next.x, at.x) << "row " << i + 1;
    EXPECT_LT(next.y, at.y) << "row " << i + 1;
  }
  // Once the panels have flown in, the first row's button is on screen, inside the column's clip
  // and first under the finger.
  Frames(1.5);
  const UIDriveResult probe = UIDriver::Probe(rows.front()->PreviewButton.Get()->gameObject(), "the first row's View button");
  EXPECT_TRUE(probe.delivered) << probe.reason;
  // The crate list beside it holds a cell for each box, and the first takes a tap too.
  const auto cells = screen->crateCycler.Get()->gameObject()->GetComponentsInChildren<MysteryBoxCrateCell>();
  ASSERT_EQ(cells.size(), 2u);
  const UIDriveResult cell = UIDriver::Probe(cells.front()->CellButton.Get()->gameObject(), "the first crate cell");
  EXPECT_TRUE(cell.delivered) << cell.reason;
}

TEST_F(MysteryBoxControllerTest, ThePanelsFlyInOvershootSettleAndRestThenTheFlaresComeOn) {
  ASSERT_TRUE(screen->gameObject()->activeInHierarchy());
  const Vector2 size = nav().GetScreenDimensions();
  Transform* left = screen->leftPanel.Get()->transform();
  Transform* bottom = screen->bottomPanel.Get()->transform();
  Transform* right = screen->rightPanel.Get()->transform();
  screen->AnimateViewsIn();
  EXPECT_FLOAT_EQ(left->localPosition.x, -size.x);
  EXPECT_FLOAT_EQ(bottom->localPosition.y, -size.y);
  EXPECT_FLOAT_EQ(right->localPosition.x, size.x);
  EXPECT_FALSE(screen->buyFlare.Get()->gameObject()->activeSelf());
  EXPECT_TRUE(screen->streakWidget.Get()->activeSelf());
  // First step (0.55 s): out past the rest position; second (0.4 s): back a little beyond it.
  float leftMax = -1e9f, bottomMax = -1e9f, rightMin = 1e9f;
  Frames(0.56, [&] {
    leftMax = std::max(leftMax, left->localPosition.x);
    bottomMax = std::max(bottomMax, bottom->localPosition.y);
    rightMin = std::min(rightMin, right->localPosition.x);
  });
  EXPECT_NEAR(leftMax, 200.0f, 1.0f);
  EXPECT_NEAR(bottomMax, 50.0f, 1.0f);
  EXPECT_NEAR(rightMin, -200.0f, 1.0f);
  EXPECT_FALSE(screen->buyFlare.Get()->gameObject()->activeSelf());
  float leftMin = 1e9f;
  Frames(0.42, [&] { leftMin = std::min(leftMin, left->localPosition.x); });
  EXPECT_NEAR(leftMin, -10.0f, 1.0f);
  // Third step (0.25 s, linear): at rest, the streak gone and the flares on.
  Frames(0.3);
  EXPECT_FLOAT_EQ(left->localPosition.x, 0.0f);
  EXPECT_FLOAT_EQ(bottom->localPosition.y, 0.0f);
  EXPECT_FLOAT_EQ(right->localPosition.x, 0.0f);
  EXPECT_FALSE(screen->streakWidget.Get()->activeSelf());
  EXPECT_TRUE(screen->buyFlare.Get()->gameObject()->activeSelf());
  // Out again: the buy buttons leave play at once and the panels go off screen.
  screen->AnimateViewsOut();
  EXPECT_FALSE(screen->buyFlare.Get()->gameObject()->activeSelf());
  Frames(0.3);
  EXPECT_FLOAT_EQ(left->localPosition.x, size.x);
  EXPECT_FLOAT_EQ(right->localPosition.x, -size.x);
}

TEST_F(MysteryBoxControllerTest, TheFlaresPulseAfterTheirDelayAndAgainOnTheNextTick) {
  // The selection's panels fly in first (1.2 s) and turn the flares on when they rest.
  Frames(1.5);
  screen->ToggleBuyButtonFlares(true);
  UIWidget* flare = screen->buyFlare.Get();
  EXPECT_FLOAT_EQ(flare->alpha(), 0.0f);
  float brightest = 0.0f;
  Frames(2.9, [&] { brightest = std::max(brightest, flare->alpha()); });
  EXPECT_FLOAT_EQ(brightest, 0.0f);
  Frames(0.3, [&] { brightest = std::max(brightest, flare->alpha()); });
  EXPECT_NEAR(brightest, 1.0f, 0.01f);
  Frames(1.2);
  EXPECT_NEAR(flare->alpha(), 0.0f, 0.01f);
  // The pulse is over: the next tick starts another.
  Tick();
  brightest = 0.0f;
  Frames(3.3, [&] { brightest = std::max(brightest, flare->alpha()); });
  EXPECT_NEAR(brightest, 1.0f, 0.01f);
  // Off: no tick brings them back.
  screen->ToggleBuyButtonFlares(false);
  Tick();
  EXPECT_FALSE(flare->gameObject()->activeSelf());
}

TEST_F(MysteryBoxControllerTest, ATimedSaleShowsItsTimerAndItsEndRebuildsTheDisplayWithoutTheBadge) {
  // Without an end date: the badge, no timer.
  SaleOfBox(1, 20);
  ASSERT_FALSE(HasFatalFailure());
  screen->UpdateUIForMysteryBox(Boxes().GetMysteryBoxByID(1));
  EXPECT_TRUE(screen->saleBadge.Get()->activeSelf());
  EXPECT_FALSE(screen->saleTimer.Get()->activeSelf());
  // Ending in three seconds: badge and timer, then the end rebuilds the display.
  JUVSalesManager::Instance().ClearAllMysteryBoxSales();
  SaleOfBox(1, 20, Now() + 3);
  ASSERT_FALSE(HasFatalFailure());
  const auto box = Boxes().GetMysteryBoxByID(1);
  ASSERT_GT(box->DiscountPercent(), 0);
  screen->UpdateUIForMysteryBox(box);
  EXPECT_TRUE(screen->saleBadge.Get()->activeSelf());
  EXPECT_TRUE(screen->saleTimer.Get()->activeSelf());
  EXPECT_TRUE(screen->saleTimeLabel.Get()->counting());
  for (int second = 0; second < 6 && screen->saleBadge.Get()->activeSelf(); ++second) {
    Frames(1.0);
    Tick();
  }
  EXPECT_FALSE(screen->saleBadge.Get()->activeSelf());
  EXPECT_FALSE(screen->saleTimer.Get()->activeSelf());
  EXPECT_FALSE(screen->saleTimeLabel.Get()->counting());
}

TEST_F(MysteryBoxControllerTest, TheScrollViewsFollowTheScreenSize) {
  UIPanel* contents = screen->contentsPanel.Get();
  UIPanel* crates = screen->crateCycler.Get()->gameObject()->GetComponent<UIPanel>();
  const auto check = [&] {
    const Vector2 size = nav().GetScreenDimensions();
    const float clipWidth = contents->baseClipRegion.z;
    const float listWidth = size.x - clipWidth - static_cast<float>(screen->inventoryWidget.Get()->width());
    EXPECT_FLOAT_EQ(crates->baseClipRegion.z, listWidth);
    EXPECT_FLOAT_EQ(crates->baseClipRegion.x, listWidth / 2.0f);
    EXPECT_FLOAT_EQ(contents->baseClipRegion.w, size.y - 160.0f);
    EXPECT_FLOAT_EQ(contents->baseClipRegion.y, (160.0f - size.y) / 2.0f);
    EXPECT_EQ(screen->widthFittedWidget.Get()->width(), static_cast<int>(size.x - clipWidth));
    EXPECT_EQ(screen->heightFittedWidget.Get()->height(), static_cast<int>(size.y - 160.0f));
  };
  check();
  const float before = crates->baseClipRegion.z;
  ::Screen::SetResolution(::Screen::width() + 600, ::Screen::height());
  nav().InvalidateScreenDimensions();
  engine.RunFrames(2);
  check();
  EXPECT_GT(crates->baseClipRegion.z, before);
  ::Screen::SetResolution(::Screen::width() - 600, ::Screen::height());
  nav().InvalidateScreenDimensions();
  engine.RunFrames(2);
}

TEST_F(MysteryBoxControllerTest, WithNoBoxOnOfferTheSelectionShowsOneButtonThatClosesTheScreen) {
  Boxes().SetMysteryBoxData(MysteryBoxDataManager::BoxList{});
  screen->SetSelectedMysteryBox(nullptr);
  screen->SetMysteryBoxListAndSelectedBox(-1);
  ASSERT_EQ(screen->SelectedMysteryBox(), nullptr);
  Select();
  engine.RunFrames(5);
  ASSERT_NE(UIDriver::FindByPath(kOneButton), nullptr);
  // Buying reads no missing box.
  screen->ButtonBuyMysteryBoxClicked();
  EXPECT_EQ(StateName(), "MysteryBoxControllerSelectMysteryBoxState");
  ASSERT_TRUE(Tap(kOneButton));
  EXPECT_NE(StateName(), "MysteryBoxControllerSelectMysteryBoxState");
  EXPECT_FALSE(screen->CanBackOut());
}

TEST_F(MysteryBoxControllerTest, TheRevealFadesTheBackdropInAndEachEntryOutBeforeTheNext) {
  auto payload = std::make_shared<MysteryBoxPayload>();
  payload->Item = std::make_shared<Item>();
  payload->Item->SetItemType(Item::AwardableEnum::Gems);
  payload->Item->SetReferenceID(0);
  const auto contents = MysteryBoxControllerShowMysteryBoxContentsState::BuildContents({payload});
  ASSERT_EQ(contents.size(), 1u);
  GameObject* black = screen->blackBackground.Get();
  UIPanel* backdrop = black->GetComponent<UIPanel>();
  ASSERT_FALSE(black->activeSelf());
  screen->FadeInMysteryBoxPayloadDisplay(contents[0].Listable, false, 1, "Next", nullptr);
  EXPECT_TRUE(black->activeSelf());
  EXPECT_FLOAT_EQ(backdrop->alpha, 0.0f);
  Frames(0.25);
  EXPECT_FLOAT_EQ(backdrop->alpha, 1.0f);
  ASSERT_NE(screen->CurrentContentView(), nullptr);
  bool done = false;
  screen->FadeOutCurrentMysteryBoxPayloadDisplay(true, [&] { done = true; });
  EXPECT_FALSE(done);
  EXPECT_NE(screen->CurrentContentView(), nullptr);
  Frames(0.3);
  EXPECT_TRUE(done);
  EXPECT_EQ(screen->CurrentContentView(), nullptr);
  screen->FadeOutBlackBackground();
  EXPECT_TRUE(black->activeSelf());
  Frames(0.3);
  EXPECT_FALSE(black->activeSelf());
}

// A won item dims the interface through an effect on the first UI camera, one effect however
// many items come; it stays between items, goes once the last one has faded, and the screen's
// clean-up (the preview, a pop) takes it off the screen stack's camera too.
TEST_F(MysteryBoxControllerTest, AWonItemDimsTheUICameraUntilTheLastItemHasFaded) {
  auto payload = std::make_shared<MysteryBoxPayload>();
  payload->Item = std::make_shared<Item>();
  payload->Item->SetItemType(Item::AwardableEnum::Gems);
  payload->Item->SetReferenceID(0);
  const auto contents = MysteryBoxControllerShowMysteryBoxContentsState::BuildContents({payload, payload});
  ASSERT_EQ(contents.size(), 2u);
  UICamera* camera = UICamera::First();
  ASSERT_NE(camera, nullptr);
  ASSERT_EQ(camera, nav().GetUICamera());
  const auto effects = [&] {
    return std::count_if(camera->gameObject()->components().begin(), camera->gameObject()->components().end(),
                         [](const auto& c) { return dynamic_cast<const CameraImageEffect*>(c.get()) != nullptr; });
  };
  EXPECT_EQ(effects(), 0);
  screen->FadeInMysteryBoxPayloadDisplay(contents[0].Listable, false, 1, "Next", nullptr);
  Frames(0.3);
  EXPECT_EQ(effects(), 1);
  EXPECT_EQ(camera->gameObject()->GetComponent<CameraImageEffect>()->ClassName(), CameraImageEffect::kTypeName);
  screen->FadeOutCurrentMysteryBoxPayloadDisplay(false, nullptr);
  Frames(0.3);
  EXPECT_EQ(effects(), 1);
  screen->FadeInMysteryBoxPayloadDisplay(contents[1].Listable, false, 1, "Done", nullptr);
  Frames(0.3);
  EXPECT_EQ(effects(), 1);
  bool done = false;
  screen->FadeOutCurrentMysteryBoxPayloadDisplay(true, [&] { done = true; });
  Frames(0.3);
  EXPECT_TRUE(done);
  EXPECT_EQ(effects(), 0);
  screen->FadeInMysteryBoxPayloadDisplay(contents[0].Listable, false, 1, "Next", nullptr);
  Frames(0.3);
  ASSERT_EQ(effects(), 1);
  screen->CleanUp();
  engine.RunFrames(1);
  EXPECT_EQ(effects(), 0);
}

// With a bundle on offer the buy button keeps its own anchor offset; a box without one moves it
// to the bundle button's place, and back again for a box with a bundle.
TEST_F(MysteryBoxControllerTest, WithoutABundleTheBuyButtonTakesTheBundleButtonsPlace) {
  UIAnchor* buy = screen->BuyButtonAnchor();
  ASSERT_NE(buy, nullptr);
  const auto* bundleAnchor = screen->bundleButton->gameObject()->GetComponent<UIAnchor>();
  ASSERT_NE(bundleAnchor, nullptr);
  const float own = screen->SavedBuyButtonAnchorOffset();
  ASSERT_NE(own, bundleAnchor->pixelOffset.x);
  const auto buyX = [&] { return screen->buyButton->transform()->localPosition.x; };
  const auto bundleX = [&] { return screen->bundleButton->transform()->localPosition.x; };
  struct Case {
    int32_t box;
    bool bundleShown;
  };
  for (const Case& c : {Case{1, true}, Case{2, false}, Case{1, true}}) {
    SCOPED_TRACE(c.box);
    screen->UpdateUIForMysteryBox(Boxes().GetMysteryBoxByID(c.box));
    EXPECT_EQ(screen->bundleButton->gameObject()->activeSelf(), c.bundleShown);
    EXPECT_FLOAT_EQ(buy->pixelOffset.x, c.bundleShown ? own : bundleAnchor->pixelOffset.x);
    if (c.bundleShown) {
      EXPECT_NEAR(bundleX() - buyX(), bundleAnchor->pixelOffset.x - own, 0.01f);
    } else {
      EXPECT_NEAR(buyX(), bundleX(), 0.01f);
    }
  }
}

TEST_F(MysteryBoxControllerTest, BackIsAllowedOnlyWithoutAStateOrInTheSelection) {
  EXPECT_TRUE(screen->CanBackOut());
  screen->SetState(std::make_shared<MysteryBoxControllerAnimationCrateChangeState>());
  EXPECT_FALSE(screen->CanBackOut());
  screen->SetState(std::make_shared<MysteryBoxControllerCloseState>());
  EXPECT_FALSE(screen->CanBackOut());
  screen->SetState(nullptr);
  EXPECT_TRUE(screen->CanBackOut());
  // A pop enters the exit state.
  screen->ViewWillPerformPop();
  EXPECT_EQ(StateName(), "MysteryBoxControllerExitState");
  EXPECT_FALSE(screen->CanBackOut());
}

TEST_F(MysteryBoxControllerTest, AStateReplacedInsideItsOwnEnterRunsOnAndTheNewerStateStays) {
  // The payout sets the opening state from its Enter; nothing to pay leaves the balances alone.
  const int32_t coins = store().User()->Coins();
  screen->SetState(std::make_shared<MysteryBoxControllerDisburseContentsState>(
      std::vector<std::shared_ptr<MysteryBoxPayload>>{}));
  EXPECT_EQ(StateName(), "MysteryBoxControllerAnimationCrateOpeningState");
  EXPECT_EQ(store().User()->Coins(), coins);
  EXPECT_FALSE(screen->CanBackOut());
}

TEST_F(MysteryBoxControllerTest, TooLittleCurrencyShowsTheAlertPostsTheNotificationAndChargesNothing) {
  SetCoins(999);
  NotEnough notEnough;
  screen->ButtonBuyMysteryBoxClicked();
  engine.RunFrames(5);
  EXPECT_EQ(StateName(), "MysteryBoxControllerBuyMysteryBoxState");
  EXPECT_EQ(notEnough.count, 1);
  EXPECT_NE(UIDriver::FindByPath(kSubmit), nullptr);
  EXPECT_EQ(ServerCoins(), 999);
  // The buttons stay usable: another tap starts a new purchase.
  screen->ButtonBuyMysteryBoxClicked();
  EXPECT_EQ(notEnough.count, 2);
}

TEST_F(MysteryBoxControllerTest, TheBundleTitleCountsThePaidBoxesAndATokenShowsOne) {
  const auto box = Boxes().GetMysteryBoxByID(1);
  Localization::Set("MYSTERY_BOX_PURCHASE", "Buy {0}");
  Localization::Set("MYSTERY_BOX_TOKEN_OPEN", "Open {0}");
  Localization::Set("MYSTERY_BOX_WORD_ONE", "crate");
  Localization::Set("MYSTERY_BOX_WORD_MANY", "crates");
  EXPECT_EQ(MysteryBoxControllerBuyMysteryBoxState(6, CurrencyType::Cash).ConfirmationTitle(*box), "Buy 5 crates");
  EXPECT_EQ(MysteryBoxControllerBuyMysteryBoxState(1, CurrencyType::Cash).ConfirmationTitle(*box), "Buy 1 crate");
  EXPECT_EQ(MysteryBoxControllerBuyMysteryBoxState(1, CurrencyType::Free).ConfirmationTitle(*box), "Open 1 crate");
}

TEST_F(MysteryBoxControllerTest, AConfirmedPurchaseIsPaidByTheDoubleAndTheBalancesComeFromItsReply) {
  SetCoins(5000);
  server->ScriptMysteryBoxPrizes(Json::array({{{"itemType", "Gems"}, {"referenceID", 0}, {"quantity", 9}}}));
  const int32_t points = store().User()->Points();
  screen->ButtonBuyMysteryBoxClicked();
  engine.RunFrames(5);
  ASSERT_TRUE(Tap(kSubmit));
  ASSERT_TRUE(engine.RunUntil([&] { return StateName() != "MysteryBoxControllerBuyMysteryBoxState"; }, 2000));
  EXPECT_EQ(ServerCoins(), 4000);
  EXPECT_EQ(store().User()->Coins(), 4000);
  EXPECT_EQ(store().User()->Points(), points + 9);
  EXPECT_EQ(store().User()->MysteryBoxesOpened[1], 1);
  EXPECT_FALSE(screen->CanBackOut());
}

TEST_F(MysteryBoxControllerTest, AnExpiredBoxAnswers517AndOkMovesToTheFirstLiveBox) {
  SetCoins(5000);
  // Ended on each side's clock.
  Json expired = catalogue;
  expired[0]["endDate"] = static_cast<int64_t>(server->ServerTime()) - 10;
  server->SetMysteryBoxes(expired);
  expired[0]["endDate"] = Now() - 10;
  screen->ButtonBuyMysteryBoxClicked();
  engine.RunFrames(5);
  ASSERT_TRUE(Tap(kSubmit));
  const bool shown = engine.RunUntil([&] { return UIDriver::FindByPath(kOneButton) != nullptr; }, 2000);
  ASSERT_TRUE(shown);
  EXPECT_EQ(ServerCoins(), 5000);
  // The client's catalogue learns of the end too.
  Boxes().SetMysteryBoxData(expired);
  ASSERT_TRUE(Tap(kOneButton));
  EXPECT_EQ(StateName(), "MysteryBoxControllerAnimationCrateChangeState");
  ASSERT_NE(screen->SelectedMysteryBox(), nullptr);
  EXPECT_EQ(screen->SelectedMysteryBox()->MysteryBoxID, 2);
}

TEST_F(MysteryBoxControllerTest, PiecesWonTogetherAreNumberedUpToTheNewTotal) {
  const auto pieces = [](int id) {
    auto payload = std::make_shared<MysteryBoxPayload>();
    payload->Item = std::make_shared<Item>();
    payload->Item->SetItemType(Item::AwardableEnum::CarPiece);
    payload->Item->SetReferenceID(id);
    return payload;
  };
  auto first = pieces(2);
  first->Boosts = 3;
  auto bonus = std::make_shared<Item>();
  bonus->SetItemType(Item::AwardableEnum::Gems);
  bonus->SetReferenceID(0);
  first->BonusPrizes.push_back(bonus);
  InventoryManager& inventory = InventoryManager::SharedInstance();
  const int32_t before = inventory.GetTotalInventoryCountForItem(Item::AwardableEnum::CarPiece, 2);
  AddCarPieces(2, "piece-");
  const int32_t total = inventory.GetTotalInventoryCountForItem(Item::AwardableEnum::CarPiece, 2);
  ASSERT_EQ(total, before + 2);
  const auto contents = MysteryBoxControllerShowMysteryBoxContentsState::BuildContents({first, pieces(2)});
  ASSERT_EQ(contents.size(), 4u);
  EXPECT_FALSE(contents[0].IsBonus);
  EXPECT_TRUE(contents[1].IsBonus);
  EXPECT_TRUE(contents[2].IsBonus);
  EXPECT_FALSE(contents[3].IsBonus);
  EXPECT_EQ(contents[0].ItemCount, total - 1);
  EXPECT_EQ(contents[3].ItemCount, total);
  EXPECT_EQ(contents[1].ItemCount, 0);
}

}  // namespace
}  // namespace storetest
