// Sends a progress event on behalf of its source: the event names the source while its observers
// are called, and names none afterwards. Generic over the start-up subsystem's event type, which
// has a settable Progressable and UpdateObservers(). Main thread only.
#pragma once

namespace BusinessExtension::ProgressableEventForDispatchers {

template <class TEvent, class TSource>
void SendEventWithProgressable(TEvent& event, TSource source) {
  event.Progressable = source;
  event.UpdateObservers();
  event.Progressable = nullptr;
}

}  // namespace BusinessExtension::ProgressableEventForDispatchers
