/*
 * Converts a racer to and from its JSON dictionary; reading is all or nothing, while writing
 * always succeeds in giving nine entries.
 */
#include "model/recent_racer.h"

#include "foundation/juv_log.h"
#include "model/typed_entry.h"

std::optional<RecentRacer> RecentRacer::FromDictionary(const Json& dictionary) {
  using typed_entry::ReadRequired;
  RecentRacer racer;
  // The chain stops at the first entry that fails. The racer may be partly filled by then, which
  // is why it is dropped whole; the single warning does not say which key failed.
  const bool read = ReadRequired(dictionary, kUserIDKey, racer.UserID) &&
                    ReadRequired(dictionary, kUsernameKey, racer.Username) &&
                    ReadRequired(dictionary, kStreetCreditsKey, racer.StreetCredits) &&
                    ReadRequired(dictionary, kXpKey, racer.Xp) &&
                    ReadRequired(dictionary, kLastRacedDateKey, racer.LastRacedDate) &&
                    ReadRequired(dictionary, kImgVersionKey, racer.ImgVersion) &&
                    ReadRequired(dictionary, kTeamIDKey, racer.TeamID) &&
                    ReadRequired(dictionary, kStatusMessageKey, racer.StatusMessage) &&
                    ReadRequired(dictionary, kTeamNameKey, racer.TeamName);
  if (!read) {
    JUVLog::Warning("RecentRacer: a recent racer needs its nine entries, of their kinds");
    return std::nullopt;
  }
  return racer;
}

RecentRacer::Json RecentRacer::ToDictionary() const {
  const auto text = [](const std::optional<std::string>& value) {
    // An absent text becomes null, not a left-out key, because reading requires every key to be
    // there.
    return value ? Json(*value) : Json(nullptr);
  };
  // ordered_json keeps insertion order, so the order of these assignments is the order of the
  // output. TeamImgVersion is not written and is 0 again after a round trip.
  Json dictionary = Json::object();
  dictionary[kUserIDKey] = text(UserID);
  dictionary[kUsernameKey] = text(Username);
  dictionary[kStreetCreditsKey] = StreetCredits;
  dictionary[kXpKey] = Xp;
  dictionary[kLastRacedDateKey] = LastRacedDate;
  dictionary[kImgVersionKey] = ImgVersion;
  dictionary[kTeamIDKey] = text(TeamID);
  dictionary[kStatusMessageKey] = text(StatusMessage);
  dictionary[kTeamNameKey] = text(TeamName);
  return dictionary;
}
