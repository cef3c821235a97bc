/*
 * Takes installation jobs through their checks, timers and notifications. Purchase and Install
 * check the request and pass the manager to the job as its delegate; the delegate methods turn the
 * job's reports into notifications. StartedInstallation also adds a timer under the job's
 * ObjectID, and that key links the rush, reduce, cancel and restart calls to the running job. When
 * the timer fires, FinishInstallation has the job finish and then drops the timer.
 */
#include "player/part_installation_manager.h"

#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "model/catalogue_interfaces.h"
#include "model/model_math.h"
#include "model/part.h"
#include "player/garage_job_checks.h"

namespace {

// The return type matters: the timers store this pointer in a std::any, and the casts below match
// only exactly std::shared_ptr<IInstaller>.
std::shared_ptr<IInstaller> SharedJob(IInstaller& job) {
  // The jobs are always held by shared pointers; the timer keeps its job alive through one.
  return job.shared_from_this();
}

void PostJob(const char* name, IInstaller& job) {
  NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(name, SharedJob(job));
}

// Null when the job has no object or when its installable object is not an IPurchasable.
const IPurchasable* PurchasableOf(const IInstaller& job) {
  const std::shared_ptr<IUserInstallableObject> object = job.UserInstallableObject();
  if (!object) return nullptr;
  return dynamic_cast<const IPurchasable*>(object->InstallableObject());
}

}  // namespace

PartInstallationManager& PartInstallationManager::SharedInstance() {
  static PartInstallationManager manager;
  return manager;
}

void PartInstallationManager::Purchase(int32_t currency, const std::shared_ptr<IInstaller>& job) {
  if (!job) {
    JUVLog::Error("PartInstallationManager: a purchase without a job");
    return;
  }
  if (!ValidateUserAccountQualifies(currency, PurchasableOf(*job))) return;
  job->Purchase(*this);
}

void PartInstallationManager::Install(const std::shared_ptr<IInstaller>& job) {
  if (!job) {
    JUVLog::Error("PartInstallationManager: an install without a job");
    return;
  }
  if (!GarageJobChecks::Get().CheckIfUserHasEnoughCurrentWithPrompt(
          1, job->UserInstallableObject().get())) {
    return;
  }
  // A second install under a running key stops here, so the first timer keeps its due time.
  if (TimerExistsForID(job->ObjectID())) return;
  job->StartInstall(*this);
}

void PartInstallationManager::PurchasingInstallable(IInstaller& job) {
  PostJob(PartInstallationPurchasingNotification, job);
}

void PartInstallationManager::PurchasedInstallable(IInstaller& job) {
  PostJob(PartInstallationPurchasedNotification, job);
}

void PartInstallationManager::StartedInstallation(IInstaller& job) {
  PostJob(PartInstallationStartedNotification, job);
  // Rounded up to the millisecond, so that the timer never fires before the part is due.
  const int32_t timeoutMs = ModelMath::CeilingToInt32(job.CalculateInstallTime());
  // With 0.3 ms left the rounding gives 1 and a timer is added; with 0 or a negative time the end
  // is reported at once and no timer is made.
  if (timeoutMs < 1) {
    PostJob(PartInstallationFinishedNotification, job);
    return;
  }
  AddTimerIDForObjectWithTimeout(job.ObjectID(), SharedJob(job), timeoutMs,
                                 [this](const std::any& fired) { FinishInstallation(fired); });
}

void PartInstallationManager::FinishInstallation(const std::any& fired) {
  const auto* job = std::any_cast<std::shared_ptr<IInstaller>>(&fired);
  if (!job || !*job) {
    JUVLog::Error("PartInstallationManager: an installation timer fired without an installer");
    return;
  }
  // This copy holds the job until the end of the method, even once the removed timer has let go of
  // its own pointer.
  const std::shared_ptr<IInstaller> installer = *job;
  installer->FinishInstall(*this);
  RemoveTimerWithID(installer->ObjectID());
}

void PartInstallationManager::FinishedInstallation(IInstaller& job) {
  PostJob(PartInstallationFinishedNotification, job);
}

void PartInstallationManager::RushInstall(const std::shared_ptr<UserCar>& car,
                                          const std::string& id) {
  const Timer* timer = GetTimerInstanceWithID(id);
  if (!timer) return;
  const std::shared_ptr<IInstaller> job = std::any_cast<std::shared_ptr<IInstaller>>(timer->job);
  const std::shared_ptr<IUserInstallableObject> object = job->UserInstallableObject();
  if (!GarageJobChecks::Get().ValidateRushPart(car, object.get())) return;
  // The timer goes only after the rush check has passed, so a refused rush leaves the installation
  // running. It goes before the job is rushed, so it cannot also fire for it.
  RemoveTimerWithID(job->ObjectID());
  job->RushInstall(*this);
}

void PartInstallationManager::ReducePartInstallationTime(const std::string& id, int32_t seconds) {
  const Timer* timer = GetTimerInstanceWithID(id);
  if (!timer) return;
  const std::shared_ptr<IInstaller> job = std::any_cast<std::shared_ptr<IInstaller>>(timer->job);
  // Frees the key before the job changes its time, so a StartedInstallation call from the job can
  // add a new timer. No cancel notification is sent on this path.
  RemoveTimerWithID(id);
  job->ReduceInstallationTime(*this, seconds);
}

void PartInstallationManager::CancelPartInstallationTimer(const std::string& id) {
  if (RemoveTimerWithID(id)) {
    NSNotificationCenter::DefaultCenter().PostNotificationWithExtraInfo(
        PartInstallationCancelledNotification, id);
  }
}

void PartInstallationManager::RestartInstallation(const std::shared_ptr<IInstaller>& job) {
  if (!job) {
    JUVLog::Error("PartInstallationManager: a restart without a job");
    return;
  }
  // If a timer ran, observers get the cancelled notification before the started one. StartInstall
  // is not called again; only the timer is set anew from CalculateInstallTime.
  CancelPartInstallationTimer(job->ObjectID());
  StartedInstallation(*job);
}

bool PartInstallationManager::UninstallPart(const IInstaller& job) const {
  return TimerExistsForID(job.ObjectID());
}

void PartInstallationManager::ScheduleOfflineNotifications() {
  for (const auto& [id, timer] : GetTimers()) {
    // The pointer form of any_cast gives null for another type instead of throwing, so such a
    // timer is skipped.
    if (const auto* job = std::any_cast<std::shared_ptr<IInstaller>>(&timer.job); job && *job) {
      (*job)->ScheduleNotification(timer.FireDate());
    }
  }
}
