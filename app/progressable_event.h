// One event of a step's progress (started, completed, aborted, paused, percentage changed) and
// its observers. An observer is any object, known by its address; it registers one selector and
// a second registration by the same object changes nothing. Sending the event names its source
// in Progressable while the selectors run. Observers must remove themselves before they go.
// Main thread only.
#pragma once

#include <functional>
#include <vector>

class IProgressable;
class ProgressableEvent;

using ProgressableEventSelector = std::function<void(ProgressableEvent&)>;

struct ObserverSelectorDataObject {
  ObserverSelectorDataObject(const void* observer, ProgressableEventSelector selector)
      : Observer(observer), Selector(std::move(selector)) {}
  const void* Observer;
  ProgressableEventSelector Selector;
};

class IObservableEvent {
 public:
  virtual ~IObservableEvent() = default;
  virtual void AddObserver(const void* observer, ProgressableEventSelector selector) = 0;
  virtual void RemoveObserver(const void* observer) = 0;
};

class AbstractObservableEvent {
 public:
  virtual ~AbstractObservableEvent() = default;
  void AddObserver(const void* observer, ProgressableEventSelector selector);
  // Removes the first entry of that observer; nothing when it has none.
  void RemoveObserver(const void* observer);
  // A copy of the current entries.
  std::vector<ObserverSelectorDataObject> AllObserverSelectorDataObject() const {
    return observers_;
  }
  size_t observerCount() const { return observers_.size(); }

 protected:
  std::vector<ObserverSelectorDataObject> observers_;
};

class ProgressableEvent : public AbstractObservableEvent, public IObservableEvent {
 public:
  ProgressableEvent() = default;
  explicit ProgressableEvent(IProgressable* progressable) : Progressable(progressable) {}
  ProgressableEvent(const ProgressableEvent&) = delete;
  ProgressableEvent& operator=(const ProgressableEvent&) = delete;

  void AddObserver(const void* observer, ProgressableEventSelector selector) override {
    AbstractObservableEvent::AddObserver(observer, std::move(selector));
  }
  void RemoveObserver(const void* observer) override {
    AbstractObservableEvent::RemoveObserver(observer);
  }

  // Calls each selector with this event, walking the live list by index so that observers may
  // add or remove entries from inside a selector; entries without a selector are dropped after.
  void UpdateObservers();

  // The sender, set only while the event is being sent.
  IProgressable* Progressable = nullptr;
};
