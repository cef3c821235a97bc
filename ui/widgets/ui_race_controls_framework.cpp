/*
 * Adapts HUD calls made on plain game objects to UIEventButton. Each button operation first goes
 * through EventButtonOn, which finds or adds the component, so even disabling or colouring an
 * object can give it a button. Tutorial alerts are handed out as a small wrapper that the caller
 * owns, while the view behind it is held only by handle.
 */
#include "ui/widgets/ui_race_controls_framework.h"

#include "engine/ui/ui_sprite.h"
#include "ui/navigation_commander.h"
#include "ui/view/ui_view.h"
#include "ui/widgets/ui_event_button.h"

namespace {

// The HUD's hold on an alert view: the view itself belongs to the scene, so the HUD letting go
// of its hold leaves the view as it is, and a view already gone is not called.
class HeldTutorialAlert : public RaceTutorialAlert {
 public:
  explicit HeldTutorialAlert(UIView* view) : view_(ObjectMap::HandleOf(view)) {}
  void Init(int32_t state, std::function<void()> completion, bool closeControl) override {
    if (RaceTutorialAlert* alert = Alert()) alert->Init(state, std::move(completion), closeControl);
  }
  void Show() override {
    if (RaceTutorialAlert* alert = Alert()) alert->Show();
  }
  void ClosePopup() override {
    if (RaceTutorialAlert* alert = Alert()) alert->ClosePopup();
  }

 private:
  // Looked up on each call; a destroyed view gives null, the cast passes null on, and the caller
  // then does nothing.
  RaceTutorialAlert* Alert() const { return dynamic_cast<RaceTutorialAlert*>(view_.Get()); }
  Handle<UIView> view_;
};

}  // namespace

UIEventButton* UIRaceControlsFramework::EventButtonOn(GameObject* object) {
  if (!object) return nullptr;
  if (auto* button = object->GetComponent<UIEventButton>()) return button;
  // The background is set before the button wakes, so its looks start from the sprite's colour.
  const bool active = object->activeSelf();
  // Adding the component to an active object would wake it at once, before its background is
  // assigned. An object that was already inactive stays so, since the earlier state is put back
  // below.
  object->SetActive(false);
  auto* button = object->AddComponent<UIEventButton>();
  button->backgroundSprite = ObjectMap::HandleOf(object->GetComponent<UISprite>());
  object->SetActive(active);
  return button;
}

void UIRaceControlsFramework::AddPressCallback(GameObject* button, ButtonCallback callback) {
  UIEventButton* b = EventButtonOn(button);
  // An empty callback must be stopped here: once wrapped in the lambda it would no longer look
  // null to Add, and calling it would throw.
  if (!b || !callback) return;
  b->OnPressCallback.Add(
      [callback = std::move(callback)](UIEventButton* sender) { callback(sender->gameObject()); });
}

void UIRaceControlsFramework::AddReleaseCallback(GameObject* button, ButtonCallback callback) {
  UIEventButton* b = EventButtonOn(button);
  if (!b || !callback) return;
  b->OnReleaseCallback.Add(
      [callback = std::move(callback)](UIEventButton* sender) { callback(sender->gameObject()); });
}

void UIRaceControlsFramework::SetButtonEnabled(GameObject* button, bool enabled) {
  if (UIEventButton* b = EventButtonOn(button)) b->SetEnabled(enabled);
}

void UIRaceControlsFramework::SetBackgroundColorForState(GameObject* button, Color color,
                                                         int32_t controlState) {
  if (UIEventButton* b = EventButtonOn(button)) {
    // The number is cast unchecked; the button itself ignores states outside 0 to 5 with a
    // warning.
    b->SetBackgroundColorForState(color, static_cast<UIControlState>(controlState));
  }
}

std::unique_ptr<RaceTutorialAlert> UIRaceControlsFramework::CreateTutorialAlertView(
    const std::string& className) {
  UIView* view = NavigationCommander::SharedInstance().UIViewFromClassName(className);
  if (!view) return nullptr;
  if (!dynamic_cast<RaceTutorialAlert*>(view)) {
    // The view was already created for this call, so one of the wrong kind is destroyed rather
    // than left in the scene.
    GameObject::Destroy(view->gameObject());
    return nullptr;
  }
  return std::make_unique<HeldTutorialAlert>(view);
}
