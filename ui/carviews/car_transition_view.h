// CarTransitionView: the home screen's overlay while a car is on its way: the maker's logo and
// the make and model fade in one after the other, then one lit sprite walks through a row of
// progress sprites every 500 ms until the view is dismissed or destroyed. Main thread only.
#pragma once

#include <memory>
#include <vector>

#include "foundation/unity_timer.h"
#include "ui/view/ui_view.h"

class Car;
class ManufacturerImageView;
class UILabel;
class UISprite;

class CarTransitionView : public UIView {
 public:
  COMPONENT_CLONE(CarTransitionView)
  CarTransitionView() = default;
  CarTransitionView(const CarTransitionView& other) : UIView(other) {}
  static constexpr float kFadeSeconds = 0.25f;
  static constexpr int kProgressStepMs = 500;

  Handle<ManufacturerImageView> LogoView;
  Handle<UILabel> MakeAndModelLabel;
  Handle<GameObject> ProgressGroup;
  std::vector<Handle<UISprite>> ProgressSprites;

  void ShowTransitionViewAnimated(const Car& car);
  void DismissTransitionView();
  void ShowProgress();
  void HideProgress();
  // The timer's step.
  void ShowDownloadProgress();
  void Cleanup() { progressTimer_.Delete(); }
  void OnDestroy() override { progressTimer_.Delete(); }

  bool progressRunning() const { return progressTimer_ && !progressTimer_->IsDeleted(); }

 private:
  UnityTimerToken progressTimer_;
};
