// The steps at which an unpack changes the disk (a file written, flushed, kept, renamed into
// place, the note written, the folder flushed), each reported as it is done, so that a test can
// stop the process after any of them and see what the next start makes of the folder. Nobody
// watches in the client: a report is then one relaxed load. Any thread.
#pragma once

#include <atomic>
#include <string_view>

namespace WriteSteps {

// Told each step's kind and the file or folder it changed, on the thread that did it.
using Watcher = void (*)(std::string_view step, std::string_view name);

inline std::atomic<Watcher>& CurrentWatcher() {
  static std::atomic<Watcher> watcher{nullptr};
  return watcher;
}

// Null: nobody is told.
inline void Watch(Watcher watcher) { CurrentWatcher().store(watcher); }

inline void Done(std::string_view step, std::string_view name) {
  if (const Watcher watcher = CurrentWatcher().load(std::memory_order_relaxed)) watcher(step, name);
}

}  // namespace WriteSteps
