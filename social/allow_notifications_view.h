// AllowNotificationsView: the game's own pop-up that asks the player whether the game may send
// push notifications, before the device is asked. OK and cancel each run their callback with
// true and close the pop-up. Made by class name (NotificationTexts); its children pop in when
// shown animated. Main thread only.
#pragma once

#include <functional>

#include "ui/view/ui_view.h"

class UIEventButton;
class UITexture;

class AllowNotificationsView : public UIView {
 public:
  COMPONENT_CLONE(AllowNotificationsView)
  using Callback = std::function<void(bool)>;

  static constexpr float kPopInSeconds = 0.25f;
  static constexpr float kPopInStartScale = 0.1f;

  Handle<UIEventButton> OkButton;
  Handle<UIEventButton> CancelButton;
  Handle<UITexture> BackgroundTexture;
  Callback OkCallback;
  Callback CancelCallback;

  using UIView::Initialize;
  void Initialize(Callback ok, Callback cancel);
  void ShowWithAnimation(bool animated);
  void OnOkClicked();
  void OnCancelClicked();

  void GetUIComponents() override;
  void RemapReferences(const ObjectMap& map) override;
};
