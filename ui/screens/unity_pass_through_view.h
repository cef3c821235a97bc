// UnityPassThroughView: the overlay laid over an engine scene when the player taps through to the
// 3D car: it shows the car bar of the car in the scene (the showroom's car in the showroom, else
// the player's car last loaded, else the showroom's) and goes back when its own button, the whole
// view, is clicked. Its touches count as the orbit camera's touch area, so a drag turns the
// camera and a tap goes back. Main thread only.
#pragma once

#include <memory>
#include <string_view>

#include "ui/carviews/car_bar.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_event_button.h"

class Car;

class UnityPassThroughView : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(UnityPassThroughView)
  static constexpr const char* kClassName = "UnityPassThroughView";
  // The child that holds the car bar.
  static constexpr std::string_view kCarBarChildName = "CarBar";
  // The data key whose value is the shown catalogue car's id.
  static constexpr std::string_view kCarKey = "car";
  // The tag of every touch area that turns the orbit cameras.
  static constexpr std::string_view kOrbitTouchAreaTag = "OrbitTouchArea";
  static constexpr UnityScene kShowroomScene = 7;

  Handle<CarBar> carBar;
  Handle<UIEventButton> backButton;
  // Stored only.
  int32_t Animation() const { return animation_; }
  void SetAnimation(int32_t value) { animation_ = value; }

  void GetUIComponents() override;
  void Initialize(const UIViewData& data) override;
  void Initialize() override;
  using JUVBaseOverlayView::Initialize;
  void ViewDidLoad() override {}
  void ConfigureWithCar(const Car& car, double rating);
  void OnBack(UIEventButton* sender);
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  int32_t animation_ = 0;
  UIEventButtonEvent::Token backToken_ = 0;
};

// The registry row and prefab of the view (once; later calls do nothing).
void RegisterUnityPassThroughView();
