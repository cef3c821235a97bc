// The interstitial check after a race: when an interstitial ad is due it opens the ad screen and
// waits for it to close, otherwise it goes on at once; then it moves the lobby to the mode's next
// state. The lobby is reached through the challenge manager (the check does not keep the manager
// its Enter was given): when the lobby is gone by then, the check logs a warning and does nothing.
// Main thread only.
#pragma once

#include <memory>

#include "foundation/notification_center.h"
#include "lobby/states/race_lobby_abstract_state.h"

namespace race_lobby_detail {
// The lobby manager of the challenge manager's lobby view; null (with a warning naming the
// state) when there is none.
RaceLobbyManager* CurrentLobbyManager(std::string_view state);
// Whether an interstitial is due; when it is, observes its closing with the handler and opens the
// ad screen. False when the lobby should go on at once.
bool WaitForInterstitial(NotificationObserver& observer,
                         const NSNotificationCenter::Handler& handler);
void StopWaitingForInterstitial(NotificationObserver& observer);
void SetState(RaceLobbyManager& manager, std::shared_ptr<RaceLobbyAbstractState> state);
}  // namespace race_lobby_detail

template <class Next>
class RaceLobbyInterstitialCheck : public RaceLobbyAbstractState, public NotificationObserver {
 public:
  // No base Enter: the check reaches the lobby through the challenge manager.
  void Enter(RaceLobbyManager* /*manager*/) override {
    if (race_lobby_detail::WaitForInterstitial(
            *this,
            NSNotificationCenter::Handler::Of<&RaceLobbyInterstitialCheck::OnClosed>(this))) {
      return;
    }
    OnClosed();
  }

  void OnClosed() {
    race_lobby_detail::StopWaitingForInterstitial(*this);
    if (RaceLobbyManager* manager = race_lobby_detail::CurrentLobbyManager(ClassName())) {
      // Last: the manager may drop this state.
      race_lobby_detail::SetState(*manager, std::make_shared<Next>());
    }
  }
};
