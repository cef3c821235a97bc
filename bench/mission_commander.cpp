// The missions engine over a large catalogue: 400 missions of three tasks each (1,200 tasks, 200
// notification names) and a player holding 300 of the missions. One posted report (goal: under
// 50 µs) reaches the 6 tasks of its name, of which those in the player's missions count, pay
// and have their missions checked; a replay of 20 queued reports ends in the upload of every
// changed row (goal: under 2 ms). No engine runs, so the upload is built and handed over but
// not sent.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "campaign/missions/mission_commander.h"
#include "model/user.h"
#include "model/user_mission.h"
#include "player/player_store_prompts.h"
#include "player/user_data_manager.h"
#include "staticdata/static_data_library_manager.h"
#include "staticdata/static_data_manager.h"
#include "tests/staticdata/mission_records_fixture.h"

namespace {

using namespace missionfixture;

constexpr int kMissions = 400;
constexpr int kTasksPerMission = 3;
constexpr int kNames = 200;
constexpr int kPlayerMissions = 300;

// Banners hide at once, so the award queue never waits.
struct HiddenBanners : RepairBannerService {
  void ShowWithTitleAndCallbacks(const std::string&, const std::string&, const std::string&,
                                 const std::string&, std::function<void()>,
                                 std::function<void()> onHide) override {
    if (onHide) onHide();
  }
};

template <class TLibrary, class R>
void Fill(TLibrary& library, const std::vector<R>& rows) {
  library.DataPopulator()->PopulateLibraryFromStoreFile(
      storefixture::Bytes(storefixture::StoreFile(rows)));
}

std::string NameOf(int taskID) { return "Event" + std::to_string(taskID % kNames); }

// The catalogue, the signed-in player with its missions, and the commander observing them.
class LargeCatalogue {
 public:
  LargeCatalogue() {
    StaticDataLibraryManager& libraries = Manager();
    std::vector<MiniMission> missions;
    std::vector<MiniMissionTask> tasks;
    for (int m = 1; m <= kMissions; ++m) {
      MissionSpec spec{.id = m, .orderBy = m, .awards = {2}};
      for (int t = 0; t < kTasksPerMission; ++t) {
        const int id = (m - 1) * kTasksPerMission + t + 1;
        spec.tasks.push_back(id);
        // Counts far below the goal: every report counts, pays and uploads, and no mission
        // completes, so each round does the same work.
        MiniMissionTask task = TaskRow(id, NameOf(id), {}, {}, {1});
        task.set_total_count(1'000'000'000);
        tasks.push_back(task);
      }
      missions.push_back(MissionRow(spec));
    }
    Fill(libraries.MissionLibrary(), missions);
    Fill(libraries.MissionTaskLibrary(), tasks);
    Fill(libraries.MissionAwardLibrary(),
         std::vector<MiniMissionAward>{AwardRow(1, "Coin", 10), AwardRow(2, "Coin", 500)});
    Fill(libraries.MissionRequisiteLibrary(), std::vector<MiniDataTypes::MiniMissionRequisite>{});
    Fill(libraries.MissionTaskEventLibrary(), std::vector<MiniMissionTaskEvent>{});
    StaticDataManager::SharedInstance().CreateMissions();

    user_ = std::make_shared<User>();
    user_->UserID = "bench-player";
    UserDataManager& store = UserDataManager::SharedInstance();
    store.SetUser(user_);
    for (int m = 1; m <= kPlayerMissions; ++m) {
      auto row = store.CreateNewMission();
      row->MissionID = m;
      user_->Missions.push_back(row);
    }
    MissionCommander::ResetSharedInstance();
    MissionCommander::SharedInstance().LoadMissions();
    store.PendingMissionUpdates.clear();
  }
  ~LargeCatalogue() {
    MissionCommander::ResetSharedInstance();
    UserDataManager::SharedInstance().SetUser(nullptr);
    Manager().ClearAllLibraries();
  }

 private:
  HiddenBanners banners_;
  SlotInstallation<RepairBannerService> bannerSlot_ = RepairBanner::InstallScoped(banners_);
  std::shared_ptr<User> user_;
};

void BM_OneReportAgainstALargeCatalogue(benchmark::State& state) {
  LargeCatalogue catalogue;
  for (auto _ : state) {
    MissionCommander::PostMissionNotification("Event7", 0);
  }
  state.counters["goal_us"] = 50;
}
BENCHMARK(BM_OneReportAgainstALargeCatalogue)->Unit(benchmark::kMicrosecond);

void BM_ATwentyReportReplayWithItsUpload(benchmark::State& state) {
  LargeCatalogue catalogue;
  for (auto _ : state) {
    for (int i = 0; i < 20; ++i) {
      MissionCommander::QueueMissionNotification("Event" + std::to_string(i), 0);
    }
    MissionCommander::SharedInstance().StartMissionQueue();
  }
  state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_ATwentyReportReplayWithItsUpload)->Unit(benchmark::kMicrosecond);

}  // namespace
