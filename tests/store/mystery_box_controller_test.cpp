// The crate screen's states and purchase against the game-server double: Back refused outside
// the selection, a state replaced inside its own Enter, the balance check and its alert, the
// bundle's confirmation title, a confirmed purchase paid by the double and the client's balances
// taken from its reply, 517 reselecting the live box, and the reveal's car-piece numbering.
#include "engine/engine.h"
#include "engine/localization.h"
#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "model/inventory_item_kinds.h"
#include "player/inventory_manager.h"
#include "store/mystery/mystery_box_controller.h"
#include "store/mystery/mystery_box_controller_states.h"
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

  Json catalogue;
  MysteryBoxController* screen = nullptr;
};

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
  for (int i = 0; i < 2; ++i) {
    auto row = std::make_shared<UserInventoryItem>();
    Item piece;
    piece.SetItemType(Item::AwardableEnum::CarPiece);
    piece.SetReferenceID(2);
    row->SetInventoryItem(piece);
    row->Id = "piece-" + std::to_string(i);
    inventory.AddItem(row);
  }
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
