// DealershipTransitionView: the showroom's loading overlay while a newly chosen car loads: the
// make's logo, the car's name and, once the fade-in has ended, the progress of the priority
// asset download (the car, or one of its parts, wheels or tyres) with its bar. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "foundation/notification_center.h"
#include "ui/view/ui_view.h"

class Car;
class ManufacturerImageView;
class UILabel;
class UISlicedFilledWrapper;

class DealershipTransitionView : public UIView, public NotificationObserver {
 public:
  COMPONENT_CLONE(DealershipTransitionView)

  Handle<ManufacturerImageView> makeLogo;
  Handle<UILabel> captionLabel;
  Handle<GameObject> progressRow;
  Handle<UISlicedFilledWrapper> progressBar;
  // Only whether it exists matters.
  Handle<GameObject> progressFrame;
  Handle<UILabel> progressLabel;
  std::shared_ptr<Car> car;

  void Awake() override { GetUIComponents(); }
  void OnDestroy() override;
  // The logo at most two thirds of the screen wide; the bar empty.
  void GetUIComponents() override;
  void SetMakeImage(const std::string& imageName, int32_t version);
  // Hides the row and the label and follows the download progress from now on.
  void ShowProgress();
  // Hides the row and the label and stops following the progress.
  void HideProgress();
  void UnityAssetDownloadProgress(const NSNotification& notification);
  void RemapReferences(const ObjectMap& map) override;
};
