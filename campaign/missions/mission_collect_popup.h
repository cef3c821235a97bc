// How the award queue shows a completed mission's collect popup. A ServiceSlot: the default
// opens a JUVAlertView by class name with a GoalCompleteView (when one is registered) as its
// content and the collect caption as its only button; tests install recording ones.
#pragma once

#include <functional>
#include <memory>

#include "model/model_services.h"

class Mission;

class MissionCollectPopupService {
 public:
  virtual ~MissionCollectPopupService() = default;
  // Shows the popup; its button runs onCollect. False when no popup could be shown (onCollect
  // is then never run).
  virtual bool ShowCollect(const std::shared_ptr<Mission>& mission, std::function<void()> onCollect);
};

using MissionCollectPopup = ServiceSlot<MissionCollectPopupService>;
