/*
 * Fills the overlay's car bar with one car, sends clicks on the view to the base class's back
 * handling, and builds and registers the prefab. GetUIComponents must run before either
 * Initialize, because ConfigureWithCar does nothing while no car bar is held. The car comes from a
 * catalogue id in the data or, in the form without data, from the scene bridge, and both paths end
 * in ConfigureWithCar. The click subscription lives from GetUIComponents to OnDestroy, tracked by
 * its token.
 */
#include "ui/screens/unity_pass_through_view.h"

#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/juv_log.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/car_class.h"
#include "model/catalogue_lookup.h"
#include "model/owned_object_lookups.h"
#include "model/user_car.h"
#include "ui/carviews/car_class_views.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/screens/unity_scene_bridge.h"

void UnityPassThroughView::GetUIComponents() {
  JUVBaseOverlayView::GetUIComponents();
  if (Transform* child = transform()->Find(std::string(kCarBarChildName))) {
    carBar = ObjectMap::HandleOf(child->gameObject()->GetComponent<CarBar>());
  }
  if (CarBar* bar = carBar.Get()) {
    bar->GetUIComponents();
    bar->SetMode(CarBar::CarBarMode::PassThrough);
  } else {
    JUVLog::Warning("UnityPassThroughView: no car bar under " + std::string(kCarBarChildName));
  }
  if (UIEventButton* button = gameObject()->GetComponent<UIEventButton>()) {
    // Dropping the earlier subscription first keeps a repeated call from running OnBack twice for
    // one click.
    button->OnClickCallback.Remove(backToken_);
    backButton = ObjectMap::HandleOf(button);
    // The callback captures this, so it must not outlive the component; OnDestroy removes it by
    // the token.
    backToken_ = button->OnClickCallback.Add([this](UIEventButton* sender) { OnBack(sender); });
  }
}

void UnityPassThroughView::Initialize(const UIViewData& data) {
  if (!data.is_object()) return;
  const auto value = data.find(std::string(kCarKey));
  if (value == data.end()) return;
  // Only a JSON integer counts as an id: 12 is looked up, while "12" or 12.0 is logged and leaves
  // the bar as it was.
  if (!value->is_number_integer()) {
    JUVLog::Warning("UnityPassThroughView: the car is no catalogue id");
    return;
  }
  const auto car = CarCatalogue::Get().CarByCarID(value->get<int32_t>());
  if (!car) {
    JUVLog::Warning("UnityPassThroughView: no catalogue car " + value->dump());
    return;
  }
  ConfigureWithCar(*car, car->SpeedRating());
}

void UnityPassThroughView::Initialize() {
  const UnitySceneBridge& bridge = UnitySceneBridge::Get();
  const std::shared_ptr<Car> showroomCar = bridge.LastShowroomCar();
  // In the showroom the player's car is ignored even when one was loaded earlier. With both cars
  // known, scene 2 shows the player's car and scene 7 the showroom's.
  const std::shared_ptr<UserCar> playerCar =
      bridge.CurrentUnityScene() == kShowroomScene ? nullptr : bridge.LastPlayerCar();
  if (playerCar) {
    if (const auto car = BusinessExtension::UserCarBusinessExtension::Car(*playerCar)) {
      // The names come from the catalogue car, but the rating is the player's own car's.
      ConfigureWithCar(*car, playerCar->SpeedRating);
    } else {
      JUVLog::Warning("UnityPassThroughView: the player's car has no catalogue car");
    }
    // Returns even when the catalogue lookup failed, so the bar never shows the showroom's car in
    // place of the player's.
    return;
  }
  if (showroomCar) ConfigureWithCar(*showroomCar, showroomCar->SpeedRating());
}

void UnityPassThroughView::ConfigureWithCar(const Car& car, double rating) {
  CarBar* bar = carBar.Get();
  if (!bar) return;
  const auto carClass = car.CarClass();
  // A car without a class gets an empty class name.
  bar->SetMake(BusinessExtension::CarBusinessExtension::MakeName(car), car.Model(),
               carClass ? carClass->Name() : "", rating);
}

void UnityPassThroughView::OnBack(UIEventButton* /*sender*/) {
  JUVBaseOverlayView::OnBack();
}

void UnityPassThroughView::OnDestroy() {
  if (UIEventButton* button = backButton.Get()) button->OnClickCallback.Remove(backToken_);
  JUVBaseOverlayView::OnDestroy();
}

void UnityPassThroughView::RemapReferences(const ObjectMap& map) {
  JUVBaseOverlayView::RemapReferences(map);
  carBar = map.Map(carBar);
  backButton = map.Map(backButton);
}

namespace {

GameObject* Child(GameObject& parent, std::string_view name) {
  GameObject* child = GameObject::Create(std::string(name));
  child->transform()->SetParent(parent.transform(), false);
  return child;
}

UILabel* PassThroughLabel(GameObject& parent, std::string_view name) {
  return Child(parent, name)->AddComponent<UILabel>();
}

// The view over the whole screen (its button and touch area) with the car bar's make, model and
// class badge.
void BuildPassThroughView(GameObject& root) {
  root.SetTag(std::string(UnityPassThroughView::kOrbitTouchAreaTag));
  root.AddComponent<UnityPassThroughView>();
  AddOverlayGroups(root);
  root.AddComponent<BoxCollider>()->size = {100000.0f, 100000.0f, 1.0f};
  // The button sits on the root because GetUIComponents looks for it on the view's own object, not
  // among the children.
  root.AddComponent<UIEventButton>();
  GameObject* barObject = Child(root, UnityPassThroughView::kCarBarChildName);
  auto* bar = barObject->AddComponent<CarBar>();
  bar->MakeLabel = ObjectMap::HandleOf(PassThroughLabel(*barObject, "Make"));
  bar->ModelLabel = ObjectMap::HandleOf(PassThroughLabel(*barObject, "Model"));
  GameObject* badge = Child(*barObject, "Class");
  PassThroughLabel(*badge, CarViewTexts::CarClassLabelName);
  PassThroughLabel(*badge, CarViewTexts::CarRatingLabelName);
  Child(*badge, CarViewTexts::ClassBadgeName)->AddComponent<UISprite>();
  bar->ClassView = ObjectMap::HandleOf(badge->AddComponent<CarClassView>());
}

}  // namespace

void RegisterUnityPassThroughView() {
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry::SharedInstance().AddRow(UnityPassThroughView::kClassName,
                                          "Unity/UnityPassThroughView", BuildPassThroughView);
}
