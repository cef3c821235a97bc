// RaceCarModelEvent: a multicast event of a car model (start line, sixty feet, finish line).
// A handler stays subscribed while its Subscription lives. Main thread only.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

class RaceCarModel;

class RaceCarModelEvent {
 public:
  using Handler = std::function<void(RaceCarModel&)>;

  // Unsubscribes its handler when destroyed or reset; outliving the event is harmless.
  class Subscription {
   public:
    Subscription() = default;
    Subscription(Subscription&&) noexcept = default;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }
    void Reset();

   private:
    friend class RaceCarModelEvent;
    Subscription(std::weak_ptr<void> slots, uint64_t id) : slots_(std::move(slots)), id_(id) {}
    std::weak_ptr<void> slots_;
    uint64_t id_ = 0;
  };

  RaceCarModelEvent() = default;
  RaceCarModelEvent(RaceCarModelEvent&&) noexcept = default;
  RaceCarModelEvent& operator=(RaceCarModelEvent&&) noexcept = default;
  [[nodiscard]] Subscription Add(Handler handler);
  // Calls the handlers subscribed when the call began, in subscription order.
  void Invoke(RaceCarModel& model) const;
  bool HasHandlers() const;

 private:
  struct Slots {
    std::vector<std::pair<uint64_t, Handler>> handlers;
    uint64_t nextId = 1;
  };
  std::shared_ptr<Slots> slots_;  // created by the first Add
};
