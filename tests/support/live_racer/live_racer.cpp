// velocare_live_racer: one side of a live race against another racer program, through the
// game-server double, on the real clock. It joins the room on the race socket, plays the
// challenge states' staging role (kick-off, the staging helper 1000 ms later, the start once the
// opponent has staged), drives with a fixed script and prints both cars' times as it knows them,
// with the signature of its own finish-line message; the signed bytes go to the dump file. Then
// the live resolver reports the completed race, the double decides it from both reports and the
// outcome handlers hand its answer to the resolver; it prints the outcome.
// With --manager 1 the race runs through a RaceManager instead, with every production
// incoming-action handler (race data included, text and binary) and a stand-in of the challenge
// manager whose race finish goes to the double over HTTP: it prints
// the outcome and the results ("resolved state=6", "results winner=<id> type=<0|1>").
//   velocare_live_racer --port P --user U --session-key K --opponent O --race R --room M
//                       --challenger 0|1 --launch-delay S --shift-rpm RPM --dump FILE
//                       [--manager 1 [--accept-raise N]]
// With --accept-raise the racer is the challenged side of a live challenge through the double's
// relay, as the challenge states play it: it waits for the opponent's challenge (code 0), accepts
// it (1), raises N (4) and races once the opponent's call (5) has come, under the race id the
// double assigned ("--race" is then not used).
// Exit codes: 0 raced, 2 bad arguments, 3 the opponent never staged, 4 no connection, 5 timed out,
// 6 no outcome, 7 the challenge never came or a challenge message was refused.
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <string>

#include "api/socket/vc_socket_response_handlers.h"
#include "api/vc_web_race_requests.h"
#include "api/vc_web_services.h"
#include "engine/engine.h"
#include "model/ss_race.h"
#include "net/juv_network_services.h"
#include "net/vc_system_settings.h"
#include "race/race_manager.h"
#include "race/race_resolver_live_race.h"
#include "race/race_results_services.h"
#include "staticdata/static_data_manager.h"
#include "tests/support/live_race_client.h"
#include "tests/support/race_player_script.h"
#include "tests/support/socket_teardown.h"

using SocketMessages::RaceMessageType;

namespace {

int Finish(Engine& engine, int code) {
  testsupport::CloseSocketsAndForgetHandlers(engine);
  std::fflush(stdout);
  std::fflush(stderr);
  // The network threads of the process-wide managers are not joined at exit.
  std::_Exit(code);
}

// The challenge manager as far as a live race through the race manager needs it.
class Challenge : public LiveRaceChallengeService {
 public:
  std::shared_ptr<::LiveRacingCommunicationsHelper> link;
  std::shared_ptr<::RaceResolverLiveRace> resolver;
  std::shared_ptr<RaceManager> manager;
  std::shared_ptr<SSRace> race;

  std::shared_ptr<::LiveRacingCommunicationsHelper> LiveRacingCommunicationsHelper() override {
    return link;
  }
  void SetLiveRacingCommunicationsHelper(
      std::shared_ptr<::LiveRacingCommunicationsHelper> l) override {
    link = std::move(l);
  }
  std::shared_ptr<::RaceResolverLiveRace> RaceResolverLiveRace() override { return resolver; }
  void SetRaceResolverLiveRace(std::shared_ptr<::RaceResolverLiveRace> r) override {
    resolver = std::move(r);
  }
  std::shared_ptr<RaceManager> CurrentRaceManager() override { return manager; }
  std::shared_ptr<SSRace> challengeCurrentRace() override { return race; }
  // The challenge requests' refusals before anything is sent.
  void raceChallengeErrorEncountered(const std::string& text) override {
    std::fprintf(stderr, "challenge error: %s\n", text.c_str());
    challengeError = text;
  }
  std::optional<std::string> challengeError;
  void RaceFinish(const std::shared_ptr<SSRace>& r, bool retryOrRestart, bool perfectLaunch,
                  bool nitrous, int32_t shifts, RaceFinishSuccess success, double fps, bool,
                  RaceFinishFailure failure, bool force) override {
    if (!r || (r->WasRaceFinishSent && !force)) return;
    r->WasRaceFinishSent = true;
    VCWebRaceRequests::RaceFinish(
        r->RaceID, retryOrRestart, perfectLaunch, nitrous, shifts, fps,
        [failure](std::optional<Error> error) {
          if (failure) failure(std::move(error));
        },
        [success](std::shared_ptr<SSRace> record, std::shared_ptr<UserCar>) {
          if (success) success(std::move(record));
        });
  }
};

class Owner : public RaceManagerControlsDelegate, public RaceResultsDelegate {
 public:
  std::optional<RaceResults> results;
  std::optional<std::string> popup;
  RaceControlsView* ShowControls(RaceControlsDelegate*) override { return nullptr; }
  void HideControls() override {}
  void ShowRaceResults(const RaceResults& r) override { results = r; }
  void ShowRaceResultsPopup(const std::string& message,
                            const std::shared_ptr<SSUserCar>&) override {
    popup = message;
  }
};

class Store : public VCPlayerStoreService {
 public:
  std::shared_ptr<User> user;
  std::shared_ptr<User> SignedInUser() override { return user; }
};

class Network : public JUVNetworkServices {
 public:
  std::string userId;
  std::optional<std::string> CurrentUserID() override { return userId; }
};

class Player : public RaceResultsPlayerInfo {
 public:
  std::string userId;
  std::optional<std::string> SignedInUserID() override { return userId; }
};

std::shared_ptr<SSUser> RaceUser(const std::string& id) {
  auto user = std::make_shared<SSUser>();
  user->UserID = id;
  user->SsUserCar = std::make_shared<SSUserCar>();
  user->SsUserCar->RaceCarData = race_test::StreetCarData();
  return user;
}

// The challenge manager as the live resolver and the outcome handlers use it: the resolver, a
// race manager past configuration, and a race finish that confirms with the race as it stands.
class OutcomeChallenge : public LiveRaceChallengeService {
 public:
  std::shared_ptr<::RaceResolverLiveRace> resolver;
  std::shared_ptr<RaceManager> manager = std::make_shared<RaceManager>();
  std::shared_ptr<::RaceResolverLiveRace> RaceResolverLiveRace() override { return resolver; }
  std::shared_ptr<RaceManager> CurrentRaceManager() override { return manager; }
  void RaceFinish(const std::shared_ptr<SSRace>& race, bool, bool, bool, int32_t,
                  RaceFinishSuccess success, double, bool, RaceFinishFailure, bool) override {
    if (success) success(race);
  }
};

std::shared_ptr<SSUser> UserWithID(const std::string& id) {
  auto user = std::make_shared<SSUser>();
  user->UserID = id;
  return user;
}

}  // namespace

int main(int argc, char** argv) {
  std::map<std::string, std::string> args;
  for (int i = 1; i + 1 < argc; i += 2) args[argv[i]] = argv[i + 1];
  for (const char* required :
       {"--port", "--user", "--session-key", "--opponent", "--race", "--room", "--dump"}) {
    if (!args.count(required)) {
      std::fprintf(stderr, "missing %s\n", required);
      return 2;
    }
  }
  EngineOptions engineOptions;
  engineOptions.clock = ClockMode::Real;
  Engine engine(engineOptions);
  UnityTimer::SharedInstance();
  auto& settings = StaticDataManager::SharedInstance().GameSettings();
  settings.ConnectionTimeoutSocket = 5;
  settings.ConnectionRetriesSocket = 2;
  settings.MinRaceFinishTime = 9;

  live_client::Options o;
  o.serverUrl = "ws://127.0.0.1:" + args["--port"] + "/";
  o.userId = args["--user"];
  o.sessionKey = args["--session-key"];
  o.opponentId = args["--opponent"];
  o.raceId = args["--race"];
  o.room = args["--room"];
  o.challenger = args["--challenger"] != "0";
  o.username = o.challenger ? "Challenger" : "Challenged";
  const bool managed = args["--manager"] == "1";
  // Through the race manager every incoming action goes to the production handlers, race data
  // included.
  o.ownRaceDataHandlers = !managed;
  live_client::Client client(o);

  // The race manager's neighbours, installed before the socket opens so that the incoming-action
  // handlers are the ones it dispatches to.
  Challenge challenge;
  Store store;
  store.user = std::make_shared<User>();
  store.user->UserID = o.userId;
  Network network;
  network.userId = o.userId;
  Player playerInfo;
  playerInfo.userId = o.userId;
  std::optional<SlotInstallation<LiveRaceChallengeService>> challengeSlot;
  std::optional<SlotInstallation<VCPlayerStoreService>> storeSlot;
  std::optional<SlotInstallation<JUVNetworkServices>> networkSlot;
  std::optional<SlotInstallation<RaceResultsPlayerInfo>> playerSlot;
  if (managed) {
    challengeSlot.emplace(ServiceSlot<LiveRaceChallengeService>::InstallScoped(challenge));
    storeSlot.emplace(ServiceSlot<VCPlayerStoreService>::InstallScoped(store));
    networkSlot.emplace(JUVNetworkServices::InstallScoped(network));
    playerSlot.emplace(ServiceSlot<RaceResultsPlayerInfo>::InstallScoped(playerInfo));
    if (!VCSystemSettings::SharedInstance().SetServerURL("http://127.0.0.1:" + args["--port"] +
                                                         "/")) {
      return Finish(engine, 2);
    }
    // Every production handler, text and binary, as start-up installs them.
    VCSocketResponseHandlers::RegisterAllSocketResponseHandlers();
    VCSocketResponseHandlersProto::RegisterAllSocketResponseHandlers();
  }

  const auto until = [&](const std::function<bool()>& condition, double seconds) {
    const double end = engine.realtimeSinceStartup() + seconds;
    while (!condition()) {
      if (engine.realtimeSinceStartup() > end) return false;
      engine.RunFrame();
    }
    return true;
  };
  client.Connect();
  if (!until([&] { return client.SocketReady(); }, 10.0)) return Finish(engine, 4);
  client.JoinRoom();
  if (!until([&] { return client.joinReply || client.joinError; }, 10.0) || !client.joinReply) {
    std::fprintf(stderr, "room not joined: %s\n", client.joinError.value_or("no answer").c_str());
    return Finish(engine, 4);
  }
  std::printf("joined room=%s\n", o.room.c_str());
  std::fflush(stdout);

  std::string raceId = o.raceId;
  if (args.count("--accept-raise")) {
    if (!managed) return Finish(engine, 2);
    std::shared_ptr<SSRace> received;
    if (!until([&] { return (received = client.ChallengeMessage(0)) != nullptr; }, 30.0) ||
        !received->RaceID) {
      std::fprintf(stderr, "no challenge came\n");
      return Finish(engine, 7);
    }
    raceId = *received->RaceID;
    std::optional<bool> answered;
    const auto send = [&](SSRaceMessageCode code, const SSRace& record) {
      answered.reset();
      VCSocketRequests::SendRaceChallengeRPCMessage(
          code, record, [&](const nlohmann::ordered_json&) { answered = true; },
          [&](const Error& error) {
            std::fprintf(stderr, "challenge message %d refused: %s\n", static_cast<int>(code),
                         error.LocalizedDescription().c_str());
            answered = false;
          });
      return until([&] { return answered.has_value() || challenge.challengeError; }, 10.0) &&
             answered.value_or(false);
    };
    // The accept pays the opening call the challenger asked and stakes the racer's car.
    SSRace accept = *received;
    accept.BeingChallengedSSUserCar = std::make_shared<SSUserCar>();
    accept.BeingChallengedSSUserCar->UserCarID = o.userCarId;
    accept.BeingChallengedSSUserCar->CarID = race_test::StreetCarInputs().car.CarID;
    accept.BeingChallengedSSUserCar->RaceCarData = race_test::StreetCarData();
    accept.CurrentBettor = o.userId;
    if (!send(SSRaceMessageCode::Accept, accept)) return Finish(engine, 7);
    // The racer moves first: a raise over the pot the opening call made.
    SSRace bet = accept;
    bet.BettingPoolAmount = received->CallAmount;
    bet.CallAmount = 0;
    bet.RaiseAmount = std::atoi(args["--accept-raise"].c_str());
    bet.CurrentBettor = o.opponentId;
    if (!send(SSRaceMessageCode::Bet, bet)) return Finish(engine, 7);
    if (!until([&] { return client.ChallengeMessage(5) != nullptr; }, 30.0)) {
      std::fprintf(stderr, "the call never came\n");
      return Finish(engine, 7);
    }
    std::printf("called race=%s\n", raceId.c_str());
    std::fflush(stdout);
  }

  race_test::PlayerScript script;
  if (args.count("--launch-delay")) script.launchDelay = std::atof(args["--launch-delay"].c_str());
  if (args.count("--shift-rpm")) script.shiftRpm = std::atof(args["--shift-rpm"].c_str());

  if (managed) {
    auto record = std::make_shared<SSRace>();
    record->RaceID = raceId;
    record->RoomType = 1;
    const std::string challenger = o.challenger ? o.userId : o.opponentId;
    const std::string challenged = o.challenger ? o.opponentId : o.userId;
    record->ChallengeUser = RaceUser(challenger);
    record->BeingChallengedUser = RaceUser(challenged);
    record->ChallengeSSUserCar = record->ChallengeUser->SsUserCar;
    record->BeingChallengedSSUserCar = record->BeingChallengedUser->SsUserCar;
    challenge.race = record;
    auto owner = std::make_shared<Owner>();
    auto manager = std::make_shared<RaceManager>();
    challenge.manager = manager;
    manager->ReadyToReceiveMessages(o.opponentId);
    client.link = manager->LiveRacingCommunicationsHelper();
    manager->ConfigureLiveRace(record, owner, owner, 0, 1);
    manager->KickOffRace();
    // The challenge's staging state: the staging helper 1000 ms after the kick-off.
    std::shared_ptr<RaceStagingHelper> staging;
    auto* race = dynamic_cast<ZorvexPlayableRace*>(manager->RaceObject().get());
    if (race == nullptr) return Finish(engine, 2);
    UnityTimerToken stagingTimer = UnityTimer::StartTimer(
        [&] {
          staging = std::make_shared<RaceStagingHelper>(manager->LiveRacingCommunicationsHelper(),
                                                        race->PlayerCarModel(), [&](bool out) {
                                                          staging->CleanUp();
                                                          if (out) {
                                                            manager->RaceCompleted(true);
                                                          } else {
                                                            manager->StartRace();
                                                          }
                                                        });
          manager->LiveRacingCommunicationsHelper()->LiveRacingStagingMessageHandler = staging;
          staging->sendStagedMessage();
        },
        1000);
    race_test::ScriptedPlayer driver(*race, nullptr, script);
    int lastState = -1;
    const bool shown = until(
        [&] {
          driver.OnFrame();
          const int state = static_cast<int>(manager->State());
          if (state != lastState) {
            std::fprintf(stderr, "manager state %d at %.2f s socket ready %d\n", state,
                         engine.realtimeSinceStartup(), client.SocketReady() ? 1 : 0);
            lastState = state;
          }
          return manager->raceResultsShown;
        },
        60.0);
    if (!shown) {
      std::fprintf(stderr, "no results: state %d, resolver %s, finish sent %d, finish seq %d\n",
                   static_cast<int>(manager->State()), challenge.resolver ? "set" : "none",
                   record->WasRaceFinishSent ? 1 : 0, manager->finishSequenceComplete ? 1 : 0);
      return Finish(engine, 5);
    }
    std::printf("resolved state=%d\n", static_cast<int>(manager->State()));
    const auto raced = std::dynamic_pointer_cast<ZorvexPlayableRace>(manager->RaceObject());
    if (const PlayerRaceCarModel* car = raced ? raced->PlayerCarModel() : nullptr) {
      std::printf("player reaction=%.17g elapsed=%.17g\n", car->ReactionTime, car->ElapsedTime);
    }
    if (owner->results) {
      const auto& winner = owner->results->Winner;
      std::printf("results winner=%s type=%d\n",
                  winner && winner->UserID ? winner->UserID->c_str() : "none",
                  owner->results->ResultType());
    } else {
      std::printf("popup %s\n", owner->popup.value_or("").c_str());
    }
    manager->CleanUp();
    client.link.reset();
    return Finish(engine, 0);
  }

  client.KickOff();
  race_test::ScriptedPlayer player(*client.race, nullptr, script);
  const bool done = until(
      [&] {
        player.OnFrame();
        return client.completed || client.stagingBailedOut == true;
      },
      45.0);
  if (client.stagingBailedOut == true) return Finish(engine, 3);
  if (!done) return Finish(engine, 5);

  const PlayerRaceCarModel& car = *client.race->PlayerCarModel();
  std::printf("player reaction=%.17g elapsed=%.17g\n", car.ReactionTime, car.ElapsedTime);
  if (client.opponent->finish) {
    std::printf("opponent reaction=%.17g elapsed=%.17g\n", client.opponent->finish->first,
                client.opponent->finish->second);
  }
  for (const auto& m : client.sender.sent) {
    if (!m.dictionary && m.message.get_messageType() == RaceMessageType::CrossedFinishLine) {
      std::printf("finish-signature=%s\n", m.signature.c_str());
    }
  }
  for (const auto& m : client.received) {
    if (!m.dictionary && m.sender == o.opponentId &&
        m.message.get_messageType() == RaceMessageType::CrossedFinishLine) {
      std::printf("opponent-finish-signature=%s\n", m.signature.c_str());
    }
  }

  OutcomeChallenge outcome;
  const auto outcomeSlot = ServiceSlot<LiveRaceChallengeService>::InstallScoped(outcome);
  auto& sockets = JUVNetworkSocketManager::Instance();
  using H = VCSocketResponseHandlers;
  namespace I = VCSocketIncomingActions;
  sockets.RegisterHandler(I::RaceWonFromServer, &H::SocketActionRaceWonFromServer);
  sockets.RegisterHandler(I::RaceLostFromServer, &H::SocketActionRaceLostFromServer);
  sockets.RegisterHandler(I::RaceTieFromServer, &H::SocketActionRaceTieFromServer);
  sockets.RegisterHandler(I::RaceBothLoseFromServer, &H::SocketActionRaceBothLoseFromServer);
  auto record = std::make_shared<SSRace>();
  record->RaceID = o.raceId;
  record->ChallengeUser = UserWithID(o.challenger ? o.userId : o.opponentId);
  record->BeingChallengedUser = UserWithID(o.challenger ? o.opponentId : o.userId);
  std::optional<RaceResolutionStatus> resolved;
  outcome.resolver = std::make_shared<RaceResolverLiveRace>();
  outcome.resolver->ResolveRaceRace(
      client.race,
      [&](RaceResolutionStatus status, const nlohmann::ordered_json&, std::shared_ptr<SSRace>) {
        resolved = status;
      },
      record, false);
  if (!until([&] { return resolved.has_value(); }, 20.0)) return Finish(engine, 6);
  std::printf("outcome status=%d winner=%s tie=%d\n", static_cast<int>(*resolved),
              record->Winner.value_or("none").c_str(), record->Tie ? 1 : 0);
  outcome.resolver->CleanUp();

  std::ofstream dump(args["--dump"], std::ios::binary | std::ios::trunc);
  dump.write(reinterpret_cast<const char*>(client.sender.finishSignatureBytes.data()),
             static_cast<std::streamsize>(client.sender.finishSignatureBytes.size()));
  dump.close();
  return Finish(engine, dump ? 0 : 2);
}
