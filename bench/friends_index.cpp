// The friends screen's list building over 500 friends (a third online, names in mixed scripts
// and cases): split by presence, sorted by the root collator, the header's subtitle filled. It
// runs on every presence change. Goal under 2 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/system_info.h"
#include "model/friend.h"
#include "model/ss_user.h"
#include "player/session_data_manager.h"
#include "social/friends/friends_controller.h"
#include "social/friends/friends_screens.h"
#include "social/friends/friends_texts.h"
#include "social/profile/profile_screens.h"
#include "ui/navigation_commander.h"

namespace {

void BM_SetupIndexViewFiveHundredFriends(benchmark::State& state) {
  Debug::SetConsoleEnabled(false);
  Engine engine;
  Screen::SetResolution(1280, 720);
  RegisterProfileScreens();
  RegisterFriendsScreens();
  auto* screen =
      NavigationCommander::SharedInstance().UIViewControllerFromClassName<FriendsController>(FriendsTexts::FriendsControllerClass);
  if (!screen) {
    state.SkipWithError("no friends screen");
    return;
  }
  const char* stems[] = {"Ärger", "zed", "Bram", "émile", "Ωmega", "anna", "Zoë", "Ćiro"};
  FriendsController::Friends friends;
  for (int i = 0; i < 500; ++i) {
    auto entry = std::make_shared<Friend>();
    entry->FriendID = "u-" + std::to_string(i);
    entry->Username = std::string(stems[i % 8]) + std::to_string((i * 7919) % 1000);
    friends.push_back(entry);
    if (i % 3 == 0) {
      auto live = std::make_shared<SSUser>();
      live->UserID = entry->FriendID;
      live->SetPresence(SSUserPresence::Online);
      SessionDataManager::SharedInstance().UpdateFriendsList(live);
    }
  }
  screen->sourceFriends = friends;
  for (auto _ : state) {
    screen->SetupIndexView();
    benchmark::DoNotOptimize(screen->displayedFriends.data());
  }
  state.counters["goal_ms"] = 2;
}
BENCHMARK(BM_SetupIndexViewFiveHundredFriends)->Unit(benchmark::kMicrosecond);

}  // namespace
