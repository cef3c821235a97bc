/*
 * Connects the turf-war event store and its managers to the player, world-map, socket and
 * offline-reminder code through service interfaces. Install puts two static objects into the
 * service slots, and calls on them go to the store or to the manager of one event type. Managers
 * are looked up again at the time of a call, so the adapters here hold an event type rather than a
 * manager pointer. The one thing kept between calls is the handler of the latest prize claim.
 */
#include "teams/turf_war/turf_war_services.h"

#include <optional>

#include "campaign/worldmap/world_map_turf_war_service.h"
#include "model/leaderboard.h"
#include "model/model_services.h"
#include "player/offline_message_services.h"
#include "player/player_team_neighbours.h"
#include "teams/turf_war/turf_war_screen_parts.h"
#include "teams/turf_war/vc_turf_war_event_helper.h"
#include "teams/turf_war/vc_turf_war_event_leg_helper.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"
#include "teams/turf_war/vc_turf_war_qualifying_user_cars_helper.h"

namespace TurfWarServices {
namespace {

// Needs the store to have a manager for the type, because the result is dereferenced without a
// check. Callers that start from a plain number check it for 0 or 1 before they cast it and come
// here.
VCTurfWarManager& ManagerOf(TurfWarEventType type) {
  return *VCTurfWarEventStore::SharedInstance().GetTurfWarManager(type);
}

// Turns the managers' plain ids into optional ones: 7 stays 7, while 0 and negative ids become
// absent.
std::optional<int32_t> Present(int32_t id) {
  return id > 0 ? std::optional(id) : std::nullopt;
}

// Presents one event type's manager as a login source. It stores only the type, so it can be built
// before the store has loaded an event, and its answers follow the manager's current state.
class ManagerLoginSource : public VCTurfWarLoginSource {
 public:
  explicit ManagerLoginSource(TurfWarEventType type) : type_(type) {}
  std::optional<int32_t> CurrentTurfWarEventID() override {
    const auto& event = ManagerOf(type_).CurrentTurfWarEvent;
    return event ? std::optional(event->TurfWarEventID) : std::nullopt;
  }
  std::optional<int32_t> CurrentEventLegID() override {
    const auto leg = ManagerOf(type_).FindCurrentEventLegIfEventLive();
    return leg ? std::optional(leg->TurfWarEventLegID) : std::nullopt;
  }
  std::optional<int32_t> FirstCityID() override { return Present(ManagerOf(type_).GetCurrentEventCityID()); }
  TurfWarEventType EventType() override { return type_; }
  std::shared_ptr<TurfWarEvent> CurrentTurfWarEvent() override { return ManagerOf(type_).CurrentTurfWarEvent; }
  std::shared_ptr<TurfWarEventLeg> FindCurrentEventLegIfEventLive() override {
    return ManagerOf(type_).FindCurrentEventLegIfEventLive();
  }
  int32_t GetCurrentEventLegIndex() override { return ManagerOf(type_).GetCurrentEventLegIndex(); }
  std::string GetFormattedTimeRemainingForLeg(const TurfWarEventLeg* leg) override {
    // A null leg gives an empty text here and never reaches the helper.
    return leg ? VCTurfWarEventHelper::GetFormattedTimeRemainingForLeg(leg) : std::string();
  }
  bool EventLegNearExpiring(const TurfWarEventLeg* leg) override {
    return VCTurfWarEventHelper::EventLegNearExpiring(leg);
  }
  bool IsStageOrEventEndedPopupShowing() override {
    // The popup flag is read and set without the event type, so the sources of both types share a
    // single flag.
    return VCTurfWarEventHelper::IsStageOrEventEndedPopupShowing();
  }
  void SetStageOrEventEndedPopupShowing(bool showing) override {
    VCTurfWarEventHelper::SetStageOrEventEndedPopupShowing(showing);
  }
  void Race() override { ManagerOf(type_).Race(); }
  // The world map's calls.
  void UpdateCurrentCarIsEligible() override { ManagerOf(type_).UpdateCurrentCarIsEligible(); }
  bool NeedsLeaderboardUpdate() override { return ManagerOf(type_).NeedsLeaderboardUpdate; }
  void LoadTeamLeaderboards() override {
    VCTurfWarManager& manager = ManagerOf(type_);
    manager.DataLoadingHelper().LoadTeamLeaderboards(manager);
    // Cleared as soon as the load call returns, so NeedsLeaderboardUpdate stops asking for the
    // same load until the flag is set again.
    manager.NeedsLeaderboardUpdate = false;
  }
  int32_t GetCurrentEventCityCampaignOrder() override { return ManagerOf(type_).GetCurrentEventCityCampaignOrder(); }

 private:
  TurfWarEventType type_;
};

class ManagerLegSource : public VCTurfWarLegSource {
 public:
  explicit ManagerLegSource(TurfWarEventType type) : type_(type) {}
  std::optional<LiveLeg> FindCurrentEventLegIfEventLive() override {
    VCTurfWarManager& manager = ManagerOf(type_);
    const auto leg = manager.FindCurrentEventLegIfEventLive();
    // Both are needed for a complete answer: the leg gives its own id, and the event id comes from
    // the current event.
    if (!leg || !manager.CurrentTurfWarEvent) return std::nullopt;
    // The city id is passed on as the manager gives it, without the Present filter that
    // FirstCityID applies.
    return LiveLeg{.TurfWarEventID = manager.CurrentTurfWarEvent->TurfWarEventID,
                   .TurfWarEventLegID = leg->TurfWarEventLegID,
                   .TurfWarCityID = manager.GetCurrentEventCityID()};
  }

 private:
  TurfWarEventType type_;
};

// Accepts null so that the store's lookups can be passed straight in; no manager and a manager
// without a current event both give an absent result.
std::optional<PlayerTurfWarCurrentEvent> CurrentEventOf(const VCTurfWarManager* manager) {
  if (!manager || !manager->CurrentTurfWarEvent) return std::nullopt;
  return PlayerTurfWarCurrentEvent{.EventType = static_cast<int32_t>(manager->EventType()),
                                   .TurfWarEventID = manager->CurrentTurfWarEvent->TurfWarEventID,
                                   .FirstTurfWarCityID = manager->GetCurrentEventCityID()};
}

// Copies the two dates out, so the receiver holds no reference to the event.
std::optional<TurfWarEventDates> DatesOf(const std::shared_ptr<TurfWarEvent>& event) {
  if (!event) return std::nullopt;
  return TurfWarEventDates{.StartDate = event->StartDate, .EndDate = event->EndDate};
}

// One object serves three slots through three base interfaces, and it has no data of its own: the
// answers come from the store and its managers.
class StoreServices : public PlayerTurfWarEventStoreService,
                      public PlayerTurfWarReminderService,
                      public VCSocketTurfWarService {
 public:
  // The player's car and team rules.
  std::optional<PlayerTurfWarCurrentEvent> CurrentEventOfType(int32_t eventType) override {
    return CurrentEventOf(Store().GetTurfWarManager(eventType));
  }
  std::optional<PlayerTurfWarCurrentEvent> FindManagerWithCurrentEventIfLive() override {
    return CurrentEventOf(Store().FindManagerWithCurrentEventIfLive());
  }
  VCTurfWarLoginSource* ManagerWithCurrentEventIfLive() override {
    const VCTurfWarManager* manager = Store().FindManagerWithCurrentEventIfLive();
    // The manager found serves only to tell the live event type; the caller gets the static login
    // source of that type, which it must not delete.
    return manager ? &LoginSourceOf(manager->EventType()) : nullptr;
  }
  // The world map's turf-war modes: 0 the team event, 1 the racer showdown.
  VCTurfWarLoginSource* ManagerOfType(int32_t eventType) override {
    // The check has to come before the cast: LoginSourceOf gives the team event's source for a
    // type it doesn't know, so 2 would be answered as 0 instead of with null.
    if (eventType != 0 && eventType != 1) return nullptr;
    return &LoginSourceOf(static_cast<TurfWarEventType>(eventType));
  }
  bool IsTurfWarLive() override { return Store().IsTurfWarLive(); }
  bool IsSinglePlayerShowdownLive() override { return Store().IsSinglePlayerShowdownLive(); }
  bool IsCarEligibleForCurrentTurfWarEventLeg(VCTurfWarLoginSource& manager, const Car& car) override {
    // Only the type of the source passed in is used, to find the manager that decides.
    return ManagerOf(manager.EventType()).IsCarEligibleForCurrentTurfWarEventLeg(car);
  }
  std::unique_ptr<TurfWarQualifyingUserCars> MakeQualifyingUserCarsHelper() override {
    return std::make_unique<VCTurfWarQualifyingUserCarsHelper>();
  }
  std::unique_ptr<TurfWarEventLegListening> MakeEventLegHelper(ITurfWarEventHelperDelegate* delegate,
                                                               int32_t eventType) override {
    if (eventType != 0 && eventType != 1) return nullptr;
    return std::make_unique<VCTurfWarEventLegHelper>(delegate, &ManagerOf(static_cast<TurfWarEventType>(eventType)));
  }

  // The offline reminders read the team event's manager.
  std::optional<TurfWarEventDates> NextTurfWarEvent() override {
    return DatesOf(ManagerOf(TurfWarEventType::TurfWar).NextTurfWarEvent);
  }
  std::optional<TurfWarEventDates> CurrentTurfWarEvent() override {
    return DatesOf(ManagerOf(TurfWarEventType::TurfWar).CurrentTurfWarEvent);
  }

  // The race room's event points.
  std::optional<int32_t> LiveEventType() override {
    const VCTurfWarManager* manager = Store().FindManagerWithCurrentEventIfLive();
    return manager ? std::optional(static_cast<int32_t>(manager->EventType())) : std::nullopt;
  }
  std::optional<int32_t> CurrentEventIDOfTypeZero() override {
    const auto& event = ManagerOf(TurfWarEventType::TurfWar).CurrentTurfWarEvent;
    return event ? std::optional(event->TurfWarEventID) : std::nullopt;
  }

 private:
  static VCTurfWarEventStore& Store() { return VCTurfWarEventStore::SharedInstance(); }
};

// The world map's previous events and its claim button.
class MapServices : public WorldMapTurfWarService {
 public:
  std::shared_ptr<TurfWarEvent> PreviousTurfWarEvent(int32_t eventType) override {
    VCTurfWarManager* manager = VCTurfWarEventStore::SharedInstance().GetTurfWarManager(eventType);
    return manager ? manager->PrevTurfWarEvent : nullptr;
  }
  bool ClaimPrize(int32_t eventType, int32_t eventID, int32_t cityID) override {
    if (eventType != 0 && eventType != 1) return false;
    const auto type = static_cast<TurfWarEventType>(eventType);
    // Captures the type by value, so the callback depends neither on this object nor on the locals
    // of ClaimPrize, whenever it is run.
    const auto result = [type](bool, const TurfWarClaimResponse& response) {
      // A response without a team score is shown with rank 0.
      const int64_t rank = response.TeamLeaderboardScore ? response.TeamLeaderboardScore->Rank : 0;
      ManagerOf(type).DisplayTurfWarClaimCarPopupInGarage(true, response.CityID, rank, response.EventRewards);
    };
    // The member keeps a reference to the handler after this call returns; the next claim, of
    // either type, replaces it. The team event gets the team handler, the racer showdown the
    // single-player one, and neither gets a finished callback.
    handler_ = TurfWarScreenParts::MakeClaimHandler(type == TurfWarEventType::TurfWar, result, nullptr);
    return VCTurfWarEventStore::SharedInstance().HandleClaimForEventID(eventID, cityID, handler_);
  }

 private:
  std::shared_ptr<VCTurfWarClaimHandler> handler_;
};

}  // namespace

// The sources are built on the first call and live until the program ends, so callers may keep the
// reference. The same holds for LegSourceOf.
VCTurfWarLoginSource& LoginSourceOf(TurfWarEventType type) {
  static ManagerLoginSource sources[] = {ManagerLoginSource(TurfWarEventType::TurfWar),
                                         ManagerLoginSource(TurfWarEventType::RacerShowdown)};
  return sources[type == TurfWarEventType::RacerShowdown ? 1 : 0];
}

VCTurfWarLegSource& LegSourceOf(TurfWarEventType type) {
  static ManagerLegSource sources[] = {ManagerLegSource(TurfWarEventType::TurfWar),
                                       ManagerLegSource(TurfWarEventType::RacerShowdown)};
  return sources[type == TurfWarEventType::RacerShowdown ? 1 : 0];
}

// Must run before other code asks these slots for the turf-war services. The objects are static
// because the slots are given their addresses, which have to stay valid after this function
// returns.
void Install() {
  static StoreServices services;
  PlayerTurfWarEventStore::Install(&services);
  PlayerTurfWarReminders::Install(&services);
  ServiceSlot<VCSocketTurfWarService>::Install(&services);
  static MapServices map;
  WorldMapTurfWar::Install(&map);
}

}  // namespace TurfWarServices
