/*
 * Observes the one-second notification while a source is set, and each tick writes the source's
 * current value to the label.
 */
#include "ui/widgets/update_time_label.h"

#include <utility>

#include "engine/ui/ui_label.h"
#include "foundation/game_timer.h"
#include "foundation/vc_game_one_second_notifier.h"

void UpdateTimeLabel::StartCountdown(GetTime source) {
  // Must precede the assignment because it clears source_; it also removes the earlier
  // registration.
  EndCountdown();
  source_ = std::move(source);
  if (!source_) return;
  NSNotificationCenter::DefaultCenter().AddObserver<&UpdateTimeLabel::UpdateLabel>(
      this, VCGameOneSecondNotifier::OneSecondTickNotification);
}

void UpdateTimeLabel::EndCountdown() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  source_ = nullptr;
}

void UpdateTimeLabel::UpdateLabel() {
  UILabel* text = label.Get();
  // A null label skips just this update; the observer stays registered.
  if (!source_ || !text) return;
  text->SetText(GameTimer::ConvertTimeToColonSeperatedString(source_()));
}

void UpdateTimeLabel::RemapReferences(const ObjectMap& map) {
  label = map.Map(label);
}
