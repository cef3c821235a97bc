// What the socket catalogue needs of the layers above it: the challenge manager's kept room id,
// turf-war room mark and current user, the session's team-member list, and the chat store. One
// narrow interface per neighbour, installed at start-up through ServiceSlot by the layer that
// owns it; tests install recording ones. Until one is installed each answers as if it had nothing
// to say. The signed-in player comes from the player store's PlayerStoreService. Main thread only.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "model/model_services.h"
#include "model/turf_war.h"

class SSRace;
class SSUser;
class SSUserCar;
class TurfWarEvent;

// The race challenge manager's state that the catalogue reads and clears.
class VCSocketChallengeService {
 public:
  virtual ~VCSocketChallengeService() = default;
  // The id of the race room being joined or joined; none outside a room.
  virtual std::optional<std::string> RoomID() { return std::nullopt; }
  virtual void ClearRoomID() {}
  // Whether the joined room is a turf-war room.
  virtual bool IsTurfWarRoom() { return false; }
  // The challenge state machine's own user record; null while it has none.
  virtual std::shared_ptr<SSUser> ChallengeCurrentUser() { return nullptr; }

  // What the incoming socket actions tell the challenge manager.
  // A challenge message (action 48): the race record, the message code and the whole dictionary.
  virtual void raceChallengeMessageReceived(const std::shared_ptr<SSRace>& /*race*/,
                                            int32_t /*code*/,
                                            const nlohmann::ordered_json& /*dictionary*/) {}
  // The current challenge state is a JUVRaceChallengeNotRacingState (true without a manager).
  virtual bool IsNotRacing() { return true; }
  // A reconnect of the race socket kept pending until the challenge allows it; shows the text.
  virtual void ReconnectWithDelay(const std::string& /*address*/, int32_t /*delaySeconds*/,
                                  const std::string& /*message*/) {}
  virtual void cleanUp() {}
  // Issues the challenge of the race again (after a claimed pending race).
  virtual void issueRaceChallenge(const std::shared_ptr<SSRace>& /*race*/, bool /*flag*/) {}
};

// The session's list of team members.
class VCSocketSessionService {
 public:
  virtual ~VCSocketSessionService() = default;
  virtual void UpdateTeamMembersList(const std::shared_ptr<SSUser>& /*member*/) {}
  virtual void RemoveTeamMemberByID(const std::string& /*userId*/) {}
  // The player's own car record in the race room changed.
  virtual void SelfUserCarUpdated(const std::shared_ptr<SSUserCar>& /*car*/) {}

  // What the incoming socket actions tell the session (SessionDataManager, OnlineStatusManager).
  using Json = nlohmann::ordered_json;
  virtual void UpdateUserOnlinePresense(const std::string& /*userID*/, int32_t /*presence*/,
                                        const std::string& /*socketName*/) {}
  virtual void UpdateRaceChatUserEventPoints(const std::string& /*userID*/,
                                             int32_t /*eventPoints*/) {}
  virtual void UpdateRaceChatUserStreetCredit(const std::string& /*userID*/,
                                              int32_t /*streetCredit*/) {}
  virtual void UserLeaveRaceChatRoomByID(const std::string& /*userID*/) {}
  virtual void UserLeaveRaceChatRoom(const Json& /*user*/) {}
  virtual void UserEnterRaceChatRoom(const Json& /*user*/) {}
  virtual void UserUserCarRaceChatUpdated(const Json& /*dictionary*/) {}
  virtual void UpdateUsersInRaceChatRoom(const Json& /*users*/) {}
  virtual void UpdateFriendsList(const std::shared_ptr<SSUser>& /*user*/) {}
  virtual void RemoveFriendByID(const std::string& /*userID*/) {}
  virtual std::shared_ptr<SSUser> GetFriendOrTeamMemberByUserID(const std::string& /*userID*/) {
    return nullptr;
  }
  virtual std::shared_ptr<SSUser> RaceChatUserForUserID(const std::string& /*userID*/) {
    return nullptr;
  }
  virtual void UpdateFriendCurrentChatRoomChatroomTypeChatRoomURLLoadBalancerRoomUserIDForUserID(
      const std::string& /*roomID*/, int32_t /*roomType*/, const std::string& /*url*/,
      const std::string& /*loadBalancerUserID*/, const std::string& /*userID*/) {}
};

// One chat line as the chat store keeps it.
struct VCSocketChatLine {
  std::string conversationID;
  std::string userID;
  std::string userName;
  double timeStamp = 0;
  std::string text;
  int32_t imageVersion = 0;
  int32_t messageType = 0;
};

// The chat store.
class VCSocketChatService {
 public:
  virtual ~VCSocketChatService() = default;
  // The main server's time (seconds since 1970); the default is the game clock.
  virtual double GetMainServerTimeStamp();
  virtual void AddChatMessage(const VCSocketChatLine& /*line*/) {}
  // The main socket server's clock offset (seconds), learned from its log-in answer.
  virtual void SetMainServerTimeOffset(double /*offset*/) {}
};

// The in-game notification commander (NotificationCommander.ManageNotification).
class VCSocketNotificationService {
 public:
  virtual ~VCSocketNotificationService() = default;
  virtual void ManageNotification(const nlohmann::ordered_json& /*notification*/) {}
};

// The turf-war event store as the race room's event points read it.
class VCSocketTurfWarService {
 public:
  virtual ~VCSocketTurfWarService() = default;
  // The EventType of the manager whose current event is live; none when no event is live.
  virtual std::optional<int32_t> LiveEventType() { return std::nullopt; }
  // The TurfWarEventID of the current event of the type 0 manager; none without one.
  virtual std::optional<int32_t> CurrentEventIDOfTypeZero() { return std::nullopt; }
};

// The turf-war event manager of one event type (VCTurfWarManager with the event helper's leg
// clock), as the race log-in reads its three ids from it and the turf-war race lobby reads its
// event, legs and leg timer. The lobby's members answer as if no event ran until the turf-war
// screens implement them.
class VCTurfWarLoginSource {
 public:
  virtual ~VCTurfWarLoginSource() = default;
  // The current event's id; none without a current event.
  virtual std::optional<int32_t> CurrentTurfWarEventID() = 0;
  // The live event's current leg; none when no leg is live.
  virtual std::optional<int32_t> CurrentEventLegID() = 0;
  // The first city of the current event; none when it has none.
  virtual std::optional<int32_t> FirstCityID() = 0;

  // The manager's event type.
  virtual TurfWarEventType EventType() { return TurfWarEventType::TurfWar; }
  // The current event; null without one.
  virtual std::shared_ptr<TurfWarEvent> CurrentTurfWarEvent() { return nullptr; }
  // The current leg while the event runs, else null.
  virtual std::shared_ptr<TurfWarEventLeg> FindCurrentEventLegIfEventLive() { return nullptr; }
  // The running leg's index, the last index after the event, -1 without an event.
  virtual int32_t GetCurrentEventLegIndex() { return -1; }
  // VCTurfWarEventHelper.GetFormattedTimeRemainingForLeg: the localized hours:minutes:seconds
  // until the leg's end, or the localized ended text; empty for a null leg.
  virtual std::string GetFormattedTimeRemainingForLeg(const TurfWarEventLeg* /*leg*/) { return {}; }
  // VCTurfWarEventHelper.EventLegNearExpiring: whole seconds left in the leg at most
  // GameSettings.EventLegNearExpirationInSeconds; false for a null leg.
  virtual bool EventLegNearExpiring(const TurfWarEventLeg* /*leg*/) { return false; }
  // The world map's calls: the current car's eligibility check, the leaderboard reload it asks
  // for (DataLoadingHelper.LoadTeamLeaderboards, clearing NeedsLeaderboardUpdate), and the
  // campaign order of the current event's city (-1 without one).
  virtual void UpdateCurrentCarIsEligible() {}
  virtual bool NeedsLeaderboardUpdate() { return false; }
  virtual void LoadTeamLeaderboards() {}
  virtual int32_t GetCurrentEventCityCampaignOrder() { return -1; }
  // The world map's race button: joins a room of the live event and opens its race lobby.
  virtual void Race() {}
  // The event helper's ended-popup flag: a leg-ended or event-ended alert is up.
  virtual bool IsStageOrEventEndedPopupShowing() { return endedPopupShowing_; }
  virtual void SetStageOrEventEndedPopupShowing(bool showing) { endedPopupShowing_ = showing; }

 private:
  bool endedPopupShowing_ = false;
};
