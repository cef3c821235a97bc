// The two tree builders over a fixture catalogue: the upgrade tree's shape and order (tyres by
// grip, engine chains by stage with pro-parts groups, performance body parts, kits), the
// customise tree's (paint, graphics, wheels by brand, body parts, the locked side skirts), what
// the filters list, broken category chains and unknown categories left out, and the factories
// every node is given.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <tuple>
#include <typeindex>

#include "garage/tree/vc_garage_customize_tree_builder.h"
#include "garage/tree/vc_garage_part_upgrade_tree_builder.h"
#include "tests/garage/garage_tree_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using namespace garagetest;

constexpr int32_t kCar = 1;
constexpr int32_t kEngine = 1;
// Rows of this car stand beside the first car's and must stay out of its trees: body parts 3005
// and 7005, kit 4004 and colour 30. Its engine is number 2, the one engine part 2100 belongs to.
constexpr int32_t kOtherCar = 2;

// Gives each test a catalogue and a car with a few owned items, neither of them in force yet. A
// test calls catalogue.Load() to put the rows in place and SignIn(car) to make the owned items
// count. Keeping both steps out of SetUp lets a test change the car first, or leave the sign-in
// out.
class GarageTreeBuildersTest : public GarageTreeFixture {
 protected:
  void SetUp() override {
    GarageTreeFixture::SetUp();
    Catalogue& c = catalogue;
    // Each pair is a category and its parent. 0 marks a top category, and so does the negative
    // parent of 203, which the upgrade dump shows directly under the root. 200 and 201 name each
    // other and 202 names 999, which has no row, so these chains never reach a top. 204 stands
    // twice but no item uses it, so like 95 it must not show up in a tree.
    for (const auto& [id, parent] : std::vector<std::pair<int32_t, int32_t>>{
             {1, 0},     {5, 1},    {6, 1},   {11, 1},  {19, 1},  {20, 1},    {21, 1},
             {24, 1},    {25, 1},   {26, 1},  {23, 0},  {96, 0},  {39, 96},   {33, 96},
             {65, 33},   {56, 33},  {35, 96}, {57, 35}, {92, 35}, {89, 96},   {40, 0},
             {64, 40},   {94, 0},   {95, 0},  {70, 0},  {71, 70}, {200, 201}, {201, 200},
             {202, 999}, {203, -5}, {204, 0}, {204, 0}}) {
      c.categories.push_back(CategoryRow(id, parent, "Category " + std::to_string(id)));
    }
    c.cars = {CarRecord(kCar, kEngine), CarRecord(kOtherCar, 2)};
    // Tyres: 5001 neither sold nor owned, 5003 owned only, 5999 without a catalogue tyre.
    c.Tire(5001, kCar, 140, false);
    c.Tire(5002, kCar, 190, true);
    c.Tire(5003, kCar, 280, false);
    // Adds just the row that ties a tyre to the car. The build has to pass over it and log "tyre
    // row 5999_1", the tyre ID and the car ID joined.
    c.TireRowFor(5999, kCar, 100);
    // Engine parts, in stage order 1, 2, 3, 4 after the stable sort.
    for (const auto& [id, category, stage, purchasable] :
         std::vector<std::tuple<int32_t, int32_t, int32_t, bool>>{{2001, 39, 2, true},
                                                                  {2002, 65, 1, true},
                                                                  {2003, 56, 3, true},
                                                                  {2004, 56, 4, true},
                                                                  {2005, 65, 3, true},
                                                                  {2006, 64, 1, true},
                                                                  {2007, 92, 2, false},
                                                                  {2008, 57, 1, false},
                                                                  {2009, 200, 1, true},
                                                                  {2010, 202, 1, true},
                                                                  {2011, 203, 3, true},
                                                                  {2012, 999, 1, true}}) {
      // Sorted by stage the parts run 2002, 2006, 2008, 2009, 2010, 2012, then 2001, 2007, then
      // 2003, 2005, 2011, then 2004. Parts of one stage keep the order given here, so swapping two
      // rows can move nodes in the expected dump: with 2006 before 2002, category 40 would come
      // before 96.
      c.engineParts.push_back(EnginePartRow(id, kEngine, category, stage, purchasable));
    }
    c.engineParts.push_back(EnginePartRow(2100, 2, 39, 1));  // another engine's
    // Performance body parts: 3003 owned only, 3004 neither, 3005 another car's.
    c.carParts = {CarPartRow(3001, kCar, 94, 2), CarPartRow(3002, kCar, 94, 1),
                  CarPartRow(3003, kCar, 94, 3, false), CarPartRow(3004, kCar, 94, 1, false),
                  CarPartRow(3005, kOtherCar, 94, 1)};
    // Cosmetic body parts, 19 twice for the lock.
    for (const auto& [id, category] : std::vector<std::pair<int32_t, int32_t>>{{6021, 21},
                                                                               {6020, 20},
                                                                               {6024, 24},
                                                                               {6011, 11},
                                                                               {6019, 19},
                                                                               {6119, 19},
                                                                               {6006, 6},
                                                                               {6005, 5},
                                                                               {6105, 5},
                                                                               {6026, 26}}) {
      // The categories come in the reverse of the order the customise tree expects, so row order
      // alone cannot give the right result. Two parts of one category, such as 6005 and 6105, do
      // keep their row order.
      c.carParts.push_back(CarPartRow(id, kCar, category, 1));
    }
    c.carParts.push_back(CarPartRow(7005, kOtherCar, 5, 1));
    c.carParts.push_back(CarPartRow(7999, kCar, 998, 1));  // unknown category: never listed
    // Kits: 4001 in the engine's category, 4002 the first of 70, 4003 of an unknown category.
    c.Kit(4001, kCar, 89, 33, 3600);
    // Category 71 lies below 70, yet the kit is expected straight under 70, just as 4001 sits
    // under 96 and not under its own category 89. No other item uses 70, so this kit alone brings
    // that node into the tree.
    c.Kit(4002, kCar, 71, 35, 3600);
    c.Kit(4003, kCar, 997, 33, 3600);
    c.Kit(4004, kOtherCar, 89, 33, 3600);
    // Wheels: 4101 owned only, 4102 and 4103 sold, 4104 neither, 4105 without a wheel record.
    c.Wheel(4101, kCar, 3, false);
    c.Wheel(4102, kCar, 3, true);
    c.Wheel(4103, kCar, 4, true);
    c.Wheel(4104, kCar, 3, false);
    c.wheelRows.push_back(WheelToCarRow(4105, kCar, 17, 17, 1));
    c.brands = {BrandRow(3), BrandRow(4)};
    // Colours: the car's (11 not sold), then every car's by sort order.
    c.colors = {ColorRow(10, kCar, 5), ColorRow(11, kCar, 1, false), ColorRow(20, 0, 3),
                ColorRow(21, 0, 1),    ColorRow(22, 0, 2),           ColorRow(30, kOtherCar, 1)};
    // Everything the car is given below is marked as not sold in the catalogue, so its place in a
    // tree depends on ownership alone. Tyres are recorded by ID, wheels as UserWheel objects.
    car = NewCar(kCar, kEngine);
    car->WheelAndTireConfiguration->OwnedTires->push_back(5003);
    auto wheel = std::make_shared<UserWheel>();
    wheel->WheelID = 4101;
    car->WheelAndTireConfiguration->OwnedWheelsList->push_back(wheel);
    OwnEnginePart(*car, 2007);
    OwnBodyPart(*car, 3003, false);
  }

  Catalogue catalogue;
  std::shared_ptr<UserCar> car;
};

// The dump is compared whole, so an extra, missing or moved node fails the test.
TEST_F(GarageTreeBuildersTest, UpgradeTreeTakesTheDerivedOrderAndListsWhatTheFiltersLetThrough) {
  catalogue.Load();
  SignIn(car);
  // Opened after Load and SignIn, so the warnings checked below come from the build.
  testsupport::LogCapture logs;
  const auto tree = VCGaragePartUpgradeTreeBuilder(car).BuildTree();
  // A category takes its place from the first listed part in stage order that needs it. 2002
  // brings in 96, 33 and 65, 2006 then brings 40 and 64, 2001 adds 39, and 2007 adds 35 and 92; 56
  // waits for 2003 at stage 3, and 203 for 2011. Parts of stage 3 and 4 go into a ProParts node
  // inside their category, with the same identity 1 each time. Body parts follow the last number
  // of their rows: 3002 (1), 3001 (2), 3003 (3).
  EXPECT_EQ(Dump(*tree),
            "Root GarageRoot 1\n"
            "  Category PartCategory 23\n"
            "    Tire TireToCar 5002\n"
            "    Tire TireToCar 5003\n"
            "  Category PartCategory 96\n"
            "    ForcedInduction PartCategory 33\n"
            "      Category PartCategory 65\n"
            "        EnginePart EngineUpgradePart 2002\n"
            "        ProParts ProParts 1\n"
            "          EnginePart EngineUpgradePart 2005\n"
            "      Category PartCategory 56\n"
            "        ProParts ProParts 1\n"
            "          EnginePart EngineUpgradePart 2003\n"
            "          EnginePart EngineUpgradePart 2004\n"
            "    Category PartCategory 39\n"
            "      EnginePart EngineUpgradePart 2001\n"
            "    Nitrous PartCategory 35\n"
            "      Category PartCategory 92\n"
            "        EnginePart EngineUpgradePart 2007\n"
            "    Kit Kit 4001\n"
            "  Category PartCategory 40\n"
            "    Category PartCategory 64\n"
            "      EnginePart EngineUpgradePart 2006\n"
            "  Category PartCategory 203\n"
            "    ProParts ProParts 1\n"
            "      EnginePart EngineUpgradePart 2011\n"
            "  Category PartCategory 94\n"
            "    CarPart BodyPart 3002\n"
            "    CarPart BodyPart 3001\n"
            "    CarPart BodyPart 3003\n"
            "  Category PartCategory 70\n"
            "    Kit Kit 4002\n");
  // Broken chains, unknown categories and a tyre row without its tyre are left out, each logged.
  const auto warnings = logs.Warnings();
  // Searches for a fragment of a line, so the rest of a warning's wording may change without
  // breaking the test.
  const auto mentions = [&](const std::string& text) {
    return std::any_of(warnings.begin(), warnings.end(), [&](const std::string& line) {
      return line.find(text) != std::string::npos;
    });
  };
  // Engine part 2012 and kit 4003 point at a category that has no row, so the warning names the
  // item. Parts 2009 and 2010 have a category row whose chain breaks further up, so there the
  // category is named: 200 for the loop, 202 for the absent parent 999.
  for (const char* left : {"engine part 2012", "kit 4003", "tyre row 5999_1", "part category 200",
                           "part category 202"}) {
    EXPECT_TRUE(mentions(left)) << left;
  }
  // Every node of the build is in the tree the builder made.
  for (const auto& node : AllNodes(*tree)) EXPECT_EQ(node->Tree(), tree.get()) << KindOf(*node);
}

// The car goes to the builder but is not signed in. It owns 5003, 2007 and 3003 and they still
// stay out, so ownership has to come from the signed-in player's current car and not from the
// builder's argument.
TEST_F(GarageTreeBuildersTest, WithoutACurrentCarOwnedOnlyItemsAreNotListed) {
  catalogue.Load();
  const auto tree = VCGaragePartUpgradeTreeBuilder(car).BuildTree();
  const std::string dump = Dump(*tree);
  for (const char* ownedOnly : {"TireToCar 5003", "EngineUpgradePart 2007", "BodyPart 3003"})
    EXPECT_EQ(dump.find(ownedOnly), std::string::npos) << ownedOnly;
  // 35 had only the owned part: no nitrous node.
  EXPECT_EQ(dump.find("PartCategory 35"), std::string::npos);
  // A sold tyre must be present, or the searches above would also succeed on an empty tree.
  EXPECT_NE(dump.find("TireToCar 5002"), std::string::npos);
}

TEST_F(GarageTreeBuildersTest, WithoutACarTheTreeHoldsTheRootAlone) {
  catalogue.Load();
  // One capture spans both builds, so the two errors expected at the end are the sum over both
  // builders.
  testsupport::LogCapture logs;
  for (const bool customise : {false, true}) {
    const auto tree = customise ? VCGarageCustomizeTreeBuilder(nullptr).BuildTree()
                                : VCGaragePartUpgradeTreeBuilder(nullptr).BuildTree();
    EXPECT_EQ(Dump(*tree), "Root GarageRoot 1\n");
  }
  EXPECT_EQ(logs.Errors().size(), 2u);
}

// Category 1 is the parent of 25, 26 and the body-part categories, but it gets no node: they stand
// directly under the root. Their order is neither numeric nor that of the rows; 19, for instance,
// comes before 11.
TEST_F(GarageTreeBuildersTest, CustomiseTreeOrdersPaintGraphicsWheelsAndBodyParts) {
  catalogue.Load();
  SignIn(car);
  const auto tree = VCGarageCustomizeTreeBuilder(car).BuildTree();
  // The car's own colour 10 leads although its sort number is 5. The colours for every car follow
  // by theirs: 21 (1), 22 (2), 20 (3). Paint 78 has no row among the fixture's categories, so its
  // node does not depend on one.
  EXPECT_EQ(Dump(*tree),
            "Root GarageRoot 1\n"
            "  Paint PaintCategory 78\n"
            "    Color CarColor 10\n"
            "    Color CarColor 21\n"
            "    Color CarColor 22\n"
            "    Color CarColor 20\n"
            "  Category PartCategory 26\n"
            "    CarPart BodyPart 6026\n"
            "  Category PartCategory 25\n"
            "    Brand Brand 3\n"
            "      Wheel WheelToCar 4101\n"
            "      Wheel WheelToCar 4102\n"
            "    Brand Brand 4\n"
            "      Wheel WheelToCar 4103\n"
            "  Category PartCategory 5\n"
            "    CarPart BodyPart 6005\n"
            "    CarPart BodyPart 6105\n"
            "  Category PartCategory 6\n"
            "    CarPart BodyPart 6006\n"
            "  Category PartCategory 19\n"
            "    CarPart BodyPart 6019\n"
            "    CarPart BodyPart 6119\n"
            "  Category PartCategory 11\n"
            "    CarPart BodyPart 6011\n"
            "  Category PartCategory 24\n"
            "    CarPart BodyPart 6024\n"
            "  Category PartCategory 20\n"
            "    CarPart BodyPart 6020\n"
            "  Category PartCategory 21\n"
            "    CarPart BodyPart 6021\n");
}

TEST_F(GarageTreeBuildersTest, CustomiseTreeLeavesOutLockedSideSkirtsAndKeepsAnEmptyWheelsNode) {
  catalogue.Load();
  // Owning 6019 with both flags set takes out category 19 as a whole, including 6119, which is on
  // sale and not owned.
  OwnBodyPart(*car, 6019, true, true);
  SignIn(car);
  const std::string locked = Dump(*VCGarageCustomizeTreeBuilder(car).BuildTree());
  EXPECT_EQ(locked.find("PartCategory 19"), std::string::npos);
  // The category after 19 must still be there: the lock removes one node and does not cut the list
  // short.
  EXPECT_NE(locked.find("PartCategory 11"), std::string::npos);

  // The other car has no wheel rows, no graphics and no colours of its own.
  const auto other = NewCar(kOtherCar, 2, 2);
  // The first car is still the signed-in one. The builder lists for the car it is handed, and that
  // car's sold items need no ownership.
  const auto tree = VCGarageCustomizeTreeBuilder(other).BuildTree();
  // 25 is expected without children, whereas 26 and the other body-part categories that have no
  // part for this car get no node at all.
  EXPECT_EQ(Dump(*tree),
            "Root GarageRoot 1\n"
            "  Paint PaintCategory 78\n"
            "    Color CarColor 30\n"
            "    Color CarColor 21\n"
            "    Color CarColor 22\n"
            "    Color CarColor 20\n"
            "  Category PartCategory 25\n"
            "  Category PartCategory 5\n"
            "    CarPart BodyPart 7005\n");
}

// The factory classes of each node kind, and which factory objects the nodes of a build share.
TEST_F(GarageTreeBuildersTest, EveryNodeGetsTheFactoriesOfItsKind) {
  catalogue.Load();
  SignIn(car);
  // type_index has no default constructor, so neither has this struct. A map of it can be searched
  // with find but not read through operator[].
  struct Factories {
    std::type_index display, statusBar, mainView;
  };
  // Stands for a null factory. No object has type void, so it cannot match the class of a real
  // one.
  const std::type_index none = typeid(void);
  // typeid on the dereferenced pointer gives the object's exact class, so a factory of a derived
  // class would not pass for its base. The null test comes first because an empty shared_ptr must
  // not be dereferenced.
  const auto of = [&](const std::shared_ptr<ITreeNodeDisplayFactory>& factory) {
    return factory ? std::type_index(typeid(*factory)) : none;
  };
  // Kind as the dump names it (top and lower categories apart) to its factory classes.
  const std::map<std::string, Factories> expected = {
      {"Root", {typeid(VCGarageUpgradeRootDisplayFactory), none, none}},
      {"TopCategory",
       {typeid(VCGarageUpgradeRootPartCategoryDisplayFactory),
        typeid(VCGarageUpgradePartCategoryStatusBarDisplayFactory), none}},
      {"LowerCategory",
       {typeid(VCGarageUpgradePartCategoryDisplayFactory),
        typeid(VCGarageUpgradePartCategoryStatusBarDisplayFactory), none}},
      {"ProParts", {typeid(VCGarageUpgradeProPartForPartCategoryDisplayFactory), none, none}},
      {"CarPart",
       {typeid(VCGarageUpgradeCarPartDisplayFactory),
        typeid(VCGarageUpgradePartStatusBarDisplayFactory),
        typeid(VCGarageUpgradeCarPartMainViewDisplayFactory)}},
      {"EnginePart",
       {typeid(VCGarageUpgradePartDisplayFactory),
        typeid(VCGarageUpgradePartStatusBarDisplayFactory),
        typeid(VCGarageUpgradePartMainViewDisplayFactory)}},
      {"Kit",
       {typeid(VCGarageUpgradeKitDisplayFactory), typeid(VCGarageUpgradeKitStatusBarDisplayFactory),
        typeid(VCGarageUpgradeKitMainViewDisplayFactory)}},
      {"Tire",
       {typeid(VCGarageUpgradeTireDisplayFactory),
        typeid(VCGarageUpgradeTireStatusBarDisplayFactory),
        typeid(VCGarageUpgradeTireMainViewDisplayFactory)}},
      {"Paint",
       {typeid(VCGarageUpgradeRootPartCategoryDisplayFactory),
        typeid(VCGarageUpgradePartCategoryStatusBarDisplayFactory), none}},
      {"Brand",
       {typeid(VCGarageUpgradeBrandDisplayFactory),
        typeid(VCGarageUpgradePartCategoryStatusBarDisplayFactory), none}},
      {"Wheel",
       {typeid(VCGarageUpgradeWheelDisplayFactory),
        typeid(VCGarageUpgradeWheelStatusBarDisplayFactory),
        typeid(VCGarageUpgradeWheelMainViewDisplayFactory)}},
      {"Color",
       {typeid(VCGarageUpgradeCarColorDisplayFactory),
        typeid(VCGarageUpgradeCarColorStatusBarDisplayFactory), none}},
  };
  // One table serves both trees: tyres, engine parts, kits and pro-parts groups turn up in the
  // upgrade tree, paint, colours, brands and wheels in the customise tree.
  for (const bool customise : {false, true}) {
    SCOPED_TRACE(customise ? "customise tree" : "upgrade tree");
    const auto tree = customise ? VCGarageCustomizeTreeBuilder(car).BuildTree()
                                : VCGaragePartUpgradeTreeBuilder(car).BuildTree();
    // Kind to the factory objects its nodes were given, and the top categories' own.
    std::map<std::string, std::set<ITreeNodeDisplayFactory*>> objects;
    // Counts objects where the table compares classes: categories and brands have the same
    // status-bar class but separate objects. The raw pointers stay valid because the tree outlives
    // both sets, and the sets start empty for each tree.
    std::set<ITreeNodeDisplayFactory*> statusBars;
    for (const auto& node : AllNodes(*tree)) {
      auto* garage = dynamic_cast<VCGarageUpgradeBaseTreeNode*>(node.get());
      // Ends the test before the null pointer could be used below.
      ASSERT_NE(garage, nullptr);
      std::string kind = KindOf(*node);
      // The factories depend on a category's level and not on its family. IsRoot picks out the
      // categories directly under the garage root, so 96 becomes a TopCategory while 33 and 35
      // below it become LowerCategory like 39.
      if (kind == "Category" || kind == "ForcedInduction" || kind == "Nitrous")
        kind = node->IsRoot() ? "TopCategory" : "LowerCategory";
      SCOPED_TRACE(kind + " " + garage->ListableItem().Identity->Type() + " " +
                   std::to_string(garage->ListableItem().Identity->ID()));
      // A kind without an entry in the table stops the test, so a new kind of node needs one
      // there.
      const auto it = expected.find(kind);
      ASSERT_NE(it, expected.end());
      EXPECT_EQ(of(node->TreeNodeDisplayFactory()), it->second.display);
      EXPECT_EQ(of(garage->StatusBarDisplayFactory), it->second.statusBar);
      EXPECT_EQ(of(garage->MainViewDisplayFactory), it->second.mainView);
      objects[kind].insert(node->TreeNodeDisplayFactory().get());
      // Root and pro-parts nodes have no status-bar factory. A null in the set would raise the
      // counts below by one.
      if (garage->StatusBarDisplayFactory) statusBars.insert(garage->StatusBarDisplayFactory.get());
    }
    // One shared object per kind, but for the top categories.
    for (const auto& [kind, shared] : objects) {
      // All lower categories count as one kind here, so 33, 65 and 39 must hold the same object.
      if (kind != "TopCategory") {
        EXPECT_EQ(shared.size(), 1u) << kind;
      }
    }
    if (customise) {
      // The body-part categories share one top category factory; paint and wheels have their own.
      std::set<ITreeNodeDisplayFactory*> tops = objects["TopCategory"];
      // The set keeps an object once however many nodes hold it. The top categories bring two, and
      // paint must add a third; if paint shared one of theirs, the count would stay at 2.
      tops.insert(objects["Paint"].begin(), objects["Paint"].end());
      EXPECT_EQ(tops.size(), 3u);
      // Categories share one status-bar factory, brands have the second; colours, wheels and
      // body parts one each.
      EXPECT_EQ(statusBars.size(), 5u);
    } else {
      // No top category is an exception in this tree: 23, 96, 40, 203, 94 and 70 must all hold the
      // same factory.
      EXPECT_EQ(objects["TopCategory"].size(), 1u);
      // Categories, body parts, engine parts, kits, tyres.
      EXPECT_EQ(statusBars.size(), 5u);
    }
  }
}

}  // namespace
