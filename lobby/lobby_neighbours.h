// What the race lobby and the live challenge need of folders built above them (social services
// and others), one narrow interface per neighbour, installed at start-up through ServiceSlot by
// the folder that owns it. Until one is installed its defaults answer neutrally. Main thread only.
#pragma once

#include <string>
#include <vector>

// The game-service achievements (SocialAchievementsManager). The default keeps the unlocked ids
// in order and sends nothing.
class LobbyAchievementsService {
 public:
  virtual ~LobbyAchievementsService() = default;
  virtual void UnlockAchievement(const std::string& id) { unlocked.push_back(id); }

  std::vector<std::string> unlocked;
};
