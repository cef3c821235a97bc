// RaceLobbyFriendCellView: one cell of the race lobby's racer list, and
// RaceLobbyFriendTreeNodeDisplay, the display each room user's row owns. The lobby makes cells
// from its cell template and hands each to the display of the room user it shows; the display
// draws the cell (avatar, car, busy and state markers, selection) and redraws it when the user's
// presence changes. A tap on a cell selects its row, which the lobby answers with the racer
// panel. Main thread only.
#pragma once

#include <array>
#include <memory>

#include "engine/game_object.h"
#include "foundation/tree_node.h"
#include "ui/view/ui_view.h"

class AvatarImageView;
class CarImageView;
class IRaceLobbyUserNode;
class RaceLobbyFriendTreeNodeDisplay;
class RaceLobbyUserNode;
class SSUser;
class UIEventButton;

class RaceLobbyFriendCellView : public UIView {
 public:
  COMPONENT_CLONE(RaceLobbyFriendCellView)

  Handle<UIEventButton> cellButton;
  // The first is shown and the other three hidden on every show.
  std::array<Handle<GameObject>, 4> cellStateMarkers;
  // Enabled while the cell is selected.
  Handle<Component> selectionHighlight;
  // Enabled while the racer's presence is not 1 (free).
  Handle<Component> busyMarker;
  Handle<CarImageView> carImage;
  Handle<AvatarImageView> avatarImage;

  RaceLobbyFriendTreeNodeDisplay* TreeNodeDisplay() const { return display_; }
  void SetTreeNodeDisplay(RaceLobbyFriendTreeNodeDisplay* display) { display_ = display; }
  // The display's row's user; null without one.
  std::shared_ptr<SSUser> User() const;
  bool Selected() const;
  void SetSelected(bool selected);

  // Wires the cell button's tap (its earlier handlers dropped); a cell made from the plain
  // template has no parts.
  void GetUIComponents() override;
  void Show() override;
  void OnCellClick();
  void OnDestroy() override;
  void RemapReferences(const ObjectMap& map) override;

 private:
  RaceLobbyFriendTreeNodeDisplay* display_ = nullptr;
};

class RaceLobbyFriendTreeNodeDisplay : public ITreeNodeDisplay {
 public:
  // The maker the composition root installs for the room's rows.
  static std::shared_ptr<ITreeNodeDisplay> Make(const std::shared_ptr<RaceLobbyUserNode>& node);
  ~RaceLobbyFriendTreeNodeDisplay() override;

  // The row shown; null once it is gone.
  std::shared_ptr<IRaceLobbyUserNode> TreeNode() const;
  RaceLobbyFriendCellView* Cell() const { return view_.Get(); }
  bool Selected = false;

  void Destroy() override {}
  // The node must be a room user's row; another kind is logged and not kept.
  void _displayTreeNode(const std::shared_ptr<ITreeNode>& node) override;
  GameObject* View() const override;
  // The cell on the object drives this display from now on; the previous cell lets go of it.
  void SetView(GameObject* view) override;
  // Draws the cell; nothing without one.
  void PrepareToBeShown() override;
  void PrepareToBeHidden() override {}
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool selected) override;
  // A presence change redraws the cell.
  void UpdatePresence();

 private:
  std::weak_ptr<ITreeNode> node_;
  Handle<RaceLobbyFriendCellView> view_;
};

// Installs RaceLobbyFriendTreeNodeDisplay as the maker of the room rows' displays.
void InstallRaceLobbyFriendCellDisplays();
