// What the player-mode results screens share: the achievement and leaderboard reports of a race,
// the Google share button (enabled or greyed by the player's sign-in) and its post, and the
// Facebook brag with its log-in and re-authorisation steps. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "lobby/results/race_results_data.h"
#include "ui/screens/juv_base_overlay_view.h"
#include "ui/widgets/ui_event_button.h"

class RaceChallengeLobby;
class SSUser;
class UserCar;

namespace ResultsShare {
// Whether the racer is the signed-in player (by user id; false for a missing racer).
bool IsSignedInPlayer(const std::shared_ptr<SSUser>& racer);
// The signed-in player's current car, or null.
std::shared_ptr<UserCar> PlayersCurrentCar();
// The coins of the task's awards for the car class: the awards that are exactly coin awards.
int64_t CoinAwardSum(const std::string& taskName, int32_t carClassID);
// The open race lobby, or null.
RaceChallengeLobby* Lobby();
// Adds the lobby's turf-war leg timer to the screen (when there is one) and pushes the screen
// over the scene.
void PushOverScene(JUVBaseOverlayView* view, UnityScene scene);
// The next results screen: made by class name, initialised, loaded with the three entries and
// pushed as above. False (and an error naming the caller) when it could not be made.
bool PushResultsScreen(const char* className, const std::shared_ptr<RaceResults>& results, UnityScene scene,
                       const std::shared_ptr<NextBlock>& next, const char* caller, bool withTimer = true);

// The sub-eight-seconds achievement (unless a foul flag is set), the perfect-shift steps, the
// races-won score of a win, the daily pink-slip and perfect-launch counts and their scores.
void ReportAchievementsAndScores(const RaceResults& results, bool playerWon);
// Enabled and titled for sharing when the player is signed in to Google, else disabled, grey and
// titled with the sign-in request.
void GrayOutGooglePlayButton(UIEventButton* button);
// Hides the Google button's group and posts the share message.
void ShareOnGoogle(UIEventButton* button);
// Hides the Facebook button's group and moves the Google button's group to where it was.
void HideFacebookButton(UIEventButton* facebook, UIEventButton* google);
}  // namespace ResultsShare

// The Facebook brag of one screen: with a session the button goes and the post follows when
// posting is allowed (after one re-authorisation at most); without one, a log-in first. Answers
// that come after Drop (the screen cleaned up or gone) are ignored.
class ResultsFacebookBrag {
 public:
  void Start(UIEventButton* facebook, UIEventButton* google);
  void Drop() { life_.Drop(); }

 private:
  void Reauthorize();
  void IsPostingAllowed(bool allowed);
  static void BragToFacebook();

  ResultsLife life_;
  bool reauthorized_ = false;
};
