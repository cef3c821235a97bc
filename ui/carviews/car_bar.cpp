/*
 * Writes the values its callers push in (names, class, rating, best time, horsepower) straight to
 * widgets and keeps no copy of them. Waking hooks up the back button and applies the Default mode,
 * so a mode set before then is overwritten. Modes switch parts on and off; the repair mode also
 * reads the team's perk from the user data. The back button pops the current screen.
 */
#include "ui/carviews/car_bar.h"

#include <cmath>
#include <cstdlib>

#include "engine/ui/ui_anchor.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_widget.h"
#include "foundation/utilities.h"
#include "model/turf_war.h"
#include "player/user_data_manager.h"
#include "ui/carviews/car_class_views.h"
#include "ui/carviews/car_view_texts.h"
#include "ui/display/display_helpers.h"
#include "ui/interface_sounds.h"
#include "ui/navigation_commander.h"
#include "ui/widgets/ui_utilities.h"

using namespace CarViewTexts;

namespace {

void Enable(const Handle<UILabel>& label, bool enabled) {
  if (UILabel* l = label.Get()) l->SetEnabled(enabled);
}

}  // namespace

void CarBar::GetUIComponents() {
  if (CarClassView* view = ClassView.Get()) view->Awake();
  if (UIEventButton* back = BackButton.Get()) {
    // Dropping the old token before adding keeps one handler on the button when this runs again;
    // with two, a single release would pop two screens.
    back->OnReleaseCallback.Remove(backToken_);
    backToken_ = back->OnReleaseCallback.Add([this](UIEventButton* sender) { OnBack(sender); });
  }
  SetMode(CarBarMode::Default);
}

// A handle field added to the class needs its own line here, or a cloned bar would go on driving
// the part of the object it was copied from.
void CarBar::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  MakeLabel = map.Map(MakeLabel);
  ModelLabel = map.Map(ModelLabel);
  ModeOneGroup = map.Map(ModeOneGroup);
  BestETLabel = map.Map(BestETLabel);
  BackButton = map.Map(BackButton);
  for (Handle<UILabel>& label : HPLabels) label = map.Map(label);
  for (Handle<UIWidget>& widget : HPWidgets) widget = map.Map(widget);
  ClassView = map.Map(ClassView);
  TeamPerkGroup = map.Map(TeamPerkGroup);
  PerkTitleLabel = map.Map(PerkTitleLabel);
  PerkValueLabel = map.Map(PerkValueLabel);
  HiddenGroup = map.Map(HiddenGroup);
  Anchor = map.Map(Anchor);
  AnchorReferenceWidget = map.Map(AnchorReferenceWidget);
}

void CarBar::OnBack(UIEventButton* /*sender*/) {
  InterfaceSounds::Get().PlayInterfaceSoundBackwards();
  NavigationCommander::SharedInstance().PerformPop();
}

void CarBar::SetMode(CarBarMode mode) {
  // Both groups go off whatever the mode, so leaving Repair clears the perk line. The repair
  // branch below can turn the perk group on again; nothing in this class turns HiddenGroup on.
  UIUtilities::SetActive(TeamPerkGroup, false);
  UIUtilities::SetActive(HiddenGroup, false);
  const int value = static_cast<int>(mode);
  // Value 2, PassThrough, is left out on purpose of the branch below: going from Detail to
  // PassThrough leaves ModeOneGroup and the labels as they were and switches off just the
  // HPWidgets.
  const bool known = value == 0 || value == 1 || value == 3 || value == 4;
  if (known) {
    const bool hp = mode == CarBarMode::Default;
    Enable(MakeLabel, true);
    Enable(ModelLabel, true);
    for (const Handle<UILabel>& label : HPLabels) Enable(label, hp);
    for (const Handle<UIWidget>& widget : HPWidgets) {
      if (UIWidget* w = widget.Get()) w->SetEnabled(hp);
    }
    UIUtilities::SetActive(ModeOneGroup, mode == CarBarMode::Detail);
    if (mode == CarBarMode::Repair) ShowTeamPerk();
    return;
  }
  // The pass-through overlay (and any other value) only hides the horsepower widgets.
  for (const Handle<UIWidget>& widget : HPWidgets) {
    if (UIWidget* w = widget.Get()) w->SetEnabled(false);
  }
}

void CarBar::ShowTeamPerk() {
  UserDataManager& store = UserDataManager::SharedInstance();
  // Without the perk the group stays hidden, as SetMode has just switched it off.
  if (!store.TeamHasPerkType(kRepairPerkType)) return;
  UIUtilities::SetActive(TeamPerkGroup, true);
  const std::shared_ptr<TurfWarCity> city = store.TeamTurfWarCityWithPerkType(kRepairPerkType);
  // Shows the size of the value without its sign, so -15 reads as 15; no city gives 0. Widening to
  // 64 bits comes first because the lowest 32-bit number has no positive 32-bit counterpart.
  const int64_t value = city ? std::llabs(static_cast<int64_t>(city->Value)) : 0;
  if (UILabel* label = PerkValueLabel.Get()) label->SetText(FillKey(PerkValueTextKey, std::to_string(value)));
  if (UILabel* label = PerkTitleLabel.Get()) label->SetText(Localization::Get(PerkTitleTextKey));
}

void CarBar::ShowBackButton(bool show) {
  UIEventButton* back = BackButton.Get();
  if (back) UIUtilities::SetActive(back, show);
  UIAnchor* anchor = Anchor.Get();
  if (!anchor) return;
  if (show) {
    // With the button shown, the anchor hangs on the button's right side; with it hidden, on the
    // reference widget's left side. A missing part leaves the container empty.
    anchor->container = back ? back->gameObject()->handle() : Handle<GameObject>();
    anchor->side = UIAnchor::Side::Right;
  } else {
    UIWidget* reference = AnchorReferenceWidget.Get();
    anchor->container = reference ? reference->gameObject()->handle() : Handle<GameObject>();
    anchor->side = UIAnchor::Side::Left;
  }
}

void CarBar::SetMake(const std::string& make, const std::string& model, const std::string& carClassName,
                     double speedRating) {
  UILabel* makeLabel = MakeLabel.Get();
  UILabel* modelLabel = ModelLabel.Get();
  if (makeLabel) makeLabel->SetText(UpperCase(make));
  if (modelLabel) {
    modelLabel->SetText(UpperCase(model));
    const float screenWidth = NavigationCommander::SharedInstance().GetScreenDimensions().x;
    const float makeX = makeLabel ? makeLabel->transform()->localPosition.x : 0.0f;
    const float makeWidth = UIUtilities::GetRelativeSize(makeLabel).x;
    UILabel* firstHP = HPLabels[0].Get();
    const float hpX = firstHP ? std::fabs(firstHP->transform()->localPosition.x) : 0.0f;
    const float hpWidth = UIUtilities::GetRelativeSize(firstHP).x;
    // The model gets what the make and the first horsepower label leave of the screen. With a
    // screen of 1000, make at x 100 and 200 wide, horsepower at x -150 and 80 wide: 1000 - (100 +
    // 150 + 80) - 200 = 470, less the slack of 20, gives 450.
    const int width = Mathf::ToIntClamped(screenWidth - (makeX + hpX + hpWidth) - makeWidth) - kModelLabelSlack;
    // The width is set before truncating because the ellipsis step measures against the label's
    // width as read back.
    modelLabel->SetWidth(static_cast<float>(width));
    UIUtilities::TruncateStringWithEllipsis(modelLabel, modelLabel->width());
  }
  if (CarClassView* view = ClassView.Get()) {
    view->SetCarClassName(carClassName);
    view->SetSpeedRating(speedRating);
  }
}

void CarBar::SetBestET(double et) {
  UILabel* label = BestETLabel.Get();
  if (!label) return;
  // 9000 is the time of a race not finished; a time that is not a number counts as none too.
  const bool none = DoubleHelper::FirstDoubleIsEqualTo(et, 9000.0) || !(et > 0.0) || !std::isfinite(et);
  label->SetText(none ? Localization::Get(NoBestETTextKey) : BestETText(et));
}

void CarBar::SetHP(int32_t a, int32_t b, double c) {
  const int64_t values[3] = {a, b, WholeNumber(c)};
  for (size_t i = 0; i < 3; ++i) {
    if (UILabel* label = HPLabels[i].Get()) label->SetText(JUVViewHelper::FormatAmount(values[i]));
  }
}
