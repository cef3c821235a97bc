// PostRaceMaintenanceView: the popup that greets the player after a race when the car came back
// with engine wear: the damage against its ceiling, the horsepower lost, the racing team's
// repair perk when it has one, and one offer: repair at once for the instant-repair gem price on
// the button (no confirmation). While it is up the hints engine holds results back and the world
// map's side bars keep their buttons off; every way out posts both hidden notifications once.
// When a hint popup is showing, Show waits once for it to close. Main thread only.
#pragma once

#include <functional>
#include <memory>

#include "foundation/notification_center.h"
#include "lobby/lobby_neighbours.h"
#include "ui/screens/juv_base_controller.h"

class UIEventButton;
class UILabel;
class UISprite;
class UserCar;

// The race lobby opens it by class name through LobbyPostRaceMaintenancePopup.
class PostRaceMaintenanceView : public AbstractPopup, public NotificationObserver, public LobbyPostRaceMaintenancePopup {
 public:
  COMPONENT_CLONE(PostRaceMaintenanceView)
  static constexpr float kAnimationSeconds = 0.25f;

  PostRaceMaintenanceView() = default;
  PostRaceMaintenanceView(const PostRaceMaintenanceView& other)
      : AbstractPopup(other), NotificationObserver(other), LobbyPostRaceMaintenancePopup(other) {}

  std::shared_ptr<UserCar> UserCarForMaintenance;
  std::function<void()> CompletionBlock;
  // Set by the race room that opens the popup; nothing reads it.
  bool UpdateRacerStateOnClose = false;
  Handle<UIEventButton> CancelButton;
  Handle<UIEventButton> RepairGemsButton;
  Handle<UILabel> CurrentEngineDamageLabel;
  Handle<UILabel> HPReductionLabel;
  Handle<UILabel> HorsePowerLabel;
  Handle<UILabel> StartingRepairLabel;
  Handle<UISprite> DamageBarImageView;
  Handle<UISprite> DamageBarBackgroundImageView;
  Handle<GameObject> PerkPanel;
  Handle<UILabel> PerkTitleLabel;
  Handle<UILabel> PerkValueLabel;

  void InitWithBlock(std::function<void()> block) { CompletionBlock = std::move(block); }
  void ClearCompletionBlock() override { CompletionBlock = nullptr; }
  void SetUserCarForMaintenance(const std::shared_ptr<UserCar>& car) override;
  void SetUpdateRacerStateOnClose(bool update) override { UpdateRacerStateOnClose = update; }
  void GetUIComponents() override;
  void Show() override;
  void Hide() override;
  void HideWithAnimation(bool animated);
  void ClosePopup() override { OnCancelClick(nullptr); }
  void OnCancelClick(UIEventButton* sender);
  void OnGemRepairClick(UIEventButton* sender);
  void OnDestroy() override;
  void UpdateHorsePower(double loss);
  bool WaitingForHints() const { return waitingForHints_; }
  bool IsShown() const { return shown_; }

 private:
  void HintsWindowClosed(const NSNotification& notification);
  // The hidden notifications and the hint flag, once.
  void Closed();

  bool waitedForHints_ = false;
  bool waitingForHints_ = false;
  bool shown_ = false;
  bool closed_ = false;
  bool repairing_ = false;
};
