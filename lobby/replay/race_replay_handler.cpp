/*
 * Replays a finished race between two players for the lobby to watch. Starting takes the next
 * usable race from the retriever and asks the engine to load both cars; the loaded notification
 * configures the race manager and shows an intro card, and the card's completion puts up the
 * header and kicks off the race. CurrentRace carries the chosen race from step to step, while the
 * manager and the lobby are held weakly and looked up again whenever needed. The two views are
 * kept as handles and are taken down by the step that follows them or by CleanUp.
 */
#include "lobby/replay/race_replay_handler.h"

#include <string>
#include <utility>

#include "app/unity/unity_comm_manager.h"
#include "foundation/juv_log.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/replay/replay_race_texts.h"
#include "model/car.h"
#include "model/car_business_extension.h"
#include "model/ss_race.h"
#include "model/ss_user.h"
#include "model/ss_user_car.h"
#include "staticdata/static_data_manager.h"
#include "ui/navigation_commander.h"

namespace {

using LobbyScreenParts::Center;

// A car's year, make and model as the intro card shows them; empty for a car the catalogue lacks.
struct CarTexts {
  std::string year, make, model;
};
CarTexts TextsOf(const std::shared_ptr<SSUserCar>& userCar) {
  const std::shared_ptr<Car> car =
      userCar ? StaticDataManager::SharedInstance().CarByCarID(userCar->CarID) : nullptr;
  // A null user car ends here as well as one missing from the catalogue, so the warning covers
  // both and the card gets three empty texts.
  if (!car) {
    JUVLog::Warning("SpectatorRaceHandler: a replayed car is not in the catalogue");
    return {};
  }
  return {std::to_string(car->Year()), BusinessExtension::CarBusinessExtension::MakeName(*car),
          car->Model()};
}

// A missing racer and a racer without a nickname both give an empty string, so the views' set-up
// calls need no null checks.
std::string NickName(const std::shared_ptr<SSUser>& racer) {
  return racer ? racer->NickName.value_or("") : std::string();
}
std::string UserID(const std::shared_ptr<SSUser>& racer) {
  return racer ? racer->UserID.value_or("") : std::string();
}
int32_t ImgVersion(const std::shared_ptr<SSUser>& racer) { return racer ? racer->ImgVersion : 0; }

// Race values a replay can run: a car without them, or without the torque curve the catalogue
// gives its engine, would never leave the line, and the replay would never end.
bool Replayable(const std::shared_ptr<SSUserCar>& car) {
  return car && car->RaceCarData && !car->RaceCarData->TqArray.empty();
}

// A view whose lobby is gone goes with its own object.
void Discard(UIView* view) {
  if (view) view->RemoveFromSuperView(true);
}

}  // namespace

SpectatorRaceHandler::SpectatorRaceHandler(
    std::weak_ptr<RaceManagerControlsDelegate> controlsDelegate,
    std::weak_ptr<RaceResultsDelegate> resultsDelegate,
    std::weak_ptr<SpectatorRaceHandlerDelegate> spectatorDelegate)
    : raceManagerControlsDelegate(std::move(controlsDelegate)),
      raceResultsDelegate(std::move(resultsDelegate)),
      TheDelegate(std::move(spectatorDelegate)) {}

// The notification centre and the intro card's callback both hold a plain pointer to this handler,
// so the registrations and the views are dropped before it goes.
SpectatorRaceHandler::~SpectatorRaceHandler() { CleanUp(); }

// True means only that the cars' loading was requested; the race itself starts two callbacks
// later. False means the retriever ran out of races, and CurrentRace is then null.
bool SpectatorRaceHandler::StartRaceWithRaceManager(const std::shared_ptr<RaceManager>& manager) {
  raceManager = manager;
  // Removing first keeps a single registration when a second start comes before the first one's
  // cars have loaded.
  Center().RemoveObserver(this, SpectatorRaceTexts::SpectatorRaceCarsLoadedNotification);
  Center().AddObserver<&SpectatorRaceHandler::CarsLoaded>(this,
                                                         SpectatorRaceTexts::SpectatorRaceCarsLoadedNotification);
  UnityCommManager& unity = UnityCommManager::SharedInstance();
  // Races whose cars the engine does not have are dropped, not kept for later; so are races
  // whose cars cannot run.
  for (CurrentRace = spectatorRaceRetriever.GetRace(); CurrentRace;
       CurrentRace = spectatorRaceRetriever.GetRace()) {
    // Both cars must pass. With three races waiting, the first lacking a cached car and the second
    // having an empty torque curve, each continue or fall-through fetches the next, and the loop
    // breaks with the third in CurrentRace.
    if (!unity.IsSSUserCarInUnityCache(CurrentRace->ChallengeSSUserCar) ||
        !unity.IsSSUserCarInUnityCache(CurrentRace->BeingChallengedSSUserCar)) {
      continue;
    }
    if (Replayable(CurrentRace->ChallengeSSUserCar) &&
        Replayable(CurrentRace->BeingChallengedSSUserCar)) {
      break;
    }
    JUVLog::Warning("SpectatorRaceHandler: a replayed race's cars have no race values to run on; it is dropped");
  }
  if (!CurrentRace) return false;
  // The observer and CurrentRace are both set by now, so CarsLoaded works even if the notification
  // is posted during this call.
  unity.LoadSSUserCarsForSpectatorRace(CurrentRace->ChallengeSSUserCar,
                                       CurrentRace->BeingChallengedSSUserCar,
                                       SpectatorRaceTexts::SpectatorRaceCarsLoadedNotification, true);
  return true;
}

void SpectatorRaceHandler::CarsLoaded(const NSNotification& /*notification*/) {
  // One load is answered once: a repeated notification would otherwise configure the race and show
  // a card again.
  Center().RemoveObserver(this, SpectatorRaceTexts::SpectatorRaceCarsLoadedNotification);
  const std::shared_ptr<SSRace> race = CurrentRace;
  const std::shared_ptr<RaceManager> manager = raceManager.lock();
  if (!race || !manager) return;
  // This has to precede the intro, because IntroComplete only kicks the manager off, whether the
  // card calls it or the path without a card does.
  manager->ConfigureSpectatorRace(race, raceManagerControlsDelegate, raceResultsDelegate,
                                  race->ChallengeETUsedToDetermineRace(),
                                  race->ChallengeRTUsedToDetermineRace(),
                                  race->BeingChallengedETUsedToDetermineRace(),
                                  race->BeingChallengedRTUsedToDetermineRace());
  const CarTexts first = TextsOf(race->ChallengeSSUserCar);
  const CarTexts second = TextsOf(race->BeingChallengedSSUserCar);
  auto* intro = NavigationCommander::SharedInstance().UIViewFromClassName<SpectatorRaceIntroView>(
      SpectatorRaceTexts::IntroViewClassName);
  if (!intro) {
    // Without its card the replay still runs.
    JUVLog::Error("SpectatorRaceHandler: no intro card could be made; the replay starts at once");
    IntroComplete();
    return;
  }
  // Stored before the callback is handed over, so that IntroComplete can find the card to remove
  // whenever it runs.
  introView_ = ObjectMap::HandleOf(intro);
  intro->Init(NickName(race->ChallengeUser), UserID(race->ChallengeUser),
              ImgVersion(race->ChallengeUser), first.year, first.make, first.model,
              NickName(race->BeingChallengedUser), UserID(race->BeingChallengedUser),
              ImgVersion(race->BeingChallengedUser), second.year, second.make, second.model,
              [this] { IntroComplete(); }, race);
  if (auto lobby = TheDelegate.lock()) lobby->AddSpectatorIntroView(intro);
  intro->DoAnimation();
}

// The manager is looked up again because it may have gone while the card was animating; the card
// is removed even then.
void SpectatorRaceHandler::IntroComplete() {
  RemoveIntroView();
  const std::shared_ptr<SSRace> race = CurrentRace;
  const std::shared_ptr<RaceManager> manager = raceManager.lock();
  if (!race || !manager) return;
  auto* header = NavigationCommander::SharedInstance().UIViewFromClassName<SpectatorRaceHeaderView>(
      SpectatorRaceTexts::HeaderViewClassName);
  if (header) {
    headerView_ = ObjectMap::HandleOf(header);
    header->Init(NickName(race->ChallengeUser), UserID(race->ChallengeUser),
                 ImgVersion(race->ChallengeUser), NickName(race->BeingChallengedUser),
                 UserID(race->BeingChallengedUser), ImgVersion(race->BeingChallengedUser), race);
    if (auto lobby = TheDelegate.lock()) lobby->AddSpectatorHeaderView(header);
  } else {
    JUVLog::Error("SpectatorRaceHandler: no header could be made; the replay runs without it");
  }
  // Comes last so that the header is already in place when the race begins.
  manager->KickOffRace();
}

void SpectatorRaceHandler::ShowingRaceResults() { RemoveHeaderView(); }

void SpectatorRaceHandler::RemoveHeaderView() {
  // The handle is emptied before any call out, so a nested or second removal finds nothing and
  // returns.
  SpectatorRaceHeaderView* header = headerView_.Get();
  headerView_ = {};
  if (!header) return;
  header->CleanUp();
  if (auto lobby = TheDelegate.lock()) {
    lobby->RemoveSpectatorHeaderView(header);
  } else {
    Discard(header);
  }
}

// On the usual path this runs inside the card's own completion callback, so the card is cleaned up
// and removed while that call is still in progress.
void SpectatorRaceHandler::RemoveIntroView() {
  SpectatorRaceIntroView* intro = introView_.Get();
  introView_ = {};
  if (!intro) return;
  intro->CleanUp();
  if (auto lobby = TheDelegate.lock()) {
    lobby->RemoveSpectatorIntroView(intro);
  } else {
    Discard(intro);
  }
}

// Can be repeated, as when the destructor follows an explicit call: the emptied handles make both
// removals do nothing. Dropping the observers also covers a load still pending, whose notification
// then no longer reaches CarsLoaded.
void SpectatorRaceHandler::CleanUp() {
  RemoveHeaderView();
  RemoveIntroView();
  Center().RemoveObserver(this);
}
