// CarBar: the header bar of the garage screens: make and model, the car's class badge and
// rating, best elapsed time, three horsepower labels, a back button and a team-perk line, shown
// in five display modes. Its parts are the prefab's references. Main thread only.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "ui/view/ui_view.h"
#include "ui/widgets/ui_event_button.h"

class CarClassView;
class UIAnchor;
class UILabel;
class UIWidget;

class CarBar : public UIView {
 public:
  COMPONENT_CLONE(CarBar)
  enum class CarBarMode : int32_t { Default = 0, Detail = 1, PassThrough = 2, Plain = 3, Repair = 4 };
  // Pixels kept free beside the model label.
  static constexpr int kModelLabelSlack = 20;
  // The perk type whose city the repair mode shows.
  static constexpr int32_t kRepairPerkType = 4;

  Handle<UILabel> MakeLabel;
  Handle<UILabel> ModelLabel;
  Handle<GameObject> ModeOneGroup;
  Handle<UILabel> BestETLabel;
  Handle<UIEventButton> BackButton;
  std::array<Handle<UILabel>, 3> HPLabels;
  std::array<Handle<UIWidget>, 3> HPWidgets;
  Handle<CarClassView> ClassView;
  Handle<GameObject> TeamPerkGroup;
  Handle<UILabel> PerkTitleLabel;
  Handle<UILabel> PerkValueLabel;
  Handle<GameObject> HiddenGroup;
  Handle<UIAnchor> Anchor;
  Handle<UIWidget> AnchorReferenceWidget;
  CarBarMode CurrentMode = CarBarMode::Default;

  void Awake() override { GetUIComponents(); }
  void GetUIComponents() override;
  // Shows the parts of the mode; does not change CurrentMode.
  void SetMode(CarBarMode mode);
  void ShowBackButton(bool show);
  void SetMake(const std::string& make, const std::string& model, const std::string& carClassName,
               double speedRating);
  void SetBestET(double et);
  void SetHP(int32_t a, int32_t b, double c);
  void OnBack(UIEventButton* sender);
  CarBarMode Mode() const { return CurrentMode; }
  // A copy made from a prefab points at its own parts.
  void RemapReferences(const ObjectMap& map) override;

 private:
  void ShowTeamPerk();
  UIEventButtonEvent::Token backToken_ = 0;
};
