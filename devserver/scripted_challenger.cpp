/*
 * Reads a scripted opponent's steps from option text and runs delayed work on a background thread.
 * The parser stops at the first item it cannot read and returns a refusal text in place of the
 * steps. DelayedTasks keeps its tasks unsorted under one mutex: Post adds one and wakes the
 * thread, Run picks the earliest, and Stop clears the list and joins.
 */
#include "devserver/scripted_challenger.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cmath>
#include <limits>

namespace devserver {

namespace {

// Yields one part more than there are separators, empty ones included, so the result is never
// empty: "a,,b" gives three parts and an empty text gives one.
std::vector<std::string_view> Split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  size_t start = 0;
  while (true) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Refuses text that is not consumed to its end, such as "12x", as well as empty text, negative
// numbers and values above max.
std::optional<int64_t> Whole(std::string_view text, int64_t max) {
  int64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || value < 0 || value > max) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

std::optional<std::string> ScriptedChallengeStepsRefusal(size_t steps) {
  if (steps <= kMostScriptedChallengeSteps) return std::nullopt;
  return "the scripted opponent takes at most " + std::to_string(kMostScriptedChallengeSteps) +
         " steps, not " + std::to_string(steps);
}

std::variant<std::vector<ScriptedChallengeStep>, std::string> ParseScriptedChallengeSteps(
    std::string_view text) {
  using Action = ScriptedChallengeStep::Action;
  std::vector<ScriptedChallengeStep> steps;
  if (text.empty()) return steps;
  // The commas plus one equal the item count, so an overlong script is refused before it is split.
  if (auto refusal = ScriptedChallengeStepsRefusal(
          static_cast<size_t>(std::count(text.begin(), text.end(), ',')) + 1)) {
    return *refusal;
  }
  for (const std::string_view item : Split(text, ',')) {
    ScriptedChallengeStep step;
    std::string_view body = item;
    if (const size_t at = item.find('@'); at != std::string_view::npos) {
      body = item.substr(0, at);
      const std::string seconds(item.substr(at + 1));
      char* end = nullptr;
      const double value = std::strtod(seconds.c_str(), &end);
      if (seconds.empty() || end != seconds.c_str() + seconds.size() || !std::isfinite(value) ||
          value < 0 || value > 3600) {
        return "the delay of '" + std::string(item) + "' is not 0 to 3600 seconds";
      }
      step.delay = std::chrono::milliseconds(static_cast<int64_t>(std::llround(value * 1000)));
    }
    // For "bet:200:1@2" the body is "bet:200:1", giving three fields and so two amounts: a raise
    // of 200 and 1 pink slip.
    const std::vector<std::string_view> fields = Split(body, ':');
    const std::string_view name = fields.front();
    const size_t amounts = fields.size() - 1;
    if (name == "accept" || name == "call" || name == "backout" || name == "silent") {
      if (amounts != 0) return "'" + std::string(item) + "' takes no amounts";
      step.action = name == "accept"   ? Action::Accept
                     : name == "call"  ? Action::Call
                     : name == "backout" ? Action::BackOut
                                         : Action::Silent;
    } else if (name == "bet") {
      if (amounts < 1 || amounts > 2) return "'" + std::string(item) + "' needs bet:RAISE[:PINKSLIPS]";
      const auto raise = Whole(fields[1], std::numeric_limits<int32_t>::max());
      const auto pinkSlips = amounts == 2 ? Whole(fields[2], 2) : std::optional<int64_t>(0);
      if (!raise) return "the raise of '" + std::string(item) + "' is not 0 to 2147483647";
      if (!pinkSlips) return "the pink slips of '" + std::string(item) + "' are not 0 to 2";
      step.action = Action::Bet;
      step.raise = *raise;
      step.pinkSlips = *pinkSlips;
    } else {
      return "unknown step '" + std::string(item) + "' (accept, bet, call, backout or silent)";
    }
    steps.push_back(step);
  }
  return steps;
}

void DelayedTasks::Post(std::chrono::milliseconds delay, std::function<void()> task) {
  std::lock_guard lock(mutex_);
  // No thread is held before the first Post or after Stop has taken it, so one is started here
  // with the stop flag cleared, or Run would return at once.
  if (!thread_.joinable()) {
    stopping_ = false;
    thread_ = std::thread([this] { Run(); });
  }
  tasks_.push_back({std::chrono::steady_clock::now() + delay, posted_++, std::move(task)});
  wake_.notify_all();
}

void DelayedTasks::Stop() {
  std::thread thread;
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
    tasks_.clear();
    // Taken out under the lock but joined after its release, because Run needs the mutex to see
    // the flag and return.
    thread = std::move(thread_);
    wake_.notify_all();
  }
  if (thread.joinable()) thread.join();
}

void DelayedTasks::Run() {
  std::unique_lock lock(mutex_);
  while (!stopping_) {
    if (tasks_.empty()) {
      wake_.wait(lock);
      continue;
    }
    const auto next = std::min_element(tasks_.begin(), tasks_.end(), [](const Task& a, const Task& b) {
      return a.due != b.due ? a.due < b.due : a.order < b.order;
    });
    if (next->due > std::chrono::steady_clock::now()) {
      // A copy: a task posted during the wait may move the list's elements.
      const auto due = next->due;
      // Waking early, through a newer task or Stop, leads back to the top of the loop, where the
      // earliest task is chosen again.
      wake_.wait_until(lock, due);
      continue;
    }
    // Moved out and erased before unlocking, since next may not survive a change to the list;
    // running unlocked lets the task itself call Post.
    std::function<void()> run = std::move(next->run);
    tasks_.erase(next);
    lock.unlock();
    run();
    lock.lock();
  }
}

}  // namespace devserver
