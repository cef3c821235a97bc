// SpectatorRaceHandler: replays one recent race of the room behind the idle lobby. It takes the
// next race whose two cars the engine has cached (dropping the others), has the engine bridge
// load both cars, then shows the intro card for five seconds, the header strip while the race
// manager replays the race with the times that decided it, and lets the lobby's results state
// take the header away when the results show. The lobby manager owns it, serves its delegate and
// replaces it with a new one whenever it stops a replay. The three delegates are held weakly (one
// gone counts as absent). Main thread only.
#pragma once

#include <memory>

#include "engine/game_object.h"
#include "foundation/notification_center.h"
#include "lobby/replay/race_replay_handler_delegate.h"
#include "lobby/replay/replay_race_retriever.h"
#include "race/race_manager.h"

class SSRace;

class SpectatorRaceHandler : public NotificationObserver {
 public:
  SpectatorRaceHandler(std::weak_ptr<RaceManagerControlsDelegate> controlsDelegate,
                       std::weak_ptr<RaceResultsDelegate> resultsDelegate,
                       std::weak_ptr<SpectatorRaceHandlerDelegate> spectatorDelegate);
  ~SpectatorRaceHandler() override;
  SpectatorRaceHandler(const SpectatorRaceHandler&) = delete;
  SpectatorRaceHandler& operator=(const SpectatorRaceHandler&) = delete;

  // True when a race was found and its cars are being loaded into the scene.
  bool StartRaceWithRaceManager(const std::shared_ptr<RaceManager>& raceManager);
  // The engine bridge's news that both cars are in: the race is configured and the intro shows.
  void CarsLoaded(const NSNotification& notification);
  // The intro is over: the header shows and the replay starts.
  void IntroComplete();
  // The replay's results are about to show: the header goes.
  void ShowingRaceResults();
  // Takes both views away, stops their timers and stops listening; the handler is idle again.
  void CleanUp();
  void Dealloc() { CleanUp(); }

  SpectatorRaceIntroView* spectatorRaceIntroView() const { return introView_.Get(); }
  SpectatorRaceHeaderView* spectatorRaceHeaderView() const { return headerView_.Get(); }

  std::weak_ptr<RaceManager> raceManager;
  std::weak_ptr<RaceManagerControlsDelegate> raceManagerControlsDelegate;
  std::weak_ptr<RaceResultsDelegate> raceResultsDelegate;
  std::weak_ptr<SpectatorRaceHandlerDelegate> TheDelegate;
  std::shared_ptr<SSRace> CurrentRace;
  SpectatorRaceRetriever spectatorRaceRetriever;

 private:
  void RemoveIntroView();
  void RemoveHeaderView();

  Handle<SpectatorRaceIntroView> introView_;
  Handle<SpectatorRaceHeaderView> headerView_;
};
