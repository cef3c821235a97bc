// Counts the heap allocations of a benchmark program by replacing the global operator new. Include
// it in the one source file of a program (each benchmark program is one file); read the count with
// AllocationCount().
#pragma once

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

namespace bench_allocations {
inline std::atomic<int64_t> count{0};
}  // namespace bench_allocations

inline int64_t AllocationCount() { return bench_allocations::count.load(std::memory_order_relaxed); }

void* operator new(size_t size) {
  bench_allocations::count.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(size ? size : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
