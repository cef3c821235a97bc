// The prefabs of the garage's repair screens and their registration.
#include "dealership/garage/garage_prefabs.h"

#include <string>

#include "dealership/garage/car_garage_detail_view.h"
#include "dealership/garage/garage_texts.h"
#include "dealership/garage/maintenance_confirm_view.h"
#include "dealership/garage/maintenance_view.h"
#include "dealership/garage/post_race_maintenance_view.h"
#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_localize.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/carviews/car_bar.h"
#include "ui/carviews/car_class_views.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/common_texts.h"
#include "ui/navigation_commander.h"
#include "ui/screens/screen_registry.h"
#include "ui/screens/ui_screens.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_event_button.h"

using PrefabParts::Blocker;
using PrefabParts::Button;
using PrefabParts::Child;
using PrefabParts::Label;
using PrefabParts::Sprite;

namespace {

// Popups start at this panel depth; each new one is raised above the newest open one.
constexpr int kPopupPanelDepth = 400;
// One above the button depth, so that text is drawn over a button's face. Icons and badges on a
// button use the button depth plus 2 or 3 to lie above both.
constexpr int kLabelDepth = 11;
constexpr int kButtonDepth = 10;

// Half the screen in each direction, for placing things from the centre. Each axis falls back on
// its own when its size is not positive; the defaults 568 and 320 are what a screen of 1136 by 640
// would give.
Vector2 HalfScreen() {
  const Vector2 screen = NavigationCommander::SharedInstance().GetScreenDimensions();
  return {screen.x > 0 ? screen.x / 2.0f : 568.0f, screen.y > 0 ? screen.y / 2.0f : 320.0f};
}

UILabel* TextLabel(GameObject& parent, const char* name, float w, Vector3 at = {}, bool active = true) {
  return Label(parent, name, w, 24.0f, kLabelDepth, at, active);
}

// A button with its own title inside a group of that name (the group is what shows and hides).
UIEventButton* GroupButton(GameObject& parent, const char* group, Vector3 at, float w, float h, bool active) {
  // The holder carries the position and the active flag, while the button sits at its centre. The
  // caller gets the button, not the holder. The buttons of all groups have the same name, so a
  // path to one needs the group's name first.
  GameObject* holder = Child(parent, group, at, active);
  return Button(*holder, MaintenanceView::kButtonName, "garage_button", w, h, kButtonDepth, {}, true);
}

Vector3 Plus(Vector3 a, Vector3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }

void BuildMaintenanceView(GameObject& root) {
  root.AddComponent<MaintenanceView>();
  // Must come before the lookup on the next line, which uses the found group without testing for
  // null.
  AddOverlayGroups(root);
  GameObject& group = *root.transform()->Find(JUVBaseOverlayView::kAnimatedGroupName)->gameObject();
  using M = MaintenanceView;
  Sprite(group, M::kDamageBarName, GarageTexts::DamageBarSprite, 400.0f, 24.0f, kButtonDepth, {0.0f, 90.0f, 0.0f});
  TextLabel(group, M::kDamageLabelName, 300.0f, {0.0f, 130.0f, 0.0f});
  TextLabel(group, M::kStressLabelName, 120.0f, {-200.0f, 40.0f, 0.0f});
  TextLabel(group, M::kHorsePowerLabelName, 160.0f, {0.0f, 40.0f, 0.0f});
  TextLabel(group, M::kReductionLabelName, 120.0f, {160.0f, 40.0f, 0.0f});
  TextLabel(group, M::kRemainingLabelName, 300.0f, {0.0f, 0.0f, 0.0f}, false);
  // The cash and gems groups share one place and would overlap if both were shown. Both start
  // hidden, as does the video group 80 units below them.
  GroupButton(group, M::kCashGroupName, {0.0f, -80.0f, 0.0f}, 240.0f, 60.0f, false);
  UIEventButton* gems = GroupButton(group, M::kGemsGroupName, {0.0f, -80.0f, 0.0f}, 240.0f, 60.0f, false);
  gems->imageSprite =
      ObjectMap::HandleOf(Sprite(*gems->gameObject(), "Icon", GarageTexts::GemIconSprite, 30.0f, 30.0f, kButtonDepth + 2,
                                 {-90.0f, 0.0f, 0.0f}));
  UIEventButton* video = GroupButton(group, M::kVideoGroupName, {0.0f, -160.0f, 0.0f}, 240.0f, 60.0f, false);
  LocalizeTitle(video, GarageTexts::WatchVideoKey);
  // The bar hangs on the root and not on the animated group. Its parts are moved up to 90 below
  // the top edge: with a half height of 320 they sit at y 230.
  BuildGarageCarBar(root, {}, {0.0f, HalfScreen().y - 90.0f, 0.0f}, true);
}

// A popup without the overlay groups: it brings its own panel, a blocker over the screen behind
// and one window that holds the rest.
void BuildMaintenanceConfirmView(GameObject& root) {
  using C = MaintenanceConfirmView;
  root.AddComponent<UIPanel>()->depth = kPopupPanelDepth;
  root.AddComponent<C>();
  Blocker(root, GarageTexts::PopupBackgroundName, 0.6f);
  // The window has depth 1 and its contents are stacked above it: labels and chevron at 3, buttons
  // at 4 and the price on the repair button at 5. A new part needs a depth above 1 to be seen.
  GameObject& window = *Sprite(root, C::kWindowName, "alert_window", 460.0f, 300.0f, 1)->gameObject();
  Label(window, "RepairTimeLabel", 400.0f, 30.0f, 3, {0.0f, 110.0f, 0.0f});
  Label(window, "HPBeforeRepairLabel", 120.0f, 30.0f, 3, {-120.0f, 50.0f, 0.0f});
  Sprite(window, "Chevron", "maintenance_chevron", 30.0f, 30.0f, 3, {0.0f, 50.0f, 0.0f});
  Label(window, "HPAfterRepairLabel", 120.0f, 30.0f, 3, {120.0f, 50.0f, 0.0f});
  LocalizeLabel(Label(window, "RepairLabel", 400.0f, 30.0f, 3, {0.0f, 0.0f, 0.0f}), GarageTexts::RepairCaptionKey);
  LocalizeLabel(Label(window, "StartingRepairLabel", 400.0f, 30.0f, 3, {0.0f, -40.0f, 0.0f}, false),
                GarageTexts::StartingRepairKey);
  LocalizeTitle(Button(window, "CancelButton", "alert_button_cancel", 160.0f, 50.0f, 4, {100.0f, -100.0f, 0.0f}, true),
                CommonTexts::kCancelKey);
  UIEventButton* repair = Button(window, "RepairCashButton", "alert_button_submit", 120.0f, 50.0f, 4, {-100.0f, -100.0f, 0.0f});
  Label(*repair->gameObject(), "PriceLabel", 60.0f, 30.0f, 5, {20.0f, 0.0f, 0.0f});
}

// The names given here are the ones CarGarageDetailView::GetUIComponents looks up, nesting
// included. Renaming or moving a child on one side only leaves the screen with a null handle for
// it.
void BuildCarGarageDetailView(GameObject& root) {
  root.AddComponent<CarGarageDetailView>();
  AddOverlayGroups(root);
  GameObject& group = *root.transform()->Find(JUVBaseOverlayView::kAnimatedGroupName)->gameObject();
  // The five figures form a column going down in steps of 30, at y 120, 90, 60, 30 and 0, in the
  // order of the list.
  float y = 120.0f;
  for (const char* name : {"PowerValueLabel", "TorqueValueLabel", "WeightValueLabel", "GripValueLabel", "GearboxValueLabel"}) {
    TextLabel(group, name, 160.0f, {-300.0f, y, 0.0f});
    y -= 30.0f;
  }
  TextLabel(group, "RepairingTextLabel", 200.0f, {100.0f, 60.0f, 0.0f})->SetText(GarageTexts::RepairCaptionKey);
  TextLabel(group, "RepairTimeRemainingLabel", 200.0f, {100.0f, 30.0f, 0.0f});
  Sprite(group, "RepairingImage", "", 40.0f, 40.0f, kButtonDepth, {250.0f, 60.0f, 0.0f});
  Button(group, "SellButton", "garage_button", 150.0f, 50.0f, kButtonDepth, {-300.0f, -200.0f, 0.0f}, true);
  UIEventButton* repair = Button(group, "RepairButton", "garage_button", 150.0f, 50.0f, kButtonDepth, {-120.0f, -200.0f, 0.0f}, true);
  // Has the same size as the button and a higher depth, so it covers the button's face completely
  // while the damage pulse runs.
  Sprite(*repair->gameObject(), "DamageImage", "garage_repair_damaged", 150.0f, 50.0f, kButtonDepth + 2);
  Button(group, "RaceButton", "garage_button", 150.0f, 50.0f, kButtonDepth, {240.0f, -200.0f, 0.0f}, true);
  UIEventButton* gems = Button(group, "RepairGemsButton", "garage_button", 150.0f, 50.0f, kButtonDepth, {60.0f, -200.0f, 0.0f});
  Label(*gems->gameObject(), "TitleLabel", 140.0f, 20.0f, kLabelDepth, {0.0f, 10.0f, 0.0f});
  Label(*gems->gameObject(), "CostLabel", 60.0f, 20.0f, kLabelDepth, {10.0f, -12.0f, 0.0f});
  Sprite(*gems->gameObject(), "GemIcon", GarageTexts::GemIconSprite, 20.0f, 20.0f, kLabelDepth, {-30.0f, -12.0f, 0.0f});
  // Put together by hand because the screen looks for a JUVToolbarButton here, while Button gives
  // a UIEventButton. The sprite is the face, and the collider has to repeat its size of 150 by 50
  // for the touch area to match.
  UISprite* upgradesFace = Sprite(group, "UpgradesButton", "garage_button", 150.0f, 50.0f, kButtonDepth, {420.0f, -200.0f, 0.0f});
  upgradesFace->gameObject()->AddComponent<BoxCollider>()->size = {150.0f, 50.0f, 0.0f};
  auto* upgrades = upgradesFace->gameObject()->AddComponent<JUVToolbarButton>();
  upgrades->backgroundSprite = ObjectMap::HandleOf(upgradesFace);
  // The badge lies near the upper right corner, at 60, 20 on a button reaching to 75, 25. Its
  // number is one depth higher than the badge, so it stays readable on it.
  upgrades->BadgeSprite = ObjectMap::HandleOf(
      Sprite(*upgradesFace->gameObject(), "Badge", "badge", 24.0f, 24.0f, kButtonDepth + 2, {60.0f, 20.0f, 0.0f}));
  upgrades->BadgeLabel =
      ObjectMap::HandleOf(Label(*upgradesFace->gameObject(), "BadgeLabel", 24.0f, 20.0f, kButtonDepth + 3, {60.0f, 20.0f, 0.0f}));
  // Stays a direct child of the root, because CarGarageDetailView::AddCarBar searches for it under
  // the screen's own transform.
  BuildGarageCarBar(root, {}, {0.0f, HalfScreen().y - 90.0f, 0.0f}, true);
}

void BuildPostRaceMaintenanceView(GameObject& root) {
  root.AddComponent<UIPanel>()->depth = kPopupPanelDepth;
  root.AddComponent<PostRaceMaintenanceView>();
  Blocker(root, GarageTexts::PopupBackgroundName, 0.6f);
  GameObject& window = *Sprite(root, "Window", "alert_window", 460.0f, 300.0f, 1)->gameObject();
  Label(window, "DamageLabel", 400.0f, 30.0f, 3, {0.0f, 110.0f, 0.0f});
  // Background and bar have the same place and size; the lower depth keeps the background behind,
  // where it shows as the bar is shortened.
  Sprite(window, "DamageBarBackground", "maintenance_damage_bar_background", 400.0f, 24.0f, 2, {0.0f, 70.0f, 0.0f});
  Sprite(window, "DamageBar", GarageTexts::DamageBarSprite, 400.0f, 24.0f, 3, {0.0f, 70.0f, 0.0f});
  Label(window, "HorsePowerLabel", 160.0f, 30.0f, 3, {-80.0f, 30.0f, 0.0f});
  Label(window, "HPReductionLabel", 120.0f, 30.0f, 3, {100.0f, 30.0f, 0.0f});
  LocalizeLabel(Label(window, "StartingRepairLabel", 400.0f, 30.0f, 3, {0.0f, -40.0f, 0.0f}, false),
                GarageTexts::StartingRepairKey);
  // The panel starts hidden, and its title and value are its children, so switching the panel
  // shows or hides both together.
  GameObject* perk = Child(window, "PerkPanel", {0.0f, -20.0f, 0.0f}, false);
  Label(*perk, "TitleLabel", 200.0f, 24.0f, 3, {-100.0f, 0.0f, 0.0f});
  Label(*perk, "ValueLabel", 160.0f, 24.0f, 3, {100.0f, 0.0f, 0.0f});
  LocalizeTitle(Button(window, "CancelButton", "alert_button_cancel", 160.0f, 50.0f, 4, {100.0f, -100.0f, 0.0f}, true),
                CommonTexts::kCancelKey);
  Button(window, "RepairGemsButton", "alert_button_submit", 160.0f, 50.0f, 4, {-100.0f, -100.0f, 0.0f}, true);
}

}  // namespace

// The badge sprite has depth 0 and the two texts use the normal label depth, so class and rating
// are drawn over it. The view component is added last, when its named children are already in
// place.
CarClassView* BuildClassBadge(GameObject& parent, const char* name, Vector3 at) {
  GameObject* badge = Child(parent, name, at);
  TextLabel(*badge, CarViewTexts::CarClassLabelName, 60.0f);
  TextLabel(*badge, CarViewTexts::CarRatingLabelName, 60.0f, {0.0f, -20.0f, 0.0f});
  Sprite(*badge, CarViewTexts::ClassBadgeName, "", 60.0f, 40.0f, 0);
  return badge->AddComponent<CarClassView>();
}

// The first vector places the bar object, the offset moves each part inside it. With an offset of
// 0, 230 the make label lands at -200, 230 while the bar object itself stays at the origin.
// Without a back button, ModeOneGroup and BackButton are left unset.
CarBar* BuildGarageCarBar(GameObject& parent, Vector3 at, Vector3 offset, bool withBack) {
  GameObject* barObject = Child(parent, "CarBar", at);
  auto* bar = barObject->AddComponent<CarBar>();
  bar->MakeLabel = ObjectMap::HandleOf(TextLabel(*barObject, "Make", 200.0f, Plus({-200.0f, 0.0f, 0.0f}, offset)));
  bar->ModelLabel = ObjectMap::HandleOf(TextLabel(*barObject, "Model", 300.0f, Plus({50.0f, 0.0f, 0.0f}, offset)));
  bar->BestETLabel = ObjectMap::HandleOf(TextLabel(*barObject, "BestET", 120.0f, Plus({300.0f, 0.0f, 0.0f}, offset)));
  bar->ClassView = ObjectMap::HandleOf(BuildClassBadge(*barObject, "Class", Plus({-350.0f, 0.0f, 0.0f}, offset)));
  if (withBack) {
    bar->ModeOneGroup = Child(*barObject, "ModeOneGroup", offset)->handle();
    bar->BackButton = ObjectMap::HandleOf(
        Button(*barObject, "BackButton", "car_bar_back", 80.0f, 50.0f, kButtonDepth, Plus({-480.0f, 0.0f, 0.0f}, offset)));
  }
  return bar;
}

// Later calls do nothing, so no screen is registered twice. The flag is a plain bool without a
// lock, so calls must come from one thread.
void RegisterGarageScreens() {
  static bool done = false;
  if (done) return;
  done = true;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  // Each row ties a class name to a prefab path and the function that builds it. The name has to
  // be the one used to ask for the screen, as OnRepair does with MaintenanceViewClassName.
  registry.AddRow(GarageTexts::CarGarageDetailViewClassName, "Garage/CarGarageDetailView", BuildCarGarageDetailView);
  registry.AddRow(GarageTexts::MaintenanceViewClassName, "Garage/MaintenanceView", BuildMaintenanceView);
  registry.AddRow(GarageTexts::PostRaceMaintenanceViewClassName, "Garage/PostRaceMaintenanceView", BuildPostRaceMaintenanceView);
  registry.AddRow(GarageTexts::MaintenanceConfirmViewClassName, "Garage/MaintenanceConfirmView", BuildMaintenanceConfirmView);
}
