/*
 * Runs queued closures on a fixed set of threads: Submit appends under the mutex, and each Run
 * loop takes the oldest job and executes it unlocked.
 */
#include "engine/worker_pool.h"

#include <exception>
#include <string>

#include "engine/log.h"

WorkerPool::WorkerPool(unsigned threads) {
  if (threads == 0) threads = 1;
  for (unsigned i = 0; i < threads; ++i) threads_.emplace_back([this] { Run(); });
}

WorkerPool::~WorkerPool() {
  {
    std::lock_guard lock(mutex_);
    // Set under the mutex so that a worker between testing its wait condition and sleeping cannot
    // miss the wake-up.
    stopping_ = true;
  }
  wake_.notify_all();
  for (auto& thread : threads_) thread.join();
}

void WorkerPool::Submit(std::function<void()> job) {
  if (!job) return;
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void WorkerPool::WaitIdle() {
  std::unique_lock lock(mutex_);
  // A job calling this would wait forever, as it is itself counted in running_.
  idle_.wait(lock, [this] { return jobs_.empty() && running_ == 0; });
}

void WorkerPool::Run() {
  for (;;) {
    std::function<void()> job;
    {
      std::unique_lock lock(mutex_);
      wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      if (jobs_.empty()) return;  // stopping, and nothing left to do
      job = std::move(jobs_.front());
      jobs_.pop_front();
      // Counted under the same lock as the pop, so WaitIdle never sees an empty queue with this
      // job unaccounted for.
      ++running_;
    }
    try {
      job();
    } catch (const std::exception& e) {
      Debug::LogException(std::string("worker job threw: ") + e.what());
    } catch (...) {
      Debug::LogException("worker job threw");
    }
    {
      std::lock_guard lock(mutex_);
      --running_;
      if (jobs_.empty() && running_ == 0) idle_.notify_all();
    }
  }
}
