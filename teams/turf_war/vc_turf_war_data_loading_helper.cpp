/*
 * Requests prize boards, leader boards and the player's claim status city by city, and routes each
 * reply to the event store, the login info or the delegate. Prize replies first pass through
 * NodesOfPrizeBoard, which turns the tier list into nodes or rejects it. Callbacks that use the
 * loader hold its alive_ token weakly and test it before touching a member, while writes to the
 * shared stores happen even after the loader is gone. The delegate is read when the reply arrives,
 * so the one set at that moment gets the data.
 */
#include "teams/turf_war/vc_turf_war_data_loading_helper.h"

#include <string>
#include <utility>

#include "api/vc_web_turf_wars_requests.h"
#include "foundation/juv_debug.h"
#include "foundation/juv_log.h"
#include "model/extra_login_info.h"
#include "model/user.h"
#include "player/user_data_manager.h"
#include "staticdata/game_settings.h"
#include "staticdata/static_data_libraries.h"
#include "staticdata/static_data_library_manager.h"
#include "teams/turf_war/vc_leaderboard_rewards_manager.h"
#include "teams/turf_war/vc_turf_war_event_store.h"
#include "teams/turf_war/vc_turf_war_manager.h"

namespace {

std::string Ids(int32_t eventID, int32_t cityID) {
  return "event " + std::to_string(eventID) + ", city " + std::to_string(cityID);
}

// No value when nobody is signed in; the prize board is then requested without a player id.
std::optional<std::string> SignedInPlayerID() {
  const auto user = UserDataManager::SharedInstance().SignedInUser();
  return user ? std::optional(user->UserID) : std::nullopt;
}

}  // namespace

// Null, a reply without a tier array and tiers that cannot be converted are logged with different
// texts, so the log tells which step failed. An empty tier array passes the checks here and goes
// on to the conversion.
std::optional<VCTurfWarDataLoadingHelper::Delegate::Nodes>
VCTurfWarDataLoadingHelper::NodesOfPrizeBoard(const Json& reply, int32_t cityID) {
  if (reply.is_null()) {
    JUVLog::Error("VCTurfWarDataLoadingHelper: no prize board for city " + std::to_string(cityID));
    return std::nullopt;
  }
  const auto tiers = reply.is_object() ? reply.find(kTiersKey) : reply.end();
  if (!reply.is_object() || tiers == reply.end() || !tiers->is_array()) {
    JUVLog::Error("VCTurfWarDataLoadingHelper: the prize board of city " + std::to_string(cityID) +
                  " has no tier list");
    return std::nullopt;
  }
  auto nodes = VCLeaderboardRewardsManager::LeaderboardRewardsArrayFromLeaderboardTiersArray(*tiers);
  if (!nodes) {
    JUVLog::Error("VCTurfWarDataLoadingHelper: the prize board of city " + std::to_string(cityID) +
                  " is unusable: " + nodes.Failure.LocalizedDescription());
    return std::nullopt;
  }
  return std::move(*nodes.Value);
}

// When the arguments are refused neither callback runs, so a caller must not wait for one or count
// replies against cities.
void VCTurfWarDataLoadingHelper::LoadTeamPrizesForTurfWarCity(
    const std::shared_ptr<TurfWarCity>& city, const std::shared_ptr<TurfWarEvent>& event,
    Success success, Failure failure) {
  if (!city || !event) return;
  if (event->TurfWarEventID == 0 || city->TurfWarCityID == 0) {
    JUVLog::Error("VCTurfWarDataLoadingHelper: no prize board asked for " +
                  Ids(event->TurfWarEventID, city->TurfWarCityID));
    return;
  }
  VCWebTurfWarsRequests::GetTeamPrizeBoardForTurfWarEventID(
      event->TurfWarEventID, city->TurfWarCityID, SignedInPlayerID(), std::move(success),
      std::move(failure));
}

// Sends one request per city on every call, without looking at what is already cached.
void VCTurfWarDataLoadingHelper::LoadPreviousEventTeamPrizes(VCTurfWarManager& manager) {
  const auto event = manager.PrevTurfWarEvent;
  if (!event || !event->TurfWarCities) return;
  for (const auto& city : *event->TurfWarCities) {
    if (!city) continue;
    const int32_t eventID = event->TurfWarEventID;
    const int32_t cityID = city->TurfWarCityID;
    // The callbacks capture ids alone and not this: the result goes to the shared store, so it is
    // kept even if the loader has been destroyed meanwhile.
    LoadTeamPrizesForTurfWarCity(
        city, event,
        [eventID, cityID](const Json& reply) {
          if (auto nodes = NodesOfPrizeBoard(reply, cityID)) {
            // A later reply for the same event and city replaces the earlier nodes; a rejected one
            // leaves them untouched.
            VCTurfWarEventStore::SharedInstance().TeamRewards.insert_or_assign(
                VCTurfWarEventStore::GenerateEventID(eventID, cityID), std::move(*nodes));
          }
        },
        [](const Error& error) {
          JUVLog::Error("VCTurfWarDataLoadingHelper: " + error.LocalizedDescription());
        });
  }
}

// Unlike the previous event's prizes these are not cached here, only handed to the delegate. A
// failed request or unusable board is logged and the delegate hears nothing.
void VCTurfWarDataLoadingHelper::LoadCurrentEventTeamPrizes(VCTurfWarManager& manager) {
  const auto event = manager.CurrentTurfWarEvent;
  if (!event || !event->TurfWarCities) return;
  for (const auto& city : *event->TurfWarCities) {
    if (!city) continue;
    const int32_t eventID = event->TurfWarEventID;
    const int32_t cityID = city->TurfWarCityID;
    std::weak_ptr<bool> alive = alive_;
    LoadTeamPrizesForTurfWarCity(
        city, event,
        [this, alive, eventID, cityID](const Json& reply) {
          auto nodes = NodesOfPrizeBoard(reply, cityID);
          // The token has to be tested before LoadingHelperDelegate, because reading that member
          // goes through this, which dangles once the loader is destroyed.
          if (!nodes || alive.expired() || !LoadingHelperDelegate) return;
          LoadingHelperDelegate->DataAvailableForTurfWarResults(*nodes, eventID, cityID);
        },
        [](const Error& error) {
          JUVLog::Error("VCTurfWarDataLoadingHelper: " + error.LocalizedDescription());
        });
  }
}

// Without a current event nothing is requested, not even for the previous one. The current event's
// boards are fetched on every call, while those of the previous event are fetched only for cities
// missing from the cache.
void VCTurfWarDataLoadingHelper::LoadTeamLeaderboards(VCTurfWarManager& manager) {
  const auto current = manager.CurrentTurfWarEvent;
  if (!current) return;
  const auto previous = manager.PrevTurfWarEvent;
  struct Entry {
    std::shared_ptr<TurfWarCity> city;
    std::shared_ptr<TurfWarEvent> event;
  };
  // The list is completed before the first request goes out, so no reply can change the cache
  // while it is being consulted. Each entry keeps its city together with the event it belongs to.
  std::vector<Entry> entries;
  if (current->TurfWarCities) {
    for (const auto& city : *current->TurfWarCities) {
      if (city) entries.push_back({city, current});
    }
  }
  if (previous && previous->TurfWarCities) {
    const auto& cached = VCTurfWarEventStore::SharedInstance().TeamLeaderboards;
    for (const auto& city : *previous->TurfWarCities) {
      if (city && !cached.contains(VCTurfWarEventStore::GenerateEventID(previous->TurfWarEventID,
                                                                        city->TurfWarCityID))) {
        entries.push_back({city, previous});
      }
    }
  }
  for (const Entry& entry : entries) {
    const int32_t eventID = entry.event->TurfWarEventID;
    const int32_t cityID = entry.city->TurfWarCityID;
    // Zero ids skip this one city; the remaining ones are still requested.
    if (eventID == 0 || cityID == 0) {
      JUVLog::Error("VCTurfWarDataLoadingHelper: no leader board asked for " + Ids(eventID, cityID));
      continue;
    }
    std::weak_ptr<bool> alive = alive_;
    VCWebTurfWarsRequests::GetTeamLeaderboardForTurfWarEventID(
        eventID, cityID,
        [this, alive, current, city = entry.city](int32_t repliedEvent, int32_t repliedCity,
                                                  const Delegate::Scores& scores) {
          // An empty board is neither delivered nor cached, so a previous-event city that has none
          // yet is asked for again on the next call.
          if (scores.empty()) return;
          // Only scores of the event that was current when the request was made reach the
          // delegate. With current event 8 and previous event 7, a reply for 7 goes to the cache
          // alone.
          if (!alive.expired() && LoadingHelperDelegate &&
              repliedEvent == current->TurfWarEventID) {
            LoadingHelperDelegate->DataAvailableForTurfWarCity(current, city, &scores);
          }
          if (repliedCity != 0) {
            // The key is built from the ids in the reply, not from those requested.
            VCTurfWarEventStore::SharedInstance().TeamLeaderboards.insert_or_assign(
                VCTurfWarEventStore::GenerateEventID(repliedEvent, repliedCity), scores);
          }
        },
        [this, alive, current, city = entry.city](const Error& /*error*/) {
          if (!alive.expired() && LoadingHelperDelegate) {
            LoadingHelperDelegate->DataAvailableForTurfWarCity(current, city, nullptr);
          }
        });
  }
}

// The reply first updates the status list in the login info and then goes to the delegate, so a
// delegate that reads the list there already finds the new status. Without login info only the
// delegate gets it.
void VCTurfWarDataLoadingHelper::LoadTurfWarCurrentUserStatusForEventAndCity(
    const std::shared_ptr<TurfWarEvent>& event, const std::shared_ptr<TurfWarCity>& city) {
  if (!event || !city) return;
  std::weak_ptr<bool> alive = alive_;
  VCWebTurfWarsRequests::GetTurfWarUserClaim(
      event->TurfWarEventID, city->TurfWarCityID,
      [this, alive](const std::shared_ptr<UserTurfWarStatus>& status) {
        if (!status) return;
        if (const auto extras = UserDataManager::SharedInstance().ExtraLoginInfo) {
          bool replaced = false;
          // The loop does not stop at the first match, so duplicates of the same event and city
          // all end up pointing to the new status. Null entries are passed over, and with no match
          // the status is appended.
          for (auto& entry : extras->TurfWarStatuses) {
            if (entry && entry->TurfWarEventID == status->TurfWarEventID &&
                entry->TurfWarCityID == status->TurfWarCityID) {
              entry = status;
              replaced = true;
            }
          }
          if (!replaced) extras->TurfWarStatuses.push_back(status);
        }
        if (!alive.expired() && LoadingHelperDelegate) {
          LoadingHelperDelegate->DataAvailableForUserTurfWarStatus(status);
        }
      },
      [](const Error& error) {
        if (error.IntValue() == 400) return;  // the player has no status there
        JUVLog::Error("VCTurfWarDataLoadingHelper: claim status: " + error.ToString());
      });
}

// Gives seconds, although the setting is in minutes: 2.5 becomes 150. The default applies when
// there is no settings object or the catalogue has no rows yet.
double VCTurfWarDataLoadingHelper::LoadTurfWarCalculateResultsPeriod() const {
  const auto& library = StaticDataLibraryManager::SharedInstance().GameSettingsLibrary();
  // The settings object always exists; it is a record only once the catalogue's rows are in.
  const auto* rows = library.GetVectorOfAllMinis();
  const auto& settings = library.GameSettings();
  if (!settings || !rows || rows->empty()) return kDefaultResultsPeriod;
  const float minutes = settings->TurfWarEventResultValidatingDurationInMinutes;
  JUVDebug::Assert(minutes > 0.001f, "the turf-war results period is not above 0.001 minutes");
  return 60.0 * static_cast<double>(minutes);
}
