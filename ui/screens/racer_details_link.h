// The one way the game opens a racer's profile from an avatar: the racer details screen, made by
// class name, given the tapped racer under RacerDetailsUserKey in its data (as an object, an
// SSUser for other racers or the signed-in User). Main thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "ui/screens/screen_types.h"

inline constexpr const char* kRacerDetailsViewControllerClassName = "RacerDetailsViewController";
// The racer details screen's data holds exactly one of these four keys, each with an object in
// the data's side-table (docs/protocol.md). A live racer (SSUser, or SSUserAI for a computer
// opponent) met in a room, a race or a chat:
inline constexpr const char* RacerDetailsUserKey = "RacerDetailsUser";
// A Friend of the player.
inline constexpr const char* RacerDetailsFriendKey = "RacerDetailsFriend";
// A User record (a search result, the player's own record).
inline constexpr const char* RacerDetailsUserRecordKey = "RacerDetailsUserRecord";
// A UserRaceHistory, or a RecentRacer that the screen converts into one.
inline constexpr const char* RacerDetailsRaceHistoryKey = "RacerDetailsRaceHistory";

// Opens the racer details screen with the data (NavigationCommander.LoadControllerWithClassName).
void OpenRacerDetailsWithData(const NavigationData& data);

// The avatar's click callback (its user id argument is not used). With singleTouchOnly the tap
// opens nothing while more than one finger is on the screen. A null racer opens nothing.
template <class Racer>
std::function<void(const std::string&)> RacerDetailsTapCallback(std::shared_ptr<Racer> racer,
                                                                bool singleTouchOnly);

bool RacerDetailsTapAllowed(bool singleTouchOnly);

template <class Racer>
std::function<void(const std::string&)> RacerDetailsTapCallback(std::shared_ptr<Racer> racer,
                                                                bool singleTouchOnly) {
  return [racer = std::move(racer), singleTouchOnly](const std::string& /*userId*/) {
    if (!racer || !RacerDetailsTapAllowed(singleTouchOnly)) return;
    NavigationData data = NavigationData::object();
    data.SetObject(RacerDetailsUserKey, racer);
    OpenRacerDetailsWithData(data);
  };
}
