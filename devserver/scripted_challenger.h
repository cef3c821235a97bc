// A scripted challenge opponent: a racer the double seats in a race room in place of a second
// client. It is listed among the room's users with a car, and it answers each challenge message
// addressed to it (a challenge, an accept of its own challenge, a bet) with the next step of its
// script, once the step's delay has passed: it accepts, bets (a raise, and the pink slips it
// stakes to), calls, backs out or stays silent. Its stakes go through the ledger like a client's,
// paid from its own purse; once the betting is settled, a racer's staging ping in its room is
// answered with its staged message at once, and since it never reports a finished race, the race
// is decided for the player by the race-won time-out. Steps run out: it stays silent.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <variant>
#include <vector>

namespace devserver {

struct ScriptedChallengeStep {
  enum class Action { Accept, Bet, Call, BackOut, Silent };
  Action action = Action::Silent;
  int64_t raise = 0;      // a bet's raise
  int64_t pinkSlips = 0;  // a bet's pink-slip count (0 to 2)
  std::chrono::milliseconds delay{1000};
};

// The user car id of the scripted opponent's one car, as the rooms and its profile show it.
inline constexpr int64_t kScriptedUserCarId = 1;

struct ScriptedChallenger {
  std::string userId = "scripted-racer";
  std::string nickName = "Scripted Racer";
  // The room key it sits in; empty: every room.
  std::string room;
  // Its car as the room's users list shows it (a catalogue car of the sample data).
  int32_t carId = 1;
  int64_t coins = 1000000;
  std::vector<ScriptedChallengeStep> steps;
};

// The most steps a script holds: one step answers one challenge message, and a challenge runs
// out long before.
inline constexpr size_t kMostScriptedChallengeSteps = 100;
// The refusal of a script longer than that; none for one within it.
std::optional<std::string> ScriptedChallengeStepsRefusal(size_t steps);

// The steps of a start option: comma-separated ACTION[:RAISE[:PINKSLIPS]][@SECONDS], ACTION one
// of accept, bet, call, backout, silent (a bet needs its raise), SECONDS 0 to 3600 (default 1),
// e.g. "accept@0.5,bet:200,call@2", at most kMostScriptedChallengeSteps. The refusal text when the
// option does not read.
std::variant<std::vector<ScriptedChallengeStep>, std::string> ParseScriptedChallengeSteps(
    std::string_view text);

// Closures run on a thread of its own once their time has come, in time order; Stop drops what
// has not run and joins the thread (a later Post starts it again). Thread-safe.
class DelayedTasks {
 public:
  DelayedTasks() = default;
  ~DelayedTasks() { Stop(); }
  DelayedTasks(const DelayedTasks&) = delete;
  DelayedTasks& operator=(const DelayedTasks&) = delete;

  void Post(std::chrono::milliseconds delay, std::function<void()> task);
  void Stop();

 private:
  struct Task {
    std::chrono::steady_clock::time_point due;
    uint64_t order = 0;
    std::function<void()> run;
  };
  void Run();

  std::mutex mutex_;
  std::condition_variable wake_;
  std::vector<Task> tasks_;
  uint64_t posted_ = 0;
  bool stopping_ = false;
  std::thread thread_;
};

}  // namespace devserver
