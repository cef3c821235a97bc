// The session store's race room refresh (SessionDataManager::UpdateUsersInRaceChatRoom) for a
// room of the benchmark's argument in users (60 to 4,000), whose complete list arrives with one
// change in twelve: in each 60 users one changed cars, two changed presence, one left and one
// entered. Each pass works from a copy of the room's users, builds records for the new and
// changed users, updates the list and posts the left, entered and presence notifications; the
// presence changes redraw the users' cells. The room is laid out again before every pass,
// outside the timing (no user waits for that: it stands for the room as it was). Each pass of
// the room is paired with a pass of a 60-user room, in turns, and the counter x_60 is the median
// ratio of their costs per user: a refresh linear in the room's size keeps it near 1 (goal: at
// most 1.5). Goal for the 60-user room itself: under 100 us a pass.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "bench/bench_goals.h"
#include "model/player_services.h"
#include "model/race_lobby_user_tree.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "player/session_data_manager.h"

namespace {

using Json = nlohmann::ordered_json;

constexpr int kSmallRoom = 60;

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

// A room of `size` users, and the server's list of it after the changes: in each 60, the 4th on
// another car, the 11th and 21st busy, the 60th gone, and one new user in its place.
struct Room {
  explicit Room(int size) : size(size) {
    for (int i = 0; i < size; ++i) entries.push_back(UserEntry(i, 1000 + i, 1));
    refresh = Json::array();
    for (int i = 0; i < size; ++i) {
      const int place = i % kSmallRoom;
      if (place == kSmallRoom - 1) continue;
      refresh.push_back(UserEntry(i, place == 3 ? 5000 + i : 1000 + i,
                                  place == 10 || place == 20 ? 2 : 1));
    }
    for (int i = 0; i < size / kSmallRoom; ++i) {
      refresh.push_back(UserEntry(size + i, 1000 + size + i, 1));
    }
  }
  std::vector<std::shared_ptr<SSUser>> Users() const {
    std::vector<std::shared_ptr<SSUser>> users;
    users.reserve(entries.size());
    for (const Json& entry : entries) {
      std::optional<Error> error;
      users.push_back(SSUser::FromDictionary(entry, error));
    }
    return users;
  }
  int size;
  std::vector<Json> entries;
  Json refresh;
};

class Player : public PlayerStoreService {
 public:
  std::shared_ptr<User> user = std::make_shared<User>();
  std::shared_ptr<User> SignedInUser() override { return user; }
};

// The refresh of the room, laid out afresh first; nanoseconds per user of the refresh.
double RefreshPerUser(SessionDataManager& session, const Room& room) {
  session.RaceChatUsers.Clear();
  session.RaceChatUsers.AddRange(room.Users());
  const auto start = std::chrono::steady_clock::now();
  session.UpdateUsersInRaceChatRoom(room.refresh);
  const double ns =
      std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
  return ns / room.size;
}

void BM_UpdateUsersInRaceChatRoom(benchmark::State& state) {
  auto cell = std::make_shared<Cell>();
  RaceLobbyUserNode::SetDisplayMaker([&](const std::shared_ptr<RaceLobbyUserNode>&) { return cell; });
  Player player;
  player.user->UserID = "user-0";
  const auto installed = ServiceSlot<PlayerStoreService>::InstallScoped(player);
  SessionDataManager session;
  // Joining remembers the player; the room is then laid out afresh before every pass.
  session.JoinRaceChatRoom(Json::array({UserEntry(0, 1000, 1)}), "room-1", 0, false);
  const Room room(static_cast<int>(state.range(0)));
  const Room small(kSmallRoom);
  bench::Pairs pairs;
  bool right = true;
  for (auto _ : state) {
    const bool first = pairs.size() % 2 == 0;
    bench::Sample ours{};
    bench::Sample anchor{};
    const auto refreshRoom = [&] {
      ours.wallNs = RefreshPerUser(session, room);
      right = right && session.RaceChatUsers.Count() == room.size;
    };
    if (first) refreshRoom();
    anchor.wallNs = RefreshPerUser(session, small);
    right = right && session.RaceChatUsers.Count() == kSmallRoom;
    if (!first) refreshRoom();
    pairs.Add(ours, anchor);
    state.SetIterationTime(ours.wallNs * room.size / 1e9);
  }
  if (!right || cell->redraws == 0) state.SkipWithError("refresh went wrong");
  state.counters["users"] = room.size;
  state.counters["us_per_user"] = pairs.OursWallNs() / 1000;
  state.counters["us_per_user_60"] = pairs.AnchorWallNs() / 1000;
  if (room.size == kSmallRoom) {
    bench::AtMost(state, "us_room_60", pairs.AnchorWallNs() * kSmallRoom / 1000, 100);
  } else {
    bench::AtMost(state, "x_60", pairs.WallRatio(), 1.5);
  }
  RaceLobbyUserNode::SetDisplayMaker(nullptr);
}
BENCHMARK(BM_UpdateUsersInRaceChatRoom)
    ->Arg(60)
    ->Arg(240)
    ->Arg(1000)
    ->Arg(4000)
    ->UseManualTime()
    ->Unit(benchmark::kMicrosecond);

// The list operations alone: the copy, and a user leaving from the middle of the room.
void BM_RoomListCopyAndRemove(benchmark::State& state) {
  const Room room(static_cast<int>(state.range(0)));
  const auto users = room.Users();
  RaceLobbyUserTree tree;
  double ns = 0;
  for (auto _ : state) {
    tree.Clear();
    tree.AddRange(users);
    const auto start = std::chrono::steady_clock::now();
    benchmark::DoNotOptimize(tree.CopyOfUsers());
    tree.Remove(users[users.size() / 2]);
    const double pass =
        std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
    ns += pass;
    state.SetIterationTime(pass / 1e9);
  }
  state.counters["us_per_user"] = ns / static_cast<double>(state.iterations()) / room.size / 1000;
}
BENCHMARK(BM_RoomListCopyAndRemove)->Arg(60)->Arg(4000)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace
