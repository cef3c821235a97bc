#include "model/user_mission.h"

#include "model/user.h"
#include "foundation/model_class.h"

std::shared_ptr<User> UserMissionRow::User() const {
  std::shared_ptr<::User> user = user_.lock();
  if (user && !user->IsInitialised()) user->Init();
  return user;
}

void RegisterMissionProgressClasses() {
  ModelClassBuilder<UserMission>("UserMission")
      .Property("MissionID", &UserMission::MissionID)
      .Property("TotalCompletedTasks", &UserMission::TotalCompletedTasks)
      .Property("UserCarID", &UserMission::UserCarID)
      .Property("WasAwarded", &UserMission::WasAwarded)
      .Property("WasViewed", &UserMission::WasViewed)
      .Property("WasCollected", &UserMission::WasCollected)
      .Register();
  ModelClassBuilder<UserMissionTask>("UserMissionTask")
      .Property("MissionTaskID", &UserMissionTask::MissionTaskID)
      .Property("TotalCount", &UserMissionTask::TotalCount)
      .Property("UserCarID", &UserMissionTask::UserCarID)
      .Property("WasAwarded", &UserMissionTask::WasAwarded)
      .Property("AwardBaseValue", &UserMissionTask::AwardBaseValue)
      .Register();
  ModelClassBuilder<UserMissionTaskEvent>("UserMissionTaskEvent")
      .Property("MissionTaskEventID", &UserMissionTaskEvent::MissionTaskEventID)
      .Property("TotalCount", &UserMissionTaskEvent::TotalCount)
      .Property("UserCarID", &UserMissionTaskEvent::UserCarID)
      .Register();
  ModelClassBuilder<UserMissionRequisite>("UserMissionRequisite")
      .Property("MissionRequisiteID", &UserMissionRequisite::MissionRequisiteID)
      .Register();
}
