// LoadingUnityOverlayView: the loading overlay the screen stack shows while an engine scene or a
// car is being prepared: a background, a title, a hint that changes every 5 s, a progress bar
// that animates by itself (0.1 every 0.33 s) until a real download of a relevant car arrives and
// then names that download, and, by its state, the campaign event's car class or the opponent of
// a head-to-head race. Hide destroys it; for a car load it deactivates itself once the awaited
// car has loaded. TutorialLoadingUnityOverlayView is the tutorial's plain loading overlay.
// Main thread only.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/math.h"
#include "foundation/notification_center.h"
#include "ui/navigation_commander.h"
#include "ui/screens/juv_base_overlay_view.h"

class AvatarImageView;
class SSUser;
class SSUserCar;
class UILabel;
class UIPanel;
class UISlicedFilledWrapper;
class UISprite;
class UITexture;
class UIWidget;

enum class LoadingOverlayState : int32_t { Plain = 0, CampaignEvent = 1, CarLoading = 2, Opponent = 3 };

class LoadingUnityOverlayView : public JUVBaseOverlayView, public NotificationObserver {
 public:
  COMPONENT_CLONE(LoadingUnityOverlayView)
  static constexpr float kProgressStep = 0.1f;
  static constexpr float kProgressPeriodSeconds = 0.33f;
  static constexpr float kFirstProgressDelaySeconds = 0.1f;
  static constexpr float kHintPeriodSeconds = 5.0f;
  static constexpr int kRootPanelDepth = 300;
  static constexpr int kOpponentRootPanelDepth = -1;

  LoadingUnityOverlayView();
  LoadingUnityOverlayView(const LoadingUnityOverlayView& other);

  // Widgets (prefab references).
  Handle<UIPanel> rootPanel;
  Handle<UIPanel> secondaryPanel;
  Handle<UISlicedFilledWrapper> progressFill;
  Handle<UIWidget> progressFrame;
  Handle<GameObject> eventInfo;
  Handle<UILabel> titleLabel;
  Handle<UILabel> hintLabel;
  Handle<GameObject> opponentGroup;
  Handle<UILabel> opponentNameLabel;
  Handle<AvatarImageView> opponentAvatar;
  Handle<UITexture> background;
  Handle<UISprite> classBadge;
  Handle<GameObject> classBadgeParent;
  Handle<GameObject> specialBadge;
  std::vector<Handle<UISprite>> decorations;

  // State.
  const std::string& ScreenName() const { return screenName_; }
  void SetScreenName(const std::string& name) { screenName_ = name; }
  const std::shared_ptr<SSUser>& sSUser() const { return ssUser_; }
  void SetSsUser(std::shared_ptr<SSUser> user) { ssUser_ = std::move(user); }
  std::shared_ptr<SSUserCar> SSUserCar1;
  std::shared_ptr<SSUserCar> SSUserCar2;
  LoadingOverlayState OverlayState() const { return state_; }
  void SetOverlayState(LoadingOverlayState state) { state_ = state; }
  bool IsShown() const { return shown_; }
  float ProgressValue() const { return progressValue_; }
  int32_t PendingCarID() const { return pendingCarID_; }

  // UIView and the overlay.
  void Hide() override;
  void LayoutSubviews() override;
  void Show() override;
  void CleanUp() override;
  void Initialize() override;
  using JUVBaseOverlayView::Initialize;
  void GetUIComponents() override;
  // The screen-name entry (or empty) and, when present, the state entry.
  void LoadWithData(const NavigationData& data) override;
  void OnDestroy() override;
  void OnEnable() override;
  void OnDisable() override;
  void RemapReferences(const ObjectMap& map) override;

  void ShowForLoadingCar(int32_t carID);
  void AbortPendingCarLoad() { pendingCarID_ = -1; }
  bool ShouldShowDownloadProgress();
  void UnityAssetDownloadProgress(const NSNotification& notification);
  void CarLoaded(const NSNotification& notification);
  void SetRandomHint();
  void ShowDownloadProgress();
  void LoadBackground();
  void ScaleBackground();
  void CleanupBGImage();

 private:
  void LayoutCampaignEvent();
  void SetFill(float amount);
  void SetUICameraClear(bool solidColour);

  std::map<int, std::string> hints_;
  std::string screenName_;
  std::shared_ptr<SSUser> ssUser_;
  float progressValue_ = 0.0f;
  bool shown_ = false;
  Vector3 secondaryPanelOpponentPosition_;
  Vector3 hintLabelOpponentPosition_;
  int32_t pendingCarID_ = -1;
  LoadingOverlayState state_ = LoadingOverlayState::Plain;
  NavigationCommander::ResizeToken resize_;
};

class TutorialLoadingUnityOverlayView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(TutorialLoadingUnityOverlayView)
  void Initialize() override {}
  using JUVBaseOverlayView::Initialize;
  void OnDestroy() override {}
};
