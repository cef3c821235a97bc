/*
 * Carries closures to the thread that runs them: posts append under a lock and raise a flag, and a
 * run takes the whole list at once and calls it unlocked.
 */
#include "engine/main_thread_queue.h"

#include <exception>
#include <string>

#include "engine/log.h"
#include "engine/main_thread_wake.h"

MainThreadQueue::MainThreadQueue() : ClosureQueue("main-thread", &MainThreadWake::Signal) {}

void ClosureQueue::Post(std::function<void()> closure) {
  if (!closure) return;
  {
    std::lock_guard lock(mutex_);
    pending_.push_back(std::move(closure));
    posted_.store(true, std::memory_order_seq_cst);
  }
  if (onPost_) onPost_();
}

size_t ClosureQueue::RunPending() {
  if (!posted_.load(std::memory_order_acquire)) return 0;
  std::vector<std::function<void()>> batch;
  {
    std::lock_guard lock(mutex_);
    // Closures may post again without deadlock, as the lock is free while they run; what they add
    // lands in the emptied pending_.
    batch.swap(pending_);
    posted_.store(false, std::memory_order_relaxed);
  }
  for (auto& closure : batch) {
    try {
      closure();
    } catch (const std::exception& e) {
      Debug::LogException(std::string(owner_) + " closure threw: " + e.what());
    } catch (...) {
      Debug::LogException(std::string(owner_) + " closure threw");
    }
  }
  return batch.size();
}

size_t ClosureQueue::PendingCount() const {
  std::lock_guard lock(mutex_);
  return pending_.size();
}
