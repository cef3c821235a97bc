// The popup shown over the race lobby while the race socket reconnects. The reconnecting handler
// shows and hides it; Back closes it. Main thread only.
#pragma once

#include "foundation/notification_center.h"
#include "ui/screens/juv_base_controller.h"

class JUVRaceSocketDisconnectedView : public AbstractPopup, public NotificationObserver {
 public:
  COMPONENT_CLONE(JUVRaceSocketDisconnectedView)
  JUVRaceSocketDisconnectedView() = default;
  JUVRaceSocketDisconnectedView(const JUVRaceSocketDisconnectedView& other)
      : AbstractPopup(other), NotificationObserver(other) {}

  // Raises its panels above the open popups and registers with them.
  void GetUIComponents() override;
  // Ends its observations and destroys it.
  void Hide() override;
  // Back: hides it (Back is consumed).
  void ClosePopup() override { Hide(); }
  void OnDestroy() override { AbstractPopup::OnDestroy(); }
};
