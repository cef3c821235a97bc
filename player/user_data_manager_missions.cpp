// The player's mission rows: creating and adding them, the upload queue, the mission lists,
// the campaign position and the drivers' challenge result.
#include <algorithm>
#include <limits>

#include "foundation/juv_log.h"
#include "model/car_class.h"
#include "model/mission.h"
#include "model/mission_business_extension.h"
#include "model/user.h"
#include "model/user_mission.h"
#include "player/clamped_sum.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"

namespace {

using MissionRows = std::vector<std::shared_ptr<UserMission>>;
namespace UM = BusinessExtension::UserMissionBusinessExtension;

// The player's rows, nulls left out; the caller's list is a copy.
MissionRows CopyOfMissions(const User& user) {
  // The copy is shallow: callers may erase and sort the list without touching the order of
  // User.Missions, but a change made to a row through it changes the player's own row.
  MissionRows rows;
  for (const auto& row : user.Missions) {
    if (row) rows.push_back(row);
  }
  return rows;
}

// The sort is stable, so rows with equal OrderBy values keep the order they have in User.Missions.
// It dereferences without a test and so needs a list without nulls, as CopyOfMissions gives.
void SortByOrderBy(MissionRows& rows) {
  std::stable_sort(rows.begin(), rows.end(),
                   [](const auto& a, const auto& b) { return UM::OrderBy(*a) < UM::OrderBy(*b); });
}

// The ids keep the catalogue's order, which CurrentTournament relies on when it takes the last one
// as the end of the campaign. The list is built anew on each call, so callers fetch it once before
// their loop.
std::vector<int32_t> TournamentMissionIDs() {
  std::vector<int32_t> ids;
  for (const auto& mission : StaticDataManager::SharedInstance().GetAllTournamentMissions()) {
    if (mission) ids.push_back(mission->MissionID());
  }
  return ids;
}

bool Contains(const std::vector<int32_t>& ids, int32_t id) {
  return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// The member pointer picks the id field to compare, so one search serves missions, tasks and task
// events. With duplicate ids the first row wins; null rows are passed over, and no match gives
// null.
template <class TRow, class TId>
std::shared_ptr<TRow> FirstWithId(const std::vector<std::shared_ptr<TRow>>& rows, TId TRow::*field,
                                  int32_t id) {
  for (const auto& row : rows) {
    if (row && (*row).*field == id) return row;
  }
  return nullptr;
}

}  // namespace

// --- Creating and queueing -------------------------------------------------------------------

std::shared_ptr<UserMission> UserDataManager::CreateNewMission() {
  // The new row is in no list and in no queue yet; AddMissionDoPost does both once the caller has
  // filled it in.
  return std::make_shared<UserMission>();
}
std::shared_ptr<UserMissionTask> UserDataManager::CreateNewMissionTask() {
  return std::make_shared<UserMissionTask>();
}
std::shared_ptr<UserMissionTaskEvent> UserDataManager::CreateNewMissionTaskEvent() {
  return std::make_shared<UserMissionTaskEvent>();
}
std::shared_ptr<UserMissionRequisite> UserDataManager::CreateNewMissionRequisite() {
  return std::make_shared<UserMissionRequisite>();
}

// The row joins the player's list before it is queued, so with post set the player already holds
// it when the request goes out. Post sends the whole pending queue, not just this row.
void UserDataManager::AddMissionDoPost(const std::shared_ptr<UserMission>& mission, bool post) {
  if (!mission) return;
  User()->AddMissionsObject(mission);
  UpdateMission(mission, post);
}

void UserDataManager::AddMissionTaskDoPost(const std::shared_ptr<UserMissionTask>& task,
                                           bool post) {
  if (!task) return;
  User()->AddMissionTasksObject(task);
  UpdateMissionTaskDoPost(task, post);
}

void UserDataManager::AddMissionTaskEventDoPost(const std::shared_ptr<UserMissionTaskEvent>& event,
                                                bool post) {
  if (!event) return;
  User()->AddMissionTaskEventsObject(event);
  UpdateMissionTaskEventDoPost(event, post);
}

void UserDataManager::AddMissionRequisiteDoPost(
    const std::shared_ptr<UserMissionRequisite>& requisite, bool post) {
  if (!requisite) return;
  User()->AddMissionRequisitesObject(requisite);
  UpdateMissionRequisiteDoPost(requisite, post);
}

// The rows of the four kinds share this one queue, so related changes can be collected with post
// false and sent together by the last call. Queue A, then B, then A again with post true: the list
// holds A and B once, and both go out in one request.
void UserDataManager::QueueMissionUpdate(const MissionModel& row, bool post) {
  // A null row returns before the post step, so such a call sends nothing even with post true.
  if (!row) return;
  const bool queued = std::any_of(PendingMissionUpdates.begin(), PendingMissionUpdates.end(),
                                  [&](const VCWebSyncActionRequests::MissionObject& pending) {
                                    // An entry that holds another alternative of the variant gives
                                    // null here and so never counts as a duplicate of the row.
                                    const auto* model = std::get_if<MissionModel>(&pending);
                                    return model && *model == row;
                                  });
  // A row that is already pending keeps its first place in the queue.
  if (!queued) PendingMissionUpdates.emplace_back(row);
  if (post) UpdateMissionData();
}

void UserDataManager::UpdateMission(const std::shared_ptr<UserMission>& mission, bool post) {
  QueueMissionUpdate(mission, post);
}
void UserDataManager::UpdateMissionTaskDoPost(const std::shared_ptr<UserMissionTask>& task,
                                              bool post) {
  QueueMissionUpdate(task, post);
}
void UserDataManager::UpdateMissionTaskEventDoPost(
    const std::shared_ptr<UserMissionTaskEvent>& event, bool post) {
  QueueMissionUpdate(event, post);
}
void UserDataManager::UpdateMissionRequisiteDoPost(
    const std::shared_ptr<UserMissionRequisite>& requisite, bool post) {
  QueueMissionUpdate(requisite, post);
}

void UserDataManager::UpdateMissionData() {
  // An empty queue makes no request, so callers may flush without checking first.
  if (PendingMissionUpdates.empty()) return;
  // Taken out first: a send that queues more work starts a fresh list.
  std::vector<VCWebSyncActionRequests::MissionObject> pending;
  pending.swap(PendingMissionUpdates);
  VCWebSyncActionRequests::UpdateMissionData(pending);
}

void UserDataManager::UpdateMissionDataWithRaceSummary(
    const std::shared_ptr<const ISyncRaceSummary>& summary) {
  // The summary goes in behind the rows already waiting, so the race's mission changes and its
  // summary travel in the same request. Without a summary the waiting rows are still sent.
  if (summary) PendingMissionUpdates.emplace_back(summary);
  UpdateMissionData();
}

// This overload goes straight to the request and leaves PendingMissionUpdates alone: rows waiting
// there are neither sent nor removed. The unnamed bool has no effect.
void UserDataManager::UpdateMission(const std::shared_ptr<UserMission>& mission,
                                    const std::vector<MissionModel>& changes, bool,
                                    JUVJSONRequestSuccessBlock success,
                                    JUVJSONRequestFailedBlock failure) {
  VCWebSyncActionRequests::UpdateMission(mission, changes, std::move(success), std::move(failure));
}

void UserDataManager::UpdateMission(const std::shared_ptr<UserMission>& mission,
                                    const std::vector<MissionModel>& changes, bool flag) {
  // Two null callbacks mean that the caller hears nothing of the outcome. The flag is handed on,
  // but the longer overload ignores it.
  UpdateMission(mission, changes, flag, nullptr, nullptr);
}

// --- Queries ---------------------------------------------------------------------------------

std::shared_ptr<UserMission> UserDataManager::GetUserMissionWithMissionID(int32_t missionId) {
  // Null means that the player has no row for the mission, and callers read that differently:
  // CurrentRound passes over such a round, while AllCarsForRoundsUncollected counts it as
  // uncollected.
  return FirstWithId(User()->Missions, &UserMission::MissionID, missionId);
}

std::shared_ptr<UserMissionTask> UserDataManager::GetUserMissionTaskWithMissionTaskID(
    int32_t missionTaskId) {
  return FirstWithId(User()->MissionTasks, &UserMissionTask::MissionTaskID, missionTaskId);
}

std::shared_ptr<UserMissionTaskEvent>
UserDataManager::GetUserMissionTaskEventWithMissionTaskEventID(int32_t missionTaskEventId) {
  return FirstWithId(User()->MissionTaskEvents, &UserMissionTaskEvent::MissionTaskEventID,
                     missionTaskEventId);
}

MissionRows UserDataManager::GetAllVisibleOpenMissions() {
  MissionRows rows = CopyOfMissions(*User());
  std::erase_if(rows, [](const auto& row) {
    // HasMission is tested first, so a row that fails it never reaches HiddenFromUser here or
    // OrderBy in the sort below.
    return !UM::HasMission(*row) || row->WasCollected || UM::HiddenFromUser(*row);
  });
  // The award state outranks the order value: an awarded row with order 9 comes before an
  // unawarded one with order 1. Within each group the lower order comes first.
  std::stable_sort(rows.begin(), rows.end(), [](const auto& a, const auto& b) {
    // false before true: awarded missions first.
    if (a->NotYetAwarded() != b->NotYetAwarded()) return !a->NotYetAwarded();
    return UM::OrderBy(*a) < UM::OrderBy(*b);
  });
  return rows;
}

// The counterpart of GetAllVisibleOpenMissions: only the hidden test is reversed, so an
// uncollected row that has its mission lands in exactly one of the two lists. Awarded rows are not
// moved to the front here.
MissionRows UserDataManager::GetAllHiddenOpenMissions() {
  MissionRows rows = CopyOfMissions(*User());
  std::erase_if(rows, [](const auto& row) {
    return !UM::HasMission(*row) || row->WasCollected || !UM::HiddenFromUser(*row);
  });
  SortByOrderBy(rows);
  return rows;
}

MissionRows UserDataManager::GetAllActiveMissions() {
  MissionRows rows = CopyOfMissions(*User());
  // Active means not yet awarded. Hidden rows stay in, so this list can hold missions that
  // GetAllVisibleOpenMissions leaves out.
  std::erase_if(rows, [](const auto& row) { return !UM::HasMission(*row) || row->WasAwarded; });
  SortByOrderBy(rows);
  return rows;
}

// Despite the general name, only tournament rows pass: the prize has been awarded but not
// collected, and the id must be in the catalogue's tournament list. The rows keep the player's
// order, as nothing sorts them.
MissionRows UserDataManager::GetAwardedButNotCompletedMissions() {
  const std::vector<int32_t> tournaments = TournamentMissionIDs();
  MissionRows rows = CopyOfMissions(*User());
  std::erase_if(rows, [&](const auto& row) {
    return !row->WasAwarded || row->WasCollected || !Contains(tournaments, row->MissionID);
  });
  return rows;
}

// The tasks come out mission by mission in the order of GetAllActiveMissions, followed by the
// optional tasks. Nothing removes duplicates, so a task present in both sources is listed twice.
std::vector<std::shared_ptr<MissionTask>> UserDataManager::GetAllActiveMissionTasks() {
  std::vector<std::shared_ptr<MissionTask>> tasks;
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  for (const auto& row : GetAllActiveMissions()) {
    const std::shared_ptr<Mission> mission = catalogue.GetMissionWithMissionID(row->MissionID);
    // A row whose mission the catalogue does not return adds no tasks, but the remaining rows are
    // still read.
    if (!mission) continue;
    for (const auto& task : mission->MissionTasks()) {
      if (task) tasks.push_back(task);
    }
  }
  // The optional tasks are added whatever rows the player has, so the result can be filled even
  // without an active mission.
  for (const auto& task : StaticDataLibraryManager::SharedInstance()
                              .MissionTaskLibrary()
                              .GetAllOptionalMissionTasks()) {
    if (task) tasks.push_back(task);
  }
  return tasks;
}

int32_t UserDataManager::GetTotalCompletedMissions() {
  int32_t count = 0;
  for (const auto& row : User()->Missions) {
    // Collecting a mission lowers the count: with three awarded rows of which one is collected,
    // the result is 2. Unlike GetAwardedButNotCompletedMissions, this takes in missions that are
    // not tournaments.
    if (row && row->WasAwarded && !row->WasCollected) ++count;
  }
  return count;
}

// --- Campaign position -----------------------------------------------------------------------

std::shared_ptr<UserMission> UserDataManager::CurrentTournament() {
  const std::vector<int32_t> tournaments = TournamentMissionIDs();
  // The walk follows the player's rows, not the catalogue, so of two uncollected tournaments the
  // one earlier in User.Missions is current.
  for (const auto& row : User()->Missions) {
    if (row && !row->WasCollected && Contains(tournaments, row->MissionID)) return row;
  }
  // A catalogue without tournaments gives a blank row instead of null, so a caller's null test
  // does not catch this case.
  if (tournaments.empty()) return std::make_shared<UserMission>();
  // With no uncollected tournament row left, the last tournament stands in. Its row is then a
  // collected one, which HasCompletedCampaignClass takes as the end of the campaign, or null if
  // the player has none.
  return GetUserMissionWithMissionID(tournaments.back());
}

std::shared_ptr<UserMission> UserDataManager::CurrentRound() {
  const std::shared_ptr<UserMission> tournament = CurrentTournament();
  if (!tournament) return nullptr;
  MissionStaticDataLibrary& missions = StaticDataLibraryManager::SharedInstance().MissionLibrary();
  // The rounds are tried in the library's order, and the first one with an uncollected row is
  // current. Null comes back when no round qualifies.
  for (const auto& round : missions.GetAllRoundsForTournamentByMissionID(tournament->MissionID)) {
    if (!round) continue;
    const std::shared_ptr<UserMission> row = GetUserMissionWithMissionID(round->MissionID());
    if (row && !row->WasCollected) return row;
  }
  return nullptr;
}

std::vector<std::shared_ptr<Car>> UserDataManager::AllCarsForRoundsUncollected() {
  std::vector<std::shared_ptr<Car>> cars;
  const std::shared_ptr<UserMission> tournament = CurrentTournament();
  if (!tournament) return cars;
  StaticDataLibraryManager& libraries = StaticDataLibraryManager::SharedInstance();
  for (const auto& round :
       StaticDataManager::SharedInstance().GetAllRoundsForTournamentWithMissionID(
           tournament->MissionID)) {
    if (!round) continue;
    const std::shared_ptr<UserMission> row = GetUserMissionWithMissionID(round->MissionID());
    // Only a collected row rules a round out. A round the player has no row for still counts, so
    // the list also covers rounds that are yet to be reached.
    if (row && row->WasCollected) continue;
    const std::shared_ptr<MissionAIRacer> racer =
        libraries.MissionAIRacerLibrary().GetMissionAIRacerByMissionID(round->MissionID());
    // A CarID of 0 is treated as no car, and the round is left out.
    if (!racer || racer->CarID() == 0) continue;
    if (std::shared_ptr<Car> car = libraries.CarLibrary().GetCarByCarID(racer->CarID())) {
      // A car is added once per round: if two uncollected rounds both use car 12, it is listed
      // twice. The list can also be shorter than the rounds, so its index is not a round number.
      cars.push_back(std::move(car));
    }
  }
  return cars;
}

std::shared_ptr<CarClass> UserDataManager::GetCurrentCampaignCarClass() {
  const std::shared_ptr<UserMission> tournament = CurrentTournament();
  if (!tournament) {
    JUVLog::Warning("UserDataManager: no current tournament, so no campaign class");
    return nullptr;
  }
  StaticDataManager& catalogue = StaticDataManager::SharedInstance();
  const std::shared_ptr<Mission> mission = catalogue.GetMissionWithMissionID(tournament->MissionID);
  // The test for an empty list must come before front() below, which needs at least one class id.
  if (!mission || mission->CarClassIDs().empty()) {
    JUVLog::Warning("UserDataManager: the current tournament " +
                    std::to_string(tournament->MissionID) + " names no car class");
    return nullptr;
  }
  // Only the first class id of the tournament counts; further ids are ignored.
  return catalogue.GetCarClassWithClassID(mission->CarClassIDs().front());
}

bool UserDataManager::HasCompletedCampaignClass(const CarClass& carClass) {
  const std::shared_ptr<CarClass> current = GetCurrentCampaignCarClass();
  // Classes are compared by sort order, not by id. With the current class at 3, a class at 2 is
  // complete at once, while one at 3 or 4 depends on the tournament check below.
  if (current && carClass.SortOrder() < current->SortOrder()) return true;
  const std::shared_ptr<UserMission> tournament = CurrentTournament();
  // CurrentTournament prefers uncollected rows, so a collected one here comes from its fallback to
  // the last tournament. Every class then counts as completed, whatever its sort order.
  return tournament && tournament->WasCollected;
}

// --- Drivers' challenge ------------------------------------------------------------------------

void UserDataManager::UserFinishedDriversChallengeWithPrizeStartDateWinnerRaceFPS(uint32_t prize,
                                                                                  double startDate,
                                                                                  bool winner,
                                                                                  double raceFPS) {
  if (winner) {
    const std::shared_ptr<::User> user = User();
    // The sum is taken in 64 bits so that it cannot overflow and can show whether the clamped one
    // was cut. With 2147483000 coins and a prize of 1000 the total is 2147484000, above the int
    // limit of 2147483647, so the two differ and the warning is logged.
    const int64_t total = static_cast<int64_t>(user->Coins()) + prize;
    const int32_t coins = player::ClampedSum(user->Coins(), prize);
    if (coins != total) JUVLog::Warning("UserDataManager: the coins are capped at the int range");
    // The server records the prize from the result below; the local balance moves ahead of it.
    JUVLog::Warning("UserDataManager: the drivers' challenge prize of " + std::to_string(prize) +
                    " coins is credited locally before the server's answer");
    user->SetCoins(coins);
  }
  // The result is sent for losers too, whose balance stays as it was. The prize amount is not
  // among the arguments.
  VCWebSyncActionRequests::SaveDriversChallengeFinishWithStartDate(startDate, winner, raceFPS);
}
