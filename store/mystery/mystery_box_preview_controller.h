// One entry of a box's contents: the box's description, the entry's names, a caption, and a view
// button that lays the pass-through view over the garage scene to show the entry's car. Opened by
// class name. Main thread only.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/game_object.h"
#include "ui/screens/juv_base_overlay_view.h"

class IInventoryItemMysteryBoxListable;
class MysteryBox;
class UIEventButton;
class UILabel;
class UITable;

class MysteryBoxPreviewController : public JUVBaseOverlayView {
 public:
  COMPONENT_CLONE(MysteryBoxPreviewController)
  // Set in the prefab.
  Handle<UIEventButton> BackButton;
  Handle<UIEventButton> ViewButton;
  Handle<UILabel> DescriptionLabel;
  Handle<UILabel> EntryNameLabel;
  Handle<UILabel> CaptionLabel;
  Handle<UITable> ContentTable;

  void GetUIComponents() override;
  // The box and the entry are objects of the data; without both nothing is taken.
  void LoadWithData(const NavigationData& data) override;
  void Show() override;
  void OnTableReposition();
  void OnOverlay(Component* sender);
  void RemapReferences(const ObjectMap& map) override;

  const std::shared_ptr<MysteryBox>& ShownBox() const { return shownBox_; }
  const std::shared_ptr<IInventoryItemMysteryBoxListable>& Entry() const { return entry_; }

 private:
  std::shared_ptr<MysteryBox> shownBox_;
  std::shared_ptr<IInventoryItemMysteryBoxListable> entry_;
  uint64_t backToken_ = 0;
  uint64_t viewToken_ = 0;
};
