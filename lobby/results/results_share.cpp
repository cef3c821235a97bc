/*
 * Holds what the results screens share: who the player is, how a following screen is made and
 * pushed, what is reported after a race, and the two share buttons. The functions in ResultsShare
 * keep no state and reach the services through their slots and shared instances.
 * ResultsFacebookBrag does keep state, because posting is a chain of asynchronous answers: session
 * or log-in, permission, at most one reauthorization after a refusal, then the post. Its callbacks
 * check that the owner still lives before touching it.
 */
#include "lobby/results/results_share.h"

#include <memory>
#include <string>
#include <typeinfo>

#include "engine/color.h"
#include "engine/data_folder.h"
#include "engine/localization.h"
#include "engine/ui/ui_label.h"
#include "foundation/juv_log.h"
#include "lobby/challenge/race_challenge_lobby.h"
#include "lobby/challenge/race_challenge_manager.h"
#include "lobby/lobby_neighbours.h"
#include "lobby/lobby_screen_parts.h"
#include "lobby/results/results_texts.h"
#include "model/mission_award.h"
#include "model/model_services.h"
#include "model/ss_user.h"
#include "model/user.h"
#include "model/user_car.h"
#include "player/user_data_manager.h"
#include "race/race_results_services.h"
#include "staticdata/static_data_manager.h"
#include "ui/alerts/juv_alert_view.h"
#include "ui/navigation_commander.h"

namespace {

constexpr double kSubEightSeconds = 8.0;
const Color kGrey{0.5f, 0.5f, 0.5f, 1.0f};

using LobbyScreenParts::Text;

// The share buttons are hidden and moved through their parent node, so each must sit in a group of
// its own. Null for no button or no parent.
Transform* Group(UIEventButton* button) { return button ? button->transform()->parent() : nullptr; }

}  // namespace

namespace ResultsShare {

// False for a null racer and when nobody is signed in, so two missing values never count as a
// match.
bool IsSignedInPlayer(const std::shared_ptr<SSUser>& racer) {
  const std::optional<std::string> me = ServiceSlot<RaceResultsPlayerInfo>::Get().SignedInUserID();
  return racer && me && racer->UserID == *me;
}

std::shared_ptr<UserCar> PlayersCurrentCar() {
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  if (!user) return nullptr;
  return UserDataManager::SharedInstance().GetUserCarForUserCarID(user->CurrentUserCarID);
}

int64_t CoinAwardSum(const std::string& taskName, int32_t carClassID) {
  int64_t sum = 0;
  for (const auto& award :
       StaticDataManager::SharedInstance().GetAllAwardsForTaskWithNotificationName(taskName, carClassID)) {
    // typeid compares the exact type: awards of other kinds, and of classes derived from
    // CoinMissionAward, are left out of the sum. The null test has to come first because typeid
    // reads the object.
    if (award && typeid(*award) == typeid(CoinMissionAward)) sum += award->Value();
  }
  return sum;
}

RaceChallengeLobby* Lobby() { return RaceChallengeManager::SharedInstance().raceLobbyView(); }

// Pushes the view with the lobby's event timer added to it when there is a lobby with a timer;
// without either, the view is pushed alone. A null view is ignored.
void PushOverScene(JUVBaseOverlayView* view, UnityScene scene) {
  if (!view) return;
  if (RaceChallengeLobby* lobby = Lobby()) {
    if (Transform* timer = lobby->EventTimerView()) view->AddSubview(timer);
  }
  NavigationCommander::SharedInstance().PushUnityControllerWithScene(scene, false, view, nullptr);
}

// Makes the screen by class name, initializes it, loads its data and only then pushes it. Returns
// false, with the caller's name in the log, when the screen cannot be made; nothing is pushed
// then.
bool PushResultsScreen(const char* className, const std::shared_ptr<RaceResults>& results, UnityScene scene,
                       const std::shared_ptr<NextBlock>& next, const char* caller, bool withTimer) {
  auto* view = NavigationCommander::SharedInstance().UIViewFromClassName<JUVBaseOverlayView>(className);
  if (!view) {
    JUVLog::Error(std::string(caller) + ": the screen " + className + " could not be made");
    return false;
  }
  view->Initialize();
  view->LoadWithData(RaceResultsData::Make(results, scene, next));
  if (withTimer) {
    PushOverScene(view, scene);
  } else {
    NavigationCommander::SharedInstance().PushUnityControllerWithScene(scene, false, view, nullptr);
  }
  return true;
}

// Not repeatable for one race: each call raises the perfect-shift achievement and the daily
// counters again, so the caller has to make sure it runs once.
void ReportAchievementsAndScores(const RaceResults& results, bool playerWon) {
  LobbyAchievementsService& achievements = ServiceSlot<LobbyAchievementsService>::Get();
  LobbyLeaderboardsService& leaderboards = ServiceSlot<LobbyLeaderboardsService>::Get();
  if (!results.BothPlayersFouled && !results.LoserFouled && !results.PlayerFouled) {
    // The limit applies to elapsed plus reaction time: 7.6 + 0.35 = 7.95 unlocks the achievement,
    // 7.8 + 0.35 = 8.15 does not. A foul by either side rules it out.
    const double own = playerWon ? results.WinnerET + results.WinnerRT : results.LoserET + results.LoserRT;
    if (own <= kSubEightSeconds) achievements.UnlockAchievement(ResultsTexts::SubEightSecondsAchievement);
  }
  achievements.IncrementAchievement(ResultsTexts::PerfectShiftAchievement, results.TotalPerfectShifts);
  UserDataManager& store = UserDataManager::SharedInstance();
  if (playerWon) {
    const auto user = store.SignedInUser();
    leaderboards.SubmitScore(ResultsTexts::RacesWonLeaderboard, static_cast<int64_t>(user ? user->RacesWon : 0));
    if (results.WasPinkSlip) {
      // The counter is raised before it is read, so the submitted score includes this race; the
      // perfect launches below work alike.
      store.IncrementDailyCounterPinkSlips(1);
      leaderboards.SubmitScore(ResultsTexts::DailyPinkSlipsLeaderboard, static_cast<int64_t>(store.GetDailyCounterPinkSlips()));
    }
  }
  if (results.WasPerfectLaunch) {
    store.IncrementDailyCounterPerfectLaunches(1);
    leaderboards.SubmitScore(ResultsTexts::PerfectLaunchLeaderboard, static_cast<int64_t>(store.GetDailyCounterPerfectLaunches()));
  }
}

// Sets the button to match the Google sign-in at the moment of the call. Colours and titles are
// set per control state, so the enabled branch fills Normal and Selected and the other one
// Disabled.
void GrayOutGooglePlayButton(UIEventButton* button) {
  if (!button) return;
  if (ServiceSlot<LobbySocialShareService>::Get().GoogleSignedIn()) {
    button->SetEnabled(true);
    button->SetBackgroundColorForState(Color::white(), UIControlState::Normal);
    button->SetBackgroundColorForState(Color::white(), UIControlState::Selected);
    button->SetTitle(Text(ResultsTexts::ShareOnGoogleKey), UIControlState::Normal);
    button->SetTitle(Text(ResultsTexts::ShareOnGoogleKey), UIControlState::Selected);
    if (UILabel* label = button->titleLabel.Get()) label->effectStyle = UILabelEffect::Shadow;
  } else {
    button->SetEnabled(false);
    button->SetBackgroundColorForState(kGrey, UIControlState::Disabled);
    button->SetTitle(Text(ResultsTexts::GoogleSignInNeededKey), UIControlState::Disabled);
    if (UILabel* label = button->titleLabel.Get()) label->effectStyle = UILabelEffect::None;
  }
}

void ShareOnGoogle(UIEventButton* button) {
  // The whole group goes before the post is sent and is not brought back here, whatever becomes of
  // the post.
  if (Transform* group = Group(button)) group->gameObject()->SetActive(false);
  ServiceSlot<LobbySocialShareService>::Get().GooglePostMessage(Text(ResultsTexts::GoogleShareMessageKey));
}

void HideFacebookButton(UIEventButton* facebook, UIEventButton* google) {
  Transform* facebookGroup = Group(facebook);
  Transform* googleGroup = Group(google);
  if (facebookGroup) facebookGroup->gameObject()->SetActive(false);
  // The Google button takes over the freed place, for example from x -140 to -300 in the
  // consolidated view. Local positions are copied, so both groups need the same parent for this to
  // line up.
  if (facebookGroup && googleGroup) googleGroup->localPosition = facebookGroup->localPosition;
}

}  // namespace ResultsShare

// With a valid session the button goes at once and the posting permission is asked for. Otherwise
// a log-in comes first, the button stays, and success leads on to Reauthorize.
void ResultsFacebookBrag::Start(UIEventButton* facebook, UIEventButton* google) {
  LobbySocialShareService& social = ServiceSlot<LobbySocialShareService>::Get();
  std::weak_ptr<bool> alive = life_.Watch();
  if (social.FacebookSessionValid()) {
    ResultsShare::HideFacebookButton(facebook, google);
    social.FacebookIsAllowedToPost([this, alive](bool allowed) {
      if (ResultsLife::Alive(alive)) IsPostingAllowed(allowed);
    });
    return;
  }
  social.FacebookLogin([this, alive](bool loaded) {
    // A failed log-in or user load only drops the listeners.
    if (loaded && ResultsLife::Alive(alive)) Reauthorize();
  });
}

void ResultsFacebookBrag::Reauthorize() {
  std::weak_ptr<bool> alive = life_.Watch();
  ServiceSlot<LobbySocialShareService>::Get().FacebookReauthorize([this, alive](bool ok) {
    if (!ok || !ResultsLife::Alive(alive)) return;
    // Set before the permission is asked again, so a second refusal ends the chain in
    // IsPostingAllowed instead of starting another round.
    reauthorized_ = true;
    ServiceSlot<LobbySocialShareService>::Get().FacebookIsAllowedToPost([this, alive](bool allowed) {
      if (ResultsLife::Alive(alive)) IsPostingAllowed(allowed);
    });
  });
}

// Both paths meet here. Refused, reauthorized and refused again means stop; allowed at either
// point means post.
void ResultsFacebookBrag::IsPostingAllowed(bool allowed) {
  if (allowed) {
    BragToFacebook();
  } else if (!reauthorized_) {
    Reauthorize();
  }
}

void ResultsFacebookBrag::BragToFacebook() {
  const std::string picture = DataFolder::PersistentDataPath() + ResultsTexts::FacebookPicturePath;
  ServiceSlot<LobbySocialShareService>::Get().FacebookPostMessageWithImageAndLink(
      Text(ResultsTexts::FacebookBragMessageKey), "", Text(ResultsTexts::FacebookBragNameKey), "", ResultsTexts::FacebookDescription, picture,
      [](bool /*ok*/) {
        auto* alert =
            NavigationCommander::SharedInstance().UIViewFromClassName<JUVAlertView>(NavigationCommander::kAlertViewClassName);
        if (!alert) return;
        alert->InitWithTitle("", Text(ResultsTexts::FacebookPostedKey), Text(ResultsTexts::DismissKey), "", AlertCallback(), AlertCallback());
        alert->ShowWithAnimation(true);
      });
}
