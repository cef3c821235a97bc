// RaceLobbyFriendCellView: the component of one cell of the race lobby's racer list. The lobby
// makes cells from its cell template and hands each to the display of the room user it shows;
// the racer cell's content (avatar, car, busy and state markers, selection) is drawn by that
// display. Main thread only.
#pragma once

#include "ui/view/ui_view.h"

class RaceLobbyFriendCellView : public UIView {
 public:
  COMPONENT_CLONE(RaceLobbyFriendCellView)
  // Finds the cell's parts; a cell made from the plain template has none.
  void GetUIComponents() override {}
};
