#pragma once

// This program's own operator new and delete, counting the heap bytes in use
// and their peak, so a benchmark reports the index's and the reader's memory
// rather than the benchmark library's. Include in one file of a program only.

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <new>

#ifdef _WIN32
#include <malloc.h>
#define KORVEN_BLOCK_SIZE _msize
#else
#include <malloc.h>
#define KORVEN_BLOCK_SIZE malloc_usable_size
#endif

// GCC 12 warns wrongly on the free() in the operator delete below.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

namespace countingheap {

inline std::atomic<std::int64_t> g_inUse{0};
inline std::atomic<std::int64_t> g_peak{0};

inline void Counted(void* block) {
  if (!block) return;
  const auto size = static_cast<std::int64_t>(KORVEN_BLOCK_SIZE(block));
  const std::int64_t now = g_inUse.fetch_add(size) + size;
  std::int64_t peak = g_peak.load();
  while (now > peak && !g_peak.compare_exchange_weak(peak, now)) {
  }
}

inline void Uncounted(void* block) {
  if (block) g_inUse.fetch_sub(static_cast<std::int64_t>(KORVEN_BLOCK_SIZE(block)));
}

// Heap bytes in use now; the peak since the last ResetPeak.
inline std::int64_t InUse() { return g_inUse.load(); }
inline std::int64_t Peak() { return g_peak.load(); }
inline void ResetPeak() { g_peak = g_inUse.load(); }

}  // namespace countingheap

void* operator new(std::size_t size) {
  void* block = std::malloc(size ? size : 1);
  if (!block) throw std::bad_alloc();
  countingheap::Counted(block);
  return block;
}
void* operator new[](std::size_t size) { return operator new(size); }
void operator delete(void* block) noexcept {
  countingheap::Uncounted(block);
  std::free(block);
}
void operator delete[](void* block) noexcept { operator delete(block); }
void operator delete(void* block, std::size_t) noexcept { operator delete(block); }
void operator delete[](void* block, std::size_t) noexcept { operator delete(block); }
