#include "player/defaults_manager.h"

#include "engine/state_reset.h"
#include "foundation/juv_log.h"

namespace {
const bool g_recentRacersResetAdded =
    ProcessState::AddReset([] { DefaultsManager::Instance().ForgetRecentRacersForTests(); });
}  // namespace

DefaultsManager& DefaultsManager::Instance() {
  static DefaultsManager instance;
  return instance;
}

void DefaultsManager::AddRecentRacer(const std::shared_ptr<RecentRacer>& racer) {
  if (!racer) {
    JUVLog::Warning("DefaultsManager: no racer to add");
    return;
  }
  // The oldest goes first, even when the racer turns out to be the head already.
  if (recentRacers_.size() >= RecentRacersCapacity) recentRacers_.pop_back();
  if (!recentRacers_.empty() && recentRacers_.front() &&
      recentRacers_.front()->UserID == racer->UserID) {
    return;
  }
  recentRacers_.insert(recentRacers_.begin(), racer);
}
