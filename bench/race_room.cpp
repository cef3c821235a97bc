// A race room refresh as the session store runs it over the room's user list, for a room of 60
// users whose complete list arrives with 5 changes: one user changed cars, two changed presence,
// one entered and one left. Each pass reads the list's ids, works from a copy of the room's
// users, builds records for the new and changed users and updates the list; the presence changes
// redraw the users' cells. The room is laid out again, untimed, before every pass.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "model/race_lobby_user_tree.h"
#include "model/ss_user.h"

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

void ApplyRefresh(RaceLobbyUserTree& tree, const Json& list, const std::string& playerId) {
  auto unconfirmed = tree.CopyOfUsers();
  for (const auto& entry : list) {
    const auto id = entry.find("userID");
    if (id == entry.end() || !id->is_string()) continue;
    const auto& userId = id->get_ref<const std::string&>();
    auto known = unconfirmed.end();
    for (auto it = unconfirmed.begin(); it != unconfirmed.end(); ++it)
      if ((*it)->UserID == userId) {
        known = it;
        break;
      }
    std::optional<Error> error;
    if (known == unconfirmed.end()) {
      tree.Add(SSUser::FromDictionary(entry, error));
      continue;
    }
    const auto& user = *known;
    const auto car = entry.find("ssUserCar");
    if (car != entry.end() && user->SsUserCar &&
        car->value("userCarID", 0) != user->SsUserCar->UserCarID) {
      if (tree.Contains(user)) tree.Remove(user);
      tree.Add(SSUser::FromDictionary(entry, error));
    } else if (const auto presence = entry.find("presence");
               presence != entry.end() &&
               presence->get<int>() != static_cast<int>(user->Presence())) {
      user->SetPresence(static_cast<SSUserPresence>(presence->get<int>()));
    }
    unconfirmed.erase(known);
  }
  for (const auto& user : unconfirmed)
    if (user->UserID != playerId) tree.Remove(user);
}

void BM_UpdateUsersInRaceChatRoom(benchmark::State& state) {
  auto cell = std::make_shared<Cell>();
  RaceLobbyUserNode::SetDisplayMaker([&](const std::shared_ptr<RaceLobbyUserNode>&) { return cell; });
  const Json list = Refresh();
  RaceLobbyUserTree tree;
  for (auto _ : state) {
    state.PauseTiming();
    tree.Clear();
    tree.AddRange(Room());
    state.ResumeTiming();
    ApplyRefresh(tree, list, "user-0");
  }
  if (tree.Count() != kRoomSize || cell->redraws == 0) state.SkipWithError("refresh went wrong");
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
