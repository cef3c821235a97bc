#include "ui/widgets/ui_race_controls_framework.h"

#include "engine/ui/ui_sprite.h"
#include "ui/widgets/ui_event_button.h"

UIEventButton* UIRaceControlsFramework::EventButtonOn(GameObject* object) {
  if (!object) return nullptr;
  if (auto* button = object->GetComponent<UIEventButton>()) return button;
  // The background is set before the button wakes, so its looks start from the sprite's colour.
  const bool active = object->activeSelf();
  object->SetActive(false);
  auto* button = object->AddComponent<UIEventButton>();
  button->backgroundSprite = ObjectMap::HandleOf(object->GetComponent<UISprite>());
  object->SetActive(active);
  return button;
}

void UIRaceControlsFramework::AddPressCallback(GameObject* button, ButtonCallback callback) {
  UIEventButton* b = EventButtonOn(button);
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
    b->SetBackgroundColorForState(color, static_cast<UIControlState>(controlState));
  }
}
