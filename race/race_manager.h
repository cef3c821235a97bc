// RaceManager: owns one race from its configuration to the results screen. Its owner (a race
// lobby, the tutorial, the spectator view, the drivers' challenge) makes one per race with
// std::make_shared, configures it from the race record and a race type with its two owner
// interfaces, and kicks it off. The manager builds the race of that kind, puts up the HUD and the
// racing shots, starts the countdown after a delay by location (a live race: when both players
// staged), picks the resolver of the race kind when the race completes, shows the results once
// the outcome is in, the finish cinematic is over and 2 s have passed, and finally records the
// post-race data. Timers, observers and resolvers end with it. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "foundation/notification_center.h"
#include "foundation/unity_timer.h"
#include "race/race_resolution.h"
#include "race/race_results.h"

class AbstractRace;
class IDriversChallengeManager;
class IRace;
class LiveRacingCommunicationsHelper;
class RaceCarModel;
class RaceControlsDelegate;
class RaceControlsView;
class RaceResolverComputerRace;
class RaceResolverLiveRace;
class RaceResolverSpectatorRace;
class SSRace;
class SSUserCar;

enum class RaceManagerState : int32_t {
  Created = 0,
  ReadyForMessages = 1,
  Configured = 2,
  KickedOff = 3,
  Started = 4,
  Completed = 5,
  Resolved = 6,
};

// The owner's HUD.
class RaceManagerControlsDelegate {
 public:
  virtual ~RaceManagerControlsDelegate() = default;
  // The HUD that sends the player's inputs to raceControls (null for a spectator race, which
  // still gets a view); null when the owner has none.
  virtual RaceControlsView* ShowControls(RaceControlsDelegate* raceControls) = 0;
  virtual void HideControls() = 0;
};

// The owner's results screens.
class RaceResultsDelegate {
 public:
  virtual ~RaceResultsDelegate() = default;
  virtual void ShowRaceResults(const RaceResults& results) = 0;
  // A message box instead of the results (ties, both cars out); car is the player's own record
  // when a pink-slip race ended that way, else null.
  virtual void ShowRaceResultsPopup(const std::string& message,
                                    const std::shared_ptr<SSUserCar>& car) = 0;
};

class RaceManager : public NotificationObserver, public std::enable_shared_from_this<RaceManager> {
 public:
  using Json = nlohmann::ordered_json;
  using ControlsDelegate = std::weak_ptr<RaceManagerControlsDelegate>;
  using ResultsDelegate = std::weak_ptr<RaceResultsDelegate>;

  static constexpr int kMinRaceResultsDisplayMs = 2000;
  static constexpr int kCampaignKickOffMs = 2000;
  static constexpr int kKickOffMs = 4000;
  static constexpr double kTutorialPerfectLaunchRPM = 11000.0;
  // The player's race presence once a live or computer race completed (SSUserPresence).
  static constexpr int32_t kCompletedRacePresence = 2;

  // Localisation keys of the popup texts, their separator and the analytics labels.
  static constexpr std::string_view kTieKey = "RACE_RESULT_TIE";
  static constexpr std::string_view kBothLoseKey = "RACE_RESULT_BOTH_LOSE";
  static constexpr std::string_view kBothFouledKey = "RACE_RESULT_BOTH_FOULED";
  static constexpr std::string_view kBothDisqualifiedKey = "RACE_RESULT_BOTH_DISQUALIFIED";
  static constexpr std::string_view kNoResultKey = "RACE_RESULT_NO_RESULT";
  static constexpr std::string_view kSeparator = "\n";
  static constexpr std::string_view kBothFouledLabel = "RaceBothFouled";
  static constexpr std::string_view kWinLabel = "RaceWon";
  static constexpr std::string_view kLossLabel = "RaceLost";
  static constexpr std::string_view kPinkSlipRoomPrefix = "_PinkSlipRoom";
  static constexpr std::string_view kRoomPrefix = "_Room";
  static constexpr std::string_view kNonRoomSuffix = "_NoRoom";

  // State 0; observes the race and award notifications.
  RaceManager();
  ~RaceManager() override;
  RaceManager(const RaceManager&) = delete;
  RaceManager& operator=(const RaceManager&) = delete;

  // ---- Configuration --------------------------------------------------------------------------
  // Live races, before configuration: the message link for that opponent, handed to the
  // challenge manager so that the opponent's messages can arrive early. State 1.
  void ReadyToReceiveMessages(const std::string& opponentUserID);
  // Builds the race of the type (0 live, 1 computer, 2 tutorial, 3 spectator). The times drive
  // computer cars only. A record without a car's RaceCarData, or an unknown type, builds no race
  // (logged); the state is 2 either way.
  void ConfigureRaceWithSSRace(std::shared_ptr<SSRace> ssRace, int32_t raceType,
                               ControlsDelegate controls, ResultsDelegate results,
                               RaceLocationType location, double car1ET, double car1RT,
                               double car2ET, double car2RT, int32_t numSpectators,
                               int32_t roomType);
  void ConfigureLiveRace(std::shared_ptr<SSRace> ssRace, ControlsDelegate controls,
                         ResultsDelegate results, int32_t numSpectators, int32_t roomType);
  void ConfigureAIRace(std::shared_ptr<SSRace> ssRace, ControlsDelegate controls,
                       ResultsDelegate results, double opponentET, double opponentRT,
                       RaceLocationType location, int32_t numSpectators, int32_t roomType);
  void ConfigureTutorialRace(std::shared_ptr<SSRace> ssRace, ControlsDelegate controls,
                             ResultsDelegate results, double opponentET);
  void ConfigureTutorialRace(std::shared_ptr<SSRace> ssRace, ControlsDelegate controls,
                             ResultsDelegate results, double opponentET, double opponentRT,
                             RaceLocationType location, int32_t numSpectators, int32_t roomType);
  void ConfigureSpectatorRace(std::shared_ptr<SSRace> ssRace, ControlsDelegate controls,
                              ResultsDelegate results, double car1ET, double car1RT, double car2ET,
                              double car2RT);
  void ConfigureDriversChallengeAIRace(std::shared_ptr<SSRace> ssRace, ControlsDelegate controls,
                                       ResultsDelegate results, double opponentET,
                                       double opponentRT, DriversChallengeInfo challenge,
                                       std::shared_ptr<IDriversChallengeManager> manager);

  // ---- The race -------------------------------------------------------------------------------
  // Banners queue, state 3, HUD, engine sound, racing shots, then the kick-off timer (2000 ms in
  // the campaign, else 4000 ms; none for a live race, which the staging starts with StartRace).
  void KickOffRace();
  void SetupRaceControls();
  // State 4 and the countdown, once: the kick-off timer is deleted.
  void StartRace();
  // The race's completion (false) or the live staging giving up (true). State 5: the message
  // link detached, the 2000 ms display timer, the resolver of the race kind started.
  void RaceCompleted(bool stagingBailedOut);
  // The resolver's outcome (the status is not used). State 6.
  void RaceResolvedHashedParameters(RaceResolutionStatus status, const Json& hashedParameters,
                                    std::shared_ptr<SSRace> record);

  // ---- Results --------------------------------------------------------------------------------
  // Shows the results (or a popup) once, when ReadyToShowRaceResults.
  void ShowRaceResults();
  void ShowRaceResultsView();
  // Called by the results screens when the player leaves them.
  void UpdatePostRaceData();
  bool ReadyToShowRaceResults() const;
  bool PlayerIsChallenger() const;
  bool CanPressBack() const { return SsRace == nullptr; }
  // A fouled car gets line state Fouled; a car not fouled but marked so gets Finished.
  static void SetFouledState(RaceCarModel& car, bool fouled);
  // Observers, HUD, banners, timers, race, resolvers and link let go. Also run by the destructor.
  void CleanUp();

  // ---- State ----------------------------------------------------------------------------------
  RaceManagerState State() const { return state_; }
  RaceManagerState raceManagerState() const { return state_; }
  // The race built at configuration; null before (or without one).
  IRace* Race() const;
  const std::shared_ptr<AbstractRace>& RaceObject() const { return race_; }
  const std::shared_ptr<::LiveRacingCommunicationsHelper>& LiveRacingCommunicationsHelper() const {
    return liveRacingCommunicationsHelper_;
  }
  const UnityTimerToken& KickOffTimer() const { return kickOffTimer_; }
  const UnityTimerToken& MinRaceResultsDisplayTimer() const { return minRaceResultsDisplayTimer_; }
  const std::shared_ptr<RaceResolverComputerRace>& ComputerResolver() const {
    return raceResolverComputerRace_;
  }
  const std::shared_ptr<RaceResolverSpectatorRace>& SpectatorResolver() const {
    return raceResolverSpectatorRace_;
  }
  const std::shared_ptr<RaceResolverLiveRace>& LiveResolver() const {
    return raceResolverLiveRace_;
  }

  // ---- Fields ---------------------------------------------------------------------------------
  std::optional<RaceResults> LastRaceResults;
  std::shared_ptr<SSRace> SsRace;
  std::shared_ptr<SSRace> SsRaceFromServer;
  std::optional<DriversChallengeInfo> DriversChallengeCurrentChallengeInfo;
  std::shared_ptr<IDriversChallengeManager> driversChallengeManager;
  Json HashedParameters;
  RaceLocationType raceLocationType = RaceLocationType::Room;
  bool minRaceResultsDisplayTimeElapsed = false;
  int32_t streetCred = 0;
  int32_t eventPoints = 0;
  int32_t eventPointsForPinkSlippedCar = 0;
  int32_t pinkSlippedUserCarID = 0;
  bool finishSequenceComplete = false;
  bool raceResultsShown = false;
  bool stagingBailedOut = false;
  int32_t RaceType = 0;
  int32_t RoomType = 0;
  int32_t NumSpectators = 0;

 private:
  void SetState(RaceManagerState state);
  void BuildRace(double car1ET, double car1RT, double car2ET, double car2RT);
  void StartResolver();
  void DetachLink();
  void DropResolvers();
  void ApplyLiveFouls();
  void ShowNoWinnerPopup();
  std::string AnalyticsLabel(const RaceResults& results) const;
  std::optional<std::string> PlayerUserID() const;
  // A callback that reaches this manager only while it lives (and keeps it alive meanwhile).
  template <class F>
  auto Guarded(F&& body);

  // Notification handlers.
  void RaceResultsStreetCredUpdated(const NSNotification& notification);
  void RaceResultsEventPointsUpdated(const NSNotification& notification);
  void RaceResultsPinkSlipEPUpdated(const NSNotification& notification);
  void OnFinishLineCameraComplete();
  void OnNeverRanOrRanSuperSlow();
  void OnSomeoneFouled();

  RaceManagerState state_ = RaceManagerState::Created;
  ControlsDelegate raceManagerControlsDelegate_;
  ResultsDelegate raceResultsDelegate_;
  std::shared_ptr<AbstractRace> race_;
  std::shared_ptr<::LiveRacingCommunicationsHelper> liveRacingCommunicationsHelper_;
  // The live resolver is also held here: the challenge manager's slot may hold nothing.
  std::shared_ptr<RaceResolverLiveRace> raceResolverLiveRace_;
  std::shared_ptr<RaceResolverComputerRace> raceResolverComputerRace_;
  std::shared_ptr<RaceResolverSpectatorRace> raceResolverSpectatorRace_;
  UnityTimerToken minRaceResultsDisplayTimer_;
  UnityTimerToken kickOffTimer_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  bool cleanedUp_ = false;
  // The results record was built (not just made for early event points).
  bool resultsBuilt_ = false;
  bool postRaceDataUpdated_ = false;
};
