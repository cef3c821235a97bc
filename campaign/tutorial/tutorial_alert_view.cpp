/*
 * Turns one tutorial state into a finished popup by looking it up in a layout table and pushing
 * that row into the prefab's widgets. Init applies the state, stores the close callback and
 * decides whether the OK group shows; Show then displays it. The OK click and outside callers both
 * end in ClosePopup, which runs the callback and destroys the object, so the view serves for a
 * single showing.
 */
#include "campaign/tutorial/tutorial_alert_view.h"

#include "campaign/campaign_screen_parts.h"
#include "campaign/tutorial/tutorial_texts.h"
#include "engine/localization.h"
#include "engine/resources.h"
#include "engine/texture.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_sprite.h"
#include "foundation/device_targeting_util.h"
#include "ui/widgets/ui_event_button.h"

namespace {

// One state's layout: the label keys (empty: label not set), which elements show, the
// background and the pointer's anchor.
struct AlertLayout {
  std::string_view label1, label2, label3, label4;
  bool lowerLabels;
  bool secondPanel;
  bool highlight;
  std::string_view background;
  // Index into the view's four anchors, used without a range check, so it must stay within 0 to 3.
  int anchor;
};

using namespace TutorialTexts;

// Rows are picked by the numeric value of TutorialAlertViewState, so their order must follow the
// enum. Lost (4) differs from Shift (3) in its second text alone and shares its anchor 3.
constexpr AlertLayout kLayouts[] = {
    {FoulHeadingKey, FoulTextKey, FoulHeadingKey, CommonCaptionKey, true, false, true,
     AlertBackgroundOne, 0},
    {HintHeadingKey, LaunchMessageKey, HintCaptionKey, CommonCaptionKey, true, false, false,
     AlertBackgroundTwo, 1},
    {HintHeadingKey, SlowStartTextKey, HintCaptionKey, CommonCaptionKey, true, false, true,
     AlertBackgroundTwo, 2},
    {ShiftHeadingKey, ShiftMessageKey, {}, {}, false, true, false, AlertBackgroundThree, 3},
    {ShiftHeadingKey, LostRaceTextKey, {}, {}, false, true, false, AlertBackgroundThree, 3},
};

void SetLabelKey(const Handle<UILabel>& label, std::string_view key) {
  if (UILabel* widget = label.Get()) widget->SetText(Localization::Get(std::string(key)));
}

using CampaignScreenParts::SetShown;

}  // namespace

void TutorialAlertView::RemapReferences(const ObjectMap& map) {
  AbstractPopup::RemapReferences(map);
  for (auto& label : labels) label = map.Map(label);
  secondPanel = map.Map(secondPanel);
  highlight = map.Map(highlight);
  background = map.Map(background);
  okButton = map.Map(okButton);
  pointer = map.Map(pointer);
  for (auto& anchor : anchors) anchor = map.Map(anchor);
}

void TutorialAlertView::GetUIComponents() {
  AbstractPopup::GetUIComponents();
  if (UIEventButton* button = okButton.Get()) {
    button->OnClickCallback.Add([this](UIEventButton*) { OKButtonClick(); });
  }
}

// Hides the button through its parent, so whatever else hangs in the OK group goes with it.
void TutorialAlertView::Init(TutorialAlertViewState alertState, std::function<void()> onClose,
                             bool showOKButton) {
  SetAlertViewState(alertState);
  callback = std::move(onClose);
  if (UIEventButton* button = okButton.Get()) {
    if (Transform* parent = button->transform()->parent()) {
      parent->gameObject()->SetActive(showOKButton);
    }
  }
}

void TutorialAlertView::SetAlertViewState(TutorialAlertViewState alertState) {
  state = alertState;
  const int index = static_cast<int>(alertState);
  // The value can come from a plain integer through the RaceTutorialAlert interface. An unknown
  // one, such as 5, is still stored in state but leaves the widgets as they were.
  if (index < 0 || index >= static_cast<int>(std::size(kLayouts))) return;
  const AlertLayout& layout = kLayouts[index];
  SetLabelKey(labels[0], layout.label1);
  SetLabelKey(labels[1], layout.label2);
  SetShown(labels[2], layout.lowerLabels);
  SetShown(labels[3], layout.lowerLabels);
  // Rows that hide the lower labels have empty keys for them, so those keys are not looked up.
  if (layout.lowerLabels) {
    SetLabelKey(labels[2], layout.label3);
    SetLabelKey(labels[3], layout.label4);
  }
  if (GameObject* panel = secondPanel.Get()) panel->SetActive(layout.secondPanel);
  SetShown(highlight, layout.highlight);
  LoadBackground(std::string(layout.background));
  GameObject* anchor = anchors[layout.anchor].Get();
  if (GameObject* pointerObject = pointer.Get(); pointerObject && anchor) {
    pointerObject->transform()->SetParent(anchor->transform());
    pointerObject->transform()->SetPosition(anchor->transform()->position());
  }
}

void TutorialAlertView::LoadBackground(const std::string& name) {
  backgroundName_ = name;
  // Low-memory devices load the plain name; others load the name with the high-resolution suffix,
  // so both must exist as assets.
  if (!DeviceTargetingUtil::DeviceHasLowMemory()) backgroundName_ += HighResolutionSuffix;
  auto texture = Resources::Load<Texture2D>(backgroundName_);
  if (UITexture* widget = background.Get()) widget->mainTexture = texture;
}

void TutorialAlertView::Show() { AbstractPopup::Show(); }

void TutorialAlertView::OKButtonClick() { ClosePopup(); }

void TutorialAlertView::ClosePopup() {
  // The callback may open the next alert; this one still goes.
  std::function<void()> onClose = std::move(callback);
  // A moved-from std::function has an unspecified value. Clearing it makes sure a nested
  // ClosePopup, started from inside the callback, does not run the callback twice.
  callback = nullptr;
  if (onClose) onClose();
  Hide();
  GameObject::Destroy(gameObject());
}
