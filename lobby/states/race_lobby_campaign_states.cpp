// The campaign lobby's entry and the drivers' challenge lobby's entry and racing states.
#include "lobby/states/race_lobby_states.h"

#include <memory>
#include <string>
#include <string_view>

#include "car/assets/asset_manager.h"
#include "foundation/juv_log.h"
#include "foundation/notification_center.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/results/race_lobby_camp_intro_view.h"
#include "lobby/room/race_lobby_manager.h"
#include "lobby/room/race_lobby_view.h"
#include "model/mission.h"
#include "model/mission_business_extension.h"
#include "model/model_services.h"
#include "model/ss_user.h"
#include "model/user_mission.h"
#include "player/user_data_manager.h"
#include "player/vc_user_presence_manager.h"
#include "race/ai_manager.h"
#include "race/post_race_services.h"
#include "race/race_manager.h"
#include "scene/camera/cinematic_notifications.h"
#include "scene/direction/race_scene_directions.h"
#include "scene/direction/scene_director.h"
#include "staticdata/static_data_manager.h"
#include "ui/navigation_commander.h"
#include "ui/screens/app_delegate_ui.h"

namespace {

using LobbyScreenParts::PauseDownloading;

// The player's race record is busy while a computer race is set up and run.
void SetBusyPresence() {
  const std::shared_ptr<SSUser>& me = RaceChallengeManager::SharedInstance().challengeCurrentUser;
  // A record that is already busy ends here, so the presence manager is told only on a change.
  // Otherwise the local record is set first and the news goes out after it.
  if (!me || me->Presence() == SSUserPresence::Busy) return;
  me->SetPresence(SSUserPresence::Busy);
  VCUserPresenceManager::SharedInstance().UpdateUserPresence(SSUserPresence::Busy);
}

void HideNavigationBar(RaceLobbyManager& manager) {
  // The manager's flag and the app delegate's bar hold this setting separately, so both are
  // cleared together; changing one alone would leave them disagreeing.
  manager.ShouldDisplayNavigationBar = false;
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(false);
}

// The overlay and its side panel shown, the racing bar hidden.
void ShowLobbyForRace(RaceLobbyManager& manager) {
  RaceLobbyView* view = manager.raceLobbyView();
  if (!view) return;
  view->gameObject()->SetActive(true);
  if (UIView* panel = manager.RaceLobbySubView()) panel->gameObject()->SetActive(true);
  if (GameObject* bar = view->RacingBar()) bar->SetActive(false);
}

// A fresh race manager, the old one cleaned up first.
RaceManager& NewRaceManager(RaceLobbyManager& manager) {
  // CleanUp is called explicitly because the manager is a shared pointer: replacing it here does
  // not end the old race while something else still holds it.
  if (manager.raceManager) manager.raceManager->CleanUp();
  manager.raceManager = std::make_shared<RaceManager>();
  return *manager.raceManager;
}

// The current round's catalogue mission; null without a round or its mission.
std::shared_ptr<Mission> CurrentRoundMission() {
  const std::shared_ptr<UserMission> round = UserDataManager::SharedInstance().CurrentRound();
  // A round with MissionID 0 counts as having no mission, so the catalogue is not searched for it.
  if (!round || round->MissionID == 0) return nullptr;
  return StaticDataManager::SharedInstance().GetMissionWithMissionID(round->MissionID);
}

// Leaves the lobby's state as it is and just pops the screens; the Enter methods return together
// with this call, so none of their later steps run.
void GoHome(std::string_view state, const std::string& why) {
  JUVLog::Error(std::string(state) + ": " + why + "; back to the home screen");
  NavigationCommander::SharedInstance().PopToHome();
}

}  // namespace

// ---- The campaign lobby -----------------------------------------------------------------------

void RaceLobbyCampEnterState::Enter(RaceLobbyManager* manager) {
  // The base Enter has to come first: SetUpCampaignRace and StartIntro both work through the
  // raceLobbyManager it stores.
  RaceLobbyAbstractState::Enter(manager);
  SetBusyPresence();
  if (!manager) return;
  manager->KillCurrentSpectatorRace();
  manager->ClearSelectedUser();
  HideNavigationBar(*manager);
  ShowLobbyForRace(*manager);
  const std::shared_ptr<Mission> mission = CurrentRoundMission();
  // Leaving here, or at the failed set-up below, means that no in-progress notice is posted and
  // downloads are not paused for a race that will not run.
  if (!mission) return GoHome(kClassName, "no current round or no mission for it; no race is set up");
  manager->TournamentMission = mission;
  // front() needs a non-empty list, hence the check. A mission listing classes 4 and 7 gives class
  // 4; an empty list gives 0, and the race is still set up.
  if (mission->CarClassIDs().empty()) {
    JUVLog::Warning(std::string(kClassName) + ": the round's mission names no car class");
    manager->TournamentCarClassID = 0;
  } else {
    manager->TournamentCarClassID = mission->CarClassIDs().front();
  }
  // The race must be configured before the intro begins, because IntroComplete goes straight on to
  // StartRace.
  if (!SetUpCampaignRace()) return GoHome(kClassName, "no race against the round's computer racer could be made");
  NSNotificationCenter::DefaultCenter().PostNotification(RaceLobbyManager::ResultInProgressNotification);
  PauseDownloading(true);
  StartIntro();
}

// Takes the computer racer's two figures from the mission and uses the same targetET for making
// the race and for configuring it, so the two agree. Needs raceLobbyManager and its
// TournamentMission to be set. On false the previous race manager is still in place, since it is
// replaced only after the race has been made.
bool RaceLobbyCampEnterState::SetUpCampaignRace() {
  RaceLobbyManager& manager = *raceLobbyManager;
  const float targetET = BusinessExtension::MissionBusinessExtension::MatchTime(*manager.TournamentMission);
  const float reactionTime = BusinessExtension::MissionBusinessExtension::ReactionTime(*manager.TournamentMission);
  std::shared_ptr<SSRace> race = AIManager::SharedInstance().CreateCampaignAIRaceWithTargetET(targetET);
  if (!race) return false;
  // The last two arguments are the spectator count and the room type, as in the betting state's
  // call; a campaign race passes 0 for both.
  NewRaceManager(manager).ConfigureAIRace(std::move(race), manager.ControlsDelegate(), manager.ResultsDelegate(),
                                          targetET, reactionTime, RaceLocationType::Campaign, 0, 0);
  return true;
}

// Puts up the intro view and starts the cinematic. Two ways lead on to IntroComplete: the view's
// skip button and CampaignIntroCompleteNotification. The observer is added before the scene
// direction is set, so a notice posted while the direction starts is not missed.
void RaceLobbyCampEnterState::StartIntro() {
  RaceLobbyManager& manager = *raceLobbyManager;
  auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<RaceLobbyCampIntroView>(
      std::string(RaceLobbyCampIntroView::kClassName));
  // A handle is kept instead of the pointer: Exit asks it for the view again and skips the button
  // when it gives null.
  introView_ = ObjectMap::HandleOf(view);
  if (view) {
    if (UIEventButton* skip = view->SkipIntroListener()) {
      // The callback holds a bare pointer to this state, which is why Exit clears the button's
      // callbacks; a later tap would otherwise run on a destroyed object.
      skip->OnClickCallback.Add([this](UIEventButton*) { SkipIntro(); });
    }
    manager.SetRaceLobbySubView(view);
  } else {
    JUVLog::Error(std::string(kClassName) + ": no intro view could be made; the race starts when the cinematic ends");
  }
  manager.ClearLobbyViewForRace();
  NSNotificationCenter::DefaultCenter().AddObserver<&RaceLobbyCampEnterState::IntroComplete>(
      this, CampaignIntroCompleteNotification);
  if (SceneDirector* director = SceneDirector::Instance()) {
    director->SetSceneDirection(std::make_shared<CampaignRacingRaceSceneDirection>());
  } else {
    JUVLog::Warning(std::string(kClassName) + ": no scene director for the campaign cinematic");
  }
}

RaceLobbyCampIntroView* RaceLobbyCampEnterState::introView() const { return introView_.Get(); }

void RaceLobbyCampEnterState::SkipIntro() { IntroComplete(); }

// Lets the first caller through and ignores the rest, since a skip tap and the end of the
// cinematic can both arrive. The flag is set before the other calls, so one that leads back here
// returns at once and the race is not started twice.
void RaceLobbyCampEnterState::IntroComplete() {
  if (introDone_ || !raceLobbyManager) return;
  introDone_ = true;
  RaceLobbyManager& manager = *raceLobbyManager;
  NavigationCommander::SharedInstance().PerformDismiss();
  AppDelegateUI::Current().SetShouldDisplayNavigationBar(false);
  // The intro goes (with its button's subscription) before the race starts.
  manager.SetRaceLobbySubView(nullptr);
  // Emptied together with the side panel, so Exit does not go looking for the button of a view
  // that has been dropped.
  introView_ = {};
  NSNotificationCenter::DefaultCenter().RemoveObserver(this, CampaignIntroCompleteNotification);
  // Comes last, when the intro and its observer are gone. The campaign and the drivers' challenge
  // pass false here, while the room's racing state passes true.
  manager.StartRace(false);
}

void RaceLobbyCampEnterState::Exit() {
  NSNotificationCenter::DefaultCenter().RemoveObserver(this);
  // A skip tap after the state has gone reaches nothing.
  if (RaceLobbyCampIntroView* view = introView_.Get()) {
    if (UIEventButton* skip = view->SkipIntroListener()) skip->OnClickCallback.Clear();
  }
  // Also closes the other way in: an IntroComplete call that still reaches this state after Exit
  // returns at its first line.
  introDone_ = true;
}

// ---- The drivers' challenge lobby -------------------------------------------------------------

void RaceLobbyDCEnterState::Enter(RaceLobbyManager* manager) {
  // Prepares the stage's race and hands over within the same call: the race manager configured
  // here is the one RaceLobbyDCRacingState starts in its own Enter. A stage without a race goes
  // home and leaves the lobby's state unchanged.
  RaceLobbyAbstractState::Enter(manager);
  SetBusyPresence();
  if (!manager) return;
  manager->KillCurrentSpectatorRace();
  manager->ClearSelectedUser();
  ShowLobbyForRace(*manager);
  // The aliasing constructor with an empty owner yields a pointer that is not null but has no
  // control block, so its copies count nothing and the last one to go does not delete the service.
  if (!manager->driversChallengeManager) {
    // The shared manager lives for the process; the lobby holds it without owning it.
    manager->driversChallengeManager =
        std::shared_ptr<IDriversChallengeManager>(std::shared_ptr<void>(), &ServiceSlot<IDriversChallengeManager>::Get());
  }
  // The object belongs to manager->raceManager, so this reference is good only until that pointer
  // is replaced; its last use is before the state change.
  RaceManager& raceManager = NewRaceManager(*manager);
  IDriversChallengeManager& challenges = *manager->driversChallengeManager;
  // One reading is stored and then used for the race info as well as the configuration, so both
  // speak of the same challenge.
  manager->DriversChallengeCurrentChallengeInfo = challenges.GetDriversChallengeCurrentChallengeInfo();
  DriversChallengeRaceInfo info =
      challenges.GetRaceInfoForCurrentChallenge(manager->DriversChallengeCurrentChallengeInfo, kEngineInfo);
  // A stage without a race would leave the player before an empty track for good.
  if (!info.ssRace) return GoHome(kClassName, "the drivers' challenge gave no race for its stage; no race is set up");
  // Not fatal once there is a race: value_or below fills in a default DriversChallengeInfo.
  if (!manager->DriversChallengeCurrentChallengeInfo) {
    JUVLog::Warning(std::string(kClassName) + ": no current drivers' challenge; the stage is raced without one");
  }
  // Moves the race out of info, so nothing after this may read info.ssRace.
  raceManager.ConfigureDriversChallengeAIRace(std::move(info.ssRace), manager->ControlsDelegate(),
                                              manager->ResultsDelegate(), info.OpponentTargetET, info.OpponentTargetRT,
                                              manager->DriversChallengeCurrentChallengeInfo.value_or(DriversChallengeInfo{}),
                                              manager->driversChallengeManager);
  // Last: the manager may drop this state.
  manager->SetState(std::make_shared<RaceLobbyDCRacingState>());
}

void RaceLobbyDCEnterState::Exit() { NSNotificationCenter::DefaultCenter().RemoveObserver(this); }

// Expects the entry state to have configured manager->raceManager, since the race starts at the
// end of this call. The modal screen, the navigation bar and the side panel are cleared before
// that. Without a manager the downloads are still paused and the notice is still posted, but no
// race starts.
void RaceLobbyDCRacingState::Enter(RaceLobbyManager* manager) {
  RaceLobbyAbstractState::Enter(manager);
  PauseDownloading(true);
  NSNotificationCenter::DefaultCenter().PostNotification(RaceLobbyManager::ResultInProgressNotification);
  NavigationCommander::SharedInstance().PerformDismiss();
  if (!manager) return;
  HideNavigationBar(*manager);
  manager->SetRaceLobbySubView(nullptr);
  manager->StartRace(false);
}
