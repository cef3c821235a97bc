// The view that presents one item won from a crate: its picture in a frame sized for a car or
// another item, its name and description (or a car's title), the bonus badge and strip, a count of
// car pieces, an intro that fades the view in (then plays a car's headlight flare) and the
// continue button, enabled once the intro ends; the back key pushes the button while it shows.
// MysteryBoxItemImageView sizes its pictures to the texture and grows them to the fit size.
// Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "dealership/inventory/inventory_cells.h"
#include "engine/game_object.h"
#include "ui/view/ui_view.h"

class IInventoryItemMysteryBoxListable;
class UIAnchor;
class UICamera;
class UIEventButton;
class UILabel;
class UISprite;
class UITexture;

class MysteryBoxItemImageView : public InventoryItemImageView {
 public:
  COMPONENT_CLONE(MysteryBoxItemImageView)
  // 0 leaves the axis free.
  float FitWidth = 0.0f;
  float FitHeight = 0.0f;
  void SetFitSize(float width, float height) {
    FitWidth = width;
    FitHeight = height;
  }
  // The texture's own size, grown to the fit size; never doubled on low-memory devices.
  void MakeImagePixelPerfect() override;
};

class MysteryBoxContentView : public Component {
 public:
  COMPONENT_CLONE(MysteryBoxContentView)
  using Action = std::function<void()>;

  // Set in the prefab.
  Handle<UIEventButton> ActionButton;
  Handle<GameObject> PictureHolder;
  Handle<UISprite> Frame;
  Handle<GameObject> Spinner;
  Handle<MysteryBoxItemImageView> CarImage;
  Handle<MysteryBoxItemImageView> ItemImage;
  Handle<GameObject> DetailsGroup;
  Handle<GameObject> CarGroup;
  Handle<GameObject> ItemGroup;
  Handle<UILabel> CarTitleLabel;
  Handle<UILabel> NameLabel;
  Handle<UILabel> DescriptionLabel;
  Handle<UITexture> Background;
  Handle<GameObject> InfoGroup;
  Handle<GameObject> HeadlightFlare;
  Handle<GameObject> BonusBadge;
  Handle<UISprite> BonusStrip;
  Handle<UIAnchor> LayoutTarget;
  Handle<UILabel> CountLabel;

  // The button starts disabled; the intro enables it.
  void ConfigureView(std::shared_ptr<const IInventoryItemMysteryBoxListable> listable, bool isBonus,
                     int32_t itemCount, const std::string& buttonTitle, Action onButton);
  void DoIntroAnimation(Action onComplete);
  void EnableButton(bool enable);
  void Update() override;
  void RemapReferences(const ObjectMap& map) override;

  void ActionButtonPushed();
  void OnImageDownloadComplete();
  void CarHeadlightsLensFlareComplete();
  void IntroComplete();
  bool IsCar() const { return isCar_; }
  MysteryBoxItemImageView* ImageViewInUse() const { return inUse_.Get(); }

 private:
  Action onButton_;
  Action onIntroComplete_;
  bool isCar_ = false;
  Handle<MysteryBoxItemImageView> inUse_;
  uint64_t buttonToken_ = 0;
};

// The content of the alert shown when the inventory has no room for what a crate holds; its words
// come from its prefab.
class MysteryBoxInventoryOverflowAlert : public UIView {
 public:
  static constexpr const char* kClassName = "MysteryBoxInventoryOverflowAlert";
  COMPONENT_CLONE(MysteryBoxInventoryOverflowAlert)
};

// The dimming effect a won item puts on the first UI camera while it shows (at most one); the
// crate screen takes it off a camera again after the last item (nothing when it has none).
void AddMysteryBoxCameraEffect();
void RemoveMysteryBoxCameraEffect(UICamera* camera);

// The content view's and the overflow alert's prefabs (once).
void RegisterMysteryBoxContentViews();
