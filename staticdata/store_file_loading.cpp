#include "staticdata/store_file_loading.h"

#include <malloc.h>

#include <algorithm>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <utility>

#include "engine/settings.h"
#include "engine/worker_pool.h"

namespace {

// One load's progress. `claimed` and `finished` are guarded by the pass's mutex; the results are
// written by whoever claimed the load, before `finished` is set.
struct LoadSlot {
  StoreFileLoad load;
  bool claimed = false;
  bool finished = false;
  std::optional<Error> error;
  std::unique_ptr<StoreFileRecords> records;
};

struct Pass {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<LoadSlot> slots;
  bool cancelled = false;
  // Loads that workers have claimed and not yet finished.
  std::size_t onWorkers = 0;
};

// Reads and decodes the slot's store file; no lock held.
void ReadAndDecode(LoadSlot& slot, std::optional<Error>& error,
                   std::unique_ptr<StoreFileRecords>& records) {
  if (!slot.load.read) {
    error = slot.load.library->ReadStoreFileRecords(slot.load.bytes, records);
    return;
  }
  std::vector<uint8_t> bytes;
  error = slot.load.read(bytes);
  if (!error) error = slot.load.library->ReadStoreFileRecords(bytes, records);
  ReleaseStoreFileBytes(bytes);
}

// A worker's job: the slot's load, unless the calling thread took it or the pass has ended.
void RunOnWorker(const std::shared_ptr<Pass>& pass, std::size_t index) {
  LoadSlot& slot = pass->slots[index];
  {
    std::lock_guard lock(pass->mutex);
    if (slot.claimed || pass->cancelled) return;
    slot.claimed = true;
    ++pass->onWorkers;
  }
  std::optional<Error> error;
  std::unique_ptr<StoreFileRecords> records;
  ReadAndDecode(slot, error, records);
  {
    std::lock_guard lock(pass->mutex);
    slot.error = std::move(error);
    slot.records = std::move(records);
    slot.finished = true;
    --pass->onWorkers;
  }
  pass->changed.notify_all();
}

}  // namespace

void ReleaseStoreFileBytes(std::vector<uint8_t>& bytes) {
  constexpr std::size_t kReturnedFromBytes = std::size_t{1} << 20;
  const bool large = bytes.capacity() >= kReturnedFromBytes;
  std::vector<uint8_t>().swap(bytes);
  if (large) ::malloc_trim(0);
}

bool LoadsOnWorkers(uint64_t totalBytes) {
  const int64_t from =
      Settings::GetInt("static_data.parallel_load_from_bytes", kParallelLoadFromBytes);
  return totalBytes >= static_cast<uint64_t>(std::max<int64_t>(from, 0));
}

std::optional<Error> PopulateLibrariesInOrder(std::vector<StoreFileLoad> loads,
                                              WorkerPool* workers) {
  // Jobs still queued when the pass ends find it cancelled or their slot claimed, and keep the
  // pass alive until then.
  uint64_t total = 0;
  for (const StoreFileLoad& load : loads) total += load.size;
  if (!LoadsOnWorkers(total)) workers = nullptr;
  auto pass = std::make_shared<Pass>();
  pass->slots.resize(loads.size());
  for (std::size_t i = 0; i < loads.size(); ++i) pass->slots[i].load = std::move(loads[i]);
  if (workers) {
    for (std::size_t i = 0; i < pass->slots.size(); ++i) {
      workers->Submit([pass, i] { RunOnWorker(pass, i); });
    }
  }

  for (std::size_t at = 0; at < pass->slots.size(); ++at) {
    LoadSlot& slot = pass->slots[at];
    std::unique_lock lock(pass->mutex);
    // While the next library's file is still with a worker, this thread reads the next file that
    // nobody has started (this one first) rather than wait: it is a worker too.
    for (std::size_t next = at; !slot.finished && next < pass->slots.size(); ++next) {
      LoadSlot& ahead = pass->slots[next];
      if (ahead.claimed) continue;
      ahead.claimed = true;
      lock.unlock();
      std::optional<Error> error;
      std::unique_ptr<StoreFileRecords> records;
      ReadAndDecode(ahead, error, records);
      lock.lock();
      ahead.error = std::move(error);
      ahead.records = std::move(records);
      ahead.finished = true;
    }
    pass->changed.wait(lock, [&slot] { return slot.finished; });
    if (slot.error) {
      pass->cancelled = true;
      // The loads running on workers read bytes that belong to the caller: let them end first.
      pass->changed.wait(lock, [&pass] { return pass->onWorkers == 0; });
      return std::move(slot.error);
    }
    std::unique_ptr<StoreFileRecords> records = std::move(slot.records);
    lock.unlock();
    slot.load.library->DataPopulator()->PopulateLibraryFromStoreFileRecords(std::move(records));
  }
  return std::nullopt;
}
