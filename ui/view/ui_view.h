// UIView: the base of every view of the user interface (screens' content views, cells, alerts,
// popups). A view is a component on an object of the toolkit tree: showing, adding a subview and
// removing are activation and parenting. The base keeps a few stored values and a fixed set of
// empty virtual hooks; a subclass overrides what it needs, and no base hook or Initialize
// overload forwards to another (a subclass that overrides some Initialize overloads adds
// `using UIView::Initialize;` so the others stay callable). The animation family lives here as
// static operations (ui/view/ui_animation.h). UIWindow and UIAlertView are the platform's
// placeholders. Main thread only.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/game_object.h"
#include "engine/ui/ui_tweener.h"
#include "foundation/geometry.h"

class UIAnimation;
class UIViewController;
struct AnimateAlphaArg;
struct AnimateTransformArg;

// The string-keyed parameters a screen hands to its views.
using UIViewData = nlohmann::ordered_json;
// Run once when an animation group has finished; always given true.
using AnimationCompleteDelegate = std::function<void(bool finished)>;

class UIView : public Component {
 public:
  COMPONENT_CLONE(UIView)
  // Stored values; nothing in the base reads them. Hidden is not tied to activation.
  int32_t Tag = 0;
  bool Hidden = false;
  CGSize ContentSize;

  virtual void set_Frame(const CGRect& frame) { frame_ = frame; }
  virtual CGRect get_Frame() const { return frame_; }
  // Goes through the virtual setter, so an override sees every frame change.
  void SetFrame(const CGRect& frame) { set_Frame(frame); }

  // destroy: the object is destroyed (at the end of the frame); otherwise it is deactivated and
  // stays where it is.
  virtual void RemoveFromSuperView(bool destroy);
  virtual void RemoveFromSuperView() { RemoveFromSuperView(false); }
  // Parents the child here, then flips its active flag twice, so its disable and enable hooks
  // run once more under the new parent while its activity stays as it was.
  virtual void AddSubview(Transform* child);
  virtual void AddSubview(UIView* view);

  virtual void ViewDidLoad() {}
  virtual void Hide();
  virtual void LayoutSubviews() {}
  virtual void Show();
  virtual void CleanUp() {}
  virtual void ViewDidAppear(bool /*animated*/) {}
  virtual void ViewWillDisappear(bool /*animated*/) {}
  virtual void ViewWillAppear(bool /*animated*/) {}
  virtual void ViewHasLoaded() {}
  virtual void Initialize(bool /*flag*/, const UIViewData& /*data*/, bool /*flag2*/) {}
  virtual void Initialize(const UIViewData& /*data*/, bool /*flag*/, bool /*flag2*/) {}
  virtual void Initialize(const UIViewData& /*data*/, bool /*flag*/) {}
  virtual void Initialize(const UIViewData& /*data*/) {}
  virtual void Initialize(bool /*flag*/) {}
  virtual void Initialize() {}
  // Called once right after the view is made from its prefab, to find its child components.
  virtual void GetUIComponents() {}

  // True when the view's own active flag is off (its parents are not asked).
  bool IsHidden() const;

  // ---- Animations: one group of toolkit tweens with one completion (ui/view/ui_animation.h).
  // Every form takes (duration, delay, method, ..., completion, ignore time scale = false).
  using Alphas = std::span<const AnimateAlphaArg>;
  using Transforms = std::span<const AnimateTransformArg>;
  static std::shared_ptr<UIAnimation> AnimateWithDurationAlpha(
      float duration, float delay, UITweenMethod method, const AnimateAlphaArg& alpha,
      AnimationCompleteDelegate completion, bool ignoreTimeScale = false);
  static std::shared_ptr<UIAnimation> AnimateWithDurationAlphas(
      float duration, float delay, UITweenMethod method, Alphas alphas,
      AnimationCompleteDelegate completion, bool ignoreTimeScale = false);
  static std::shared_ptr<UIAnimation> AnimateWithDurationPosition(
      float duration, float delay, UITweenMethod method, const AnimateTransformArg& position,
      AnimationCompleteDelegate completion, bool ignoreTimeScale = false);
  static std::shared_ptr<UIAnimation> AnimateWithDurationPositions(
      float duration, float delay, UITweenMethod method, Transforms positions,
      AnimationCompleteDelegate completion, bool ignoreTimeScale = false);
  static std::shared_ptr<UIAnimation> AnimateWithDurationScale(
      float duration, float delay, UITweenMethod method, const AnimateTransformArg& scale,
      AnimationCompleteDelegate completion, bool ignoreTimeScale = false);
  static std::shared_ptr<UIAnimation> AnimateWithDurationScales(
      float duration, float delay, UITweenMethod method, Transforms scales,
      AnimationCompleteDelegate completion, bool ignoreTimeScale = false);
  static std::shared_ptr<UIAnimation> AnimateWithDurationRotation(
      float duration, float delay, UITweenMethod method, const AnimateTransformArg& rotation,
      AnimationCompleteDelegate completion, bool ignoreTimeScale = false);
  static std::shared_ptr<UIAnimation> AnimateWithDurationRotations(
      float duration, float delay, UITweenMethod method, Transforms rotations,
      AnimationCompleteDelegate completion, bool ignoreTimeScale = false);
  static std::shared_ptr<UIAnimation> AnimateWithDuration(
      float duration, float delay, UITweenMethod method, const AnimateAlphaArg& alpha,
      const AnimateTransformArg& position, const AnimateTransformArg& scale,
      const AnimateTransformArg& rotation, AnimationCompleteDelegate completion,
      bool ignoreTimeScale = false);
  static std::shared_ptr<UIAnimation> AnimateWithDurations(
      float duration, float delay, UITweenMethod method, Alphas alphas, Transforms positions,
      Transforms scales, Transforms rotations, AnimationCompleteDelegate completion,
      bool ignoreTimeScale = false);

 private:
  CGRect frame_;
};

// The platform's window: holds its root controller, which nothing here reads.
class UIWindow {
 public:
  Handle<UIViewController> RootViewController;
};

// The platform's alert: stores nothing and shows nothing (the player's alerts are JUVAlertView).
class UIAlertView {
 public:
  UIAlertView(const std::string& title, const std::string& message, const std::any& delegate,
              const std::string& cancelButtonTitle, const std::vector<std::string>& otherButtonTitles);
  void Show() {}
};
