// Two screens of the crate flow opened by class name. MysteryBoxLootSplashScreenView shows the
// splash picture of a crate's loading screen square at its width and posts its closed
// notification when closed and again when destroyed. MysteryBoxPreviewController presents one
// entry of a box's contents: the box's description, the entry's names, a caption, and a view
// button that lays the pass-through view over the garage scene to show the entry's car.
// Main thread only.
#pragma once

#include <memory>

#include "engine/game_object.h"
#include "ui/screens/juv_base_controller.h"
#include "ui/screens/juv_base_overlay_view.h"

class IInventoryItemMysteryBoxListable;
class MysteryBox;
class UIEventButton;
class UILabel;
class UITable;
class UITexture;

class MysteryBoxLootSplashScreenView : public JUVBaseModalController {
 public:
  COMPONENT_CLONE(MysteryBoxLootSplashScreenView)
  // Set in the prefab.
  Handle<UIEventButton> CloseButton;
  Handle<UITexture> SplashTexture;

  void GetUIComponents() override;
  // The splash picture is a Texture2D among the data's objects; without one the widget is left.
  void LoadWithData(const NavigationData& data) override;
  void OnClose(Component* sender);
  using JUVBaseModalController::OnClose;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  uint64_t closeToken_ = 0;
};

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

// The two screens' registry rows and prefabs (not link targets; once).
void RegisterMysteryBoxCrateScreens();
