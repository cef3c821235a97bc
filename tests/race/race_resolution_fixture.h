// The fixture of the resolver and race-manager tests: a virtual-clock engine, a race socket
// sender and challenge manager that record what the resolvers ask of them (with the engine time
// of each call) and hold the replies until the test gives them, and activity and alert views that
// record what is shown and hidden.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "foundation/notification_center.h"
#include "model/ss_race.h"
#include "race/live_race_services.h"
#include "race/race_services.h"
#include "staticdata/static_data_manager.h"
#include "tests/race/race_results_fixture.h"

namespace race_resolution_test {

using Json = nlohmann::ordered_json;

// One entry in the log of the views. Times count from the installation of the doubles, so tests
// can state them without knowing where the engine's clock began.
struct TimedCall {
  std::string what;
  double at = 0;  // engine seconds since the world started
};

// The doubles below need the world for its time, and the world holds them by value. Declaring it
// here breaks that circle, and the methods that call Now() are defined after the class.
class ResolutionDoubles;

class RecordingSender : public LiveRaceSocketSender {
 public:
  explicit RecordingSender(ResolutionDoubles& world) : world_(world) {}
  // The arguments of one SendCompletedRaceChallenge call and its time. The field order matters, as
  // the entries are filled by position.
  struct Completed {
    bool won, timedOut;
    std::string raceID;
    double playerRT, playerET, opponentRT, opponentET;
    bool fouled;
    int32_t slipped, nitrous;
    double at;
  };
  std::vector<Completed> completed;
  int cancels = 0;
  int chatRoomInfoRequests = 0;
  int boostAndDamage = 0;
  std::vector<std::pair<std::string, std::string>> dqLogs;
  std::vector<AIMultiplayerRaceResults> aiReports;
  // Callbacks of the latest RaceFinishAI call only. After two calls aiReports holds both results,
  // but the first pair of callbacks has been replaced.
  FailureAction aiFailure;
  StreetCreditAction aiSuccess;

  Json SendCompletedRaceChallenge(bool won, bool timedOut, const std::string& raceID,
                                  double playerRT, double playerET, double opponentRT,
                                  double opponentET, bool fouled, int32_t slipped, int32_t nitrous,
                                  const PlayerRaceCarModel&) override;
  void ChatRoomInfoRequest() override { chatRoomInfoRequests += 1; }
  void CancelSocketRequests() override;
  void RaceFinishAI(const AIMultiplayerRaceResults& results, FailureAction failure,
                    StreetCreditAction success) override {
    // Neither callback is run here; the test decides whether and when the reply arrives by calling
    // the stored one.
    aiReports.push_back(results);
    aiFailure = std::move(failure);
    aiSuccess = std::move(success);
  }
  void UpdateBoostAndDamage() override { boostAndDamage += 1; }
  void SendDQLogRaceID(const std::string& log, const std::string& raceID) override {
    dqLogs.emplace_back(log, raceID);
  }

 private:
  ResolutionDoubles& world_;
};

// Stands in for the challenge manager: sends the race finish once per race unless forced, as the
// real one does, and keeps the replies for the test.
class RecordingChallengeManager : public LiveRaceChallengeService {
 public:
  explicit RecordingChallengeManager(ResolutionDoubles& world) : world_(world) {}
  // success and failure are null when the finish was not sent, so a test can only answer requests
  // that went out.
  struct Finish {
    bool retryOrRestart, force, sent;
    // Kept separately because failure itself is dropped for an unsent finish; this still tells
    // whether the caller passed one.
    bool hasFailure;
    RaceFinishSuccess success;
    RaceFinishFailure failure;
    double at;
  };
  std::vector<Finish> finishes;
  std::vector<int32_t> streetCredits;
  // Shared ownership: the resolver and the link stay alive at least until they are replaced or
  // this double is destroyed.
  std::shared_ptr<::RaceResolverLiveRace> resolver;
  std::shared_ptr<::LiveRacingCommunicationsHelper> link;

  // The leading :: is needed because inside this class the plain name means the method, not the
  // type.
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
  void RaceFinish(const std::shared_ptr<SSRace>& race, bool retryOrRestart, bool, bool, int32_t,
                  RaceFinishSuccess success, double, bool, RaceFinishFailure failure,
                  bool force) override;
  void UpdateStreetCredit(int32_t delta) override { streetCredits.push_back(delta); }
  // Counts the finishes that went out, not the calls. For one race finished normally, then again
  // without force, then with force, finishes has three entries and this returns 2.
  int Sent() const {
    int n = 0;
    for (const auto& f : finishes) n += f.sent;
    return n;
  }

 private:
  ResolutionDoubles& world_;
};

class RecordingViews : public RaceActivityViews {
 public:
  // Writes its hiding into the log of the views that made it. It holds them by reference, so it
  // must not be hidden after they are gone.
  struct Popup : RaceActivityPopup {
    Popup(RecordingViews& views, std::string name) : views(views), name(std::move(name)) {}
    void HideWithAnimation(bool) override { views.Log("hide " + name); }
    // Logs the same text as the animated variant, so tests see that a popup went away but not in
    // which manner.
    void Hide() override { views.Log("hide " + name); }
    RecordingViews& views;
    std::string name;
  };
  explicit RecordingViews(ResolutionDoubles& world) : world_(world) {}
  std::vector<TimedCall> log;
  // Holds the second action of the latest alert, so a test can press that button; the first action
  // is not kept.
  AlertAction alertButton;
  std::optional<std::string> alertFirstButton;

  std::shared_ptr<RaceActivityPopup> ShowActivityView(std::string_view,
                                                      const std::string& text) override {
    // The text follows a fixed word, which lets Count pick out all spinners or one particular
    // message.
    Log("spinner " + text);
    return std::make_shared<Popup>(*this, "spinner");
  }
  std::shared_ptr<RaceActivityPopup> ShowAlertView(std::string_view,
                                                   const std::optional<std::string>&,
                                                   const std::string& message,
                                                   const std::optional<std::string>& first,
                                                   const std::optional<std::string>&, AlertAction,
                                                   AlertAction second) override {
    Log("alert " + message);
    alertFirstButton = first;
    alertButton = std::move(second);
    return std::make_shared<Popup>(*this, "alert");
  }
  void Log(const std::string& what);
  int Count(const std::string& prefix) const {
    int n = 0;
    // rfind with position 0 matches only at the start of the entry, so "alert" counts shown alerts
    // but not "hide alert".
    for (const auto& entry : log) n += entry.what.rfind(prefix, 0) == 0;
    return n;
  }

 private:
  ResolutionDoubles& world_;
};

// The recording doubles, installed for their lifetime, on the given engine's clock.
class ResolutionDoubles {
 public:
  // The doubles receive *this before it is fully built, which works because their constructors
  // only store the reference and do not call into it.
  explicit ResolutionDoubles(const Engine& clock)
      : sender(*this),
        manager(*this),
        views(*this),
        clock_(clock),
        senderSlot_(ServiceSlot<LiveRaceSocketSender>::InstallScoped(sender)),
        managerSlot_(ServiceSlot<LiveRaceChallengeService>::InstallScoped(manager)),
        viewsSlot_(ServiceSlot<RaceActivityViews>::InstallScoped(views)),
        playerSlot_(ServiceSlot<RaceResultsPlayerInfo>::InstallScoped(player)) {
    // A fixed timeout, so tests can work out at which engine time it runs out.
    StaticDataManager::SharedInstance().GameSettings().RaceWonTimeout = 5;
    start_ = clock_.UtcNow();
  }
  // Engine seconds since the doubles were installed.
  double Now() const { return clock_.UtcNow() - start_; }

  // The doubles are declared before the slot installations. Members are destroyed in reverse, so
  // each service is uninstalled before the object it refers to goes away.
  race_results_test::RecordingPlayerInfo player;
  RecordingSender sender;
  RecordingChallengeManager manager;
  RecordingViews views;

 private:
  const Engine& clock_;
  double start_ = 0;
  SlotInstallation<LiveRaceSocketSender> senderSlot_;
  SlotInstallation<LiveRaceChallengeService> managerSlot_;
  SlotInstallation<RaceActivityViews> viewsSlot_;
  SlotInstallation<RaceResultsPlayerInfo> playerSlot_;
};

// A base class instead of a member, because bases are built before members and in the order
// listed. ResolutionDoubles already reads the clock in its constructor, so the engine has to exist
// by then.
struct EngineHolder {
  Engine engine;
};

// An engine of its own with the doubles (the engine goes last).
class ResolutionWorld : public EngineHolder, public ResolutionDoubles {
 public:
  ResolutionWorld() : ResolutionDoubles(engine) {}
  void RunSeconds(double seconds) {
    // The end is fixed once and whole frames run up to it. The 1e-9 keeps a clock that rounding
    // left a hair short of the end from costing an extra frame.
    const double end = engine.UtcNow() + seconds;
    while (engine.UtcNow() < end - 1e-9) engine.RunFrame();
  }
};

inline Json RecordingSender::SendCompletedRaceChallenge(bool won, bool timedOut,
                                                        const std::string& raceID, double playerRT,
                                                        double playerET, double opponentRT,
                                                        double opponentET, bool fouled,
                                                        int32_t slipped, int32_t nitrous,
                                                        const PlayerRaceCarModel&) {
  completed.push_back({won, timedOut, raceID, playerRT, playerET, opponentRT, opponentET, fouled,
                       slipped, nitrous, world_.Now()});
  // The reply repeats just the race id and the timeout flag, enough for a test to tell which call
  // it belongs to.
  return Json{{"raceID", raceID}, {"timedOut", timedOut}};
}

inline void RecordingSender::CancelSocketRequests() {
  cancels += 1;
}

inline void RecordingChallengeManager::RaceFinish(const std::shared_ptr<SSRace>& race,
                                                  bool retryOrRestart, bool, bool, int32_t,
                                                  RaceFinishSuccess success, double, bool,
                                                  RaceFinishFailure failure, bool force) {
  // The null check comes first, so the flag is never read from a missing race. A forced finish
  // goes out even if the race has been sent before.
  const bool sent = race != nullptr && (force || !race->WasRaceFinishSent);
  // The mark sits on the race itself, so another race can still be sent, and a later unforced call
  // for this one is recorded as not sent.
  if (sent) race->WasRaceFinishSent = true;
  // Items in braces are evaluated from left to right, so failure is tested for null before it is
  // moved from. Calls that were not sent are recorded too, which lets tests see the repeated
  // attempts.
  finishes.push_back({retryOrRestart, force, sent, failure != nullptr,
                      sent ? std::move(success) : nullptr, sent ? std::move(failure) : nullptr,
                      world_.Now()});
}

inline void RecordingViews::Log(const std::string& what) {
  log.push_back({what, world_.Now()});
}

}  // namespace race_resolution_test
