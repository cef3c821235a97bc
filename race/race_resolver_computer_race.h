// RaceResolverComputerRace: the outcome of a race against a computer opponent, decided on the
// device (equal totals to the player's car 1, then apart by a millisecond). In a race room the
// result is also reported to the server, which answers with the street credit the race earned;
// a spinner shows when the report takes longer than 5 s. Make it with std::make_shared: its
// timer and the report's reply hold it weakly. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "foundation/unity_timer.h"
#include "race/race_resolution.h"
#include "race/race_results.h"

class IRace;
class RaceActivityPopup;
class SSRace;

class RaceResolverComputerRace : public std::enable_shared_from_this<RaceResolverComputerRace> {
 public:
  static constexpr int kActivityViewDelayMs = 5000;
  static constexpr std::string_view kActivityViewClassName = "JUVActivityView";
  // The localisation key of the spinner's text.
  static constexpr std::string_view kReportingResultKey = "RACE_REPORTING_RESULT";

  ~RaceResolverComputerRace();

  // Decides the race. Outside a room: callback(ResolvedOnDevice, null, ssRace) at once. In a
  // room: after the server's reply callback(ResolvedByServerReply, null, null), with the street
  // credit added first; when the report fails callback(ResolvedOnDevice, null, ssRace), without
  // street credit.
  void ResolveRace(std::shared_ptr<IRace> race, RaceResolvedCallback callback,
                   std::shared_ptr<SSRace> ssRace, RaceLocationType location, int32_t numSpectators,
                   int32_t roomType);
  // Deletes the spinner's timer and hides the spinner.
  void CleanUp();

  // A playable race marks the challenger's nitrous and traction loss in the record (the player
  // is the challenger of these races); neither flag is cleared.
  static void AdjustSSRaceForExtraInfo(const IRace& race, SSRace& record);

  const UnityTimerToken& ActivityViewTimer() const { return activityViewTimer_; }
  bool ActivityViewShown() const { return activityView_ != nullptr; }

 private:
  void SendRaceResultsToServer(int32_t numSpectators, int32_t roomType);
  void OnActivityViewTimer();
  void OnReportSucceeded(int32_t streetCredit);
  void OnReportFailed();

  std::shared_ptr<IRace> race_;
  std::shared_ptr<SSRace> ssRace_;
  RaceResolvedCallback callback_;
  std::shared_ptr<RaceActivityPopup> activityView_;
  UnityTimerToken activityViewTimer_;
};
