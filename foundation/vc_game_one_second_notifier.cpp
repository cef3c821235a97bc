#include "foundation/vc_game_one_second_notifier.h"

#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"

namespace {

UnityTimerToken& TickTimer() {
  static UnityTimerToken timer;
  return timer;
}

}  // namespace

void VCGameOneSecondNotifier::StartNotifier() {
  if (IsRunning()) return;
  // The delay is the interval's whole seconds read as milliseconds: the first tick comes 1 ms
  // after the start, the later ones one interval apart.
  const int wholeSeconds = static_cast<int>(kIntervalSeconds);
  TickTimer() = UnityTimer::StartTimer([] { HandleTimerLoop(); }, wholeSeconds,
                                       wholeSeconds * 1000);
}

void VCGameOneSecondNotifier::StopNotifier() { TickTimer().Delete(); }

bool VCGameOneSecondNotifier::IsRunning() {
  const UnityTimerToken& timer = TickTimer();
  return timer && timer->IsValid() && !timer->IsDeleted();
}

void VCGameOneSecondNotifier::HandleTimerLoop() {
  NSNotificationCenter::DefaultCenter().PostNotification(OneSecondTickNotification);
}
