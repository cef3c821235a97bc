// The rows of a box's contents preview. MysteryBoxItemView shows one prize or bonus: the text
// above it (a bonus counts the boxes still to open), its picture, name and description, a car's
// class and speed rating, the car-piece, plain or turf-war look, and a preview button for the
// kinds that can be looked at closer. The two parent views head a group of rows and stack them;
// the preview tree builds no parent nodes, so nothing makes them yet. Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/game_object.h"
#include "ui/view/ui_view.h"

class CarClassView;
class IInventoryItemMysteryBoxListable;
class InventoryItemImageView;
class ITreeNode;
class MysteryBoxBonus;
class MysteryBoxGuaranteedItemParentTreeNode;
class MysteryBoxItemParentTreeNode;
class TurfWarEventIconView;
class UIEventButton;
class UILabel;
class UISprite;
class UITable;
class UITexture;
class UIWidget;

// A view configured with the callback its taps report to; a row reports the item it shows.
class IConfigurableView {
 public:
  using Clicked = std::function<void(const std::shared_ptr<IInventoryItemMysteryBoxListable>&)>;
  virtual ~IConfigurableView() = default;
  virtual void ConfigureView(Clicked onClick) = 0;
};

class MysteryBoxItemView : public UIView, public IConfigurableView {
 public:
  COMPONENT_CLONE(MysteryBoxItemView)
  // Set in the prefab.
  Handle<GameObject> FeaturedMarker;
  Handle<UILabel> TopLabel;
  Handle<UILabel> FeaturedHeadingLabel;
  Handle<UIWidget> BackgroundWidget;
  Handle<UITexture> CarPieceTexture;
  Handle<UIWidget> ItemOnlyWidget;
  Handle<TurfWarEventIconView> CityIcon;
  Handle<UILabel> NameLabel;
  Handle<UILabel> DescriptionLabel;
  Handle<UILabel> FeaturedNameLabel;
  Handle<UILabel> FeaturedDescriptionLabel;
  Handle<InventoryItemImageView> CarImage;
  Handle<InventoryItemImageView> ItemImage;
  Handle<UIEventButton> PreviewButton;
  Handle<CarClassView> ClassView;

  // The node must be a preview row's node; any other is logged and left unshown.
  std::shared_ptr<ITreeNode> TreeNode;

  void ConfigureView(Clicked onClick) override;
  void ButtonViewClicked();
  void RemapReferences(const ObjectMap& map) override;

  // The text above a bonus: due with the next box, or the boxes still to open.
  static std::string RemainingBoxesText(const MysteryBoxBonus& bonus);

 private:
  Clicked onClick_;
  uint64_t previewToken_ = 0;
};

// What the two parent views share: a heading, the table their rows stack in and the background
// that grows with them.
template <class Node>
class MysteryBoxParentView : public UIView, public IConfigurableView {
 public:
  Handle<UILabel> HeadingLabel;
  Handle<UITable> LayoutTable;
  Handle<UISprite> BackgroundSprite;
  std::shared_ptr<Node> TreeNode;
  void RemapReferences(const ObjectMap& map) override;
};

// Heads the guaranteed bonus's rows with the boxes still to open.
class MysteryBoxGuaranteedItemParentView : public MysteryBoxParentView<MysteryBoxGuaranteedItemParentTreeNode> {
 public:
  COMPONENT_CLONE(MysteryBoxGuaranteedItemParentView)
  void ConfigureView(Clicked onClick) override;
};

// Heads the box's rows with a fixed heading.
class MysteryBoxItemParentView : public MysteryBoxParentView<MysteryBoxItemParentTreeNode> {
 public:
  COMPONENT_CLONE(MysteryBoxItemParentView)
  void ConfigureView(Clicked onClick) override;
};

// The row's and the two parent views' prefabs (once).
void RegisterMysteryBoxItemViews();
