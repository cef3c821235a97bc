// The prefabs of the avatar popup and the hint views, built with the child names their classes
// look up, their registry rows, and the start-up installation of the hints engine.
#include <string>

#include "app/loading/loading_slots.h"
#include "campaign/hints/avatar_alert_view.h"
#include "campaign/hints/hint_views.h"
#include "campaign/hints/hints_manager.h"
#include "engine/physics.h"
#include "engine/resources.h"
#include "engine/ui/ui_label.h"
#include "engine/ui/ui_panel.h"
#include "engine/ui/ui_sprite.h"
#include "ui/alerts/prefab_parts.h"
#include "ui/screens/hints_service.h"
#include "ui/screens/screen_registry.h"
#include "ui/widgets/ui_event_button.h"

namespace {

using A = AvatarAlertView;

// The avatar popup's panel and the HintsAlertView panel both use this depth; RaisePanelsTo can
// move the former afterwards.
constexpr int kPopupPanelDepth = 400;
using PrefabParts::Blocker;
using PrefabParts::Button;
using PrefabParts::Child;
using PrefabParts::Label;
using PrefabParts::Sprite;

// A button group: the button and its side label.
GameObject* Group(GameObject& root, const char* name, float x, float y, const char* sprite) {
  // Positions are relative to the parent, so moving the group moves its button and label together.
  // The label's 5 against the button's 4 keeps the text above the picture.
  GameObject* group = Child(root, name, {x, y, 0.0f});
  Button(*group, A::kButtonName, sprite, 160.0f, 50.0f, 4);
  Label(*group, A::kSideLabelName, 150.0f, 30.0f, 5);
  return group;
}

// Builds the parts of every mode into one tree, so choosing what a mode shows is left to the view.
// Looked-up parts take their names from the class constants; a literal that differs would break
// the lookup.
void BuildAvatarAlert(GameObject& root) {
  root.AddComponent<UIPanel>()->depth = kPopupPanelDepth;
  root.AddComponent<A>();
  Blocker(root, "BackgroundLayer", 0.6f);
  Sprite(root, "Window", "avatar_window", 420.0f, 280.0f, 1);
  Sprite(root, A::kCharacterName, A::kFirstCharacterSprite, 120.0f, 160.0f, 2, {-150.0f, 60.0f, 0.0f});
  Label(root, A::kTitleLabelName, 260.0f, 30.0f, 3, {40.0f, 110.0f, 0.0f});
  Label(root, A::kMessageLabelName, 260.0f, 110.0f, 3, {40.0f, 30.0f, 0.0f});
  GameObject* accept = Group(root, A::kAcceptGroupName, -90.0f, -70.0f, A::kAcceptBackground);
  // The accept group stands at (-90, -70), so the caption at -30 lands at x -120 and the cost at
  // 50 lands at x -40, measured from the popup's centre.
  GameObject* gems = Child(*accept, A::kGemCostGroupName);
  Label(*gems, A::kGemCaptionName, 100.0f, 24.0f, 5, {-30.0f, 0.0f, 0.0f});
  Label(*gems, A::kGemCostName, 60.0f, 24.0f, 5, {50.0f, 0.0f, 0.0f});
  Group(root, A::kCancelGroupName, 90.0f, -70.0f, A::kCancelBackground);
  Group(root, A::kCloseGroupName, 180.0f, 120.0f, A::kCloseBackground);
  GameObject* boost = Child(root, A::kBoostGroupName);
  Label(*boost, A::kBoostAmountName, 200.0f, 24.0f, 3, {40.0f, -10.0f, 0.0f});
  Label(*boost, A::kCurrentHPName, 90.0f, 24.0f, 3, {-10.0f, -35.0f, 0.0f});
  Label(*boost, A::kBoostedHPName, 90.0f, 24.0f, 3, {90.0f, -35.0f, 0.0f});
  // The two 180-wide buttons centred at -95 and 95 cover -185 to -5 and 5 to 185, which leaves a
  // gap of 10 and fits the 420-wide window.
  GameObject* misconduct = Child(root, A::kMisconductGroupName, {0.0f, -70.0f, 0.0f});
  Button(*misconduct, A::kReportOtherName, A::kMisconductAcceptBackground, 180.0f, 50.0f, 4,
         {-95.0f, 0.0f, 0.0f}, true);
  Button(*misconduct, A::kInappropriateNameName, A::kMisconductCancelBackground, 180.0f, 50.0f, 4,
         {95.0f, 0.0f, 0.0f}, true);
  Sprite(root, A::kDecorationAName, "avatar_decoration_a", 420.0f, 20.0f, 2, {0.0f, 140.0f, 0.0f});
  Sprite(root, A::kDecorationBName, "avatar_decoration_b", 420.0f, 20.0f, 2, {0.0f, -140.0f, 0.0f});
}

void BuildHintMessageView(GameObject& root) {
  root.AddComponent<HintMessageView>();
  Sprite(root, "Background", "hint_background", 360.0f, 120.0f, 1);
  Button(root, HintMessageView::kCloseButtonName, "hint_close", 40.0f, 40.0f, 3, {160.0f, 50.0f, 0.0f});
}

void BuildHintIconMessageView(GameObject& root) {
  root.AddComponent<HintIconMessageView>();
  Sprite(root, HintIconMessageView::kIconName, "", 60.0f, 60.0f, 2, {-140.0f, 0.0f, 0.0f});
  // Measured from their centres, the icon covers x -170 to -110 and the label -100 to 160.
  // Widening the label by more than 20 would make them overlap.
  Label(root, HintIconMessageView::kLabelName, 260.0f, 100.0f, 2, {30.0f, 0.0f, 0.0f});
}

void BuildHintRaceControlsView(GameObject& root) {
  root.AddComponent<HintRaceControlsView>();
  Sprite(root, "Controls", "hint_race_controls", 340.0f, 100.0f, 2);
  Button(root, HintRaceControlsView::kShowAgainButtonName, "hint_checkbox", 40.0f, 40.0f, 3,
         {-150.0f, -50.0f, 0.0f});
  // Shares the position of the show-again button, one layer higher, and starts inactive so that
  // the box looks unticked until the mark is turned on.
  Sprite(root, HintRaceControlsView::kCheckMarkName, "hint_checkmark", 30.0f, 30.0f, 4, {-150.0f, -50.0f, 0.0f})
      ->gameObject()
      ->SetActive(false);
}

void BuildHintsAlertView(GameObject& root) {
  GameObject* panel = Child(root, HintsAlertView::kPanelName, {}, false);
  panel->AddComponent<UIPanel>()->depth = kPopupPanelDepth;
  Label(*panel, HintsAlertView::kTitleName, 300.0f, 30.0f, 2, {0.0f, 80.0f, 0.0f});
  Label(*panel, HintsAlertView::kMessageName, 300.0f, 100.0f, 2);
  // Both buttons start inactive and on the same spot, so the code that opens the alert has to
  // activate the ones it needs and move them apart when it shows two.
  for (const char* name : {HintsAlertView::kOkName, HintsAlertView::kCancelName}) {
    UIEventButton* b = Button(*panel, name, "hint_alert_button", 160.0f, 56.0f, 3, {0.0f, -100.0f, 0.0f});
    Label(*b->gameObject(), HintsAlertView::kButtonLabelName, 150.0f, 40.0f, 4);
    b->gameObject()->SetActive(false);
  }
}

void BuildLicenseCollectGemsView(GameObject& root) {
  root.AddComponent<LicenseCollectGemsView>();
  Label(root, "Label", 300.0f, 40.0f, 2);
}

// The engine behind the interface the lower folders ask.
class EngineHints : public HintsService {
 public:
  // Each call fetches the shared manager anew, so this adapter keeps no pointer that a reset could
  // leave stale.
  void SupressHints() override { HintsManager::SharedInstance().SupressHints(); }
  void ResumeHints() override { HintsManager::SharedInstance().ResumeHints(); }
  bool HintsWindowShowing() override { return HintsManager::SharedInstance().HintsWindowShowing; }
  bool FirstTimeEnteredChatRoom() override {
    return HintsManager::SharedInstance().FirstTimeEnteredChatRoom();
  }
  void ResetHintsManager() override { HintsManager::ResetHintsManager(); }
};

}  // namespace

void RegisterHintViews() {
  static bool done = false;
  // Later calls return here, so the rows are added once however often registration is asked for.
  if (done) return;
  done = true;
  ScreenRegistry& registry = ScreenRegistry::SharedInstance();
  registry.AddRow(std::string(A::kClassName), A::kPrefabPath, BuildAvatarAlert);
  registry.AddRow("HintMessageView", "Campaign/HintMessageView", BuildHintMessageView);
  registry.AddRow("HintIconMessageView", "Campaign/HintIconMessageView", BuildHintIconMessageView);
  registry.AddRow("HintRaceControlsView", "Campaign/HintRaceControlsView", BuildHintRaceControlsView);
  registry.AddRow("HintsAlertView", "Campaign/HintsAlertView", BuildHintsAlertView);
  registry.AddRow("LicenseCollectGemsView", "Campaign/LicenseCollectGemsView", BuildLicenseCollectGemsView);
}

void InstallHints() {
  // The rows come first so that the views can already be made by name when the manager below is
  // created and its rules start to fire.
  RegisterHintViews();
  // Static because Install is handed its address, and the object has to stay alive for later
  // Hints::Get calls.
  static EngineHints hints;
  Hints::Install(&hints);
  // Goes through Hints::Get at call time, so the reset reaches whichever service is installed
  // then.
  LoadingSlotsOf().ResetHintsManager = [] { Hints::Get().ResetHintsManager(); };
  // The returned manager is dropped; the call is made so that the engine exists from start-up on.
  HintsManager::SharedInstance();
}
