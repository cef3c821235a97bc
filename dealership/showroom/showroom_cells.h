// The cells of the showroom list: a car (picture, name, at most one badge, a frame that marks the
// selected car), a make or section (logo and sale flag; the list header reuses it) and a
// starter-pack item (name and picture, or the boost icon). Each is a view component of its cell
// prefab; the displays fill them. Main thread only.
#pragma once

#include <memory>
#include <string>

#include "foundation/image_cache_manager.h"
#include "ui/view/ui_view.h"

class CarImageView;
class ManufacturerImageView;
class StarterPackItem;
class UIEventButton;
class UILabel;
class UITexture;

class CarCellView : public UIView {
 public:
  COMPONENT_CLONE(CarCellView)
  Handle<UILabel> nameLabel;
  Handle<UILabel> captionLabel;
  Handle<CarImageView> picture;
  Handle<GameObject> normalFrame;
  Handle<GameObject> selectedFrame;
  Handle<UIEventButton> button;
  Handle<GameObject> eventBadge;
  Handle<GameObject> saleBadge;
  Handle<UILabel> saleLabel;
  Handle<GameObject> newBadge;

  // Exactly one frame shows; a selected cell tells the showroom (ShowroomCarCellSelectedNotification).
  void setSelected(bool selected);
  void RemapReferences(const ObjectMap& map) override;
};

class CarMakeCellView : public UIView {
 public:
  COMPONENT_CLONE(CarMakeCellView)
  Handle<ManufacturerImageView> logo;
  Handle<GameObject> saleFlag;
  Handle<UIEventButton> button;
  bool saleFlagState = true;

  void SetCarMakeImage(const std::string& name, int32_t version);
  void Enable();
  void Disable();
  void EnableSaleFlag();
  void DisableSaleFlag();
  void RemapReferences(const ObjectMap& map) override;
};

class CarStarterPackItemCellView : public UIView {
 public:
  COMPONENT_CLONE(CarStarterPackItemCellView)
  // The picture is fitted into this box once it arrives.
  static constexpr float kPictureWidth = 100.0f;
  static constexpr float kPictureHeight = 75.0f;

  Handle<UILabel> nameLabel;
  Handle<UITexture> picture;
  Handle<GameObject> boostIcon;
  bool pictureArrived = false;

  // Names the item by its kind; boosts show the icon, every other kind asks for its picture.
  void ConfigureWithStarterPackItem(const StarterPackItem& item);
  void SetStarterPackImage(ImageCacheManager& manager, ImageCacheManager::ImageCacheData& data);
  void Update() override;
  // Forgets the picture and withdraws its pending request.
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  // The picture's address and cache key of an item (empty when no asset address is known).
  static std::string PictureName(const StarterPackItem& item);

 private:
  ImageCacheManager::GetImageDoneDelegate pictureDone_;
};
