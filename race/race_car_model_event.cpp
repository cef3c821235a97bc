/*
 * Keeps (id, handler) pairs in one shared block that each Subscription refers to weakly, so
 * adding, calling and unsubscribing all work on the same list and a subscription can tell when its
 * event is gone.
 */
#include "race/race_car_model_event.h"

#include <algorithm>

RaceCarModelEvent::Subscription& RaceCarModelEvent::Subscription::operator=(
    Subscription&& other) noexcept {
  if (this != &other) {
    // The handler held so far must be dropped first: overwriting id_ would leave it subscribed
    // with nothing able to remove it.
    Reset();
    slots_ = std::move(other.slots_);
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void RaceCarModelEvent::Subscription::Reset() {
  if (auto locked = slots_.lock()) {
    auto& handlers = static_cast<RaceCarModelEvent::Slots*>(locked.get())->handlers;
    std::erase_if(handlers, [this](const auto& entry) { return entry.first == id_; });
  }
  slots_.reset();
  id_ = 0;
}

RaceCarModelEvent::Subscription RaceCarModelEvent::Add(Handler handler) {
  if (!slots_) slots_ = std::make_shared<Slots>();
  const uint64_t id = slots_->nextId++;
  slots_->handlers.emplace_back(id, std::move(handler));
  return Subscription(std::static_pointer_cast<void>(slots_), id);
}

void RaceCarModelEvent::Invoke(RaceCarModel& model) const {
  if (!slots_ || slots_->handlers.empty()) return;
  // Loops over a copy because a handler may add or drop subscriptions, which would invalidate
  // iterators into the live vector. A handler removed during the call can therefore still run
  // once.
  const auto snapshot = slots_->handlers;
  for (const auto& [id, handler] : snapshot) {
    if (handler) handler(model);
  }
}

bool RaceCarModelEvent::HasHandlers() const {
  return slots_ && !slots_->handlers.empty();
}
