/*
 * Resolves a race against the computer: settles both cars' times and winner, names winner and
 * loser in the race record, then reports the outcome through the callback. Outside a room the
 * callback runs before ResolveRace returns. In a room the results go to the server first, and the
 * callback waits for the success or failure reply. The reply handlers hold only weak references,
 * so the resolver must be owned by a shared_ptr and kept alive by its owner until then.
 */
#include "race/race_resolver_computer_race.h"

#include <cmath>
#include <limits>

#include "engine/localization.h"
#include "foundation/juv_log.h"
#include "model/ss_race.h"
#include "race/i_playable_race.h"
#include "race/i_race.h"
#include "race/live_race_services.h"
#include "race/race_car_model.h"
#include "race/race_results_helper.h"
#include "race/race_services.h"

namespace {

// Total time in whole milliseconds, halves to even; a total that is not finite gives none.
std::optional<int64_t> Milliseconds(const RaceCarModel& car) {
  const double ms = std::nearbyint((car.ElapsedTime + car.ReactionTime) * 1000.0);
  // Converting a double outside the int64 range is undefined, so the size is tested before the
  // cast; NaN and infinity stop at the first test.
  if (!std::isfinite(ms) ||
      std::fabs(ms) > static_cast<double>(std::numeric_limits<int64_t>::max() / 2)) {
    return std::nullopt;
  }
  return static_cast<int64_t>(ms);
}

}  // namespace

// If the resolver goes away before the reply, its timer and activity view go with it, and the
// callback is not run.
RaceResolverComputerRace::~RaceResolverComputerRace() {
  CleanUp();
}

void RaceResolverComputerRace::ResolveRace(std::shared_ptr<IRace> race,
                                           RaceResolvedCallback callback,
                                           std::shared_ptr<SSRace> ssRace,
                                           RaceLocationType location, int32_t numSpectators,
                                           int32_t roomType) {
  race_ = std::move(race);
  ssRace_ = std::move(ssRace);
  callback_ = std::move(callback);
  RaceCarModel* car1 = race_ ? race_->RaceCar1() : nullptr;
  RaceCarModel* car2 = race_ ? race_->RaceCar2() : nullptr;
  if (car1 == nullptr || car2 == nullptr || ssRace_ == nullptr) {
    JUVLog::Error("RaceResolverComputerRace: a race without its cars or record; resolved as is");
    // The local copy keeps the function alive during the call, even if the callback releases this
    // resolver.
    const auto keep = callback_;
    if (keep) keep(RaceResolutionStatus::ResolvedOnDevice, nullptr, ssRace_);
    return;
  }
  RaceResolveHelper::SetRaceTimesForFoulsAndDNF(*car1, *car2);
  // The last argument gives equal totals to car 1.
  RaceResolveHelper::SetWinningCar(*car1, *car2, 1);

  // Equal totals to the millisecond: the loser's time grows so that the shown totals differ.
  const bool anyFouled =
      car1->LineState == RaceCarLineState::Fouled || car2->LineState == RaceCarLineState::Fouled;
  const auto t1 = Milliseconds(*car1);
  const auto t2 = Milliseconds(*car2);
  // Totals of 10.7341 and 10.7344 both round to 10734 ms; adding 0.001 to the slower car makes it
  // 10735. The has_value test is needed because two empty optionals compare equal. Fouled races
  // are left out so that their zeroed times stay zero.
  if (!anyFouled && t1.has_value() && t1 == t2) {
    (car1->Winner ? car2 : car1)->ElapsedTime += 0.001;
  }

  SSRace& record = *ssRace_;
  if (car1->Winner) {
    record.Winner = record.ChallengeUserID();
    record.Loser = record.BeingChallengedUserID();
  } else {
    // This branch also takes a race in which neither car has the Winner flag, such as a double
    // foul.
    record.Winner = record.BeingChallengedUserID();
    record.Loser = record.ChallengeUserID();
  }

  // No callback runs on this path yet; one of the reply handlers runs it later.
  if (location == RaceLocationType::Room) {
    SendRaceResultsToServer(numSpectators, roomType);
    return;
  }
  AdjustSSRaceForExtraInfo(*race_, record);
  const auto keep = callback_;
  if (keep) keep(RaceResolutionStatus::ResolvedOnDevice, nullptr, ssRace_);
}

void RaceResolverComputerRace::SendRaceResultsToServer(int32_t numSpectators, int32_t roomType) {
  const AIMultiplayerRaceResults results =
      RaceResultsHelper::AIMultiplayerRaceResultsForRace(*race_, *ssRace_, roomType, numSpectators);
  const std::weak_ptr<RaceResolverComputerRace> weak = weak_from_this();
  // The timer starts before the request is sent, so a reply that arrives at once still finds it to
  // delete, and no view appears after the race is resolved.
  activityViewTimer_ = UnityTimer::StartTimer(
      [weak] {
        if (const auto self = weak.lock()) self->OnActivityViewTimer();
      },
      kActivityViewDelayMs);
  ServiceSlot<LiveRaceSocketSender>::Get().RaceFinishAI(
      results,
      [weak](std::optional<Error> error) {
        // The failure is logged before the weak reference is tried, so it is recorded even when
        // the resolver is gone.
        if (error) {
          JUVLog::Warning("RaceResolverComputerRace: the room race report failed: " +
                          error->LocalizedDescription());
        }
        if (const auto self = weak.lock()) self->OnReportFailed();
      },
      [weak](int32_t streetCredit) {
        if (const auto self = weak.lock()) self->OnReportSucceeded(streetCredit);
      });
}

void RaceResolverComputerRace::OnActivityViewTimer() {
  activityViewTimer_.Delete();
  // A view still showing is hidden before its handle is overwritten, since nothing else here could
  // reach it afterwards.
  if (activityView_) activityView_->Hide();
  activityView_ = ServiceSlot<RaceActivityViews>::Get().ShowActivityView(
      kActivityViewClassName, Localization::Get(std::string(kReportingResultKey)));
}

void RaceResolverComputerRace::OnReportSucceeded(int32_t streetCredit) {
  // The callback may drop the last outside reference to this resolver; this one keeps the members
  // valid until the method returns.
  const auto keepAlive = shared_from_this();
  CleanUp();
  // The new street credit is passed on before the callback, so whoever receives the outcome runs
  // after the update.
  ServiceSlot<LiveRaceChallengeService>::Get().UpdateStreetCredit(streetCredit);
  if (race_ && ssRace_) AdjustSSRaceForExtraInfo(*race_, *ssRace_);
  const auto callback = std::move(callback_);
  // A moved-from std::function has no specified content, so it is emptied explicitly; a second
  // reply then finds no callback to run.
  callback_ = nullptr;
  if (callback) callback(RaceResolutionStatus::ResolvedByServerReply, nullptr, nullptr);
}

void RaceResolverComputerRace::OnReportFailed() {
  // The report itself ran with retry or restart; the race is still decided, on the device, so
  // the manager reaches its results without the street credit.
  const auto keepAlive = shared_from_this();
  CleanUp();
  if (race_ && ssRace_) AdjustSSRaceForExtraInfo(*race_, *ssRace_);
  const auto callback = std::move(callback_);
  callback_ = nullptr;
  // Unlike the success path, which passes a null record, this one hands over the local record.
  if (callback) callback(RaceResolutionStatus::ResolvedOnDevice, nullptr, ssRace_);
}

// Can run more than once, as it does after a reply and again in the destructor: the reset handle
// makes the later call skip the view.
void RaceResolverComputerRace::CleanUp() {
  activityViewTimer_.Delete();
  if (activityView_) {
    activityView_->HideWithAnimation(true);
    activityView_.reset();
  }
}

// The flags are only ever raised here, so one already set in the record stays set. A race that is
// not an IPlayableRace leaves the record unchanged.
void RaceResolverComputerRace::AdjustSSRaceForExtraInfo(const IRace& race, SSRace& record) {
  const auto* playable = dynamic_cast<const IPlayableRace*>(&race);
  if (playable == nullptr) return;
  if (race.UsedNitrous()) record.ChallengerUsedNOS = true;
  if (playable->PlayerCarSlipped()) record.ChallengerHadTractionLoss = true;
}
