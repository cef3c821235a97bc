// JUVBaseOverlayView: the base of every view laid over an engine scene (home, dealership, garage
// views, race lobby, loading overlays...): two animated groups found by name with the push and
// pop entry animations, the declared parent for Back, the hint gate, Back, the optional car
// header bar, and a panel refresh in the late update after each animation. UIColorHexString
// reads hexadecimal colour texts. Main thread only.
#pragma once

#include <string>
#include <string_view>

#include "engine/color.h"
#include "ui/screens/screen_types.h"
#include "ui/view/ui_view.h"

class JUVBaseOverlayView : public UIView, public INavigationCommand, public HintsManagerDelegate {
 public:
  COMPONENT_CLONE(JUVBaseOverlayView)
  // Names of the two group children.
  static constexpr const char* kAnimatedGroupName = "AnimatedGroup";
  static constexpr const char* kExtremeAnimatedGroupName = "ExtremeAnimatedGroup";
  static constexpr float kEntrySeconds = 0.35f;
  static constexpr float kEdgeOffset = 30.0f;

  Handle<GameObject> AnimatedGroup;
  Handle<GameObject> ExtremeAnimatedGroup;
  Handle<UIView> MessageLogView;
  std::string Title;
  std::string DependencyClassName;
  NavigationData DependencyData;
  bool RefreshPending = false;
  UnityScene DependencySceneName = UnityScenes::kNone;
  bool DependencyShouldDisplayNavigationBar = true;
  // The registry class name this overlay was made under (set by the factory).
  std::string ScreenClassName;

  // UIView.
  void GetUIComponents() override;
  void Initialize() override {}
  using UIView::Initialize;
  void ViewDidLoad() override {}
  void Show() override;
  void LateUpdate() override;

  bool CanDisplayHint(int /*action*/) override { return false; }

  // INavigationCommand.
  int TransitionType() override { return kTransitionMain; }
  void LoadWithData(const NavigationData& /*data*/) override {}
  void PerformPop() override { PerformPopWithCompletionBlock(nullptr); }
  void PerformPush() override { PerformPushWithCompletionBlock(nullptr); }
  UnityScene GetDependencySceneName() const override { return DependencySceneName; }
  void SetDependencySceneName(UnityScene scene) override { DependencySceneName = scene; }
  const std::string& GetDependencyClassName() const override { return DependencyClassName; }
  const NavigationData& GetDependencyData() const override { return DependencyData; }
  bool GetDependencyShouldDisplayNavigationBar() const override {
    return DependencyShouldDisplayNavigationBar;
  }
  void SetDependencyShouldDisplayNavigationBar(bool show) override {
    DependencyShouldDisplayNavigationBar = show;
  }
  void PerformPopWithCompletionBlock(CompletionBlock block) override;
  void PerformPushWithCompletionBlock(CompletionBlock block) override;
  // The push entry animation of two transforms.
  void DoPushAnimation(Transform* from, Transform* to, CompletionBlock block) override;
  void ViewWillPerformPop() override {}

  virtual void ViewDidUnload() {}
  virtual void RotateWindow() {}
  // Back button: the backward sound, then the screen stack's pop.
  virtual void OnBack();
  // Makes the car header bar by class name when there is none.
  virtual void AddCarBar();
  UIView* carBar() const { return carBar_.Get(); }
  void SetCarBar(UIView* bar) { carBar_ = ObjectMap::HandleOf(bar); }

 private:
  void Animate(Transform* one, Transform* two, bool push, CompletionBlock block);
  Handle<UIView> carBar_;
  // Where each group rests, as read when an entry animation began with the group at rest: an entry
  // that begins while an earlier one still moves the group goes back to this place, not to the
  // point the group has reached.
  struct Rest {
    const Transform* group = nullptr;
    Vector3 position;
  };
  Rest restOne_, restTwo_;
};

namespace UIColorHexString {
// Removed from the text before it is read.
inline constexpr std::string_view kMarker = "#";
// RGB, ARGB (alpha skipped), RRGGBB or AARRGGBB (alpha pair skipped); other lengths give black.
Color ColorWithHexString(std::string_view text);
// One component from 1 or 2 hex digits at start (a single digit doubled), 0..1; 0 when not hex.
float ColorComponentFrom(std::string_view text, size_t start, size_t length);
}  // namespace UIColorHexString
