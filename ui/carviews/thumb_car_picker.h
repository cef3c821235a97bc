// ThumbCarPickerScroller and its cells: a horizontal picker of car thumbnails with one selected
// cell, used on a racer's garage visit. Selection always travels through a cell's click and the
// ThumbCarSelectedNotification it posts, whoever started it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/notification_center.h"
#include "model/thumb_user_car.h"
#include "ui/lists/ui_scroll_cycler.h"
#include "ui/view/ui_view.h"

class CarImageView;
class UIEventButton;
class UILabel;
class UISprite;

class ThumbCarPickerScrollerCell : public UIView {
 public:
  COMPONENT_CLONE(ThumbCarPickerScrollerCell)
  // Posted by a clicked cell, with the cell as its extra object.
  static constexpr const char* kThumbCarSelectedNotification = "ThumbCarSelectedNotification";

  Handle<UILabel> NameLabel;
  Handle<CarImageView> CarImage;
  Handle<UISprite> SelectionSprite;
  Handle<UIEventButton> Button;
  int32_t Index = 0;

  void Awake() override;
  void RemapReferences(const ObjectMap& map) override {
    NameLabel = map.Map(NameLabel);
    CarImage = map.Map(CarImage);
    SelectionSprite = map.Map(SelectionSprite);
    Button = map.Map(Button);
  }
  const std::shared_ptr<const IThumbCar>& ThumbUserCar() const { return car_; }
  void SetThumbUserCar(std::shared_ptr<const IThumbCar> car);
  void setSelected(bool selected);
  void onClicked(UIEventButton* sender);
  void VirtualClick();

 private:
  std::shared_ptr<const IThumbCar> car_;
};

class ThumbCarPickerScroller : public Component, public NotificationObserver, public IUIScrollCyclerDataSource {
 public:
  ThumbCarPickerScroller() = default;
  ThumbCarPickerScroller(const ThumbCarPickerScroller& other)
      : Component(), NotificationObserver(other), IUIScrollCyclerDataSource(other) {}
  COMPONENT_CLONE(ThumbCarPickerScroller)
  static constexpr const char* kOutOfRangeError = "ThumbCarPickerScroller: no car cell at index ";

  void Awake() override;
  void OnDestroy() override;
  // None shows an empty picker.
  void InitWithList(const std::optional<std::vector<std::shared_ptr<const IThumbCar>>>& cars);
  void SelectItemAtIndex(int32_t index);
  void SetSelectedCarIndex(int32_t index);
  void OnCarSelected(const NSNotification& notification);

  int NumberOfViews() override { return static_cast<int>(cars_.size()); }
  Transform* CreateView() override;
  void ConfigureViewAtIndex(int index, Transform* view) override;

  int32_t selectedIndex() const { return selectedIndex_; }
  UIScrollCycler* cycler() const { return cycler_.Get(); }

 private:
  Handle<UIScrollCycler> cycler_;
  std::vector<std::shared_ptr<const IThumbCar>> cars_;
  int32_t selectedIndex_ = 0;
};
