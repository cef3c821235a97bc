// MyCarsCellView: one row of the home screen's car list. Collapsed it shows the car's name,
// picture and status; open it shows the sell, repair, upgrade and customize buttons. The row
// decides its own look for its car: in delivery, lost in a pink slip, under repair, damaged,
// selected, with parts on their way and eligible for the running turf-war leg. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "ui/lists/ui_accordion_scroll_cycler.h"

class CarImageView;
class JUVActionButton;
class UIEventButton;
class UISprite;
class UserCar;

class MyCarsCellView : public UIAccordionView {
 public:
  COMPONENT_CLONE(MyCarsCellView)

  Handle<JUVActionButton> NameButton;
  Handle<UIEventButton> SellButton;
  Handle<UIEventButton> RepairButton;
  Handle<JUVActionButton> UpgradeButton;
  Handle<JUVActionButton> CustomizeButton;
  Handle<GameObject> UpgradeNewMarker;
  Handle<GameObject> CustomizeNewMarker;
  Handle<GameObject> OpenExtras;
  Handle<CarImageView> Picture;
  Handle<UISprite> StatusBackground;
  Handle<UISprite> RepairStatusIcon;
  Handle<GameObject> EligibilityMark;

  // The name as the row shows it: at most 16 characters, longer ones cut with the suffix.
  static std::string DisplayName(const std::string& makeAndModel);

  const std::shared_ptr<UserCar>& userCar() const { return userCar_; }
  void set_userCar(std::shared_ptr<UserCar> car);
  bool IsSelected() const { return isSelected_; }
  void set_IsSelected(bool selected) { isSelected_ = selected; }
  bool IsOpen() const { return isOpen_; }
  void set_IsOpen(bool open);
  bool IsEligibleForCurrentTurfWarLeg() const { return eligible_; }
  void set_IsEligibleForCurrentTurfWarLeg(bool eligible);
  bool RepairButtonDamageFade() const { return damageFade_; }
  // Neither lost in a pink slip nor being delivered.
  bool IsOwned() const;

  void GetUIComponents() override;
  void ResizeView(float width);
  void UpdateCarState();
  void SetupRepairState();
  // The four action buttons enabled or disabled together.
  void EnableActionButtons(bool on);
  void RemapReferences(const ObjectMap& map) override;

 private:
  std::shared_ptr<UserCar> userCar_;
  std::string name_;
  bool isSelected_ = false;
  bool isOpen_ = false;
  bool eligible_ = false;
  bool damageFade_ = false;
};
