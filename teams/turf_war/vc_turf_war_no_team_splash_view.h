// The popup offered to a player without a team in a turf war: join a team or see the event,
// reported to a delegate, as is its closing. Main thread only.
#pragma once

#include "engine/game_object.h"
#include "ui/navigation_commander.h"

class UIEventButton;
class UITexture;

// Told of the no-team popup's buttons and of its closing.
class VCTurfWarNoTeamSplashViewDelegate {
 public:
  virtual ~VCTurfWarNoTeamSplashViewDelegate() = default;
  virtual void NoTeamSplashScreenJoinTeamClick() = 0;
  virtual void NoTeamSplashScreenSeeEventClick() = 0;
  virtual void NoTeamSplashScreenClose() = 0;
};

class VCTurfWarNoTeamSplashView : public AbstractPopup {
 public:
  COMPONENT_CLONE(VCTurfWarNoTeamSplashView)

  void GetUIComponents() override;
  void OnJoinTeamClick(Component* sender);
  void OnSeeEventClick(Component* sender);
  // Back reaches this: the delegate is told (the popup handled the Back).
  void ClosePopup() override;
  void OnDestroy() override;

  // Not owned; set by whoever shows the popup.
  VCTurfWarNoTeamSplashViewDelegate* Delegate = nullptr;
  Handle<UITexture> ImageView;
  Handle<UIEventButton> JoinTeamButton;
  Handle<UIEventButton> SeeEventButton;
};
