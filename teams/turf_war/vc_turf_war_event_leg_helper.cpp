/*
 * Relays the started, leg-changed and calculating-results notifications to one listener; the first
 * two share a handler, so a change of leg is announced in the same way as the start of an event.
 */
#include "teams/turf_war/vc_turf_war_event_leg_helper.h"

#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_notifications.h"

VCTurfWarEventLegHelper::VCTurfWarEventLegHelper(ITurfWarEventHelperDelegate* delegate,
                                                 VCTurfWarManager* manager)
    : TheDelegate(delegate), manager_(manager) {
  auto& center = NSNotificationCenter::DefaultCenter();
  center.AddObserver<&VCTurfWarEventLegHelper::NotifyDelegateOfNewLeg>(
      this, TurfWarNotifications::Started);
  center.AddObserver<&VCTurfWarEventLegHelper::NotifyDelegateOfNewLeg>(
      this, TurfWarNotifications::LegChanged);
  center.AddObserver<&VCTurfWarEventLegHelper::TurfWarEnteredCalculateState>(
      this, TurfWarNotifications::CalculatingResults);
}

void VCTurfWarEventLegHelper::NotifyDelegateOfNewLeg() {
  if (!TheDelegate || !manager_) return;
  if (const auto leg = manager_->FindCurrentEventLegIfEventLive()) TheDelegate->EventLegBegan(leg);
}

void VCTurfWarEventLegHelper::TurfWarEnteredCalculateState() {
  if (TheDelegate) TheDelegate->EventRacingEnded();
}

// Unsubscribes first, then clears both pointers; the handlers check them before use, so a direct
// call to one of them after this does nothing.
void VCTurfWarEventLegHelper::Remove() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  TheDelegate = nullptr;
  manager_ = nullptr;
}
