// The showroom tree: the sections each builder makes, the cars and items in them, the default
// cars, the sections the list leaves out, and deep-link paths.
#include <gtest/gtest.h>

#include "dealership/showroom/showroom_car_helpers.h"
#include "dealership/showroom/showroom_displays.h"
#include "dealership/showroom/showroom_texts.h"
#include "engine/player_prefs.h"
#include "engine/random.h"
#include "model/car_color.h"
#include "tests/dealership/showroom_fixture.h"

namespace showroomtest {
namespace {

// Builds showroom trees from a small catalogue and compares a text dump of their nodes with the
// expected lines. The catalogue is loaded once per test, so its rows have to be changed before the
// first Ready or Build. Sales and turf-war state can change later, since the nodes are seen to
// follow them on a built tree. Build stores its result in tree, which Root and Section then read,
// so neither works before a tree exists.
class ShowroomTreeTest : public ShowroomFixture {
 protected:
  void SetUp() override {
    ShowroomFixture::SetUp();
    SignIn();
  }
  // Loads the catalogue as the test left it (the facade keeps its car list once read).
  void Ready() {
    if (loaded_) return;
    catalogue.Load();
    loaded_ = true;
  }
  std::shared_ptr<VCDealershipTree> Build(int32_t saleCarId = 0) {
    Ready();
    tree = VCDealershipTreeBuilder(saleCarId).BuildTree();
    return tree;
  }
  std::shared_ptr<ITreeNode> Root() const { return tree->GetRootTreeNodes().front(); }
  template <class N>
  std::shared_ptr<N> Section() const {
    // Looks only at the root's direct children and returns the first of type N, so null means that
    // the builder made no such section.
    for (const auto& child : Root()->ChildrenNodes()) {
      if (auto node = std::dynamic_pointer_cast<N>(child)) return node;
    }
    return nullptr;
  }
  std::shared_ptr<VCDealershipTree> tree;

 private:
  bool loaded_ = false;
};

// Sections without cars still appear: a fresh Event section reports Hidden, yet it stays a node of
// the tree and Dump prints it. Within Make 1 the cars run 104, 2, 7, so the order is not that of
// the numeric ids.
constexpr const char* kOrdinary =
    "Root\n"
    "  Specials\n"
    "  Event\n"
    "  Make 1\n"
    "    Car 104\n"
    "    Car 2\n"
    "    Car 7\n"
    "  Make 2\n"
    "    Car 112\n";

TEST_F(ShowroomTreeTest, TheOrdinaryTreeListsTheMakesWithPurchasableCarsByName) {
  Build();
  // Charlie's only car is past its window and Bravo's car 50 is not for sale.
  EXPECT_EQ(Dump(*tree), kOrdinary);
}

TEST_F(ShowroomTreeTest, ASaleSectionNeedsAPositiveIdWithARunningSale) {
  sales.sales[112] = 25;
  const struct {
    int32_t saleCarId;
    bool section;
  } cases[] = {{0, false}, {-1, false}, {7, false}, {112, true}};
  // 0 and -1 fail on the sign, and 7 is positive but has no sale; 112 alone passes both
  // conditions. It has to stay the last case, because its branch empties the sales.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.saleCarId);
    Build(c.saleCarId);
    const auto sale = Section<VCDealershipCarSaleTreeNode>();
    ASSERT_EQ(sale != nullptr, c.section);
    if (sale) {
      EXPECT_EQ(Dump(*sale), "Sale 112\n  Car 112\n");
      // The sale section goes ahead of Specials and the others.
      EXPECT_EQ(Root()->ChildrenNodes().front(), sale);
      const auto car = std::dynamic_pointer_cast<VCDealershipCarTreeNode>(sale->ChildrenNodes().front());
      EXPECT_FALSE(car->DisplayEventBadge());
      // The sale ends: the list leaves the section out.
      EXPECT_FALSE(sale->Hidden());
      sales.sales.clear();
      // Hidden follows the current sales and not those at build time: the same node changes its
      // answer without a rebuild.
      EXPECT_TRUE(sale->Hidden());
    }
    tree->Clear();
  }
}

TEST_F(ShowroomTreeTest, SpecialsHoldThePackCarItsSortedItemsAndTheLossesNewestFirst) {
  using Kind = Item::AwardableEnum;
  // The car award becomes the line "Pack 104" and goes first, and the items follow in rising
  // order, 3, 7, 11. Five awards give only four lines, so one of them gets none.
  OfferStarterPack({Kind::Cash, Kind::Car, Kind::Tire, Kind::Paint, Kind::CarPart});
  // Signs in again, after SetUp, to bring in the losses before the tree is built. Car 2 with 10
  // comes ahead of car 112 with 500, so the smaller number is the newer loss.
  SignIn({{112, 500}, {2, 10}});
  Build();
  EXPECT_EQ(Dump(*Section<VCDealershipSpecialTreeNode>()),
            "Specials\n  Pack 104\n  Item 3\n  Item 7\n  Item 11\n  Lost 2\n  Lost 112\n");
  EXPECT_FALSE(Section<VCDealershipSpecialTreeNode>()->Hidden());
}

TEST_F(ShowroomTreeTest, SpecialsAreHiddenAndEmptyWithoutAnOfferedPackOrALoss) {
  // The pack exists and holds a car, but its state is not the offered one. The section therefore
  // goes by the state and not by the mere presence of a pack.
  OfferStarterPack({Item::AwardableEnum::Car}, 104, static_cast<StarterPackState>(1));
  Build();
  const auto specials = Section<VCDealershipSpecialTreeNode>();
  EXPECT_TRUE(specials->ChildrenNodes().empty());
  EXPECT_TRUE(specials->Hidden());
  EXPECT_FALSE(specials->LoadEventCars());
}

TEST_F(ShowroomTreeTest, TheEventSectionLoadsOnATurfWarStartFromARestrictedLeg) {
  Build();
  const auto event = Section<VCDealershipEventTreeNode>();
  EXPECT_TRUE(event->ChildrenNodes().empty());
  EXPECT_TRUE(event->Hidden());
  turfWar.live = true;
  // A car without a record and one that is not for sale are left out, in the leg's order.
  turfWar.SetLeg({112, 999, 50, 2});
  // There is no rebuild and no frame between the post and the dump: the section already held in
  // event has to refill itself from the notification.
  NSNotificationCenter::DefaultCenter().PostNotification(ShowroomTexts::TurfWarStartedNotification);
  EXPECT_EQ(Dump(*event), "Event\n  Car 112\n  Car 2\n");
  EXPECT_FALSE(event->Hidden());
  // A leg without restrictions empties the section.
  turfWar.SetLeg({112}, false);
  NSNotificationCenter::DefaultCenter().PostNotification(ShowroomTexts::TurfWarStartedNotification);
  EXPECT_TRUE(event->ChildrenNodes().empty());
}

TEST_F(ShowroomTreeTest, TheDefaultCarsAreThePurchasableListedOnesWithTheirColours) {
  Ready();
  // The builder is a named local here, unlike in Build, because its DefaultCars are read after
  // BuildTree has run.
  VCDealershipTreeBuilder builder(0);
  tree = builder.BuildTree();
  std::vector<std::pair<int32_t, int32_t>> entries;
  // Car 7 is listed in the tree but is no default, so being purchasable is not enough. A missing
  // colour is recorded as 0, which fails the comparison below without dereferencing null.
  for (const auto& entry : builder.DefaultCars()) {
    entries.emplace_back(entry.node->Car()->CarID(), entry.color ? entry.color->CarColorID() : 0);
  }
  // Car 31 is outside its window; make order, then car order.
  EXPECT_EQ(entries, (std::vector<std::pair<int32_t, int32_t>>{{104, 291}, {2, 14}, {112, 345}}));
  auto* root = dynamic_cast<VCDealershipRootDisplay*>(Root()->CurrentTreeNodeDisplay().get());
  ASSERT_NE(root, nullptr);
  ASSERT_NE(root->GetMakeCarTreeNode(), nullptr);
  // Deselecting the root forgets it.
  Root()->UpdateSelected(true);
  Root()->UpdateSelected(false);
  EXPECT_EQ(root->GetMakeCarTreeNode(), nullptr);
  EXPECT_EQ(root->GetCarColor(), nullptr);
}

TEST_F(ShowroomTreeTest, TheRootPicksItsDefaultCarFromTheSeededRandomSource) {
  std::set<int32_t> picked;
  // Each seed repeats its own pick, so the outcome is the same on every run. Twenty seeds have to
  // reach all three default cars, and the exact set also shows that no other car is picked.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    Random::InitState(seed);
    Build();
    auto* root = dynamic_cast<VCDealershipRootDisplay*>(Root()->CurrentTreeNodeDisplay().get());
    picked.insert(root->GetMakeCarTreeNode()->Car()->CarID());
    tree->Clear();
  }
  EXPECT_EQ(picked, (std::set<int32_t>{2, 104, 112}));
}

TEST_F(ShowroomTreeTest, NoDefaultCarListedGivesTheRootNone) {
  // Replaces the rows before Build loads them; car 7 can be listed but is not among the default
  // cars.
  catalogue.cars = {CarRow(7, 1)};
  Build();
  auto* root = dynamic_cast<VCDealershipRootDisplay*>(Root()->CurrentTreeNodeDisplay().get());
  // The root still has its display, and only the car in it is null.
  EXPECT_EQ(root->GetMakeCarTreeNode(), nullptr);
}

TEST_F(ShowroomTreeTest, TheClaimTreeHoldsTheClaimableCarsInListOrder) {
  Ready();
  // An id the catalogue lacks adds nothing; no purchasability check is made.
  tree = VCDealershipClaimTreeBuilder({50, 999, 31, 104}, true).BuildTree();
  // Car 50 is not for sale and car 31 is outside its window, yet both are kept; 999 alone drops
  // out.
  EXPECT_EQ(Dump(*tree), "Root\n  Claim 50\n  Claim 31\n  Claim 104\n");
  // Unlike the ordinary root, the claim root has no display, so callers have to expect null.
  EXPECT_EQ(Root()->CurrentTreeNodeDisplay(), nullptr);
  tree = VCDealershipClaimTreeBuilder({}, false).BuildTree();
  EXPECT_EQ(Dump(*tree), "Root\n");
}

TEST_F(ShowroomTreeTest, DeepLinkSectionsIgnoreCaseAndCarsMatchExactly) {
  Build();
  // A path alternates names and ids, and a name without its id, such as "showroom/1/make", finds
  // nothing. "Make" matches in either case, while "Car/2" fails where "car/2" succeeds. Nothing
  // can be found below a car.
  const struct {
    const char* path;
    const char* found;  // dump of the node, or "" for none
  } cases[] = {
      {"showroom/1", "Root"},
      {"SHOWROOM/1/Make/2", "Make 2"},
      {"showroom/1/make/1/car/2", "Car 2"},
      {"showroom/1/make/1/Car/2", ""},
      {"showroom/1/make/9", ""},
      {"showroom/2", ""},
      {"showroom/1/event/1", "Event"},
      {"showroom/1/make", ""},
      {"", ""},
      {"//", ""},
      {"showroom/1/make/1/car/2/car/2", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    const auto node = tree->FindTreeNodeByPath(c.path);
    const std::string found = node ? Dump(*node) : "";
    // Only the first line is compared, so a section's children do not matter. For an empty dump
    // find gives npos, and substr then returns the empty string.
    EXPECT_EQ(found.substr(0, found.find('\n')), c.found);
  }
}

TEST_F(ShowroomTreeTest, NewAndSaleChecksReadTheClockTheViewedMarkAndTheSales) {
  // Set before Ready, which loads the rows. The end date is exclusive: kNow + 60 still counts as
  // new, while a date equal to kNow is already over.
  catalogue.cars[0].set_is_new_until_date(kNow + 60);
  catalogue.cars[3].set_is_new_until_date(kNow);
  const std::string viewed = std::string(ShowroomTexts::NewCarViewedKeyPrefix) + "104";
  // The viewed mark lives in PlayerPrefs, outside the fixture, so it is removed here and again at
  // the end to keep tests from affecting each other.
  PlayerPrefs::DeleteKey(viewed);
  Ready();
  const auto car104 = StaticDataManager::SharedInstance().CarByCarID(104);
  const auto car112 = StaticDataManager::SharedInstance().CarByCarID(112);
  EXPECT_TRUE(JUVNewCarHelper::IsThisCarWithinNewPeriod(*car104));
  EXPECT_FALSE(JUVNewCarHelper::IsThisCarWithinNewPeriod(*car112));
  EXPECT_TRUE(JUVNewCarHelper::IsThisCarIDNew(104));
  EXPECT_TRUE(JUVNewCarHelper::DoesNewCarExistForMakeID(1));
  EXPECT_FALSE(JUVNewCarHelper::DoesNewCarExistForMakeID(2));
  PlayerPrefs::SetInt(viewed, 1);
  // Car 104 is still inside its period, but the viewed mark alone stops it from counting as new.
  // No other car is new, so the whole showroom has none.
  EXPECT_FALSE(JUVNewCarHelper::IsThisCarNew(*car104));
  EXPECT_FALSE(JUVNewCarHelper::DoesShowroomHaveNewCar());

  sales.sales[7] = 10;
  EXPECT_TRUE(JUVSaleCarHelper::DoesSaleCarExistForMakeID(1));
  EXPECT_FALSE(JUVSaleCarHelper::DoesSaleCarExistForMakeID(2));
  PlayerPrefs::DeleteKey(viewed);
}

TEST_F(ShowroomTreeTest, ALostCarIsNeverOnSaleAndTheColourDefaultsOnce) {
  sales.sales[112] = 20;
  SignIn({{112, 5}});
  Build();
  // No pack is offered in this test, so the lost car is the first child of Specials.
  const auto lost = std::dynamic_pointer_cast<VCDealershipCarTreeNode>(
      Section<VCDealershipSpecialTreeNode>()->ChildrenNodes().front());
  EXPECT_TRUE(lost->IsPinkSlipCar());
  EXPECT_FALSE(lost->IsCarOnSale());
  ASSERT_NE(lost->CurrentCarColor(), nullptr);
  // 345 is filled in without any colour having been set; once 500 is set, the getter returns that
  // and does not go back to the default.
  EXPECT_EQ(lost->CurrentCarColor()->CarColorID(), 345);
  lost->SetCurrentCarColor(StaticDataManager::SharedInstance().CarColorForCarColorID(500));
  EXPECT_EQ(lost->CurrentCarColor()->CarColorID(), 500);
}

}  // namespace
}  // namespace showroomtest
