// Loading libraries from their store files with the store files read and decoded on worker
// threads. Each library still takes its records, runs AfterLoad and rebuilds its maps on the
// calling thread, one after the other in the order given, exactly as a load on the calling thread
// alone would; only the reading and decoding of later files runs ahead (on the workers, and on the
// calling thread while the file it needs next is still with a worker). Used by the library
// manager and the package loader; the libraries themselves stay main-thread only.
// Handing a file to a worker and back costs more than reading and decoding a small one: a pass
// whose store files come to less than the setting static_data.parallel_load_from_bytes (default
// kParallelLoadFromBytes) runs on the calling thread alone.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "foundation/error.h"
#include "staticdata/static_data_library_interfaces.h"

class WorkerPool;

// One library and where its store file comes from: a file to read, or bytes already in memory.
struct StoreFileLoad {
  IStaticDataLibrary* library = nullptr;
  // Fills the store file's bytes. Runs on a worker thread (or the calling one), so it may touch
  // nothing that another thread uses. Empty when the bytes are in memory (`bytes`).
  std::function<std::optional<Error>(std::vector<uint8_t>& bytes)> read;
  // The store file's size as far as known before reading it (0 when not).
  uint64_t size = 0;
  // With no `read`: the store file's bytes, in memory already and kept by the caller for the
  // pass; decoded where they are, with no copy.
  std::span<const uint8_t> bytes = {};
};

inline constexpr int64_t kParallelLoadFromBytes = int64_t{4} << 20;

// Whether store files of this many bytes in all are worth loading on workers (see above).
bool LoadsOnWorkers(uint64_t totalBytes);

// Frees a store file's bytes once they are decoded. The memory of a large file (1 MB or more)
// goes back to the system at once instead of staying with the allocator, where it would add to
// the highest memory use of a load.
void ReleaseStoreFileBytes(std::vector<uint8_t>& bytes);

// Loads each library in order. The first failure, reading or decoding, is returned and ends the
// pass: the libraries before it are loaded, it and those after it keep what they had, and no
// work of the pass is still running on a worker when this returns. Without workers everything
// runs on the calling thread, and so does a pass under the size above.
std::optional<Error> PopulateLibrariesInOrder(std::vector<StoreFileLoad> loads,
                                              WorkerPool* workers);
