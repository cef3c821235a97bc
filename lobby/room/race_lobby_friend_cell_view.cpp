/*
 * Links each racer cell to the display of the room user's row it currently draws. The display
 * reaches its cell through a handle and its row through a weak pointer, while the cell points back
 * with a raw pointer, so SetView, the display's destructor and the cell's OnDestroy must keep both
 * ends in step. PrepareToBeShown draws the row by calling the cell's Show, which reads the user
 * back through the display. A tap goes the other way, from the button through the display to the
 * row's UpdateSelected. The selected flag lives in the display, so it outlasts any one cell.
 */
#include "lobby/room/race_lobby_friend_cell_view.h"

#include <string>

#include "foundation/juv_debug.h"
#include "foundation/juv_log.h"
#include "foundation/torvik_constants.h"
#include "model/race_lobby_user_tree.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "engine/ui/ui_sprite.h"
#include "ui/display/image_views.h"
#include "ui/widgets/ui_event_button.h"
#include "ui/widgets/ui_utilities.h"

// ---- RaceLobbyFriendCellView --------------------------------------------------------------------

std::shared_ptr<SSUser> RaceLobbyFriendCellView::User() const {
  const auto node = display_ ? display_->TreeNode() : nullptr;
  return node ? node->User() : nullptr;
}

bool RaceLobbyFriendCellView::Selected() const {
  return display_ && display_->Selected;
}

// The flag goes into the display and the highlight follows on the cell. A cell without a display
// still switches its highlight, but nothing remembers it.
void RaceLobbyFriendCellView::SetSelected(bool selected) {
  if (display_) display_->Selected = selected;
  if (Component* highlight = selectionHighlight.Get()) highlight->SetEnabled(selected);
}

void RaceLobbyFriendCellView::GetUIComponents() {
  UIEventButton* button = cellButton.Get();
  if (!button) return;
  // Clearing first keeps a second call from leaving two handlers that would both answer one tap.
  button->OnClickCallback.Clear();
  // The handler holds a handle instead of this, so a tap that arrives after the cell is destroyed
  // finds null and does nothing.
  const Handle<RaceLobbyFriendCellView> self = ObjectMap::HandleOf(this);
  button->OnClickCallback.Add([self](UIEventButton*) {
    if (RaceLobbyFriendCellView* cell = self.Get()) cell->OnCellClick();
  });
}

void RaceLobbyFriendCellView::Show() {
  const std::shared_ptr<SSUser> user = User();
  if (!user) return;
  const std::string id = user->UserID.value_or("");
  if (AvatarImageView* avatar = avatarImage.Get()) {
    avatar->SetImageForUserID(id, id, user->ImgVersion, avatar->AvatarTexture.Get());
  }
  if (CarImageView* car = carImage.Get(); car && user->SsUserCar) {
    const SSUserCar& record = *user->SsUserCar;
    car->SetStockCarID(record.CarID, record.BodyColorID, TorvikConstants::UserImageIndex::Image2, true,
                       record.WrapID);
  }
  if (Component* busy = busyMarker.Get()) busy->SetEnabled(user->Presence() != SSUserPresence::Online);
  for (size_t i = 0; i < cellStateMarkers.size(); ++i) {
    UIUtilities::SetActive(cellStateMarkers[i].Get(), i == 0);
  }
  // A reused cell may still carry the highlight of the row it drew before, so it is set again from
  // the display's flag.
  if (Component* highlight = selectionHighlight.Get()) highlight->SetEnabled(Selected());
}

void RaceLobbyFriendCellView::OnCellClick() {
  if (!display_) return;
  const auto node = std::dynamic_pointer_cast<ITreeNode>(display_->TreeNode());
  if (node) node->UpdateSelected(true);
}

void RaceLobbyFriendCellView::OnDestroy() {
  // SetView(nullptr) clears both ends of the link. It is skipped when the display has already
  // moved to another cell, which must keep its link.
  if (display_ && display_->Cell() == this) display_->SetView(nullptr);
  display_ = nullptr;
  UIView::OnDestroy();
}

void RaceLobbyFriendCellView::RemapReferences(const ObjectMap& map) {
  UIView::RemapReferences(map);
  cellButton = map.Map(cellButton);
  for (auto& marker : cellStateMarkers) marker = map.Map(marker);
  selectionHighlight = map.Map(selectionHighlight);
  busyMarker = map.Map(busyMarker);
  carImage = map.Map(carImage);
  avatarImage = map.Map(avatarImage);
  // The display belongs to the cell this one was copied from. A copy starts without one and gets
  // its own through SetView.
  display_ = nullptr;
}

// ---- RaceLobbyFriendTreeNodeDisplay -------------------------------------------------------------

std::shared_ptr<ITreeNodeDisplay> RaceLobbyFriendTreeNodeDisplay::Make(
    const std::shared_ptr<RaceLobbyUserNode>& node) {
  auto display = std::make_shared<RaceLobbyFriendTreeNodeDisplay>();
  display->_displayTreeNode(node);
  return display;
}

RaceLobbyFriendTreeNodeDisplay::~RaceLobbyFriendTreeNodeDisplay() {
  // The cell's pointer is raw and would dangle after this. A cell already handed to another
  // display is left as it is.
  if (RaceLobbyFriendCellView* cell = view_.Get(); cell && cell->TreeNodeDisplay() == this) {
    cell->SetTreeNodeDisplay(nullptr);
  }
}

std::shared_ptr<IRaceLobbyUserNode> RaceLobbyFriendTreeNodeDisplay::TreeNode() const {
  return std::dynamic_pointer_cast<IRaceLobbyUserNode>(node_.lock());
}

void RaceLobbyFriendTreeNodeDisplay::_displayTreeNode(const std::shared_ptr<ITreeNode>& node) {
  // A null node passes and clears the row, while a node of the wrong kind leaves the earlier row
  // in place.
  if (node && !std::dynamic_pointer_cast<IRaceLobbyUserNode>(node)) {
    JUVLog::Error("RaceLobbyFriendTreeNodeDisplay: the node is not a room user's row");
    return;
  }
  node_ = node;
}

GameObject* RaceLobbyFriendTreeNodeDisplay::View() const {
  RaceLobbyFriendCellView* cell = view_.Get();
  return cell ? cell->gameObject() : nullptr;
}

// An object without a racer cell is logged and then handled like null, so the old cell is
// released. When cell C moves from row A to row B, B's SetView empties A's view_ before pointing C
// at B, so A can no longer redraw C or change its highlight.
void RaceLobbyFriendTreeNodeDisplay::SetView(GameObject* view) {
  RaceLobbyFriendCellView* cell = view ? view->GetComponent<RaceLobbyFriendCellView>() : nullptr;
  if (view && !cell) JUVLog::Error("RaceLobbyFriendTreeNodeDisplay: the view is no racer cell");
  if (RaceLobbyFriendCellView* old = view_.Get(); old && old != cell && old->TreeNodeDisplay() == this) {
    old->SetTreeNodeDisplay(nullptr);
  }
  // A recycled cell leaves the row it showed before.
  if (cell) {
    if (RaceLobbyFriendTreeNodeDisplay* previous = cell->TreeNodeDisplay(); previous && previous != this) {
      previous->view_ = {};
    }
    cell->SetTreeNodeDisplay(this);
  }
  view_ = ObjectMap::HandleOf(cell);
}

void RaceLobbyFriendTreeNodeDisplay::PrepareToBeShown() {
  RaceLobbyFriendCellView* cell = view_.Get();
  if (!cell) return;
  const auto node = TreeNode();
  // The assert reports the broken row; the test after it keeps Show from running on it if
  // execution goes on.
  JUVDebug::Assert(node && node->User(), "RaceLobbyFriendTreeNodeDisplay: a row without its user");
  if (!node || !node->User()) return;
  cell->Show();
}

void RaceLobbyFriendTreeNodeDisplay::SetSelected(bool selected) {
  if (RaceLobbyFriendCellView* cell = view_.Get()) {
    // With a cell, the flag and the highlight change together through the cell. Without one the
    // flag alone is kept, and Show picks it up when a cell is next drawn.
    cell->SetSelected(selected);
  } else {
    Selected = selected;
  }
}

void RaceLobbyFriendTreeNodeDisplay::UpdatePresence() {
  PrepareToBeShown();
}

void InstallRaceLobbyFriendCellDisplays() {
  RaceLobbyUserNode::SetDisplayMaker(&RaceLobbyFriendTreeNodeDisplay::Make);
}
