// DealershipMakeCarScroller: the list along the bottom of the showroom and its header. The list
// shows the children of the selected section (the sections themselves at the root) through the
// section's display; the header holds the back button, which returns the list to the root, and
// the current make's logo. The browsing states disable Back while a car loads. Main thread only.
#pragma once

#include "dealership/showroom/showroom_displays.h"
#include "engine/game_object.h"
#include "engine/math.h"
#include "ui/widgets/ui_event_button.h"

class ITreeNode;
class UIScrollCycler;
class UIScrollTabs;
class VCDealershipManager;

class DealershipMakeCarScroller : public Component {
 public:
  COMPONENT_CLONE(DealershipMakeCarScroller)

  Handle<GameObject> header;
  Handle<UIEventButton> backButton;
  Handle<CarMakeCellView> makeCell;
  Handle<UIScrollTabs> scrollTabs;
  Handle<UIScrollCycler> cycler;

  void Awake() override;
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

  // Selects the node's ancestors from the top, then the node (the event section: also its first
  // car).
  void LoadManager(VCDealershipManager* manager, const std::shared_ptr<ITreeNode>& node);
  // Makes the node's display the list's source and reloads the list.
  void Refresh(const std::shared_ptr<ITreeNode>& node);
  void ConfigureBackAndMakeView(BackAndMakeConfigMode mode);
  void AdjustForShowClaimButton(Transform* claimButton);
  // Puts the header back as its mode has it, after the screen showed every child.
  void RestoreHeader();
  void EnableBackButton();
  void DisableBackButton();
  void OnBackButtonClicked();

  // The source of the make logo; null for none. Not owned.
  IDealershipScrollDataSource* MakeImageSource = nullptr;
  BackAndMakeConfigMode HeaderMode() const { return headerMode_; }
  VCDealershipManager* Manager() const { return manager_; }

 private:
  ITree* Tree() const;
  void PlaceTabs(float x, float width);

  VCDealershipManager* manager_ = nullptr;
  Vector3 listOrigin_;
  Vector2 listSize_;
  BackAndMakeConfigMode headerMode_ = BackAndMakeConfigMode::HeaderHidden;
  UIEventButtonEvent::Token backToken_ = 0;
  // Keeps the list's source alive while the list uses it.
  std::shared_ptr<ITreeNodeDisplay> source_;
};
