// The session store's race room refresh (SessionDataManager::UpdateUsersInRaceChatRoom) for a
// room of 60 users whose complete list arrives with 5 changes: one user changed cars, two changed
// presence, one entered and one left. Each pass works from a copy of the room's users, builds
// records for the new and changed users, updates the list and posts the left, entered and
// presence notifications; the presence changes redraw the users' cells. The room is laid out
// again, untimed, before every pass. Goal: under 100 us.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/player_services.h"
#include "model/race_lobby_user_tree.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "player/session_data_manager.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kRoomSize = 60;

class Cell : public ITreeNodeDisplay {
 public:
  void Destroy() override {}
  void _displayTreeNode(const std::shared_ptr<ITreeNode>&) override {}
  GameObject* View() const override { return nullptr; }
  void SetView(GameObject*) override {}
  void PrepareToBeShown() override { ++redraws; }
  void PrepareToBeHidden() override {}
  void ShowAsExpanded() override {}
  void ShowAsCollapsed() override {}
  void SetSelected(bool) override {}
  int redraws = 0;
};

Json UserEntry(int index, int userCarId, int presence) {
  return Json{{"userID", "user-" + std::to_string(index)},
              {"nickName", "Racer " + std::to_string(index)},
              {"imgVersion", 1},
              {"streetCred", 100 + index},
              {"presence", presence},
              {"ssUserCar", Json{{"messageVersion", 1}, {"carID", 70}, {"userCarID", userCarId}}}};
}

std::vector<std::shared_ptr<SSUser>> Room() {
  std::vector<std::shared_ptr<SSUser>> users;
  for (int i = 0; i < kRoomSize; ++i) {
    std::optional<Error> error;
    users.push_back(SSUser::FromDictionary(UserEntry(i, 1000 + i, 1), error));
  }
  return users;
}

// The server's list: user-3 on another car, user-10 and user-20 busy, user-59 gone, user-60 new.
Json Refresh() {
  Json list = Json::array();
  for (int i = 0; i < kRoomSize - 1; ++i)
    list.push_back(UserEntry(i, i == 3 ? 5000 : 1000 + i, i == 10 || i == 20 ? 2 : 1));
  list.push_back(UserEntry(kRoomSize, 1000 + kRoomSize, 1));
  return list;
}

class Player : public PlayerStoreService {
 public:
  std::shared_ptr<User> user = std::make_shared<User>();
  std::shared_ptr<User> SignedInUser() override { return user; }
};

void BM_UpdateUsersInRaceChatRoom(benchmark::State& state) {
  auto cell = std::make_shared<Cell>();
  RaceLobbyUserNode::SetDisplayMaker([&](const std::shared_ptr<RaceLobbyUserNode>&) { return cell; });
  Player player;
  player.user->UserID = "user-0";
  const auto installed = ServiceSlot<PlayerStoreService>::InstallScoped(player);
  SessionDataManager session;
  // Joining remembers the player; the room is then laid out afresh before every pass.
  session.JoinRaceChatRoom(Json::array({UserEntry(0, 1000, 1)}), "room-1", 0, false);
  const Json list = Refresh();
  for (auto _ : state) {
    state.PauseTiming();
    session.RaceChatUsers.Clear();
    session.RaceChatUsers.AddRange(Room());
    state.ResumeTiming();
    session.UpdateUsersInRaceChatRoom(list);
  }
  if (session.RaceChatUsers.Count() != kRoomSize || cell->redraws == 0)
    state.SkipWithError("refresh went wrong");
  RaceLobbyUserNode::SetDisplayMaker(nullptr);
}
BENCHMARK(BM_UpdateUsersInRaceChatRoom)->Unit(benchmark::kMicrosecond);

// The list operations alone: the copy, and a user leaving from the middle of the room.
void BM_RoomListCopyAndRemove(benchmark::State& state) {
  const auto room = Room();
  RaceLobbyUserTree tree;
  for (auto _ : state) {
    state.PauseTiming();
    tree.Clear();
    tree.AddRange(room);
    state.ResumeTiming();
    benchmark::DoNotOptimize(tree.CopyOfUsers());
    tree.Remove(room[kRoomSize / 2]);
  }
}
BENCHMARK(BM_RoomListCopyAndRemove)->Unit(benchmark::kMicrosecond);

}  // namespace
