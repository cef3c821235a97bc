// The catalogue's tournament and tournament-round records. They are loaded with the catalogue,
// but the campaign finds its tournaments and rounds through missions (model/mission.h), so no
// game code reads these. Each wraps a copy of its record. Main thread only.
#pragma once

#include <cstdint>
#include <string>

#include "records/mission_records.h"

class Tournament {
 public:
  Tournament() = default;
  explicit Tournament(const MiniDataTypes::MiniTournament& record) : record_(record) {}

  const MiniDataTypes::MiniTournament& Record() const { return record_; }

  int32_t TournamentID() const { return record_.get_tournament_id(); }
  int32_t CarClassID() const { return record_.get_car_class_id(); }
  int32_t CoinPrice() const { return record_.get_coin_price(); }
  int32_t PointPrice() const { return record_.get_point_price(); }
  int32_t TournamentSeq() const { return record_.get_tournament_seq(); }
  // As stored, not localised.
  const std::string& Name() const { return record_.get_name(); }

 private:
  MiniDataTypes::MiniTournament record_;
};

// Keyed by its match id, not its round id.
class TournamentRound {
 public:
  TournamentRound() = default;
  explicit TournamentRound(const MiniDataTypes::MiniTournamentRound& record) : record_(record) {}

  const MiniDataTypes::MiniTournamentRound& Record() const { return record_; }

  int32_t MatchID() const { return record_.get_match_id(); }
  int32_t RoundID() const { return record_.get_round_id(); }
  int32_t TournamentID() const { return record_.get_tournament_id(); }
  float MatchTime() const { return record_.get_match_time(); }
  int32_t CoinPrice() const { return record_.get_coin_price(); }
  int32_t PointPrice() const { return record_.get_point_price(); }
  int32_t XpReward() const { return record_.get_xp_reward(); }

 private:
  MiniDataTypes::MiniTournamentRound record_;
};
