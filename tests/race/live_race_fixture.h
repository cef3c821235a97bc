// The fixture of the live-race tests on the virtual clock: the race loop's recording doubles, a
// race socket sender that records every message the link hands it (with the race time it was
// sent at), a recording activity popup, and a live race joined to its message link as the race
// manager joins them. The opponent's messages go in through the link, as the race-data
// handlers deliver them.
#pragma once

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "race/live_race_services.h"
#include "race/live_racing_communications_helper.h"
#include "race/zorvex_playable_race.h"
#include "staticdata/static_data_manager.h"
#include "tests/race/race_loop_fixture.h"

namespace live_race_test {

using race_loop_test::RaceWorld;
using RaceData = SocketMessages::SocketMessageRaceData;
using SocketMessages::RaceMessageType;

inline constexpr const char* kOpponentID = "opponent-7";
inline constexpr const char* kRaceID = "race-42";

struct SentMessage {
  RaceData message;
  std::optional<nlohmann::ordered_json> dictionary;  // the dictionary form (the staging ping)
  std::string target;
  std::string raceID;
  std::string signature;
  double raceTime = 0.0;  // the race's time since the green light when it was sent
  long step = 0;          // the race's steps since the green light
  bool inputChanged = false;  // whether the player's inputs changed in that step
};

class RecordingSender : public LiveRaceSocketSender {
 public:
  std::vector<SentMessage> sent;
  const AbstractPlayableRace* race = nullptr;

  bool SendGameDataBinary(const RaceData& message, const std::string& target,
                          const std::string& raceID, const PlayerRaceCarModel&,
                          const std::string& signature) override {
    sent.push_back({message, std::nullopt, target, raceID, signature, Now(), Steps(), Changed()});
    return true;
  }
  bool SendGameData(const Json& data, const std::string& target, const std::string& raceID,
                    const PlayerRaceCarModel&) override {
    RaceData none;
    sent.push_back({none, data, target, raceID, "", Now(), Steps(), Changed()});
    return true;
  }
  std::vector<SentMessage> OfType(RaceMessageType type) const {
    std::vector<SentMessage> out;
    for (const auto& m : sent) {
      if (!m.dictionary && m.message.get_messageType() == type) out.push_back(m);
    }
    return out;
  }

 private:
  double Now() const { return race ? race->timeSinceGreenLight : 0.0; }
  bool Changed() const { return race && race->inputChanged; }
  long Steps() const { return std::lround(Now() / AbstractRace::kStep); }
};

class RecordingPopup : public RaceActivityPopup {
 public:
  explicit RecordingPopup(std::vector<std::string>& log) : log_(log) {}
  void HideWithAnimation(bool) override { log_.push_back("HideWithAnimation"); }
  void Hide() override { log_.push_back("Hide"); }

 private:
  std::vector<std::string>& log_;
};

class RecordingActivityViews : public RaceActivityViews {
 public:
  std::vector<std::string> log;
  std::shared_ptr<RaceActivityPopup> ShowActivityView(std::string_view className,
                                                      const std::string& text) override {
    log.push_back("Show " + std::string(className) + " " + text);
    return std::make_shared<RecordingPopup>(log);
  }
  int Shown() const {
    int n = 0;
    for (const auto& entry : log) n += entry.rfind("Show ", 0) == 0;
    return n;
  }
};

class LiveScene : public race_loop_test::RecordingScene {
 public:
  int waitingDirections = 0;
  int afterFinishCamOperators = 0;
  void SetCinematicsWaitingAtFinishLineSceneDirection() override { waitingDirections += 1; }
  void SetCinematicsAfterFinishCamOperator() override { afterFinishCamOperators += 1; }
};

struct LiveWorld : RaceWorld {
  LiveWorld()
      : sender_(ServiceSlot<LiveRaceSocketSender>::InstallScoped(sender)),
        views_(ServiceSlot<RaceActivityViews>::InstallScoped(views)),
        liveScene_(ServiceSlot<RaceSceneDirector>::InstallScoped(liveScene)) {
    StaticDataManager::SharedInstance().GameSettings().MinRaceFinishTime = 4;
  }

  // The player is car 1 (the challenger) unless told otherwise.
  std::shared_ptr<ZorvexPlayableRace> MakeLiveRace(bool playerIsCar1 = true) {
    auto action = [this] {
      completions += 1;
      completedAt = engine.UtcNow();
      if (releaseOnCompletion) race.reset();
    };
    const RaceCarKind car1 = playerIsCar1 ? RaceCarKind::Player : RaceCarKind::HumanOpponent;
    const RaceCarKind car2 = playerIsCar1 ? RaceCarKind::HumanOpponent : RaceCarKind::Player;
    race = std::make_shared<ZorvexPlayableRace>(race_test::StreetCarData(), car1,
                                                race_test::StreetCarData(), car2, nullptr,
                                                action);
    link = std::make_shared<LiveRacingCommunicationsHelper>(kOpponentID);
    link->RaceID = kRaceID;
    link->LiveRacingMessageReceiver = race;
    race->SetLiveRacingCommunicationsHelper(link);
    sender.race = race.get();
    onFrame = [this] { liveScene.Tick(); };
    return race;
  }

  int OpponentCarID() const { return race->OpponentCarModel()->CarID; }
  int PlayerCarID() const { return race->PlayerCarModel()->CarID; }

  // The opponent's messages, as the race-data handler hands them to the link.
  void FromOpponent(const RaceData& message, const std::string& sender = kOpponentID) {
    link->ReceivedSocketDataOpponentUserID(message, sender);
  }
  void OpponentStarts(double reactionTime) {
    RaceData m;
    m.set_messageType(RaceMessageType::CrossedStartingLine);
    m.set_carID(OpponentCarID());
    m.set_reactionTime(reactionTime);
    FromOpponent(m);
  }
  void OpponentUpdates(double expected, double potential) {
    RaceData m;
    m.set_messageType(RaceMessageType::Update);
    m.set_carID(OpponentCarID());
    m.set_expectedTotalTime(expected);
    m.set_potentialTotalTime(potential);
    FromOpponent(m);
  }
  void OpponentFouls() {
    RaceData m;
    m.set_messageType(RaceMessageType::Fouled);
    m.set_carID(OpponentCarID());
    FromOpponent(m);
  }
  void OpponentFinishes(double reactionTime, double elapsedTime) {
    RaceData m;
    m.set_messageType(RaceMessageType::CrossedFinishLine);
    m.set_carID(OpponentCarID());
    m.set_reactionTime(reactionTime);
    m.set_elapsedTime(elapsedTime);
    FromOpponent(m);
  }

  RecordingSender sender;
  RecordingActivityViews views;
  LiveScene liveScene;
  std::shared_ptr<ZorvexPlayableRace> race;
  std::shared_ptr<LiveRacingCommunicationsHelper> link;
  // The owner lets go of the race in its completion action, as a race manager may.
  bool releaseOnCompletion = false;

 private:
  SlotInstallation<LiveRaceSocketSender> sender_;
  SlotInstallation<RaceActivityViews> views_;
  SlotInstallation<RaceSceneDirector> liveScene_;
};

}  // namespace live_race_test
