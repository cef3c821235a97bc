// UpdateTimeLabel: a label that shows a remaining time as hours, minutes and seconds joined by
// colons and refreshes it on every one-second tick. It reads the time from a source its owner
// hands over; the first text comes with the next tick, not at once. It does not stop by itself at
// zero: the owner ends the countdown (the label keeps its last text) or destroys the label. Main
// thread only.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/game_object.h"
#include "foundation/notification_center.h"

class UILabel;

class UpdateTimeLabel : public Component, public NotificationObserver {
 public:
  COMPONENT_CLONE(UpdateTimeLabel)
  // The remaining time in whole seconds.
  using GetTime = std::function<int32_t()>;

  // Set in the prefab.
  Handle<UILabel> label;

  // Replaces any running countdown.
  void StartCountdown(GetTime source);
  void EndCountdown();
  void UpdateLabel();
  void OnDestroy() override { EndCountdown(); }
  void RemapReferences(const ObjectMap& map) override;
  bool counting() const { return static_cast<bool>(source_); }

 private:
  GetTime source_;
};
