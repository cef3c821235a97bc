/*
 * Connects the model's catalogue lookups to the static data libraries by passing each call on to
 * the library that answers it. The bridge holds no state and fetches the library through
 * Libraries() on every call. It is installed from the constructor of MissionStaticDataLibrary.
 */
#include "staticdata/mission_lookup_bridge.h"

#include "model/mission_lookup.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_parts.h"

namespace {

using StaticDataParts::Libraries;

// Results keep the rules of the library behind them: missions, awards and task events are shared
// objects, tasks and requisites are new ones per call.
class MissionLookupBridge final : public MissionCatalogueLookup {
 public:
  MissionTaskList MissionTasksFromIDs(const std::vector<int32_t>& ids) override {
    return Libraries().MissionTaskLibrary().GetArrayOfMissionTasksFromArrayOfMissionTaskIDs(ids);
  }
  MissionAwardList MissionAwardsFromIDs(const std::vector<int32_t>& ids) override {
    return Libraries().MissionAwardLibrary().GetArrayOfMissionAwardsFromArrayOfMissionAwardIDs(ids);
  }
  MissionRequisiteList MissionRequisitesFromIDs(const std::vector<int32_t>& ids) override {
    return Libraries()
        .MissionRequisiteLibrary()
        .GetArrayOfMissionRequisitesFromArrayOfMissionRequisiteIDs(ids);
  }
  MissionTaskEventList MissionTaskEventsFromIDs(const std::vector<int32_t>& ids) override {
    return Libraries()
        .MissionTaskEventLibrary()
        .GetArrayOfMissionTaskEventsFromArrayOfMissionTaskEventIDs(ids);
  }
  MissionList MissionsByMissionAwardID(int32_t id) override {
    return Libraries().MissionLibrary().GetAllMissionsByMissionAwardIDNumber(id);
  }
  MissionList MissionsByMissionTaskID(int32_t id) override {
    return Libraries().MissionLibrary().GetAllMissionsByMissionTaskIDNumber(id);
  }
  MissionList MissionsByMissionRequisiteID(int32_t id) override {
    return Libraries().MissionLibrary().GetAllMissionsByMissionRequisiteIDNumber(id);
  }
  MissionTaskList MissionTasksByMissionTaskEventID(int32_t id) override {
    return Libraries().MissionTaskLibrary().GetAllMissionTasksByMissionTaskEventIDNumber(id);
  }
  std::shared_ptr<Mission> MissionByMissionID(int32_t id) override {
    return Libraries().MissionLibrary().GetMissionByMissionID(id);
  }
};

}  // namespace

void InstallMissionLookupBridge() {
  // Built on the first call and kept until the program ends, so the installed pointer stays valid
  // and repeated calls pass the same address. Nothing here calls Libraries(), so installing does
  // not need the libraries to be reachable yet.
  static MissionLookupBridge bridge;
  MissionCatalogue::Install(&bridge);
}
