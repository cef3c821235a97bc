// The shared display views: the pass-through overlay made by class name from its prefab over the
// showroom and over the garage (which car and which rating its bar shows), its Back, and the
// countdown label on the one-second tick.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/ui/ui_driver.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/notification_center.h"
#include "foundation/vc_game_one_second_notifier.h"
#include "model/car.h"
#include "model/car_class.h"
#include "model/car_make.h"
#include "model/catalogue_lookup.h"
#include "model/user_car.h"
#include "tests/engine/ui/tap_widget.h"
#include "tests/engine/ui/ui_fixture.h"
#include "ui/carviews/car_class_views.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/screens/ui_screens.h"
#include "ui/screens/unity_pass_through_view.h"
#include "ui/screens/unity_scene_bridge.h"
#include "ui/widgets/update_time_label.h"

namespace {

std::shared_ptr<Car> MakeCar(int32_t id, const std::string& model, double rating) {
  MiniDataTypes::MiniCar record;
  record.set_car_id(id);
  record.set_model(model);
  record.set_speed_rating(rating);
  record.set_make_id(3);
  record.set_car_class_id(4);
  return std::make_shared<Car>(record);
}

// Cars 1 (the showroom's) and 2 (the player's), make 3 and class 4.
struct Catalogue : CarCatalogueLookup {
  std::shared_ptr<Car> showroom = MakeCar(1, "Showroom Model", 400);
  std::shared_ptr<Car> player = MakeCar(2, "Player Model", 500);
  std::shared_ptr<Car> CarByCarID(int32_t id) override {
    return id == 1 ? showroom : id == 2 ? player : nullptr;
  }
  std::shared_ptr<CarMake> CarMakeByCarMakeID(int32_t) override {
    MiniDataTypes::MiniCarMake make;
    make.set_make_id(3);
    make.set_name("Marque");
    return std::make_shared<CarMake>(make);
  }
  std::shared_ptr<CarClass> CarClassByCarClassID(int32_t) override {
    MiniDataTypes::MiniCarClass carClass;
    carClass.set_car_class_id(4);
    carClass.set_name("B");
    return std::make_shared<CarClass>(carClass);
  }
};

struct Bridge : UnitySceneBridge {
  UnityScene scene = 2;
  std::shared_ptr<Car> showroomCar;
  std::shared_ptr<UserCar> playerCar;
  UnityScene CurrentUnityScene() const override { return scene; }
  std::shared_ptr<Car> LastShowroomCar() const override { return showroomCar; }
  std::shared_ptr<UserCar> LastPlayerCar() const override { return playerCar; }
};

struct Sounds : InterfaceSounds {
  int backwards = 0;
  void PlayInterfaceSoundBackwards() override { ++backwards; }
};

class PassThroughTest : public UIFixture {
 protected:
  void SetUp() override {
    UIFixture::SetUp();
    Child(root, "MenuRoot");
    RegisterUserInterfaceScreens();
    nav().ResetStacks();
    nav().FindRoot();
    playerCar->CarID = 2;
    playerCar->SpeedRating = 300;
  }
  void TearDown() override { nav().ResetStacks(); }
  static NavigationCommander& nav() { return NavigationCommander::SharedInstance(); }

  UnityPassThroughView* Make() {
    return nav().UIViewFromClassName<UnityPassThroughView>(UnityPassThroughView::kClassName);
  }
  static std::string Text(const Handle<UILabel>& label) {
    return label.Get() ? label->text() : "<none>";
  }
  static std::string RatingShown(UnityPassThroughView* view) {
    CarClassView* badge = view->carBar->ClassView.Get();
    return badge ? Text(badge->CarRatingLabel) : "<none>";
  }
  // What a class badge shows for a rating.
  std::string RatingText(double rating) {
    GameObject* o = Child(root, "Reference");
    Child(o, CarViewTexts::CarClassLabelName)->AddComponent<UILabel>();
    Child(o, CarViewTexts::CarRatingLabelName)->AddComponent<UILabel>();
    Child(o, CarViewTexts::ClassBadgeName)->AddComponent<UISprite>();
    auto* badge = o->AddComponent<CarClassView>();
    badge->SetSpeedRating(rating);
    return Text(badge->CarRatingLabel);
  }

  Catalogue catalogue;
  SlotInstallation<CarCatalogueLookup> catalogueInstalled = CarCatalogue::InstallScoped(catalogue);
  Bridge bridge;
  SlotInstallation<UnitySceneBridge> bridgeInstalled = UnitySceneBridge::InstallScoped(bridge);
  std::shared_ptr<UserCar> playerCar = std::make_shared<UserCar>();
};

// Over the showroom the bar shows the showroom car with its stock rating even with a player car
// in the bridge; elsewhere the player's car with its own rating, or the showroom car without one;
// with no car at all the bar keeps its texts.
TEST_F(PassThroughTest, TheBarShowsTheShowroomCarInTheShowroomAndThePlayersCarElsewhere) {
  struct Case {
    const char* name;
    UnityScene scene;
    bool showroomCar, playerCar;
    const char* model;
    double rating;
  };
  const Case cases[] = {
      {"showroom", 7, true, true, "SHOWROOM MODEL", 400},
      {"garage", 2, true, true, "PLAYER MODEL", 300},
      {"garage without a player car", 2, true, false, "SHOWROOM MODEL", 400},
      {"no car", 2, false, false, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    bridge.scene = c.scene;
    bridge.showroomCar = c.showroomCar ? catalogue.showroom : nullptr;
    bridge.playerCar = c.playerCar ? playerCar : nullptr;
    UnityPassThroughView* view = Make();
    ASSERT_NE(view, nullptr);
    ASSERT_NE(view->carBar.Get(), nullptr);
    EXPECT_EQ(view->backButton.Get(), view->gameObject()->GetComponent<UIEventButton>());
    view->Initialize();
    EXPECT_EQ(Text(view->carBar->ModelLabel), c.model);
    if (c.rating > 0) {
      EXPECT_EQ(Text(view->carBar->MakeLabel), "MARQUE");
      EXPECT_EQ(RatingShown(view), RatingText(c.rating));
    }
  }
}

TEST_F(PassThroughTest, DataNamesTheCarByItsCatalogueIdAndBadDataChangesNothing) {
  UnityPassThroughView* view = Make();
  ASSERT_NE(view, nullptr);
  view->Initialize(UIViewData{{"car", "2"}});
  view->Initialize(UIViewData{{"car", 99}});
  view->Initialize(UIViewData{{"other", 2}});
  view->Initialize(UIViewData());
  EXPECT_EQ(Text(view->carBar->ModelLabel), "");
  view->Initialize(UIViewData{{"car", 2}});
  EXPECT_EQ(Text(view->carBar->ModelLabel), "PLAYER MODEL");
  EXPECT_EQ(RatingShown(view), RatingText(500));
}

// A tap on the view plays the backward sound and pops the overlay the touch control pushed.
TEST_F(PassThroughTest, ATapGoesBackWithTheBackwardSound) {
  Sounds sounds;
  auto soundsInstalled = InterfaceSounds::InstallScoped(sounds);
  auto* home =
      nav().UIViewFromClassName<JUVBaseOverlayView>(NavigationCommander::kHomeViewClassName);
  ASSERT_NE(home, nullptr);
  nav().PushUnityControllerWithSceneAction(2, false, home, nullptr, false);
  engine->RunFrames(30);
  UnityPassThroughView* view = Make();
  ASSERT_NE(view, nullptr);
  view->Initialize();
  nav().PushUnityControllerWithSceneAction(2, false, view, nullptr, false);
  engine->RunFrames(30);
  ASSERT_NE(nav().MainStack(), nullptr);
  const size_t depth = nav().MainStack()->items().size();
  ASSERT_GE(depth, 2u);
  EXPECT_EQ(view->gameObject()->tag(), UnityPassThroughView::kOrbitTouchAreaTag);
  ASSERT_TRUE(testsupport::TapWidget(*engine, view->gameObject()->GetComponent<UIEventButton>()));
  engine->RunFrames(30);
  EXPECT_EQ(sounds.backwards, 1);
  EXPECT_LT(nav().MainStack()->items().size(), depth);
}

class TimeLabelTest : public UIFixture {
 protected:
  void Tick() {
    NSNotificationCenter::DefaultCenter().PostNotification(
        VCGameOneSecondNotifier::OneSecondTickNotification);
  }
  UpdateTimeLabel* MakeLabel() {
    GameObject* o = Child(root, "Countdown");
    label = o->AddComponent<UILabel>();
    label->SetText("idle");
    auto* countdown = o->AddComponent<UpdateTimeLabel>();
    countdown->label = ObjectMap::HandleOf(label);
    return countdown;
  }
  UILabel* label = nullptr;
};

// 3725 s shows as 1, 2 and 5 joined by colons from the next tick on; the source is read on every
// tick, past zero too; after the end the label keeps its last text; a destroyed label hears no
// more ticks.
TEST_F(TimeLabelTest, TheTextComesWithEachTickAndStaysAfterTheEnd) {
  UpdateTimeLabel* countdown = MakeLabel();
  int32_t remaining = 3725;
  countdown->StartCountdown([&] { return remaining; });
  EXPECT_EQ(label->text(), "idle");
  Tick();
  const std::string first = label->text();
  EXPECT_EQ(first, GameTimer::ConvertTimeToColonSeperatedString(3725));
  EXPECT_NE(first.find('1'), std::string::npos);
  EXPECT_NE(first.find(":02:"), std::string::npos);
  EXPECT_EQ(first.substr(first.size() - 2), "05");
  remaining = 0;
  Tick();
  EXPECT_EQ(label->text(), GameTimer::ConvertTimeToColonSeperatedString(0));
  remaining = -3;
  Tick();
  EXPECT_EQ(label->text(), GameTimer::ConvertTimeToColonSeperatedString(-3));
  EXPECT_TRUE(countdown->counting());
  countdown->EndCountdown();
  const std::string last = label->text();
  remaining = 50;
  Tick();
  EXPECT_EQ(label->text(), last);
  EXPECT_FALSE(countdown->counting());

  countdown->StartCountdown([&] { return remaining; });
  GameObject::Destroy(countdown->gameObject());
  engine->RunFrame();
  Tick();  // nothing to update, nothing to crash
}

}  // namespace
