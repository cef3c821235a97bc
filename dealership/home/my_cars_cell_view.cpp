/*
 * Drives one row of the player's car list: picture, shortened name, badge counts, new-part
 * markers, status background and a strip of four action buttons. Giving the row a car fills the
 * widgets from the owned car and its catalogue car, keeps the shortened name, and ends by choosing
 * the row's state. Opening or closing the row chooses that state again and then sets the look of
 * the repair button. The kept name is what the title returns to once a delivery or repair text no
 * longer applies. Widgets are tested before use, so a prefab may leave some out.
 */
#include "dealership/home/my_cars_cell_view.h"

#include <algorithm>

#include "dealership/dealership_screen_parts.h"
#include "dealership/home/home_texts.h"
#include "engine/localization.h"
#include "engine/physics.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/model_math.h"
#include "model/owned_services.h"
#include "model/part_category.h"
#include "model/part_category_helper.h"
#include "model/user_car.h"
#include "model/user_car_business_extension.h"
#include "model/user_engine.h"
#include "model/user_engine_business_extension.h"
#include "staticdata/static_data_library_manager.h"
#include "ui/display/image_views.h"
#include "ui/widgets/juv_badge_buttons.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

namespace UserCarRules = BusinessExtension::UserCarBusinessExtension;
namespace EngineRules = BusinessExtension::UserEngineBusinessExtension;

namespace {

constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kHalfWhite{1.0f, 1.0f, 1.0f, 0.5f};

// Both tests are needed: a start date alone does not count, so a repair whose remaining time has
// reached zero is over even while its date is still set.
bool EngineUnderRepair(const UserCar& car) {
  const UserEngine* engine = car.UserEngine.get();
  return engine && engine->RepairStartDate != 0 && EngineRules::RemainingRepairTime(*engine) > 0;
}

using DealershipScreenParts::SetShown;

// The alpha belongs to the UIWidget on the same game object, not to the component passed in;
// without such a widget nothing changes.
void SetWidgetAlpha(Component* component, float alpha) {
  if (!component) return;
  if (auto* widget = component->gameObject()->GetComponent<UIWidget>()) widget->SetAlpha(alpha);
}

void SetBackground(UISprite* sprite, const char* name) {
  if (!sprite) return;
  sprite->SetSpriteName(name);
  // Snapped to the sprite's size where its atlas has it.
  if (sprite->GetAtlasSprite()) sprite->MakePixelPerfect();
}

}  // namespace

std::string MyCarsCellView::DisplayName(const std::string& makeAndModel) {
  // Counted and cut by characters, so a name outside ASCII is neither cut early nor cut inside a
  // letter.
  const std::size_t cut = ModelMath::CodePointPrefixLength(makeAndModel, HomeTexts::NameLimit);
  // No cut position means the name fits the limit and is returned whole. Otherwise the position is
  // in bytes, as substr needs: with a limit of 3, "Été GT" in UTF-8 is cut after byte 5, giving
  // "Été" and the suffix, which is not counted in the limit.
  if (cut == std::string::npos) return makeAndModel;
  return makeAndModel.substr(0, cut) + HomeTexts::TruncationSuffix;
}

// False for a row without a car too. UpdateCarState disables the action buttons on this answer.
bool MyCarsCellView::IsOwned() const {
  return userCar_ && !UserCarRules::CarIsLostInPinkSlip(*userCar_) && !userCar_->IsBeingDelivered();
}

void MyCarsCellView::GetUIComponents() {
  UIAccordionView::GetUIComponents();
  SetShown(OpenExtras.Get(), false);
  if (SellButton) SellButton->SetTitleForAllStates(Localization::Get(HomeTexts::SellButtonKey));
  if (UpgradeButton) UpgradeButton->SetTitleForAllStates(Localization::Get(HomeTexts::UpgradeKey));
  if (CustomizeButton) CustomizeButton->SetTitleForAllStates(Localization::Get(HomeTexts::CustomizeKey));
  const UILabel* repairLabel = RepairButton ? RepairButton->titleLabel.Get() : nullptr;
  // Read from the prefab's repair title before the loop, so all four buttons share one disabled
  // colour; white stands in when there is no label.
  const Color disabledTitle = repairLabel ? repairLabel->color : kWhite;
  for (UIEventButton* button : {SellButton.Get(), RepairButton.Get(), static_cast<UIEventButton*>(UpgradeButton.Get()),
                                static_cast<UIEventButton*>(CustomizeButton.Get())}) {
    if (!button) continue;
    button->SetTitleColor(disabledTitle, UIControlState::Disabled);
    button->SetImageColorForState(kHalfWhite, UIControlState::Disabled);
  }
}

// Shares the width left beside the status background equally among four buttons. With a width of
// 1000 and a status width of 100, w is 900 and q is 225, so the second to fourth buttons' parents
// go to x 225, 450 and 675.
void MyCarsCellView::ResizeView(float width) {
  const float statusWidth = StatusBackground ? static_cast<float>(StatusBackground->width()) : 0.0f;
  const float w = width - statusWidth;
  const float q = w / 4.0f;
  UIEventButton* buttons[] = {SellButton.Get(), RepairButton.Get(), UpgradeButton.Get(), CustomizeButton.Get()};
  for (int i = 0; i < 4; ++i) {
    UIEventButton* button = buttons[i];
    if (!button) continue;
    UISprite* background = button->backgroundSprite.Get();
    // Backgrounds take whole units while positions keep the fraction: a q of 225.75 gives a
    // background 225 wide in steps of 225.75.
    if (background) background->SetDimensions(static_cast<float>(static_cast<int>(q)), static_cast<float>(background->height()));
    // The title stays inside its quarter.
    if (UILabel* title = button->titleLabel.Get(); title && background && background->pivot == UIPivot::Left) {
      // Ten units narrower than the quarter, and held at zero so that a very narrow row cannot ask
      // for a negative width.
      title->SetDimensions(std::max(0.0f, q - 10.0f), static_cast<float>(title->height()));
      title->transform()->localPosition = {q / 2.0f, title->transform()->localPosition.y, 0.0f};
    }
    // The first button keeps its prefab place. The others move through their parent, which leaves
    // each button's own offset inside it untouched.
    if (i > 0) {
      if (Transform* parent = button->transform()->parent()) {
        parent->localPosition = {q * static_cast<float>(i), parent->localPosition.y, 0.0f};
      }
    }
    if (background) {
      if (auto* box = background->gameObject()->GetComponent<BoxCollider>()) {
        // The collider's centre is relative to the object's origin, which sits at the pivot. A
        // left pivot therefore needs half the width, 112.5 for a background of 225, while other
        // pivots are taken as centred.
        const float centre = background->pivot == UIPivot::Left ? static_cast<float>(background->width()) / 2.0f : 0.0f;
        box->center = {centre, 0.0f, 0.0f};
        box->size = {static_cast<float>(background->width()), static_cast<float>(background->height()), 0.0f};
      }
    }
  }
  // The open row widens by the buttons' strip: the strip is measured again at its new width.
  GameObject* strip = body.Get();
  auto* widget = strip ? strip->GetComponent<UIWidget>() : nullptr;
  if (!widget || static_cast<float>(widget->width()) == w) return;
  // Remembered before the strip is switched on and measured again, so that a row that was open is
  // expanded again and its panel takes the new expanded size.
  const bool open = IsViewExpanded();
  widget->SetDimensions(w, static_cast<float>(widget->height()));
  strip->SetActive(true);
  // Called on the base class by name: this class's own override would also hide the open extras
  // and set the titles and colours again.
  UIAccordionView::GetUIComponents();
  if (open) {
    SetExpanded(true);
    UIUtilities::SetPanelSize(rowPanel.Get(), GetExpandedSize(), true);
  }
}

// A null car only clears the pointer and returns before any widget is touched.
void MyCarsCellView::set_userCar(std::shared_ptr<UserCar> car) {
  userCar_ = std::move(car);
  if (!userCar_) return;
  const std::shared_ptr<Car> catalogue = userCar_->Deliverable();
  if (CarImageView* picture = Picture.Get()) {
    // Without a catalogue car the picture falls back to the owned car's own CarID, and the name
    // below becomes empty.
    picture->SetStockCarID(catalogue ? catalogue->CarID() : userCar_->CarID, userCar_->BodyColorID,
                           static_cast<CarImageView::UserImageIndex>(2), true, userCar_->WrapID);
  }
  name_ = DisplayName(catalogue ? BusinessExtension::CarBusinessExtension::MakeAndModel(*catalogue) : std::string());
  if (JUVActionButton* nameButton = NameButton.Get()) nameButton->SetTitleForAllStates(name_);
  const int32_t upgrades = UserCarRules::NumberOfUpgradePartsBeingDelivered(*userCar_);
  const int32_t customizer = UserCarRules::NumberOfCustomizerPartsBeingDelivered(*userCar_);
  if (UpgradeButton) UpgradeButton->set_BadgeCount(upgrades);
  if (CustomizeButton) CustomizeButton->set_BadgeCount(customizer);
  // The name button carries the sum: 2 upgrade parts and 1 customizer part on their way show as 2,
  // 1 and 3.
  if (NameButton) NameButton->set_BadgeCount(upgrades + customizer);
  // New parts in the catalogue for this car.
  bool upgradeNew = false;
  bool customizeNew = false;
  StaticDataLibraryManager& libraries = StaticDataLibraryManager::SharedInstance();
  const int32_t engineId = userCar_->UserEngine ? userCar_->UserEngine->EngineID : 0;
  const PartFusionStaticDataLibrary& fusion = libraries.PartFusionStaticDataLibrary();
  // The library narrows the categories by car and engine id, with 0 for a car without an engine;
  // each one found is then checked again against the owned car itself. Type 0 lights the upgrade
  // marker, any other type the customize marker.
  for (int32_t categoryId : fusion.GetAllPartCategoryIDsOfPartsThatAreNewForCarID(userCar_->CarID, engineId)) {
    const std::shared_ptr<PartCategory> category = libraries.PartCategoryLibrary().GetPartCategoryByPartCategoryID(categoryId);
    if (!category) continue;
    if (PartCategoryHelper::DoesPartCategoryContainAPartWhichIsNew(*category, userCar_->CarID, engineId, userCar_.get())) {
      (category->PartCategoryType() == 0 ? upgradeNew : customizeNew) = true;
    }
  }
  // New tires and wheels are asked for without a car id, so they light the markers whichever car
  // the row shows.
  if (fusion.HaveNewTires()) upgradeNew = true;
  if (fusion.HaveNewWheels()) customizeNew = true;
  SetShown(UpgradeNewMarker.Get(), upgradeNew);
  SetShown(CustomizeNewMarker.Get(), customizeNew);
  // Must come last: it reads the name stored above and replaces the title for a car in delivery
  // or, in a closed row, under repair.
  UpdateCarState();
}

// The flag is stored first because UpdateCarState reads it: a car under repair shows the repair
// text while closed and its name while open. The extras stay hidden until the repair look is set.
void MyCarsCellView::set_IsOpen(bool open) {
  isOpen_ = open;
  UpdateCarState();
  SetShown(OpenExtras.Get(), false);
  SetupRepairState();
  if (open) SetShown(OpenExtras.Get(), true);
}

// Kept apart from the car: set_userCar does not reset it, so a row given another car keeps its
// mark until this is called again.
void MyCarsCellView::set_IsEligibleForCurrentTurfWarLeg(bool eligible) {
  eligible_ = eligible;
  SetShown(EligibilityMark.Get(), eligible);
}

void MyCarsCellView::EnableActionButtons(bool on) {
  for (UIEventButton* button : {SellButton.Get(), RepairButton.Get(), static_cast<UIEventButton*>(UpgradeButton.Get()),
                                static_cast<UIEventButton*>(CustomizeButton.Get())}) {
    if (button) button->SetEnabled(on);
  }
}

// Puts the shared widgets back to their full look first, so nothing is left over from an earlier
// state, then takes the first case that fits: lost or in delivery, under repair while closed, or
// ordinary.
void MyCarsCellView::UpdateCarState() {
  JUVActionButton* nameButton = NameButton.Get();
  UISprite* background = StatusBackground.Get();
  if (nameButton) {
    nameButton->gameObject()->SetActive(true);
    nameButton->SetTitleColor(kWhite, UIControlState::Normal);
  }
  if (background) {
    background->gameObject()->SetActive(true);
    background->SetEnabled(true);
  }
  if (CarImageView* picture = Picture.Get()) picture->SetEnabled(true);
  if (!userCar_) return;
  const bool lost = UserCarRules::CarIsLostInPinkSlip(*userCar_);
  // A lost car is drawn at half alpha and its action buttons are hidden, while a car in delivery
  // keeps them visible but disabled.
  const float alpha = lost ? 0.5f : 1.0f;
  SetWidgetAlpha(nameButton, alpha);
  if (background) background->SetAlpha(alpha);
  if (Picture) {
    if (UITexture* texture = Picture->texture.Get()) texture->SetAlpha(alpha);
  }
  for (UIEventButton* button : {SellButton.Get(), RepairButton.Get(), static_cast<UIEventButton*>(UpgradeButton.Get()),
                                static_cast<UIEventButton*>(CustomizeButton.Get())}) {
    if (button) button->gameObject()->SetActive(!lost);
  }
  EnableActionButtons(true);
  if (!IsOwned()) {
    EnableActionButtons(false);
    // Only a delivery changes the title here; a lost car keeps the title the row already has.
    if (userCar_->IsBeingDelivered() && nameButton) nameButton->SetTitleForAllStates(Localization::Get(HomeTexts::InDeliveryKey));
    SetBackground(background, HomeTexts::ActiveBackgroundSprite);
    return;
  }
  if (EngineUnderRepair(*userCar_) && !isOpen_) {
    SetBackground(background, HomeTexts::ActiveBackgroundSprite);
    if (nameButton) nameButton->SetTitleForAllStates(Localization::Get(HomeTexts::InRepairKey));
    return;
  }
  if (nameButton) nameButton->SetTitleForAllStates(name_);
  SetBackground(background, isSelected_ ? HomeTexts::ActiveBackgroundSprite : HomeTexts::NormalBackgroundSprite);
}

// Picks one of three looks: repairing, damaged or plain. A row without a car, or with a lost one,
// is left as it was.
void MyCarsCellView::SetupRepairState() {
  if (!userCar_ || UserCarRules::CarIsLostInPinkSlip(*userCar_)) return;
  UIEventButton* button = RepairButton.Get();
  damageFade_ = false;
  const auto marked = [](const char* key) { return std::string(HomeTexts::MarkupOpen) + Localization::Get(key) + HomeTexts::MarkupClose; };
  const UserEngine* engine = userCar_->UserEngine.get();
  // Tested before damage, so an engine in repair reads as repairing even while its damage is still
  // at or over the threshold.
  if (EngineUnderRepair(*userCar_)) {
    if (UISprite* icon = RepairStatusIcon.Get()) icon->SetSpriteName(HomeTexts::ActiveBackgroundSprite);
    if (button) {
      button->SetTitleForAllStates(marked(HomeTexts::RepairingKey));
      button->SetImageForAllStates(HomeTexts::RepairImageSprite);
      button->SetTitleColorForAllStates(kWhite);
    }
    return;
  }
  // An undamaged engine never shows as damaged, whatever the threshold (0 before the settings load).
  if (engine && engine->Damage > 0 && engine->Damage >= EngineWear::Get().Settings().EngineStressActivateDamage) {
    damageFade_ = true;
    if (UISprite* icon = RepairStatusIcon.Get()) icon->SetSpriteName(HomeTexts::DamageIconSprite);
    if (button) {
      button->SetImageForAllStates(HomeTexts::DamagedRepairImageSprite);
      button->SetTitleForAllStates(marked(HomeTexts::DamagedKey));
      button->SetTitleColorForAllStates(kWhite);
    }
    return;
  }
  if (button) {
    button->SetTitleForAllStates(Localization::Get(HomeTexts::RepairKey));
    button->SetImageForAllStates(HomeTexts::RepairImageSprite);
    button->SetTitleColorForAllStates(kWhite);
  }
}

// Points the handles at the mapped objects, after the base class has done its own. A widget handle
// added to this class needs a line here, or a cloned row would go on driving the source row's
// widget.
void MyCarsCellView::RemapReferences(const ObjectMap& map) {
  UIAccordionView::RemapReferences(map);
  NameButton = map.Map(NameButton);
  SellButton = map.Map(SellButton);
  RepairButton = map.Map(RepairButton);
  UpgradeButton = map.Map(UpgradeButton);
  CustomizeButton = map.Map(CustomizeButton);
  UpgradeNewMarker = map.Map(UpgradeNewMarker);
  CustomizeNewMarker = map.Map(CustomizeNewMarker);
  OpenExtras = map.Map(OpenExtras);
  Picture = map.Map(Picture);
  StatusBackground = map.Map(StatusBackground);
  RepairStatusIcon = map.Map(RepairStatusIcon);
  EligibilityMark = map.Map(EligibilityMark);
}
