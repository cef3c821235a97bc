/*
 * Keeps an event's observers in the order they registered and sends the event by calling their
 * selectors in that order. Adding and removing both match on the observer's address, so replacing
 * a selector means removing the observer first.
 */
#include "app/progressable_event.h"

#include <algorithm>

void AbstractObservableEvent::AddObserver(const void* observer,
                                          ProgressableEventSelector selector) {
  const bool known = std::any_of(observers_.begin(), observers_.end(),
                                 [&](const auto& entry) { return entry.Observer == observer; });
  if (!known) observers_.emplace_back(observer, std::move(selector));
}

void AbstractObservableEvent::RemoveObserver(const void* observer) {
  const auto it = std::find_if(observers_.begin(), observers_.end(),
                               [&](const auto& entry) { return entry.Observer == observer; });
  if (it != observers_.end()) observers_.erase(it);
}

void ProgressableEvent::UpdateObservers() {
  if (observers_.empty()) return;
  // Gathered during the walk and removed after it, since erasing at once would shift entries the
  // index has yet to reach.
  std::vector<const void*> withoutSelector;
  for (size_t i = 0; i < observers_.size(); ++i) {
    if (!observers_[i].Selector) {
      withoutSelector.push_back(observers_[i].Observer);
      continue;
    }
    // A copy: the selector may remove its own entry while it runs.
    const ProgressableEventSelector selector = observers_[i].Selector;
    selector(*this);
  }
  for (const void* observer : withoutSelector) RemoveObserver(observer);
}
