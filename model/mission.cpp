/*
 * Supplies what a mission record cannot answer alone: localised texts and links to other catalogue
 * objects. Links downwards pass the record's id lists to the mission catalogue; links upwards pass
 * the object's own id and take the last of the owners found. Nothing is kept between calls, so a
 * caller that needs a list repeatedly should hold on to it.
 */
#include "model/mission.h"

#include <algorithm>
#include <limits>

#include "foundation/utilities.h"
#include "model/mission_award.h"

namespace {

MissionCatalogueLookup& TaskCatalogue() {
  return MissionCatalogue::Get();
}

// The owner read last from the store file.
template <class T>
std::shared_ptr<T> LastOf(const std::vector<std::shared_ptr<T>>& owners) {
  // With owners read in the order 4, 9 the answer is 9. The empty test is needed because back() on
  // an empty vector is undefined.
  return owners.empty() ? nullptr : owners.back();
}

}  // namespace

std::string Mission::Name() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_name());
}
std::string Mission::Title() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_title());
}
std::string Mission::Subtitle() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_subtitle());
}
std::string Mission::Details() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_details());
}

MissionTaskList Mission::MissionTasks() const {
  return TaskCatalogue().MissionTasksFromIDs(MissionTaskIDs());
}
MissionAwardList Mission::MissionAwards() const {
  return TaskCatalogue().MissionAwardsFromIDs(MissionAwardIDs());
}
MissionRequisiteList Mission::MissionRequisites() const {
  return TaskCatalogue().MissionRequisitesFromIDs(MissionRequisiteIDs());
}

int32_t Mission::MissionComparer::Compare(const Mission& x, const Mission& y) const {
  // Widened first, since the difference of two int32 values may not fit in one: 2000000000 -
  // (-2000000000) is 4000000000, which clamps to 2147483647. The sign survives, so the sort order
  // stays right at the extremes.
  const int64_t difference = int64_t{x.OrderBy()} - int64_t{y.OrderBy()};
  return static_cast<int32_t>(std::clamp<int64_t>(difference, std::numeric_limits<int32_t>::min(),
                                                  std::numeric_limits<int32_t>::max()));
}

std::string MissionTask::Details() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_details());
}
MissionAwardList MissionTask::MissionAwards() const {
  return TaskCatalogue().MissionAwardsFromIDs(MissionAwardIDs());
}
MissionTaskEventList MissionTask::MissionTaskEvents() const {
  return TaskCatalogue().MissionTaskEventsFromIDs(MissionTaskEventIDs());
}
std::shared_ptr<::Mission> MissionTask::Mission() const {
  return LastOf(TaskCatalogue().MissionsByMissionTaskID(MissionTaskID()));
}

std::shared_ptr<::MissionTask> MissionTaskEvent::MissionTask() const {
  return LastOf(TaskCatalogue().MissionTasksByMissionTaskEventID(MissionTaskEventID()));
}

// The link is followed backwards, from the requisite's id to the missions that list it; several
// may share one requisite, hence the pick of a single owner.
std::shared_ptr<::Mission> MissionRequisite::Mission() const {
  return LastOf(TaskCatalogue().MissionsByMissionRequisiteID(MissionRequisiteID()));
}

std::string MissionAIRacer::Dialog() const {
  return LocalizationHelper::GetStaticDataLoc(record_.get_dialog());
}
